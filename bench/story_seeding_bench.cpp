// Seeding a body of 100,000 paragraphs (two runs each, a bookmark and a comment range every
// tenth paragraph), building its raw operations, writing them into an editing document and
// resolving the recorded positions.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "common/json/text_reader.h"
#include "edit/core/content_control_block.h"
#include "edit/seed/block_walk.h"
#include "edit/seed/seed_anchors.h"
#include "edit/seed/story_chunks.h"

namespace {

using qo::json::Value;

// Builds the JSON array by appending text, with a comma before each paragraph except the first.
// std::to_string writes the paraId in decimal, so paragraph 0 gets 268435456 and paragraph 7 gets
// 268435463, which keeps the ids distinct within one body.
std::string body(int paragraphs) {
  std::string text = "[";
  for (int p = 0; p < paragraphs; ++p) {
    text += p ? "," : "";
    text += R"({"type":"paragraph","paraId":")" + std::to_string(0x10000000 + p) + R"(","content":[)";
    // The start markers end with a comma because a run always follows them; the end markers below
    // begin with one because a run always precedes them.
    if (p % 10 == 0) text += R"({"type":"commentRangeStart","id":"1"},{"type":"bookmarkStart","id":1,"name":"b"},)";
    text += R"({"type":"run","formatting":{"bold":true},"content":[{"type":"text","text":"Paragraph text "}]},)";
    text += R"({"type":"run","content":[{"type":"text","text":"and more"},{"type":"break","breakType":"column"}]})";
    if (p % 10 == 0) text += R"(,{"type":"commentRangeEnd","id":"1"},{"type":"rawXml","xml":"<w:permStart/>"})";
    text += "]}";
  }
  return text + "]";
}

}  // namespace

int main(int argc, char** argv) {
  const int paragraphs = argc > 1 ? std::stoi(argv[1]) : 100000;
  // The JSON is built and parsed once, outside the timed lambda, so only seeding, writing and
  // resolving are measured.
  const Value blocks(qo::json::parse_value(body(paragraphs)).value().root());
  std::size_t markers = 0;
  const double seconds = qo::bench::best_seconds([&] {
    // Each call starts with a fresh seeder and document, since the steps below move the records
    // and tables out of the seeder.
    qo::seed::Seeder seeder{qo::seed::SeedStyleContext{}};
    seeder.root_story = "body";
    qo::seed::seed_block(seeder, "body", {blocks.as_array().data(), blocks.as_array().size()}, {true, true, true});
    qo::edit::EditingDoc doc;
    std::vector<std::string> keys;
    // The keys are copied first because the next loop moves each record away.
    for (const auto& record : seeder.story_records) keys.push_back(record.key);
    if (!doc.insert_stories(keys)) return false;
    std::vector<std::pair<std::string, qo::edit::ChunkList>> stories;
    for (auto& record : seeder.story_records) {
      auto chunks = qo::seed::build_story_chunks(std::move(record));
      if (!chunks) return false;
      stories.emplace_back(chunks->story_key, std::move(chunks->operations));
    }
    if (!qo::edit::write_content_control_block(doc, std::move(stories), qo::edit::EditOrigin::Local)) return false;
    // Resolving comes after the write because it looks the recorded positions up in the filled
    // document.
    qo::seed::SeedTables tables = std::move(seeder.seed_tables);
    qo::seed::resolve_seed_anchors(tables, doc);
    markers = tables.markers.size();
    return true;
  });
  std::printf("story seeding: %d paragraphs seeded, written and resolved (%zu markers), %.3f s\n", paragraphs, markers,
              seconds);
  return seconds >= 0 ? 0 : 1;
}
