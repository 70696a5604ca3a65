/*
 * Writes a section's w:sectPr element through a chain of small writers that share one XmlWriter,
 * each adding its child only when the record has something for it. The same conditions are asked
 * beforehand by is_empty, so that a section with no settings gives an empty string and no element.
 * A new setting therefore needs both a writer and a place in is_empty, or a section holding only
 * that setting is lost. The order of the calls is the order of the children, which the schema
 * fixes.
 */
#include "package/writer/serialize/section_properties_writer.h"

#include <vector>

#include "package/writer/serialize/border_writer.h"
#include "xml/number_format.h"

namespace qo::writer {
namespace {

using model::SectionProperties;

bool section_properties_writer_present(const std::optional<std::string>& text) { return text && !text->empty(); }

// A count of 1 is the plain layout and needs no markup; absent, zero and negative counts are
// treated the same way.
bool above_one(const std::optional<double>& number) { return number && *number > 1; }

// For measures written as whole numbers. A value of 0 is present and is written; only an absent
// one leaves the attribute out.
void rounded_attribute(xml::XmlWriter& writer, std::string_view name,
                       const std::optional<double>& value) {
  if (value) writer.attribute(name, xml::format_rounded_int(value));
}

// Passes the number on without rounding, for the paper sources and the document grid.
void plain_attribute(xml::XmlWriter& writer, std::string_view name,
                     const std::optional<double>& value) {
  if (value) writer.attribute(name, xml::format_xml_number(*value));
}

void text_attribute(xml::XmlWriter& writer, std::string_view name,
                    const std::optional<std::string>& value) {
  if (section_properties_writer_present(value)) writer.attribute(name, *value);
}

void section_properties_writer_empty_with_val(xml::XmlWriter& writer, std::string_view name, std::string_view value) {
  writer.start_element(name);
  writer.attribute("w:val", value);
  writer.end_element();
}

bool has_references(const std::optional<std::vector<model::StoryReference>>& references) {
  return references && !references->empty();
}

// A custom number format alone does not count, because it is only written as an attribute of
// w:numFmt, which needs num_fmt.
bool note_properties_set(const std::optional<model::NoteProperties>& properties) {
  return properties && (section_properties_writer_present(properties->position) || section_properties_writer_present(properties->num_fmt) ||
                        properties->num_start || section_properties_writer_present(properties->num_restart));
}

// At least one side must be set. Display, offset and z-order only describe borders, so on their
// own they write nothing.
bool has_page_borders(const SectionProperties& s) {
  return s.page_borders && (s.page_borders->top || s.page_borders->left ||
                            s.page_borders->bottom || s.page_borders->right);
}

bool has_doc_grid(const SectionProperties& s) {
  return s.doc_grid && (section_properties_writer_present(s.doc_grid->type) || s.doc_grid->line_pitch || s.doc_grid->char_space);
}

// Joins the conditions of the page size, margin and paper source writers, and must list every
// field they test. Only landscape counts as an orientation: a section that merely says "portrait"
// has no page setup.
bool has_page_setup(const SectionProperties& s) {
  return s.page_width || s.page_height || s.orientation == "landscape" || s.margin_top ||
         s.margin_right || s.margin_bottom || s.margin_left || s.header_distance ||
         s.footer_distance || s.gutter || s.paper_src_first || s.paper_src_other;
}

// Flags count only when true, so a title page or bidi flag stored as false still leaves the
// section empty.
bool is_empty(const SectionProperties& s) {
  return !has_references(s.header_references) && !has_references(s.footer_references) &&
         !note_properties_set(s.footnote_pr) && !note_properties_set(s.endnote_pr) &&
         !section_properties_writer_present(s.section_start) && !has_page_setup(s) && !has_page_borders(s) &&
         !section_has_line_numbering(s) && !s.page_numbering && !section_has_columns(s) &&
         !above_one(s.footnote_columns) && !section_properties_writer_present(s.vertical_align) && s.title_pg != true &&
         s.bidi != true && !has_doc_grid(s);
}

// A present but empty list writes nothing, like an absent one. The r:id is written as stored, so
// the relationship it names has to exist under that id.
void write_references(xml::XmlWriter& writer, std::string_view name,
                      const std::optional<std::vector<model::StoryReference>>& references) {
  if (!references) return;
  for (const model::StoryReference& reference : *references) {
    writer.start_element(name);
    writer.attribute("w:type", reference.type);
    writer.attribute("r:id", reference.r_id);
    writer.end_element();
  }
}

void write_page_size(xml::XmlWriter& writer, const SectionProperties& s) {
  // Landscape alone is enough to open the element, which then carries w:orient without a width or
  // height.
  if (!s.page_width && !s.page_height && s.orientation != "landscape") return;
  writer.start_element("w:pgSz");
  rounded_attribute(writer, "w:w", s.page_width);
  rounded_attribute(writer, "w:h", s.page_height);
  if (s.orientation == "landscape") writer.attribute("w:orient", "landscape");
  writer.end_element();
}

void write_page_margins(xml::XmlWriter& writer, const SectionProperties& s) {
  // One value is enough to write the element, and the others are then left out one by one instead
  // of being filled with zeros.
  if (!s.margin_top && !s.margin_right && !s.margin_bottom && !s.margin_left &&
      !s.header_distance && !s.footer_distance && !s.gutter) {
    return;
  }
  writer.start_element("w:pgMar");
  rounded_attribute(writer, "w:top", s.margin_top);
  rounded_attribute(writer, "w:right", s.margin_right);
  rounded_attribute(writer, "w:bottom", s.margin_bottom);
  rounded_attribute(writer, "w:left", s.margin_left);
  rounded_attribute(writer, "w:header", s.header_distance);
  rounded_attribute(writer, "w:footer", s.footer_distance);
  rounded_attribute(writer, "w:gutter", s.gutter);
  writer.end_element();
}

void write_paper_source(xml::XmlWriter& writer, const SectionProperties& s) {
  if (!s.paper_src_first && !s.paper_src_other) return;
  writer.start_element("w:paperSrc");
  plain_attribute(writer, "w:first", s.paper_src_first);
  plain_attribute(writer, "w:other", s.paper_src_other);
  writer.end_element();
}

void write_page_borders(xml::XmlWriter& writer, const SectionProperties& s) {
  if (!has_page_borders(s)) return;
  const model::PageBorders& borders = *s.page_borders;
  writer.start_element("w:pgBorders");
  text_attribute(writer, "w:display", borders.display);
  text_attribute(writer, "w:offsetFrom", borders.offset_from);
  text_attribute(writer, "w:zOrder", borders.z_order);
  // The sides follow the schema's order of top, left, bottom and right.
  if (borders.top) write_border(writer, *borders.top, BorderSide::Top);
  if (borders.left) write_border(writer, *borders.left, BorderSide::Left);
  if (borders.bottom) write_border(writer, *borders.bottom, BorderSide::Bottom);
  if (borders.right) write_border(writer, *borders.right, BorderSide::Right);
  writer.end_element();
}

void write_line_numbering(xml::XmlWriter& writer, const SectionProperties& s) {
  // This test also proves that line_numbers is present, which the dereferences below rely on.
  if (!section_has_line_numbering(s)) return;
  writer.start_element("w:lnNumType");
  rounded_attribute(writer, "w:countBy", s.line_numbers->count_by);
  rounded_attribute(writer, "w:start", s.line_numbers->start);
  rounded_attribute(writer, "w:distance", s.line_numbers->distance);
  text_attribute(writer, "w:restart", s.line_numbers->restart);
  writer.end_element();
}

void write_page_numbering(xml::XmlWriter& writer, const SectionProperties& s) {
  // Unlike the neighbouring writers this tests only for the record itself, so page numbering with
  // no field set still writes a bare w:pgNumType. The section's emptiness test uses the same rule.
  if (!s.page_numbering) return;
  writer.start_element("w:pgNumType");
  text_attribute(writer, "w:fmt", s.page_numbering->format);
  rounded_attribute(writer, "w:start", s.page_numbering->start);
  rounded_attribute(writer, "w:chapStyle", s.page_numbering->chapter_style);
  text_attribute(writer, "w:chapSep", s.page_numbering->chapter_separator);
  writer.end_element();
}

void write_column(xml::XmlWriter& writer, const model::Column& column) {
  writer.start_element("w:col");
  // A column with neither measure is closed by the special call in place of end_element, hence the
  // early return.
  if (!column.width && !column.space) {
    writer.end_empty_element_with_space();
    return;
  }
  rounded_attribute(writer, "w:w", column.width);
  rounded_attribute(writer, "w:space", column.space);
  writer.end_element();
}

void write_columns(xml::XmlWriter& writer, const SectionProperties& s) {
  if (!section_has_columns(s)) return;
  writer.start_element("w:cols");
  // The number comes from column_count, not from the length of the column list, and is left out
  // for a single column.
  if (above_one(s.column_count)) writer.attribute("w:num", xml::format_rounded_int(s.column_count));
  rounded_attribute(writer, "w:space", s.column_space);
  // Here false is a setting of its own and is written as 0, whereas a separator is written only
  // when true.
  if (s.equal_width) writer.attribute("w:equalWidth", *s.equal_width ? "1" : "0");
  if (s.separator == true) writer.attribute("w:sep", "1");
  if (s.columns && !s.columns->empty()) {
    for (const model::Column& column : *s.columns) write_column(writer, column);
  } else {
    // Never self-closed: the start tag is ended before the end tag.
    writer.raw("");
  }
  writer.end_element();
}

void write_document_grid(xml::XmlWriter& writer, const SectionProperties& s) {
  if (!has_doc_grid(s)) return;
  writer.start_element("w:docGrid");
  text_attribute(writer, "w:type", s.doc_grid->type);
  plain_attribute(writer, "w:linePitch", s.doc_grid->line_pitch);
  plain_attribute(writer, "w:charSpace", s.doc_grid->char_space);
  writer.end_element();
}

void write_flag_element(xml::XmlWriter& writer, std::string_view name, const std::optional<bool>& flag) {
  // Comparing the optional with true sends both absent and false down the same path: no element.
  if (flag != true) return;
  writer.start_element(name);
  writer.end_element();
}

}  // namespace

std::string write_section_properties(const SectionProperties& s) {
  // Callers can take an empty result to mean that the section needs no properties element.
  if (is_empty(s)) return {};
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(512);
  writer.start_element("w:sectPr");
  write_references(writer, "w:headerReference", s.header_references);
  write_references(writer, "w:footerReference", s.footer_references);
  // The last argument chooses the element name, footnotes for true and endnotes for false; the
  // content rules are the same for both.
  write_note_properties(writer, s.footnote_pr, true);
  write_note_properties(writer, s.endnote_pr, false);
  if (section_properties_writer_present(s.section_start)) section_properties_writer_empty_with_val(writer, "w:type", *s.section_start);
  write_page_size(writer, s);
  write_page_margins(writer, s);
  write_paper_source(writer, s);
  write_page_borders(writer, s);
  write_line_numbering(writer, s);
  write_page_numbering(writer, s);
  write_columns(writer, s);
  // An extension element after w:cols: the namespace is ignorable, so strict readers skip it.
  if (above_one(s.footnote_columns)) {
    section_properties_writer_empty_with_val(writer, "w15:footnoteColumns", xml::format_rounded_int(s.footnote_columns));
  }
  if (section_properties_writer_present(s.vertical_align)) section_properties_writer_empty_with_val(writer, "w:vAlign", *s.vertical_align);
  write_flag_element(writer, "w:titlePg", s.title_pg);
  write_flag_element(writer, "w:bidi", s.bidi);
  write_document_grid(writer, s);
  writer.end_element();
  return std::move(writer).finish();
}

// Does its own presence test, so it can be called with unset properties and then writes nothing.
// The children keep the schema's order: position, number format, start, restart.
void write_note_properties(xml::XmlWriter& writer,
                           const std::optional<model::NoteProperties>& properties, bool footnotes) {
  if (!note_properties_set(properties)) return;
  writer.start_element(footnotes ? "w:footnotePr" : "w:endnotePr");
  if (section_properties_writer_present(properties->position)) section_properties_writer_empty_with_val(writer, "w:pos", *properties->position);
  if (section_properties_writer_present(properties->num_fmt)) {
    writer.start_element("w:numFmt");
    writer.attribute("w:val", *properties->num_fmt);
    // The custom pattern only refines the number format, so it is written on the same element and
    // never alone.
    text_attribute(writer, "w:format", properties->custom_number_format);
    writer.end_element();
  }
  // Tested by presence, so a start of 0 is kept.
  if (properties->num_start) {
    section_properties_writer_empty_with_val(writer, "w:numStart", xml::format_xml_number(*properties->num_start));
  }
  if (section_properties_writer_present(properties->num_restart)) section_properties_writer_empty_with_val(writer, "w:numRestart", *properties->num_restart);
  writer.end_element();
}

// A record with no field set, or with only an empty restart rule, does not count as line
// numbering.
bool section_has_line_numbering(const SectionProperties& s) {
  return s.line_numbers && (s.line_numbers->start || s.line_numbers->count_by ||
                            s.line_numbers->distance || section_properties_writer_present(s.line_numbers->restart));
}

// A column count of 1 alone gives false. With a column space of 720 beside it the result is true,
// and write_columns then writes the space but no w:num. For equal_width any stored value counts,
// even false.
bool section_has_columns(const SectionProperties& s) {
  return above_one(s.column_count) || s.column_space || s.equal_width || s.separator == true ||
         (s.columns && !s.columns->empty());
}

}  // namespace qo::writer
