/*
 * Builds the inputs of the Markdown tests from the bottom up: inlines go into blocks, blocks into
 * cells and stories, and stories into one content record. Two generic makers set an anchor and a
 * kind, and the specific makers call them and fill in what differs, leaving other fields at their
 * defaults. Nothing is checked here, so a test can pass a heading level or span that is out of the
 * usual range.
 */
#pragma once
// Small structured-content records for the Markdown tests.
#include <string>
#include <utility>
#include <vector>

#include "edit/structured/block.h"
#include "edit/structured/structured_content.h"

namespace qo::markdown::testing {

namespace s = qo::structured;

inline s::Anchor paragraph_anchor(std::string para_id) { return {s::ParagraphAnchor{"body", std::move(para_id)}}; }

inline s::Inline inline_of(s::InlineKind::Kind kind) {
  s::Inline item;
  item.anchor = paragraph_anchor("P");
  item.kind.kind = std::move(kind);
  return item;
}
inline s::Inline text(std::string value) { return inline_of(s::TextInline{std::move(value)}); }
inline s::Inline marked(std::string value, std::vector<s::FormattingMark> marks) {
  s::Inline item = text(std::move(value));
  item.marks = std::move(marks);
  return item;
}
inline s::Inline linked(std::string value, std::string href, std::optional<std::string> title = std::nullopt) {
  s::Inline item = text(std::move(value));
  item.link = s::Link{std::move(href), std::move(title)};
  return item;
}
inline s::Inline line_break(s::BreakKind kind = s::BreakKind::Line) { return inline_of(s::BreakInline{kind}); }

// The kind is taken as the variant's value, so any block record can be passed. The default id "P"
// matches the inlines' anchor; a test that compares anchors passes its own.
inline s::Block block_of(s::BlockKind::Kind kind, std::string para_id = "P") {
  s::Block block;
  block.anchor = paragraph_anchor(std::move(para_id));
  block.kind.kind = std::move(kind);
  return block;
}
inline s::Block paragraph(std::vector<s::Inline> inlines, std::string para_id = "P") {
  return block_of(s::ParagraphBlock{{std::nullopt, std::move(inlines)}}, std::move(para_id));
}
// The explicit vector type selects the other overload; the string is wrapped as a single plain
// text inline.
inline s::Block paragraph(std::string value, std::string para_id = "P") {
  return paragraph(std::vector<s::Inline>{text(std::move(value))}, std::move(para_id));
}
inline s::Block heading(std::uint8_t level, std::vector<s::Inline> inlines) {
  return block_of(s::HeadingBlock{{std::nullopt, std::move(inlines)}, {level, {}}});
}
// An empty marker stands for an unresolved one. Items made here share the list id "1", so
// neighbours differ only by level, format and marker.
inline s::Block list_item(std::optional<std::string> marker, std::string value, std::uint8_t level = 0,
                          std::string format = "decimal", bool hidden = false) {
  s::ListInfo list;
  list.num_id = "1";
  list.level = level;
  list.format = std::move(format);
  list.marker = std::move(marker);
  list.marker_hidden = hidden;
  return block_of(s::ListItemBlock{{std::nullopt, {text(std::move(value))}}, list, std::nullopt});
}
inline s::TableCell cell(std::vector<s::Block> blocks, std::uint32_t grid_span = 1, std::uint32_t row_span = 1) {
  s::TableCell c;
  c.anchor = {s::TableAnchor{"body", 0}};
  c.grid_span = grid_span;
  c.row_span = row_span;
  // The merge state follows the span: 3 gives Restart, 0 gives Continue, and 1 leaves the field as
  // it was.
  if (row_span > 1) c.vertical_merge = s::VerticalMerge::Restart;
  if (row_span == 0) c.vertical_merge = s::VerticalMerge::Continue;
  c.blocks = std::move(blocks);
  return c;
}
inline s::TableRow row(std::vector<s::TableCell> cells, bool header = false) {
  s::TableRow r;
  r.header = header;
  r.cells = std::move(cells);
  return r;
}
inline s::Block table(std::vector<s::TableRow> rows) {
  s::Block block = block_of(s::TableBlock{{0, std::move(rows)}});
  // Replaces the paragraph anchor that block_of has just set.
  block.anchor = {s::TableAnchor{"body", 0}};
  return block;
}

inline s::ExportStory story(std::string key, s::StoryKind kind, std::vector<s::Block> blocks,
                            std::optional<std::string> note_id = std::nullopt) {
  s::ExportStory out;
  out.story = std::move(key);
  out.kind = kind;
  out.note_id = std::move(note_id);
  out.blocks = std::move(blocks);
  return out;
}
// The included stories name only the body, even when the caller passes notes or headers.
inline s::DocxStructuredContent content_of(std::vector<s::ExportStory> stories) {
  s::DocxStructuredContent content;
  content.included_stories = {s::StoryCategory::Body};
  content.stories = std::move(stories);
  return content;
}
inline s::DocxStructuredContent body_of(std::vector<s::Block> blocks) {
  return content_of({story("body", s::StoryKind::Body, std::move(blocks))});
}

}  // namespace qo::markdown::testing
