#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/contract/layout_result_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What a writer puts into a fresh text.
template <class T, class Writer>
std::string text_of(const T& record, Writer write) {
  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter out(sink);
  write(out, record);
  return text;
}

LayoutPage sample_page() {
  LayoutPage page;
  page.number = 1;
  page.margins = PageMargins{96, 96, 96, 96, std::nullopt, std::nullopt};
  page.size = Size{816, 1056};
  return page;
}

ParagraphFragment sample_paragraph() {
  ParagraphFragment fragment;
  fragment.block_id = 1.0;
  fragment.x = 96;
  fragment.y = 96;
  fragment.width = 624;
  fragment.to_line = 3;
  fragment.height = 57.5;
  return fragment;
}

// The compact text and the value tree carry the same record: the tree printed compactly
// reads back, as the compact text does, to the same record.
template <class T>
void expect_same_in_both_forms(const T& record, const json::Codec<T>& codec) {
  const std::string text = json::write_text(record, codec);
  const json::Value tree = json::write_value(record, codec);
  auto from_text = json::read_text(text, codec);
  ASSERT_TRUE(from_text) << from_text.error().message;
  auto from_tree = json::read_value(tree, codec);
  ASSERT_TRUE(from_tree) << from_tree.error().message;
  EXPECT_TRUE(*from_text == record);
  EXPECT_TRUE(*from_tree == record);
  EXPECT_EQ(json::to_compact_text(tree).size(), text.size());
}

TEST(LayoutResultJson, Pages) {
  LayoutPage page = sample_page();
  EXPECT_EQ(text_of(page, write_layout_page),
            R"({"number":1,"fragments":[],"margins":{"top":96.0,"right":96.0,"bottom":96.0,"left":96.0},"size":{"w":816.0,"h":1056.0}})");
  page.number = 4294967295u;
  page.header_footer_refs.emplace();
  page.footnote_ids = std::vector<double>{3, 7};
  page.watermark = json::Value();
  page.note_areas = std::vector<NoteArea>{NoteArea{}};
  page.columns = ColumnLayout{2, 48, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(text_of(page, write_layout_page),
            R"({"number":4294967295,"fragments":[],"margins":{"top":96.0,"right":96.0,"bottom":96.0,"left":96.0},"size":{"w":816.0,"h":1056.0},)"
            R"("headerFooterRefs":{},"footnoteIds":[3.0,7.0],"columns":{"count":2.0,"gap":48.0},"watermark":null,"noteAreas":[{}]})");
  EXPECT_EQ(json::to_compact_text(to_json_value(page)),
            R"({"columns":{"count":2.0,"gap":48.0},"footnoteIds":[3.0,7.0],"fragments":[],"headerFooterRefs":{},)"
            R"("margins":{"bottom":96.0,"left":96.0,"right":96.0,"top":96.0},"noteAreas":[{}],"number":4294967295,"size":{"h":1056.0,"w":816.0},"watermark":null})");
  page.watermark.reset();
  page.footnote_ids = std::vector<double>{};
  page.section_page_number = 2;
  page.page_label = "ii";
  expect_same_in_both_forms(page, kLayoutPageJson);
}

TEST(LayoutResultJson, Fragments) {
  EXPECT_EQ(text_of(Fragment(sample_paragraph()), write_fragment),
            R"({"kind":"paragraph","blockId":1.0,"x":96.0,"y":96.0,"width":624.0,"fromLine":0,"toLine":3,"height":57.5})");

  ParagraphFragment lines = sample_paragraph();
  lines.block_id = std::string("p7");
  lines.pm_start = 4;
  lines.carried_to_next = true;
  TextRun run;
  run.text = "ab";
  lines.resolved_lines = std::vector<ResolvedLine>{ResolvedLine{}, ResolvedLine{{ResolvedSegment{run, "b"}}}};
  EXPECT_EQ(text_of(Fragment(lines), write_fragment),
            R"({"kind":"paragraph","blockId":"p7","x":96.0,"y":96.0,"width":624.0,"pmStart":4.0,"fromLine":0,"toLine":3,"height":57.5,)"
            R"("carriedToNext":true,"resolvedLines":[{"segments":[]},{"segments":[{"run":{"kind":"text","text":"ab"},"text":"b"}]}]})");
  json::Object holder;
  resolved_lines_to_value(holder, *lines.resolved_lines);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"resolvedLines":[{"segments":[]},{"segments":[{"run":{"kind":"text","text":"ab"},"text":"b"}]}]})");

  TableFragment table;
  table.block_id = 7.0;
  table.row_end = 2;
  table.header_row_count = 1;
  ImageFragment image;
  image.block_id = 8.0;
  image.z_index = kNaN;
  TextBoxFragment box;
  box.block_id = 9.0;
  box.is_floating = false;
  const std::vector<Fragment> fragments = {table, image, box};
  EXPECT_EQ(text_of(fragments, write_fragments_entry),
            R"("fragments":[{"kind":"table","blockId":7.0,"x":0.0,"y":0.0,"width":0.0,"rowStart":0,"rowEnd":2,"height":0.0,"headerRowCount":1.0},)"
            R"({"kind":"image","blockId":8.0,"x":0.0,"y":0.0,"width":0.0,"height":0.0,"zIndex":null},)"
            R"({"kind":"textBox","blockId":9.0,"x":0.0,"y":0.0,"width":0.0,"height":0.0,"isFloating":false}])");
  json::Object values;
  fragments_to_value(values, fragments);
  EXPECT_EQ(json::to_compact_text(values.at("fragments").as_array()[1]),
            R"({"blockId":8.0,"height":0.0,"kind":"image","width":0.0,"x":0.0,"y":0.0,"zIndex":null})");

  ShapeFragment shape;
  shape.block_id = 2.0;
  shape.doc_end = 5;
  shape.is_anchored = true;
  expect_same_in_both_forms(Fragment(shape), kFragmentJson);
  expect_same_in_both_forms(Fragment(lines), kFragmentJson);
}

