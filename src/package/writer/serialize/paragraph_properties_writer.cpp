/*
 * Builds the w:pPr element of a paragraph from its formatting, the properties of its paragraph
 * mark, an optional section and its recorded property changes. One XmlWriter is handed from step
 * to step, and the order of the steps is the order of the children in the output, which the schema
 * fixes as a sequence. Each step writes nothing when its values are absent, and an element that
 * ends up empty is removed again. The formatting step is shared with property changes, which nest
 * the earlier formatting in a w:pPr of its own.
 */
#include "package/writer/serialize/paragraph_properties_writer.h"

#include <cmath>
#include <optional>

#include "package/writer/serialize/border_writer.h"
#include "package/writer/serialize/run_properties_writer.h"
#include "package/writer/serialize/section_properties_writer.h"
#include "xml/number_format.h"
#include "package/writer/serialize/table_shapes.h"

namespace qo::writer {
namespace {

using model::ParagraphFormatting;

// Empty text is treated as absent throughout, so no attribute or element is written with an empty
// value.
bool paragraph_properties_writer_present(const std::optional<std::string>& text) { return text && !text->empty(); }

void write_text_val(xml::XmlWriter& writer, std::string_view name,
                    const std::optional<std::string>& value) {
  if (!paragraph_properties_writer_present(value)) return;
  writer.start_element(name);
  writer.attribute("w:val", *value);
  writer.end_element();
}

// The test is for presence, so a stored 0 is written as 0; an absent value writes no attribute.
void paragraph_properties_writer_rounded_attribute(xml::XmlWriter& writer, std::string_view name,
                       const std::optional<double>& value) {
  if (value) writer.attribute(name, xml::format_rounded_int(value));
}

void paragraph_properties_writer_text_attribute(xml::XmlWriter& writer, std::string_view name,
                    const std::optional<std::string>& value) {
  if (paragraph_properties_writer_present(value)) writer.attribute(name, *value);
}

// An explicit false is written as 0, which can override an inherited true; only an absent flag is
// left out.
void flag_attribute(xml::XmlWriter& writer, std::string_view name, const std::optional<bool>& flag) {
  if (flag) writer.attribute(name, *flag ? "1" : "0");
}

void paragraph_properties_writer_write_frame(xml::XmlWriter& writer, const ParagraphFormatting& f) {
  if (!f.frame) return;
  const model::ParagraphFrame& frame = *f.frame;
  // Checked before the element is opened, so a frame with nothing set does not leave an empty
  // w:framePr. A width or position of 0 still counts as set.
  const bool any = frame.width || frame.height || paragraph_properties_writer_present(frame.h_anchor) ||
                   paragraph_properties_writer_present(frame.v_anchor) || frame.x || frame.y || paragraph_properties_writer_present(frame.x_align) ||
                   paragraph_properties_writer_present(frame.y_align) || paragraph_properties_writer_present(frame.wrap);
  if (!any) return;
  writer.start_element("w:framePr");
  paragraph_properties_writer_rounded_attribute(writer, "w:w", frame.width);
  paragraph_properties_writer_rounded_attribute(writer, "w:h", frame.height);
  paragraph_properties_writer_text_attribute(writer, "w:hAnchor", frame.h_anchor);
  paragraph_properties_writer_text_attribute(writer, "w:vAnchor", frame.v_anchor);
  paragraph_properties_writer_rounded_attribute(writer, "w:x", frame.x);
  paragraph_properties_writer_rounded_attribute(writer, "w:y", frame.y);
  paragraph_properties_writer_text_attribute(writer, "w:xAlign", frame.x_align);
  paragraph_properties_writer_text_attribute(writer, "w:yAlign", frame.y_align);
  paragraph_properties_writer_text_attribute(writer, "w:wrap", frame.wrap);
  writer.end_element();
}

// Numbering the paragraph takes from its style is inherited, not repeated.
void write_numbering(xml::XmlWriter& writer, const ParagraphFormatting& f) {
  if (!f.num_pr) return;
  // Both the list and the level must equal the style's for the numbering to be skipped. If the
  // style gives list 4 at level 0 and the paragraph has list 4 at level 1, the test fails and both
  // values are written, not just the one that differs.
  if (f.num_pr_from_style && f.num_pr->num_id == f.num_pr_from_style->num_id &&
      f.num_pr->ilvl == f.num_pr_from_style->ilvl) {
    return;
  }
  // Avoids an empty w:numPr when neither part is known.
  if (!f.num_pr->ilvl && !f.num_pr->num_id) return;
  writer.start_element("w:numPr");
  write_val_element(writer, "w:ilvl", f.num_pr->ilvl);
  write_val_element(writer, "w:numId", f.num_pr->num_id);
  writer.end_element();
}

void write_paragraph_borders(xml::XmlWriter& writer, const ParagraphFormatting& f) {
  if (!f.borders) return;
  const model::Borders& b = *f.borders;
  // The array fixes the output order, which is the order the schema expects inside w:pBdr. It
  // holds pointers, so the border specifications are not copied.
  const std::pair<const model::OwnedOptional<model::BorderSpec>*, BorderSide> sides[] = {
      {&b.top, BorderSide::Top},       {&b.left, BorderSide::Left},
      {&b.bottom, BorderSide::Bottom}, {&b.right, BorderSide::Right},
      {&b.between, BorderSide::Between}, {&b.bar, BorderSide::Bar},
  };
  // All six sides are looked at before the element is opened; sides that are absent are then
  // skipped one by one.
  bool any = false;
  for (const auto& side : sides) any = any || side.first->has_value();
  if (!any) return;
  writer.start_element("w:pBdr");
  for (const auto& [border, side] : sides) {
    if (*border) write_border(writer, **border, side);
  }
  writer.end_element();
}

void write_tabs(xml::XmlWriter& writer, const ParagraphFormatting& f) {
  if (!f.tabs || f.tabs->empty()) return;
  writer.start_element("w:tabs");
  for (const model::TabStop& stop : *f.tabs) {
    writer.start_element("w:tab");
    writer.attribute("w:val", stop.alignment);
    writer.attribute("w:pos", xml::format_rounded_int(stop.position));
    // A leader of none is the default for a tab stop, so it is written no differently from an
    // absent one.
    if (paragraph_properties_writer_present(stop.leader) && *stop.leader != "none") writer.attribute("w:leader", *stop.leader);
    writer.end_element();
  }
  writer.end_element();
}

void write_spacing(xml::XmlWriter& writer, const ParagraphFormatting& f) {
  // A single set value, even 0 or an explicit false, is enough to open the element. The measured,
  // line-based and automatic forms are independent here: whichever are present are written side by
  // side, with no choice made between them.
  const bool any = f.space_before || f.space_after || f.space_before_lines ||
                   f.space_after_lines || f.line_spacing || paragraph_properties_writer_present(f.line_spacing_rule) ||
                   f.before_autospacing || f.after_autospacing;
  if (!any) return;
  writer.start_element("w:spacing");
  paragraph_properties_writer_rounded_attribute(writer, "w:before", f.space_before);
  paragraph_properties_writer_rounded_attribute(writer, "w:after", f.space_after);
  paragraph_properties_writer_rounded_attribute(writer, "w:beforeLines", f.space_before_lines);
  paragraph_properties_writer_rounded_attribute(writer, "w:afterLines", f.space_after_lines);
  paragraph_properties_writer_rounded_attribute(writer, "w:line", f.line_spacing);
  paragraph_properties_writer_text_attribute(writer, "w:lineRule", f.line_spacing_rule);
  flag_attribute(writer, "w:beforeAutospacing", f.before_autospacing);
  flag_attribute(writer, "w:afterAutospacing", f.after_autospacing);
  writer.end_element();
}

// The model holds a hanging indent as a negative first-line value.
void write_indentation(xml::XmlWriter& writer, const ParagraphFormatting& f) {
  // The hanging flags are not part of this test: they only say how a first-line value is to be
  // written and give no output without one.
  if (!f.indent_left && !f.indent_left_chars && !f.indent_right && !f.indent_right_chars &&
      !f.indent_first_line && !f.indent_first_line_chars) {
    return;
  }
  writer.start_element("w:ind");
  paragraph_properties_writer_rounded_attribute(writer, "w:left", f.indent_left);
  paragraph_properties_writer_rounded_attribute(writer, "w:leftChars", f.indent_left_chars);
  paragraph_properties_writer_rounded_attribute(writer, "w:right", f.indent_right);
  paragraph_properties_writer_rounded_attribute(writer, "w:rightChars", f.indent_right_chars);
  if (f.indent_first_line) {
    // The attribute name carries the direction, so the sign is dropped: -360 with the flag true
    // becomes w:hanging="360". An absent flag does not equal true and takes the other branch,
    // where the value keeps its sign.
    if (f.hanging_indent == true) {
      writer.attribute("w:hanging", xml::format_rounded_int(std::fabs(*f.indent_first_line)));
    } else {
      writer.attribute("w:firstLine", xml::format_rounded_int(f.indent_first_line));
    }
  }
  if (f.indent_first_line_chars) {
    const double chars = *f.indent_first_line_chars;
    // An explicit flag wins over the sign; without one, a negative value means hanging. So -200
    // with no flag gives w:hangingChars="200", while -200 with the flag false gives
    // w:firstLineChars="200". Negative zero counts as negative here.
    const bool hanging = f.hanging_indent_chars ? *f.hanging_indent_chars : std::signbit(chars);
    writer.attribute(hanging ? "w:hangingChars" : "w:firstLineChars",
                     xml::format_rounded_int(std::fabs(chars)));
  }
  writer.end_element();
}

void write_outline_level(xml::XmlWriter& writer, const ParagraphFormatting& f) {
  // Level 0 is a real level, the topmost, and is written; only an absent level is skipped.
  if (!f.outline_level) return;
  writer.start_element("w:outlineLvl");
  writer.attribute("w:val", xml::format_xml_number(*f.outline_level));
  writer.end_element();
}

// The formatting's own children; the nested w:pPr of a property change holds just these.
void write_formatting(xml::XmlWriter& writer, const ParagraphFormatting& f) {
  // The calls follow the child order the schema sets for paragraph properties. A new property has
  // to be inserted at its place in that sequence, since a strict consumer may reject children that
  // are out of order.
  write_text_val(writer, "w:pStyle", f.style_id);
  write_toggle(writer, "w:keepNext", f.keep_next);
  write_toggle(writer, "w:keepLines", f.keep_lines);
  write_toggle(writer, "w:pageBreakBefore", f.page_break_before);
  paragraph_properties_writer_write_frame(writer, f);
  write_toggle(writer, "w:widowControl", f.widow_control);
  write_numbering(writer, f);
  write_toggle(writer, "w:suppressLineNumbers", f.suppress_line_numbers);
  write_paragraph_borders(writer, f);
  write_shading(writer, f.shading ? &*f.shading : nullptr);
  write_tabs(writer, f);
  write_toggle(writer, "w:suppressAutoHyphens", f.suppress_auto_hyphens);
  write_toggle(writer, "w:autoSpaceDE", f.auto_space_de);
  write_toggle(writer, "w:autoSpaceDN", f.auto_space_dn);
  write_toggle(writer, "w:bidi", f.bidi);
  write_toggle(writer, "w:snapToGrid", f.snap_to_grid);
  write_spacing(writer, f);
  write_indentation(writer, f);
  write_toggle(writer, "w:contextualSpacing", f.contextual_spacing);
  write_text_val(writer, "w:jc", f.alignment);
  write_outline_level(writer, f);
}

// What lies between <w:rPr> and </w:rPr> of the mark's run properties.
std::string run_properties_inner(const model::TextFormatting* run_properties) {
  std::string text = write_run_properties(run_properties);
  constexpr std::string_view kStart = "<w:rPr>";
  constexpr std::string_view kEnd = "</w:rPr>";
  // The two tags take 7 and 8 characters, so text shorter than 15 cannot hold both. Ruling it out
  // first keeps the length subtraction below from wrapping around. A self-closing <w:rPr/> has 8
  // characters and gives an empty result, as does text without the expected tags.
  if (text.size() <= kStart.size() + kEnd.size() - 1 || !text.starts_with(kStart) ||
      !text.ends_with(kEnd)) {
    return {};
  }
  return text.substr(kStart.size(), text.size() - kStart.size() - kEnd.size());
}

void write_paragraph_mark(xml::XmlWriter& writer, const ParagraphPropertiesInput& input) {
  const model::TextFormatting* run_properties =
      input.formatting && input.formatting->run_properties ? &*input.formatting->run_properties
                                                           : nullptr;
  // The wrapper is taken off because the tracked marks have to share one w:rPr with the run
  // properties.
  const std::string inner = run_properties_inner(run_properties);
  // A mark with no tracked change and no formatting writes nothing, which also lets the enclosing
  // w:pPr turn out empty.
  if (!input.mark_insertion && !input.mark_deletion && inner.empty()) return;
  writer.start_element("w:rPr");
  // Insertion and deletion come before the ordinary run properties, as the schema orders them
  // inside a paragraph mark.
  if (input.mark_insertion) write_tracked_mark(writer, "w:ins", *input.mark_insertion);
  if (input.mark_deletion) write_tracked_mark(writer, "w:del", *input.mark_deletion);
  // Already serialized markup, so it is added without escaping.
  writer.raw(inner);
  writer.end_element();
}

// The date is a view into the change record, so the result must be used while that record is
// alive.
writer::RevisionMark revision_of(const model::TrackedChangeInfo& info) {
  return writer::RevisionMark{info.id, info.author,
                           info.date ? std::optional<std::string_view>(*info.date) : std::nullopt};
}

// Each recorded change in order; its previous formatting nested, or an empty w:pPr.
void write_property_changes(xml::XmlWriter& writer,
                            std::span<const model::ParagraphPropertyChange> changes) {
  for (const model::ParagraphPropertyChange& change : changes) {
    // The change element needs a w:pPr child even when no earlier formatting was recorded, so the
    // empty form is the starting value.
    std::string previous = "<w:pPr/>";
    if (change.previous_formatting) {
      // A separate writer yields the earlier formatting as finished text for the wrapper. It
      // receives formatting alone: no paragraph mark, section or further change is nested in it.
      xml::XmlWriter nested = xml::XmlWriter::with_capacity(512);
      nested.start_element("w:pPr");
      write_formatting(nested, *change.previous_formatting);
      nested.end_element();
      previous = std::move(nested).finish();
    }
    writer.raw(writer::wrap_property_change("w:pPrChange", revision_of(change.info), previous));
  }
}

}  // namespace

void append_paragraph_properties(std::string& out, const ParagraphPropertiesInput& input) {
  // The length has to be taken before the string is moved into the writer, as it marks where this
  // element begins. Until the finished text is moved back at the end, the caller's string must not
  // be read.
  const std::size_t start = out.size();
  xml::XmlWriter writer = xml::XmlWriter::continuing(std::move(out));
  writer.start_element("w:pPr");
  if (input.formatting) write_formatting(writer, *input.formatting);
  write_paragraph_mark(writer, input);
  if (input.section) {
    const std::string section = write_section_properties(*input.section);
    // A section that serializes to nothing is skipped, and its place after the paragraph mark and
    // before the changes is the one the schema gives it.
    if (!section.empty()) writer.raw(section);
  }
  write_property_changes(writer, input.changes);
  writer.end_element();
  out = std::move(writer).finish();
  // Only the newly added part is compared. If 40 characters were there before and nothing was set,
  // the text is now 48 long, its last 8 are the empty element, and it is cut back to 40.
  if (std::string_view(out).substr(start) == "<w:pPr/>") out.resize(start);
}

// Returns an empty string, not an empty element, when there is nothing to write.
std::string write_paragraph_properties(const ParagraphPropertiesInput& input) {
  std::string text;
  text.reserve(512);
  append_paragraph_properties(text, input);
  return text;
}

void write_tracked_mark(xml::XmlWriter& writer, std::string_view element_name,
                        const model::TrackedChangeInfo& info) {
  writer.start_element(element_name);
  writer.attribute("w:id", writer::revision_id_text(info.id));
  // The author attribute is required on a tracked change, so an empty name is replaced by a
  // placeholder; the date is optional and is simply left out.
  writer.attribute("w:author", info.author.empty() ? std::string_view("Unknown") : info.author);
  if (paragraph_properties_writer_present(info.date)) writer.attribute("w:date", *info.date);
  writer.end_element();
}

}  // namespace qo::writer
