/*
 * Builds random documents for tests from one seeded number source. story() strings together
 * blocks, and their paragraphs, tables and controls call back into blocks(), inline_nodes() and
 * structured_tree() for nested content. Those three count the nesting in depth_, while
 * list_length() and deeper_allowed() cut it off at the limit, which is what ends the recursion.
 * Each choice takes its number from the same generator, so adding, removing or reordering a draw
 * can change everything generated after it for a given seed.
 */
#include "content_generator.h"

#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "model/run.h"

namespace qo::model::testing {

namespace {

ColorValue red() {
  ColorValue color;
  color.rgb = "FF0000";
  return color;
}

}  // namespace

// The empty text matters beside maybe_text(), where a present but empty text has to stay distinct
// from an absent one.
std::string ContentGenerator::text() {
  // The space after \x01 ends the hex escape; without it the c of control, itself a hex digit,
  // would be taken into the number. The count given to pick() below must match the number of
  // entries.
  static const char* const kTexts[] = {"", "a", "Heading 1", "quote \" and \\ backslash",
                                       "tab\tline\nfeed", "\x01 control", "caf\xC3\xA9", "</w:t>"};
  return kTexts[pick(8)];
}

// The values are finite because NaN is unequal even to itself and would make a comparison after a
// round trip fail. They mix whole numbers, fractions and negatives, from 1e-7 up to 1e16 in size.
double ContentGenerator::number() {
  static const double kNumbers[] = {0.0, 1.0, -3.0, 2.5, 1440.0, 0.1, 1e-7, 1e16, 12345.678, -0.25};
  return kNumbers[pick(10)];
}

// The one series is copied into both the chart's own list and its plot group, and the group
// repeats the chart's type, so the two views of the data agree.
model::Chart ContentGenerator::chart() {
  model::Chart chart;
  chart.chart_type = coin() ? "bar" : "pie";
  chart.r_id = maybe_text();
  chart.title = maybe_text();
  drawingml::ChartSeries series;
  series.categories = {text()};
  series.values = {number()};
  series.color = "#4472C4";
  chart.series.unshare().push_back(series);
  drawingml::ChartPlotGroup group;
  group.chart_type = chart.chart_type;
  group.series.push_back(series);
  group.vary_colors = coin();
  chart.plot_groups.unshare().push_back(std::move(group));
  chart.relative_height = maybe_number();
  return chart;
}

TrackedChangeInfo ContentGenerator::tracked_change_info() {
  return TrackedChangeInfo{number(), text(), maybe_text()};
}

TextFormatting ContentGenerator::text_formatting() {
  TextFormatting formatting;
  formatting.bold = maybe_flag();
  formatting.font_size = maybe_number();
  formatting.style_id = maybe_text();
  if (coin()) formatting.color = red();
  return formatting;
}

FieldFormData ContentGenerator::form_data() {
  FieldFormData data;
  data.name = maybe_text();
  data.enabled = maybe_flag();
  data.control_type = maybe_text();
  data.checkbox_size = maybe_number();
  // The parentheses select the constructor taking a count and a value: the result is zero to two
  // copies of one text, and zero leaves a list that is present but empty.
  if (coin()) data.list_entries = std::vector<std::string>(pick(3), text());
  data.selected_index = maybe_number();
  return data;
}

RunContent ContentGenerator::run_content() {
  using namespace run_content;
  // Nineteen kinds have a case of their own and default takes the value 19, so the twenty are
  // equally likely. A new kind needs both a case and a larger count, or it is never drawn.
  switch (pick(20)) {
    case 0: return Text{text(), maybe_flag()};
    case 1: return Tab{};
    case 2: return Break{maybe_text(), maybe_text()};
    case 3: return Symbol{Owned<std::string>(text()), Owned<std::string>("F020")};
    case 4: return FootnoteRef{number(), maybe_flag()};
    case 5: return EndnoteRef{number(), maybe_flag()};
    case 6: return FootnoteRefMark{};
    case 7: return EndnoteRefMark{};
    case 8: return Separator{};
    case 9: return ContinuationSeparator{};
    case 10: return CommentReference{maybe_number()};
    case 11: {
      FieldChar field_char{text(), maybe_flag(), maybe_flag(), std::nullopt};
      if (coin()) field_char.form_data = form_data();
      return field_char;
    }
    case 12: return InstrText{text()};
    case 13: return SoftHyphen{};
    case 14: return NoBreakHyphen{};
    case 15: return Drawing{Owned<Image>(image_from_relationship(text()))};
    case 16: {
      model::Shape shape;
      shape.shape_type = text();
      return run_content::Shape{Owned<model::Shape>(std::move(shape))};
    }
    case 17: {
      model::HorizontalRule rule{maybe_number(), maybe_number(), number(), text(), coin(), text(),
                                 "<w:pict/>"};
      return run_content::HorizontalRule{Owned<model::HorizontalRule>(std::move(rule))};
    }
    case 18: return run_content::Chart{Owned<model::Chart>(chart())};
    default: return OpaqueDrawing{"drawing", Owned<std::string>(text())};
  }
}

Run ContentGenerator::run() {
  Run result;
  if (coin()) result.formatting = text_formatting();
  // Gives three states that must stay distinct: no list, an empty list from emplace() alone, and a
  // list of one or two changes.
  if (coin()) {
    result.property_changes.emplace();
    for (int i = pick(3); i > 0; --i) {
      RunPropertyChange change;
      change.info = PropertyChangeInfo{number(), text(), maybe_text(), maybe_text()};
      if (coin()) change.previous_formatting = text_formatting();
      result.property_changes->push_back(std::move(change));
    }
  }
  for (int i = pick(4); i > 0; --i) result.content.push_back(run_content());
  return result;
}

std::vector<Run> ContentGenerator::runs() {
  std::vector<Run> result;
  for (int i = pick(3); i > 0; --i) result.push_back(run());
  return result;
}

// Descend must come before list_length(), so that the length is chosen for the level being
// entered. With a limit of 3, lists at depths 1 and 2 hold up to two nodes and a list at depth 3
// is empty, which stops the recursion.
std::vector<InlineNode> ContentGenerator::inline_nodes() {
  Descend descend(depth_);
  std::vector<InlineNode> result;
  for (int i = list_length(); i > 0; --i) result.push_back(inline_node());
  return result;
}

std::vector<BlockContent> ContentGenerator::blocks() {
  Descend descend(depth_);
  std::vector<BlockContent> result;
  for (int i = list_length(); i > 0; --i) result.push_back(block());
  return result;
}

StructuredFieldContent ContentGenerator::structured_content() {
  StructuredFieldContent content;
  if (coin()) content.inline_nodes = inline_nodes();
  if (coin()) content.blocks = blocks();
  return content;
}

StructuredFieldTree ContentGenerator::structured_tree() {
  // The tree calls itself for its children, so it has to count a level of its own. Content below
  // it enters a further level through inline_nodes() or blocks().
  Descend descend(depth_);
  StructuredFieldTree tree;
  tree.version = maybe_number();
  if (coin()) tree.code = structured_content();
  if (coin()) tree.result = structured_content();
  if (coin()) {
    tree.children.emplace();
    for (int i = list_length(); i > 0; --i) tree.children->push_back(structured_tree());
  }
  tree.display_mode = maybe_text();
  return tree;
}

SdtProperties ContentGenerator::sdt_properties() {
  SdtProperties properties;
  properties.sdt_type = text();
  properties.id = maybe_number();
  properties.alias = maybe_text();
  properties.tag = maybe_text();
  properties.lock = maybe_text();
  properties.showing_placeholder = maybe_flag();
  if (coin()) {
    properties.list_items.emplace();
    for (int i = pick(3); i > 0; --i) properties.list_items->push_back({text(), text()});
  }
  properties.checked = maybe_flag();
  if (coin()) properties.run_properties = text_formatting();
  properties.label = maybe_number();
  properties.tab_index = maybe_number();
  if (coin()) properties.date_state = SdtDateState{maybe_text(), maybe_text(), std::nullopt, maybe_text(), maybe_text()};
  if (coin()) properties.checked_state = SdtCheckboxGlyph{maybe_text(), maybe_text()};
  // A glyph record with nothing set is present but empty, which is not the same as an absent one.
  if (coin()) properties.unchecked_state = SdtCheckboxGlyph{};
  if (coin()) properties.gallery = SdtGalleryState{maybe_text(), maybe_text(), maybe_flag()};
  if (coin()) properties.color = red();
  if (coin()) {
    properties.control_state = SdtControlState{maybe_text(), maybe_flag(), maybe_number(),
                                               maybe_text(), maybe_flag(), maybe_flag()};
  }
  properties.repeating_section = maybe_flag();
  if (coin()) properties.data_binding = SdtDataBinding{maybe_text(), maybe_text(), maybe_text()};
  properties.raw_properties_xml = maybe_text();
  properties.raw_end_properties_xml = maybe_text();
  return properties;
}

InlineNode ContentGenerator::inline_node() {
  // Cases 0 to 4 hold no nested node lists, so at the depth limit the draw is narrowed to them. A
  // new kind that contains nodes belongs after case 4 and one without belongs before case 5, with
  // the counts kept in step.
  switch (pick(deeper_allowed() ? 9 : 5)) {
    case 0: return InlineNode(run());
    // Two draws nest here: the position may be absent, or present without a number.
    case 1: return InlineNode(BookmarkStart{number(), text(), maybe_number(), maybe_number(),
                                            coin() ? std::optional(ContentPosition{maybe_number()}) : std::nullopt});
    case 2: return InlineNode(BookmarkEnd{number(), std::nullopt});
    case 3: return InlineNode(MathEquation{text(), "<m:oMath/>", maybe_text()});
    case 4: return InlineNode(Owned<RawInlineXml>(raw_xml()));
    case 5: {
      Hyperlink link;
      link.r_id = maybe_text();
      link.href = maybe_text();
      link.anchor = maybe_text();
      link.history = maybe_flag();
      link.children = inline_nodes();
      if (coin()) link.structured_children = inline_nodes();
      return InlineNode(Owned<Hyperlink>(std::move(link)));
    }
    case 6: {
      SimpleField field{text(), "PAGE", runs(), maybe_flag(), maybe_flag(), std::nullopt, std::nullopt};
      if (coin()) field.structured_result = structured_content();
      if (coin()) field.field_tree = structured_tree();
      return InlineNode(Shared<SimpleField>(std::move(field)));
    }
    case 7: {
      ComplexField field;
      field.instruction = text();
      field.field_type = "REF";
      field.field_code = runs();
      field.field_result = runs();
      if (coin()) field.formatting = text_formatting();
      field.fld_lock = maybe_flag();
      field.dirty = maybe_flag();
      if (coin()) field.structured_code = structured_content();
      if (coin()) field.structured_result = structured_content();
      if (coin()) field.field_tree = structured_tree();
      return InlineNode(Shared<ComplexField>(std::move(field)));
    }
    default: return InlineNode(Owned<InlineSdt>(InlineSdt{sdt_properties(), inline_nodes()}));
  }
}

ParagraphContent ContentGenerator::paragraph_item() {
  static const char* const kWrappers[] = {"insertion", "deletion", "moveFrom", "moveTo"};
  // Four of the eight outcomes fall to default, so on average half of the items are plain inline
  // nodes and the rest are tracked changes or range markers.
  switch (pick(8)) {
    case 0: return TrackedInline{kWrappers[pick(4)], Owned<TrackedChangeInfo>(tracked_change_info()), inline_nodes()};
    case 1: return RangeStart{coin() ? "moveFromRangeStart" : "moveToRangeStart", number(), text()};
    case 2: return RangeEnd{coin() ? "moveFromRangeEnd" : "moveToRangeEnd", number()};
    case 3: return CommentRange{coin() ? "commentRangeStart" : "commentRangeEnd", number(), maybe_number()};
    default: return inline_node();
  }
}

Paragraph ContentGenerator::paragraph() {
  Paragraph result;
  // text() never yields "paragraph", so in about half of the paragraphs the type doesn't name the
  // kind, and a round trip can't rely on it alone. Tables and controls are varied in the same way.
  result.type = coin() ? "paragraph" : text();
  result.para_id = maybe_text();
  result.repeated_para_id = maybe_flag();
  result.para_id_attribute = maybe_text();
  // When set, the ordinal is one end or the other of the unsigned 32-bit range, where a detour
  // through a signed or narrower type would show.
  if (coin()) result.source_ordinal = coin() ? 0u : 4294967295u;
  result.text_id = maybe_text();
  for (int i = pick(3); i > 0; --i) result.extra_attributes.push_back({text(), text()});
  if (coin()) {
    ParagraphFormatting& formatting = result.formatting.emplace();
    formatting.alignment = maybe_text();
    formatting.space_before = maybe_number();
  }
  if (coin()) {
    result.property_changes.emplace();
    if (coin()) result.property_changes->push_back({"paragraphPropertyChange", tracked_change_info(), std::nullopt, std::nullopt});
  }
  if (coin()) result.p_pr_ins = tracked_change_info();
  if (coin()) result.p_pr_del = tracked_change_info();
  for (int i = pick(4); i > 0; --i) result.content.push_back(paragraph_item());
  if (coin()) {
    ListRendering& rendering = result.list_rendering.emplace();
    rendering.marker = text();
    rendering.level = number();
  }
  result.rendered_page_break_before = maybe_flag();
  if (coin()) {
    result.section_properties.emplace();
    result.section_properties->page_width = maybe_number();
  }
  return result;
}

RawInlineXml ContentGenerator::raw_xml() {
  RawInlineXml raw{"<foo:bar/>", std::nullopt};
  if (coin()) raw.source_ordinal = static_cast<std::uint32_t>(pick(5));
  return raw;
}

Table ContentGenerator::table() {
  Table result;
  result.type = coin() ? "table" : text();
  if (coin()) {
    result.formatting.emplace();
    result.formatting->justification = maybe_text();
  }
  if (coin()) result.property_changes.emplace();
  if (coin()) result.column_widths = std::vector<double>{number(), number()};
  // Rows and cells are counted with pick(), not list_length(), as a table adds no level itself;
  // blocks() adds it in each cell. Near the limit this gives cells with empty content.
  for (int r = pick(3); r > 0; --r) {
    TableRow row;
    if (coin()) row.structural_change = TableStructuralChangeInfo{"tableRowInsertion", tracked_change_info(), maybe_text(), std::nullopt};
    if (coin()) row.property_changes.emplace();
    for (int c = pick(3); c > 0; --c) {
      TableCell cell;
      if (coin()) {
        cell.formatting.emplace().grid_span = maybe_number();
      }
      cell.content = blocks();
      row.cells.push_back(std::move(cell));
    }
    result.rows.push_back(std::move(row));
  }
  return result;
}

BlockSdt ContentGenerator::block_sdt() {
  BlockSdt result;
  result.type = coin() ? "blockSdt" : text();
  result.properties = sdt_properties();
  result.content = blocks();
  return result;
}

BlockContent ContentGenerator::block() {
  // A paragraph counts as a leaf here although it can hold hyperlinks and fields, since its inline
  // lists are bounded by the same depth_.
  switch (pick(deeper_allowed() ? 4 : 2)) {
    case 0: return BlockContent(Shared<Paragraph>::make(paragraph()));
    case 1: return BlockContent(Shared<RawInlineXml>(raw_xml()));
    case 2: return BlockContent(Shared<Table>::make(table()));
    default: return BlockContent(Shared<BlockSdt>::make(block_sdt()));
  }
}

// Gives one to four blocks, never an empty story. No level is counted here, so the top blocks are
// made at depth 0.
std::vector<BlockContent> ContentGenerator::story() {
  std::vector<BlockContent> result;
  for (int i = 1 + pick(4); i > 0; --i) result.push_back(block());
  return result;
}

}  // namespace qo::model::testing
