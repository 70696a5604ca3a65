/*
 * Turns the model's table, row and cell formatting into w:tblPr, w:trPr and w:tcPr markup. The
 * builders table_children, row_children and cell_children produce the child elements without the
 * enclosing tag; the public functions append structural revisions and tracked changes, and wrapped
 * adds the tag unless the text is empty. property_changes runs the same builders over the earlier
 * formatting, so current and previous properties share one layout. The order of calls in a builder
 * is the order of elements in the output, which the WordprocessingML schema fixes.
 */
#include "package/writer/serialize/table_properties_writer.h"

#include "package/writer/serialize/border_writer.h"
#include "package/writer/serialize/run_properties_writer.h"
#include "xml/number_format.h"
#include "package/writer/serialize/table_shapes.h"
#include "xml/xml_writer.h"

namespace qo::writer {
namespace {

using xml::XmlWriter;

// Empty text counts as not set, so the writers below leave out the attribute or element instead of
// writing an empty value.
bool table_text_set(const std::optional<std::string>& text) { return text && !text->empty(); }

// The type text is passed on as a view, so the result must not outlive the model record it was
// made from.
std::optional<writer::WidthValue> width_of(const std::optional<model::TableMeasurement>& measure) {
  if (!measure) return std::nullopt;
  return writer::WidthValue{measure->value, measure->type};
}

// Margins that exist but hold no side give a SideWidths with every side empty; write_side_elements
// then writes no group for it.
std::optional<writer::SideWidths> sides_of(const std::optional<model::CellMargins>& margins) {
  if (!margins) return std::nullopt;
  writer::SideWidths sides;
  sides.top = width_of(margins->top);
  sides.bottom = width_of(margins->bottom);
  sides.left = width_of(margins->left);
  sides.right = width_of(margins->right);
  sides.start = width_of(margins->start);
  sides.end = width_of(margins->end);
  return sides;
}

// Author and date are views into the change record, which must stay alive until the mark has been
// written.
writer::RevisionMark mark_of(const model::TrackedChangeInfo& info) {
  return {info.id, info.author, info.date ? std::optional<std::string_view>(*info.date) : std::nullopt};
}

void table_val(XmlWriter& writer, std::string_view name, const std::optional<std::string>& value) {
  if (!table_text_set(value)) return;
  writer.start_element(name);
  writer.attribute("w:val", *value);
  writer.end_element();
}

// The element's presence alone means true. False and unset both write nothing.
void table_flag(XmlWriter& writer, std::string_view name, const std::optional<bool>& flag) {
  if (!flag.value_or(false)) return;
  writer.start_element(name);
  writer.end_element();
}

// Zero is a value here and is written; an unset number alone is skipped.
void rounded_val(XmlWriter& writer, std::string_view name, const std::optional<double>& value) {
  if (!value) return;
  writer.start_element(name);
  writer.attribute("w:val", xml::format_rounded_int(value));
  writer.end_element();
}

// Children must be finished markup, since they are copied without escaping. The 5 in the
// reservation counts the characters of "<", ">", "</" and ">": for w:tblPr that makes 2 * 7 + 5 =
// 19 characters around the children.
std::string wrapped(std::string_view name, std::string children) {
  if (children.empty()) return children;
  std::string out;
  out.reserve(2 * name.size() + children.size() + 5);
  out.append("<").append(name).append(">").append(children).append("</").append(name).append(">");
  return out;
}

void write_floating(XmlWriter& writer, const model::FloatingTableProperties& p) {
  // The test is for presence, not content, so a zero offset is enough to produce the element.
  const bool any = p.horz_anchor || p.vert_anchor || p.tblp_x || p.tblp_x_spec || p.tblp_y ||
                   p.tblp_y_spec || p.top_from_text || p.bottom_from_text || p.left_from_text ||
                   p.right_from_text;
  if (!any) return;
  const auto text = [&writer](std::string_view name, const std::optional<std::string>& value) {
    if (table_text_set(value)) writer.attribute(name, *value);
  };
  const auto number = [&writer](std::string_view name, const std::optional<double>& value) {
    if (value) writer.attribute(name, xml::format_rounded_int(value));
  };
  writer.start_element("w:tblpPr");
  text("w:horzAnchor", p.horz_anchor);
  text("w:vertAnchor", p.vert_anchor);
  number("w:tblpX", p.tblp_x);
  text("w:tblpXSpec", p.tblp_x_spec);
  number("w:tblpY", p.tblp_y);
  text("w:tblpYSpec", p.tblp_y_spec);
  number("w:topFromText", p.top_from_text);
  number("w:bottomFromText", p.bottom_from_text);
  number("w:leftFromText", p.left_from_text);
  number("w:rightFromText", p.right_from_text);
  writer.end_element();
}

// Unlike table_flag, these flags keep three states: unset leaves the attribute out, false writes
// "0" and true writes "1". The element itself is written even when no field is set, so callers
// check that a look exists.
void write_look(XmlWriter& writer, const model::TableLook& look) {
  writer.start_element("w:tblLook");
  if (table_text_set(look.value)) writer.attribute("w:val", *look.value);
  const auto flag = [&writer](std::string_view name, const std::optional<bool>& value) {
    if (value) writer.attribute(name, *value ? "1" : "0");
  };
  flag("w:firstRow", look.first_row);
  flag("w:lastRow", look.last_row);
  flag("w:firstColumn", look.first_column);
  flag("w:lastColumn", look.last_column);
  flag("w:noHBand", look.no_h_band);
  flag("w:noVBand", look.no_v_band);
  writer.end_element();
}

// Serves both the current formatting and the previous formatting of a tracked change. A null
// pointer gives empty text, which lets wrapped drop the element. A new property has to be inserted
// at its schema position, not appended at the end.
std::string table_children(const model::TableFormatting* formatting) {
  if (formatting == nullptr) return {};
  const model::TableFormatting& f = *formatting;
  XmlWriter writer = XmlWriter::with_capacity(256);
  table_val(writer, "w:tblStyle", f.style_id);
  if (f.floating) write_floating(writer, *f.floating);
  table_val(writer, "w:tblOverlap", f.overlap);
  table_flag(writer, "w:bidiVisual", f.bidi);
  rounded_val(writer, "w:tblStyleRowBandSize", f.style_row_band_size);
  rounded_val(writer, "w:tblStyleColBandSize", f.style_col_band_size);
  writer::write_width_attributes(writer, width_of(f.width), "w:tblW");
  table_val(writer, "w:jc", f.justification);
  writer::write_width_attributes(writer, width_of(f.cell_spacing), "w:tblCellSpacing");
  writer::write_width_attributes(writer, width_of(f.indent), "w:tblInd");
  write_table_borders(writer, f.borders, "w:tblBorders");
  // The shading writer takes a pointer, with null standing for no shading.
  write_shading(writer, f.shading ? &*f.shading : nullptr);
  if (table_text_set(f.layout)) {
    writer.start_element("w:tblLayout");
    writer.attribute("w:type", *f.layout);
    writer.end_element();
  }
  writer::write_side_elements(writer, sides_of(f.cell_margins), "w:tblCellMar");
  if (f.look) write_look(writer, *f.look);
  return std::move(writer).finish();
}

// Builds the row's own properties and leaves out the insertion or deletion mark, because
// property_changes reuses this function for previous formatting, where no such mark belongs.
std::string row_children(const model::TableRowFormatting* formatting) {
  if (formatting == nullptr) return {};
  const model::TableRowFormatting& f = *formatting;
  XmlWriter writer = XmlWriter::with_capacity(128);
  // The conditional style arrives as finished markup, hence the raw copy; escaping it would turn
  // its tags into text.
  writer.raw(write_cnf_style(f.conditional_format));
  rounded_val(writer, "w:gridBefore", f.grid_before);
  rounded_val(writer, "w:gridAfter", f.grid_after);
  writer::write_width_attributes(writer, width_of(f.width_before), "w:wBefore");
  writer::write_width_attributes(writer, width_of(f.width_after), "w:wAfter");
  table_flag(writer, "w:cantSplit", f.cant_split);
  table_flag(writer, "w:tblHeader", f.header);
  // A rule read without a height is kept too.
  if (f.height || table_text_set(f.height_rule)) {
    writer.start_element("w:trHeight");
    // Height and rule are independent attributes, so either can appear without the other.
    if (f.height) writer.attribute("w:val", xml::format_rounded_int(f.height->value));
    if (table_text_set(f.height_rule)) writer.attribute("w:hRule", *f.height_rule);
    writer.end_element();
  }
  table_val(writer, "w:jc", f.justification);
  table_flag(writer, "w:hidden", f.hidden);
  return std::move(writer).finish();
}

// As with rows, structural revisions are added by write_tc_pr and not here, which keeps them out
// of the previous properties.
std::string cell_children(const model::TableCellFormatting* formatting) {
  if (formatting == nullptr) return {};
  const model::TableCellFormatting& f = *formatting;
  XmlWriter writer = XmlWriter::with_capacity(128);
  writer.raw(write_cnf_style(f.conditional_format));
  writer::write_width_attributes(writer, width_of(f.width), "w:tcW");
  // A span of one column is the format's default and is left out: 1 writes nothing, 3 writes
  // w:val="3".
  if (f.grid_span && *f.grid_span > 1) rounded_val(writer, "w:gridSpan", f.grid_span);
  if (table_text_set(f.v_merge)) {
    writer.start_element("w:vMerge");
    // A w:vMerge without w:val means that the cell continues the merge above it, so other
    // non-empty values are expressed by the bare element.
    if (*f.v_merge == "restart") writer.attribute("w:val", "restart");
    writer.end_element();
  }
  write_table_borders(writer, f.borders, "w:tcBorders");
  write_shading(writer, f.shading ? &*f.shading : nullptr);
  table_flag(writer, "w:noWrap", f.no_wrap);
  writer::write_side_elements(writer, sides_of(f.margins), "w:tcMar");
  table_val(writer, "w:textDirection", f.text_direction);
  table_flag(writer, "w:tcFitText", f.fit_text);
  table_val(writer, "w:vAlign", f.vertical_align);
  table_flag(writer, "w:hideMark", f.hide_mark);
  return std::move(writer).finish();
}

// A change whose type is neither a row insertion nor a row deletion yields empty text and so adds
// nothing to the row.
std::string row_structural(const model::TableStructuralChangeInfo* change) {
  if (change == nullptr) return {};
  std::string_view name;
  if (change->type == "tableRowInsertion") name = "w:ins";
  if (change->type == "tableRowDeletion") name = "w:del";
  if (name.empty()) return {};
  XmlWriter writer = XmlWriter::with_capacity(96);
  writer::write_revision_element(writer, name, mark_of(change->info));
  return std::move(writer).finish();
}

// Insertion and deletion need just the revision attributes. A merge also carries its current and
// original vertical merge state, so its element is opened by hand and the attributes are added
// before it closes.
std::string cell_structural(const model::TableStructuralChangeInfo* change) {
  if (change == nullptr) return {};
  XmlWriter writer = XmlWriter::with_capacity(96);
  if (change->type == "tableCellInsertion") {
    writer::write_revision_element(writer, "w:cellIns", mark_of(change->info));
  } else if (change->type == "tableCellDeletion") {
    writer::write_revision_element(writer, "w:cellDel", mark_of(change->info));
  } else if (change->type == "tableCellMerge") {
    writer.start_element("w:cellMerge");
    writer::write_revision_attributes(writer, mark_of(change->info));
    if (table_text_set(change->v_merge)) writer.attribute("w:vMerge", *change->v_merge);
    if (table_text_set(change->v_merge_orig)) writer.attribute("w:vMergeOrig", *change->v_merge_orig);
    writer.end_element();
  }
  return std::move(writer).finish();
}

// One change element per tracked change, in order: the previous properties inside it.
template <class Change, class Children>
std::string property_changes(std::span<const Change> changes, std::string_view change_name,
                             std::string_view properties_name, Children children) {
  std::string out;
  for (const Change& change : changes) {
    const model::TrackedChangeInfo& info = change.info;
    // The builder gets null when the change recorded no previous formatting and then returns empty
    // text.
    std::string previous = wrapped(properties_name, children(change.previous_formatting
                                                                 ? &*change.previous_formatting
                                                                 : nullptr));
    // A change element needs a properties child even when nothing was set before. Here the empty
    // element is meaningful: a table with no earlier properties gives <w:tblPr/> inside
    // w:tblPrChange.
    if (previous.empty()) previous = std::string("<").append(properties_name).append("/>");
    out += writer::wrap_property_change(change_name, mark_of(info), previous);
  }
  return out;
}

}  // namespace

// Because wrapped sees the joined text, a tracked change alone is enough to produce w:tblPr, even
// with null formatting.
std::string write_tbl_pr(const model::TableFormatting* formatting,
                         std::span<const model::TablePropertyChange> changes) {
  return wrapped("w:tblPr", table_children(formatting) +
                                property_changes(changes, "w:tblPrChange", "w:tblPr", table_children));
}

// The schema puts the row's insertion or deletion mark after its ordinary properties and
// w:trPrChange last, so the three parts must be joined in this order.
std::string write_tr_pr(const model::TableRowFormatting* formatting,
                        std::span<const model::TableRowPropertyChange> changes,
                        const model::TableStructuralChangeInfo* structural) {
  return wrapped("w:trPr", row_children(formatting) + row_structural(structural) +
                               property_changes(changes, "w:trPrChange", "w:trPr", row_children));
}

// Same order as for rows: properties, then the cell's structural revision, then w:tcPrChange.
// Empty parts add nothing, and three empty parts give no element.
std::string write_tc_pr(const model::TableCellFormatting* formatting,
                        std::span<const model::TableCellPropertyChange> changes,
                        const model::TableStructuralChangeInfo* structural) {
  return wrapped("w:tcPr", cell_children(formatting) + cell_structural(structural) +
                               property_changes(changes, "w:tcPrChange", "w:tcPr", cell_children));
}

}  // namespace qo::writer
