/*
 * Serializes character formatting as a w:rPr element. Both entry points open the element, let
 * write_children add the parts in a fixed order, and drop the result if no child was written. The
 * small helpers decide for themselves whether their element appears, so an unset property leaves
 * no trace and the emptiness test at the end can work on the finished text. A highlight is shared
 * between two helpers: a known colour name becomes w:highlight, a hexadecimal colour becomes
 * w:shd. The shading, number and toggle writers at the end are also declared in the header for
 * other property writers.
 */
#include "package/writer/serialize/run_properties_writer.h"

#include <array>

#include "common/ascii.h"
#include "package/writer/serialize/text_effects_writer.h"
#include "xml/number_format.h"

namespace qo::writer {
namespace {

using model::TextFormatting;

// A text counts only when it holds something.
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

// Writes the element even for an empty value; callers filter beforehand.
void write_val(xml::XmlWriter& writer, std::string_view name, std::string_view value) {
  writer.start_element(name);
  writer.attribute("w:val", value);
  writer.end_element();
}

void run_properties_writer_write_text_val(xml::XmlWriter& writer, std::string_view name,
                    const std::optional<std::string>& value) {
  if (present(value)) write_val(writer, name, *value);
}

// Takes two passes over the slots: the first finds out whether any has text, the second writes
// them. Without the first, a font record with nothing in it would produce an empty w:rFonts and
// keep an otherwise empty w:rPr alive.
void write_fonts(xml::XmlWriter& writer, const std::optional<model::FontFamily>& fonts) {
  if (!fonts) return;
  // The schema spells the complex-script theme slot "cstheme", all lower case after "cs".
  const std::pair<std::string_view, const std::optional<std::string>*> slots[] = {
      {"w:ascii", &fonts->ascii},
      {"w:hAnsi", &fonts->h_ansi},
      {"w:eastAsia", &fonts->east_asia},
      {"w:cs", &fonts->cs},
      {"w:asciiTheme", &fonts->ascii_theme},
      {"w:hAnsiTheme", &fonts->h_ansi_theme},
      {"w:eastAsiaTheme", &fonts->east_asia_theme},
      {"w:cstheme", &fonts->cs_theme},
      {"w:hint", &fonts->hint},
  };
  bool any = false;
  for (const auto& slot : slots) any = any || present(*slot.second);
  if (!any) return;
  writer.start_element("w:rFonts");
  for (const auto& [name, value] : slots) {
    if (present(*value)) writer.attribute(name, **value);
  }
  writer.end_element();
}

// w:color and w:val of w:u: "auto" for the automatic colour, else the value.
void write_colour_value_attribute(xml::XmlWriter& writer, std::string_view name,
                                  const model::ColorValue& colour) {
  // Automatic wins when an RGB value is stored as well. The flag is optional, and comparing it
  // with true treats unset like false.
  if (colour.auto_color == true) {
    writer.attribute(name, "auto");
  } else if (present(colour.rgb)) {
    writer.attribute(name, *colour.rgb);
  }
}

// The theme attributes are independent of the plain value and of one another, so a colour may
// carry both an RGB value and a theme reference.
void write_theme_attributes(xml::XmlWriter& writer, const model::ColorValue& colour) {
  if (present(colour.theme_color)) writer.attribute("w:themeColor", *colour.theme_color);
  if (present(colour.theme_tint)) writer.attribute("w:themeTint", *colour.theme_tint);
  if (present(colour.theme_shade)) writer.attribute("w:themeShade", *colour.theme_shade);
}

void run_properties_writer_write_colour(xml::XmlWriter& writer, const std::optional<model::ColorValue>& colour) {
  if (!colour) return;
  // These tests repeat the conditions of the two attribute writers called below, so the element is
  // opened only when at least one attribute follows. A new attribute there needs its test here.
  const bool has_value = colour->auto_color == true || present(colour->rgb);
  const bool has_theme =
      present(colour->theme_color) || present(colour->theme_tint) || present(colour->theme_shade);
  if (!has_value && !has_theme) return;
  writer.start_element("w:color");
  write_colour_value_attribute(writer, "w:val", *colour);
  write_theme_attributes(writer, *colour);
  writer.end_element();
}

// The names that w:highlight is written for. "none" is not among them, so a highlight of "none"
// produces no element.
constexpr std::array<std::string_view, 16> kHighlightNames = {
    "black",    "blue",     "cyan",      "green",       "magenta", "red",
    "white",    "yellow",   "darkBlue",  "darkCyan",    "darkGreen", "darkMagenta",
    "darkRed",  "darkYellow", "darkGray", "lightGray",
};

// The comparison is exact, including case: "darkBlue" matches and "darkblue" does not.
bool is_highlight_name(std::string_view text) {
  for (std::string_view name : kHighlightNames) {
    if (text == name) return true;
  }
  return false;
}

// Six hexadecimal digits, optionally after "#": the digits, else none.
std::optional<std::string_view> hex_colour_digits(std::string_view text) {
  // At most one "#" is removed: "#FFCC00" and "FFCC00" both give "FFCC00", while "##FFCC00" still
  // has seven characters and gives none, as does the short form "#FC0".
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  for (char c : text) {
    if (!is_hex_digit(c)) return std::nullopt;
  }
  // The view points into the caller's text, which must live until the digits have been written.
  return text;
}

// Anything that is not a known name is passed over here and left for write_run_shading to judge.
void write_highlight(xml::XmlWriter& writer, const TextFormatting& f) {
  if (f.highlight && is_highlight_name(*f.highlight)) write_val(writer, "w:highlight", *f.highlight);
}

// A highlight that is a colour rather than a name becomes a clear shading filled with it, when the
// run has no shading of its own.
void write_highlight_shading(xml::XmlWriter& writer, const std::string_view digits) {
  writer.start_element("w:shd");
  // "clear" means no pattern is drawn, so the fill alone shows, which comes closest to a
  // highlight.
  writer.attribute("w:val", "clear");
  writer.attribute("w:color", "auto");
  writer.attribute("w:fill", digits);
  writer.end_element();
}

// Stored shading comes first and hides a hexadecimal highlight, because a run can hold one w:shd.
// Without stored shading, "yellow" writes nothing here since w:highlight has it, "#FFCC00" becomes
// a fill of FFCC00, and text that is neither a name nor a colour is left out.
void write_run_shading(xml::XmlWriter& writer, const TextFormatting& f) {
  if (f.shading) {
    write_shading(writer, &*f.shading);
    return;
  }
  if (!f.highlight || f.highlight->empty() || *f.highlight == "none") return;
  if (is_highlight_name(*f.highlight)) return;
  if (const auto digits = hex_colour_digits(*f.highlight)) write_highlight_shading(writer, *digits);
}

void write_underline(xml::XmlWriter& writer, const std::optional<model::UnderlineValue>& underline) {
  if (!underline) return;
  writer.start_element("w:u");
  writer.attribute("w:val", underline->style);
  if (underline->color) {
    // In w:u the w:val attribute holds the line style, so the colour goes under w:color through
    // the same helper that fills w:val of the w:color element.
    write_colour_value_attribute(writer, "w:color", *underline->color);
    write_theme_attributes(writer, *underline->color);
  }
  writer.end_element();
}

// Leaves out the value that stands for no effect as well as missing or empty text: for w:vertAlign
// "superscript" is written and "baseline" is not.
void write_unless(xml::XmlWriter& writer, std::string_view name,
                  const std::optional<std::string>& value, std::string_view neutral) {
  if (present(value) && *value != neutral) write_val(writer, name, *value);
}

void write_language(xml::XmlWriter& writer, const std::optional<model::RunLanguage>& language) {
  if (!language) return;
  // With all three languages missing or empty, the element would have no attributes and would keep
  // an empty w:rPr from being dropped.
  if (!present(language->latin) && !present(language->east_asia) && !present(language->bidi)) {
    return;
  }
  writer.start_element("w:lang");
  if (present(language->latin)) writer.attribute("w:val", *language->latin);
  if (present(language->east_asia)) writer.attribute("w:eastAsia", *language->east_asia);
  if (present(language->bidi)) writer.attribute("w:bidi", *language->bidi);
  writer.end_element();
}

// The sequence of calls is the sequence of elements in the output, and the schema fixes it, so a
// new property has to be inserted at its schema position rather than at the end.
void write_children(xml::XmlWriter& writer, const TextFormatting& f) {
  run_properties_writer_write_text_val(writer, "w:rStyle", f.style_id);
  write_fonts(writer, f.font_family);
  write_toggle(writer, "w:b", f.bold);
  write_toggle(writer, "w:bCs", f.bold_cs);
  write_toggle(writer, "w:i", f.italic);
  write_toggle(writer, "w:iCs", f.italic_cs);
  write_toggle(writer, "w:caps", f.all_caps);
  write_toggle(writer, "w:smallCaps", f.small_caps);
  write_toggle(writer, "w:strike", f.strike);
  write_toggle(writer, "w:dstrike", f.double_strike);
  write_toggle(writer, "w:outline", f.outline);
  write_toggle(writer, "w:shadow", f.shadow);
  write_toggle(writer, "w:emboss", f.emboss);
  write_toggle(writer, "w:imprint", f.imprint);
  write_toggle(writer, "w:snapToGrid", f.snap_to_grid);
  write_toggle(writer, "w:vanish", f.hidden);
  run_properties_writer_write_colour(writer, f.color);
  write_val_element(writer, "w:spacing", f.spacing);
  write_val_element(writer, "w:w", f.scale);
  write_val_element(writer, "w:kern", f.kerning);
  write_val_element(writer, "w:position", f.position);
  write_val_element(writer, "w:sz", f.font_size);
  write_val_element(writer, "w:szCs", f.font_size_cs);
  // Highlight and highlight-derived shading are separate calls because w:u and w:effect come
  // between w:highlight and w:shd in the schema.
  write_highlight(writer, f);
  write_underline(writer, f.underline);
  write_unless(writer, "w:effect", f.effect, "none");
  write_run_shading(writer, f);
  write_unless(writer, "w:vertAlign", f.vert_align, "baseline");
  write_toggle(writer, "w:rtl", f.rtl);
  write_toggle(writer, "w:cs", f.cs);
  write_unless(writer, "w:em", f.emphasis_mark, "none");
  write_language(writer, f.language);
  // The text effects follow the standard w: elements written above.
  if (f.modern_effects) write_text_effects(writer, *f.modern_effects);
}

}  // namespace

void append_run_properties_element(std::string& out, const TextFormatting* formatting) {
  if (!formatting) return;
  // Remembered as an offset, not a pointer or view, because the buffer is moved into the writer
  // and may be reallocated before it comes back.
  const std::size_t start = out.size();
  xml::XmlWriter writer = xml::XmlWriter::continuing(std::move(out));
  writer.start_element("w:rPr");
  write_children(writer, *formatting);
  writer.end_element();
  out = std::move(writer).finish();
  // A start tag no child has closed means nothing was set.
  const std::string_view written = std::string_view(out).substr(start);
  // Compares the whole appended tail, so a single child is enough to keep it. If the output had 40
  // characters, the eight of a self-closing w:rPr make it 48, and the resize takes it back to 40
  // with the earlier text untouched.
  if (written == "<w:rPr/>" || written == "<w:rPr></w:rPr>") out.resize(start);
}

// Builds the element in a buffer of its own for callers that need a separate string; null
// formatting gives empty text.
std::string write_run_properties(const TextFormatting* formatting) {
  if (!formatting) return {};
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(256);
  writer.start_element("w:rPr");
  write_children(writer, *formatting);
  writer.end_element();
  std::string text = std::move(writer).finish();
  // A start tag no child has closed means nothing was set.
  if (text == "<w:rPr/>") return {};
  return text;
}

// Once a shading exists the element is written, with "clear" standing in for a missing pattern, so
// w:val is there in each case.
void write_shading(xml::XmlWriter& writer, const model::ShadingProperties* shading) {
  if (!shading) return;
  writer.start_element("w:shd");
  writer.attribute("w:val", shading->pattern ? std::string_view(*shading->pattern) : "clear");
  if (shading->color) {
    // RGB is tried before automatic here, the reverse of write_colour_value_attribute: a colour
    // holding both "FF0000" and the automatic flag is written as FF0000 in w:shd but as "auto" in
    // w:color.
    if (shading->color->rgb) {
      writer.attribute("w:color", *shading->color->rgb);
    } else if (shading->color->auto_color == true) {
      writer.attribute("w:color", "auto");
    }
    write_theme_attributes(writer, *shading->color);
  }
  if (shading->fill) {
    if (shading->fill->rgb) {
      writer.attribute("w:fill", *shading->fill->rgb);
    } else if (shading->fill->auto_color == true) {
      writer.attribute("w:fill", "auto");
    }
    // The theme attributes of the fill have names of their own, as w:themeColor and its companions
    // already describe the pattern colour on the same element. That is why write_theme_attributes
    // cannot be used for it.
    if (present(shading->fill->theme_color)) writer.attribute("w:themeFill", *shading->fill->theme_color);
    if (present(shading->fill->theme_tint)) {
      writer.attribute("w:themeFillTint", *shading->fill->theme_tint);
    }
    if (present(shading->fill->theme_shade)) {
      writer.attribute("w:themeFillShade", *shading->fill->theme_shade);
    }
  }
  writer.end_element();
}

// Only an unset number is skipped. Zero is a real value and is written as "0", so it can replace a
// spacing or position inherited from a style.
void write_val_element(xml::XmlWriter& writer, std::string_view name,
                       const std::optional<double>& number) {
  if (!number) return;
  writer.start_element(name);
  writer.attribute("w:val", xml::format_rounded_int(number));
  writer.end_element();
}

void write_toggle(xml::XmlWriter& writer, std::string_view name, const std::optional<bool>& flag) {
  if (!flag) return;
  writer.start_element(name);
  // False is written out because leaving the element off would let the style decide: a run set to
  // not bold inside a bold style needs w:b with "0". The bare element already means on.
  if (!*flag) writer.attribute("w:val", "0");
  writer.end_element();
}

}  // namespace qo::writer
