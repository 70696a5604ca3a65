// The structured export walk over large stories, each size twice to show linear time: a body of
// paragraphs with a block embed before every tenth, a paragraph of chunks alternating
// plain and inserted text in the markup view, and a chunk cut by many source items.
#include <cstdio>
#include <memory>
#include <string>

#include "bench_timing.h"
#include "edit/export_walk/export_pass.h"
#include "edit/export_walk/walk_session.h"
#include "edit/seed/seed_anchors.h"
#include "export_walk/story_fixture.h"

namespace {

namespace s = qo::structured;
using export_walk_test::Any;
using export_walk_test::AnyMap;

// Each paragraph gets its index as its id, so ids are distinct within the story. The embed is a
// piece of the paragraph itself, placed ahead of its text, not a paragraph of its own.
void body_with_embeds(qo::edit::EditingDoc& doc, std::size_t paragraphs) {
  std::vector<export_walk_test::Para> story;
  story.reserve(paragraphs);
  for (std::size_t i = 0; i < paragraphs; ++i) {
    export_walk_test::Para paragraph;
    // Picks paragraphs 5, 15, 25 and so on, which makes paragraphs / 10 embeds for the sizes used:
    // 10000 for 100000 paragraphs.
    if (i % 10 == 5) paragraph.pieces.push_back(export_walk_test::embed("columnBreak"));
    paragraph.pieces.push_back(export_walk_test::text("p"));
    paragraph.para_id = std::to_string(i);
    story.push_back(std::move(paragraph));
  }
  export_walk_test::write_story(doc, "body", story);
}

// Puts all chunks in a single paragraph, so the cost measured is that of walking pieces within a
// paragraph, not of walking many paragraphs.
void alternating_chunks(qo::edit::EditingDoc& doc, std::size_t chunks) {
  export_walk_test::Para paragraph;
  const AnyMap inserted{{"ins", Any::map(AnyMap{{"id", Any::integer(1)}})}};
  // Odd chunks carry the insertion and even ones carry no attributes, so two neighbours never have
  // equal attributes. Each insertion has the same id, 1.
  for (std::size_t i = 0; i < chunks; ++i) paragraph.pieces.push_back(export_walk_test::text("ab", i % 2 ? inserted : AnyMap{}));
  paragraph.para_id = "P";
  export_walk_test::write_story(doc, "body", {paragraph});
}

// The block count goes out through the reference and is overwritten on each run, so it describes
// the last pass. It is 0 when the pass yields no story.
double time_pass(qo::edit::EditingDoc& doc, const s::ExportOptions& options, std::size_t& blocks) {
  return qo::bench::best_seconds([&] {
    auto content = s::build_structured_content(doc, options, s::PassMode::Plain);
    blocks = content.stories.empty() ? 0 : content.stories[0].blocks.size();
    return true;
  });
}

// One chunk of text cut by `items` unsupported source elements, walked in a seeded session.
double time_cut_chunk(std::size_t items) {
  qo::edit::EditingDoc doc;
  // Two characters per item leave room for one marker at each odd offset. With 3 items the text
  // has 6 characters and the markers sit at 1, 3 and 5, each below the text's length.
  export_walk_test::write_story(doc, "body", {export_walk_test::plain_paragraph("P", std::string(items * 2, 'x'))});
  auto session_source = std::make_shared<s::StorySession>();
  auto& tables = session_source->omitted_source;
  for (std::size_t i = 0; i < items; ++i) {
    qo::seed::MarkerRecord marker;
    marker.position = {std::nullopt, "body", static_cast<std::uint32_t>(2 * i + 1)};
    marker.paragraph_id = "P";
    marker.marker = "w:custom";
    tables.markers.push_back(std::move(marker));
  }
  // Runs after the story is written and the markers are filled in, because it takes both. It is
  // done once, outside the timing, and every timed walk shares the resulting session source.
  qo::seed::resolve_seed_anchors(tables, doc);
  const auto options = export_walk_test::normalized({.max_bytes = 67108864});
  return qo::bench::best_seconds([&] {
    // The walker collects the output, so each run needs a new one; otherwise blocks from earlier
    // runs would still be in it.
    s::ExportWalker walker = s::make_export_walker(options);
    // The story entry is added before the walk, and the check after the walk reads the blocks of
    // this same entry.
    walker.content.stories.push_back(s::ExportStory{"body"});
    s::SessionContext session(doc);
    s::walk_story(walker, session, "body", session_source, std::nullopt, std::nullopt);
    return !walker.content.stories[0].blocks.empty();
  });
}

}  // namespace

int main() {
  // The block limit leaves room for the largest body, 200000 paragraphs with 20000 embeds. The
  // byte limit is 64 MiB.
  const auto options = export_walk_test::normalized({.max_blocks = 1000000, .max_bytes = 67108864});
  for (std::size_t paragraphs : {100000u, 200000u}) {
    // A new document for each size keeps the smaller story out of the larger measurement.
    qo::edit::EditingDoc doc;
    body_with_embeds(doc, paragraphs);
    std::size_t blocks = 0;
    const double seconds = time_pass(doc, options, blocks);
    std::printf("body of %zu paragraphs and %zu block embeds: %zu blocks in %.3f s\n", paragraphs, paragraphs / 10, blocks,
                seconds);
  }
  const auto markup = export_walk_test::normalized({.revision_view = s::RevisionView::Markup, .max_bytes = 67108864});
  for (std::size_t chunks : {100000u, 200000u}) {
    qo::edit::EditingDoc doc;
    alternating_chunks(doc, chunks);
    std::size_t blocks = 0;
    const double seconds = time_pass(doc, markup, blocks);
    std::printf("paragraph of %zu alternating chunks, markup view: %.3f s\n", chunks, seconds);
  }
  for (std::size_t items : {25000u, 50000u}) {
    std::printf("chunk cut by %zu source items: %.3f s\n", items, time_cut_chunk(items));
  }
  return 0;
}
