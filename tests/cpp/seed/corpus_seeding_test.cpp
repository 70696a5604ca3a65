// Every story of every corpus document that opens seeds, writes into an editing document and
// resolves its positions, each written story as long as the story record it came from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "edit/core/content_control_block.h"
#include "edit/seed/block_walk.h"
#include "edit/seed/seed_anchors.h"
#include "edit/seed/story_chunks.h"
#include "model/json/document/parsed_docx_json.h"
#include "package/reader/package_reader.h"

namespace {

using namespace qo::seed;
using qo::json::Value;

// The span points into the given value, which must outlive it. Null and non-array values give an
// empty span, so callers can pass the result of a failed lookup.
std::span<const Value> blocks_of(const Value* value) {
  if (value == nullptr || !value->is_array()) return {};
  return {value->as_array().data(), value->as_array().size()};
}

// The objects holding a `content` array of blocks below `root` (not inside those arrays).
void find_stories(const Value& root, std::vector<const Value*>& stories) {
  if (root.is_array()) {
    for (const Value& item : root.as_array()) find_stories(item, stories);
  } else if (root.is_object()) {
    const Value* content = root.find("blockContent");
    // A non-empty blockContent wins; if it is missing, empty or not an array, content is tried
    // instead. An empty content array still counts as a story.
    if (content == nullptr || !content->is_array() || content->as_array().empty()) content = root.find("content");
    if (content != nullptr && content->is_array()) {
      stories.push_back(content);
      // Stopping here keeps arrays nested in this story's blocks from being listed as stories of
      // their own.
      return;
    }
    for (const auto& [key, item] : root.as_object()) find_stories(item, stories);
  }
}

// Counts text in UTF-16 units and each embed as one, the same measure as the story record's
// length. Other operations add nothing.
std::uint64_t written_length(const qo::edit::ChunkList& operations) {
  std::uint64_t length = 0;
  for (const auto& op : operations) {
    if (const auto* text = std::get_if<qo::edit::RawOp::InsertText>(&op.value)) length += qo::utf16_length(text->text);
    if (std::holds_alternative<qo::edit::RawOp::InsertEmbed>(op.value)) length += 1;
  }
  return length;
}

// False when the reader refuses the document.
bool seed_document(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = qo::reader::parse_docx_package({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, {}, {});
  // Only this refusal returns false. Later problems are reported as test failures and still return
  // true, so the document counts as opened.
  if (!parsed) return false;
  // The block spans and story pointers below refer into this value, so it has to stay alive and
  // unchanged while seeding runs.
  const Value document = qo::model::parsed_docx_to_json_value(parsed->document);
  const Value* package = document.find("package");
  EXPECT_NE(package, nullptr);
  if (package == nullptr) return true;
  const Value* styles = package->find("styles");
  Seeder seeder(styles != nullptr ? style_context_from_sheet(*styles) : SeedStyleContext{});
  seeder.root_story = "body";
  if (const Value* theme = package->find("theme")) seeder.theme = *theme;
  seeder.story_paths["body"] = {BodyStep{}};

  const Value* body = package->find("document");
  SeedBlockOptions all{true, true, true};
  seed_block(seeder, "body", blocks_of(body != nullptr ? body->find("content") : nullptr), all);
  SeedBlockOptions ranges;
  ranges.collect_comment_ranges = true;
  // The number runs on across all parts and the comments, which keeps the keys distinct: after
  // headerEntries0 and headerEntries1 the first footnote story is footnotes2.
  int number = 0;
  for (const char* part : {"headerEntries", "footerEntries", "footnotes", "endnotes"}) {
    std::vector<const Value*> stories;
    if (const Value* root = package->find(part)) find_stories(*root, stories);
    for (const Value* story : stories) seed_block(seeder, std::string(part) + std::to_string(number++), blocks_of(story), ranges);
  }
  if (const Value* comments = body != nullptr ? body->find("comments") : nullptr) {
    std::vector<const Value*> stories;
    find_stories(*comments, stories);
    for (const Value* story : stories) seed_block(seeder, "comment:" + std::to_string(number++), blocks_of(story), {});
  }

  qo::edit::EditingDoc doc;
  std::vector<std::string> keys;
  // The keys are collected before the next loop moves the records away, and the stories are
  // created empty so that the content can be written into them.
  for (const StoryRecord& record : seeder.story_records) keys.push_back(record.key);
  EXPECT_TRUE(doc.insert_stories(keys, qo::edit::EditingDoc::StoryStart::Empty)) << path;
  std::vector<std::pair<std::string, qo::edit::ChunkList>> written;
  for (StoryRecord& record : seeder.story_records) {
    // The length must be taken first, because building the chunks consumes the record.
    const std::uint64_t length = story_utf16_length(record);
    auto chunks = build_story_chunks(std::move(record));
    if (!chunks) {
      ADD_FAILURE() << path << ": " << chunks.error().message();
      return true;
    }
    EXPECT_EQ(written_length(chunks->operations), length) << path << " " << chunks->story_key;
    written.emplace_back(chunks->story_key, std::move(chunks->operations));
  }
  // All stories go to the document in one call, after every one of them has been built.
  auto wrote = qo::edit::write_content_control_block(doc, std::move(written), qo::edit::EditOrigin::Local);
  EXPECT_TRUE(wrote) << path << ": " << (wrote ? "" : wrote.error().message());
  SeedTables tables = std::move(seeder.seed_tables);
  // Resolving comes after the write, since the positions refer to content that the document must
  // already hold.
  resolve_seed_anchors(tables, doc);
  for (const MarkerRecord& marker : tables.markers) {
    // Only markers whose position has sticky set need an entry for their story in the resolved
    // table.
    if (marker.position.sticky) {
      EXPECT_TRUE(tables.story_positions.contains(marker.position.story_key));
    }
  }
  return true;
}

TEST(CorpusSeeding, EveryStorySeedsWritesAndResolves) {
  const std::filesystem::path corpus(QO_CORPUS_DIR);
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
  // Directory iteration has no fixed order; the sorted set makes the documents run in the same
  // order each time.
  std::set<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus))
    if (entry.path().extension() == ".docx") files.insert(entry.path());
  ASSERT_FALSE(files.empty());
  std::size_t opened = 0;
  for (const auto& file : files) opened += seed_document(file) ? 1 : 0;
  // More than half of the files must open, so a reader that refuses nearly everything cannot let
  // this test pass. With five files, 5 / 2 is 2 and at least three are needed.
  EXPECT_GT(opened, files.size() / 2);
}

}  // namespace