TEST(LayoutResultJson, NotesAndHeaders) {
  EXPECT_EQ(text_of(NoteItem{}, write_note_item), "{}");
  EXPECT_EQ(text_of(NoteArea{}, write_note_area), "{}");
  NoteItem note;
  note.id = -1;
  note.blocks = std::vector<json::Value>{json::parse_value(R"({"b":1,"a":2.5})")->root()};
  note.custom_mark_follows = false;
  EXPECT_EQ(text_of(note, write_note_item), R"({"id":-1,"blocks":[{"a":2.5,"b":1}],"customMarkFollows":false})");
  EXPECT_EQ(json::to_compact_text(to_json_value(note)), R"({"blocks":[{"a":2.5,"b":1}],"customMarkFollows":false,"id":-1})");
  NoteArea area;
  area.columns = 2;
  area.separator = NoteItem{};
  area.notes = std::vector<NoteItem>{note};
  EXPECT_EQ(text_of(area, write_note_area),
            R"({"columns":2,"separator":{},"notes":[{"id":-1,"blocks":[{"a":2.5,"b":1}],"customMarkFollows":false}]})");
  json::Object page;
  note_areas_to_value(page, {area});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(page))),
            R"({"noteAreas":[{"columns":2,"notes":[{"blocks":[{"a":2.5,"b":1}],"customMarkFollows":false,"id":-1}],"separator":{}}]})");
  expect_same_in_both_forms(area, kNoteAreaJson);

  HeaderFooterMap headers;
  headers["default"] = HeaderFooterLayout{12, {}};
  headers["First"] = HeaderFooterLayout{3.5, {Fragment(sample_paragraph())}};
  EXPECT_EQ(text_of(headers, [](json::Emitter& out, const HeaderFooterMap& map) {
              out.begin_object();
              write_header_footer_map_entry(out, "headers", map);
              out.end_object();
            }),
            R"({"headers":{"First":{"height":3.5,"fragments":[{"kind":"paragraph","blockId":1.0,"x":96.0,"y":96.0,"width":624.0,"fromLine":0,"toLine":3,"height":57.5}]},"default":{"height":12.0,"fragments":[]}}})");
  EXPECT_EQ(text_of(headers["default"], write_header_footer_layout), R"({"height":12.0,"fragments":[]})");
  json::Object result;
  header_footer_layout_to_value(result, "footers", HeaderFooterMap{});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(result))), R"({"footers":{}})");
}

TEST(LayoutResultJson, WholeResult) {
  LayoutResult result;
  result.page_size = Size{816, 1056};
  EXPECT_EQ(layout_result_text(result), R"({"pageSize":{"w":816.0,"h":1056.0},"pages":[]})");
  result.pages = {sample_page()};
  result.headers = HeaderFooterMap{};
  result.page_gap = kNaN;
  EXPECT_EQ(layout_result_text(result),
            R"({"pageSize":{"w":816.0,"h":1056.0},"pages":[{"number":1,"fragments":[],"margins":{"top":96.0,"right":96.0,"bottom":96.0,"left":96.0},"size":{"w":816.0,"h":1056.0}}],"headers":{},"pageGap":null})");
  EXPECT_EQ(text_of(result, write_layout_result), layout_result_text(result));
  EXPECT_EQ(json::text_length(result, kLayoutResultJson), layout_result_text(result).size());
  EXPECT_EQ(json::to_compact_text(to_json_value(result)),
            R"({"headers":{},"pageGap":null,"pageSize":{"h":1056.0,"w":816.0},"pages":[{"fragments":[],"margins":{"bottom":96.0,"left":96.0,"right":96.0,"top":96.0},"number":1,"size":{"h":1056.0,"w":816.0}}]})");
  result.page_gap = 24;
  result.footers = HeaderFooterMap{{"b", HeaderFooterLayout{1, {}}}};
  expect_same_in_both_forms(result, kLayoutResultJson);
}

}  // namespace
}  // namespace qo::layout
