/*
 * Builds a story paragraph's formatting in layers: the shared reading comes first, then explicit
 * spacing, start and end indents, the frame and the mark's run properties are added to the same
 * record. Paragraphs of the common shape leave early with the shared reading alone. The overload
 * taking an element files its children by name first, and the tracked change reader uses it for
 * the formatting before the change. A record that ends up holding nothing is dropped unless
 * certain children were present.
 */
#include "package/reader/properties/body_paragraph_properties.h"

#include <string>

#include "package/reader/properties/revision_readers.h"
#include "package/reader/properties/text_effects_reader.h"
#include "package/reader/properties/unset_records.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Marks a side as explicit when its attribute holds a number or the shared reading set its
// line-based spacing. Presence counts, not size, so w:before="0" marks the space before. With
// neither side given, spacing_explicit is left alone.
void read_explicit_spacing(const XmlElement* spacing, model::ParagraphFormatting& formatting) {
  if (spacing == nullptr) return;
  const bool before = spacing->attr_number("w", "before") || formatting.space_before_lines;
  const bool after = spacing->attr_number("w", "after") || formatting.space_after_lines;
  if (!before && !after) return;
  model::SpacingExplicit explicit_spacing;
  if (before) explicit_spacing.before = true;
  if (after) explicit_spacing.after = true;
  formatting.spacing_explicit = explicit_spacing;
}

// Only fills gaps: an indent the shared reading has set wins. With indent_left already at 720,
// w:start="360" is ignored.
void read_start_end_indents(const XmlElement* ind, model::ParagraphFormatting& formatting) {
  if (ind == nullptr) return;
  if (!formatting.indent_left) formatting.indent_left = ind->attr_number("w", "start");
  if (!formatting.indent_right) formatting.indent_right = ind->attr_number("w", "end");
}

// Any anchor other than these three exact words reads as if the attribute were absent.
std::optional<std::string> anchor_value(const XmlElement& frame, std::string_view attribute) {
  const auto value = frame.attr("w", attribute);
  if (value && (*value == "margin" || *value == "text" || *value == "page")) {
    return std::string(*value);
  }
  return std::nullopt;
}

// Keeps any value unchecked, so an attribute that is present but empty gives an empty text and not
// none.
std::optional<std::string> text_value(const XmlElement& frame, std::string_view attribute) {
  const auto value = frame.attr("w", attribute);
  if (!value) return std::nullopt;
  return std::string(*value);
}

void read_frame(const XmlElement* frame_pr, model::ParagraphFormatting& formatting) {
  if (frame_pr == nullptr) return;
  model::ParagraphFrame frame;
  frame.width = frame_pr->attr_number("w", "w");
  frame.height = frame_pr->attr_number("w", "h");
  frame.h_anchor = anchor_value(*frame_pr, "hAnchor");
  frame.v_anchor = anchor_value(*frame_pr, "vAnchor");
  frame.x = frame_pr->attr_number("w", "x");
  frame.y = frame_pr->attr_number("w", "y");
  frame.x_align = text_value(*frame_pr, "xAlign");
  frame.y_align = text_value(*frame_pr, "yAlign");
  frame.wrap = text_value(*frame_pr, "wrap");
  // A frame in which nothing was recognised equals a fresh one and is not stored: a w:framePr
  // holding just w:hAnchor="column" leaves formatting.frame unset.
  if (frame == model::ParagraphFrame{}) return;
  formatting.frame = std::move(frame);
}

// Presence alone counts here, whatever the child holds: with one of these, the caller returns a
// record even if all its fields are unset.
bool has_kept_child(const ParagraphPropertyChildren& ppr) {
  return ppr["shd"] || ppr["tabs"] || ppr["framePr"] || ppr["rPr"];
}

}  // namespace

std::optional<model::ParagraphFormatting> read_body_paragraph_properties(
    const ParagraphPropertyChildren& ppr, const model::Theme* theme) {
  // Without spacing, indents, frame or mark properties nothing more is read.
  if (has_common_paragraph_shape(ppr)) {
    return read_paragraph_properties(ppr, theme, MarkRunProperties::Skip);
  }
  // The mark's w:rPr is read once, below, with the text effects a run's properties carry. The
  // record is completed where it was read and returned by name, never moved.
  std::optional<model::ParagraphFormatting> result =
      read_paragraph_properties(ppr, theme, MarkRunProperties::Skip);
  // The steps below need a record to write to even when the shared reading found nothing; the test
  // at the end removes it again if it stays unset.
  if (!result) result.emplace();
  model::ParagraphFormatting& formatting = *result;
  // These two steps must follow the shared reading, because they look at the line spacing and
  // indents it has set.
  read_explicit_spacing(ppr["spacing"], formatting);
  read_start_end_indents(ppr["ind"], formatting);
  read_frame(ppr["framePr"], formatting);
  if (const XmlElement* rpr = ppr["rPr"]) formatting.run_properties = read_w14_effects(rpr, theme);
  // A w:pPr whose w:spacing has no attributes can end as none here, while one with an empty w:rPr
  // still gives a record.
  if (formatting == kUnsetParagraphFormatting && !has_kept_child(ppr)) result.reset();
  return result;
}

void read_body_paragraph_properties(const ParagraphPropertyChildren& ppr,
                                    const model::Theme* theme,
                                    model::OwnedOptional<model::ParagraphFormatting>& box) {
  // The common shape is read straight into the box; otherwise the record is built first and then
  // assigned to it.
  if (has_common_paragraph_shape(ppr)) {
    read_common_paragraph_properties(ppr, box);
  } else {
    box = read_body_paragraph_properties(ppr, theme);
  }
}

std::optional<model::ParagraphFormatting> read_body_paragraph_properties(
    const XmlElement& ppr, const model::Theme* theme) {
  return read_body_paragraph_properties(ParagraphPropertyChildren(&ppr), theme);
}

std::optional<model::ParagraphPropertyChange> read_ppr_change(
    const XmlElement& change, const model::Theme* theme,
    const std::optional<model::ParagraphFormatting>& current) {
  std::optional<model::ParagraphFormatting> previous;
  if (const XmlElement* inner = xml::find_child(change, "w", "pPr")) {
    previous = read_body_paragraph_properties(*inner, theme);
  }
  // An inner w:pPr that reads as nothing counts like a missing one. With a current formatting the
  // change is still recorded, and its previous formatting stays unset.
  if (!previous && !current) return std::nullopt;
  model::ParagraphPropertyChange record;
  record.type = "paragraphPropertyChange";
  record.info = read_tracked_change_info(change);
  record.previous_formatting = std::move(previous);
  record.current_formatting = current;
  return record;
}

// A missing author becomes an empty text, but a missing or empty date leaves the date unset, so
// the two absences look different to a reader of the record.
std::optional<model::TrackedChangeInfo> read_paragraph_mark_revision(const XmlElement& mark) {
  const auto id = mark.attr_number("w", "id");
  if (!id) return std::nullopt;
  model::TrackedChangeInfo info;
  info.id = *id;
  info.author = std::string(mark.attr("w", "author").value_or(""));
  if (const auto date = mark.attr("w", "date"); date && !date->empty()) info.date = std::string(*date);
  return info;
}

}  // namespace qo::reader
