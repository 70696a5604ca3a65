/*
 * Adds the w14 text effects of a run (glow, shadow, reflection, fill and outline) to its ordinary
 * formatting. The entry point gathers the run's property children once, has the run reader produce
 * the base record from them, and then attaches an effects record built from the same children.
 * Outlines and text fills share one fill reader, which pulls gradient stops one at a time, and
 * colours at every level go through one colour reader that resolves scheme names with the theme.
 * Number attributes are converted on reading, to pixels, degrees or fractions from 0 to 1.
 */
#include "package/reader/properties/text_effects_reader.h"

#include <algorithm>
#include <cmath>

#include "common/ascii.h"
#include "package/reader/properties/property_lookup.h"
#include "package/reader/properties/run_properties_reader.h"
#include "package/reader/theme/theme_lookup.h"
#include "package/reader/properties/unset_records.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using xml::XmlNode;

std::optional<double> w14_number(const XmlElement& element, std::string_view local) {
  return element.attr_number("w14", local);
}

// EMU to CSS pixels at 96 per inch, rounded half away from zero.
std::optional<double> emu_pixels(const XmlElement& element, std::string_view local) {
  const auto emu = w14_number(element, local);
  if (!emu) return std::nullopt;
  // An inch is 914400 EMU, so 12700 EMU gives 1.33 and is stored as 1 pixel.
  return std::round(*emu * 96.0 / 914400.0);
}

std::optional<double> degrees(const XmlElement& element, std::string_view local) {
  const auto value = w14_number(element, local);
  if (!value) return std::nullopt;
  // The attribute counts sixty-thousandths of a degree: 5400000 gives 90. The result is neither
  // wrapped nor limited to one turn.
  return *value / 60000.0;
}

std::optional<double> fraction(const XmlElement& element, std::string_view local) {
  const auto value = w14_number(element, local);
  if (!value) return std::nullopt;
  // The attribute counts thousandths of a percent: 50000 gives 0.5. Values out of range are
  // clamped, so 120000 becomes 1 and a negative number 0.
  return std::clamp(*value / 100000.0, 0.0, 1.0);
}

// Returns the first match in document order. Only the local name is compared, so the prefix plays
// no part, and nodes that are not elements are passed over.
const XmlElement* child_named(std::span<const XmlNode> children, std::string_view local) {
  for (const XmlNode& child : children) {
    const XmlElement* element = child.as_element();
    if (element && xml::local_name(element->name) == local) return element;
  }
  return nullptr;
}

std::optional<std::string> srgb_colour(std::string_view value) {
  // Only six hexadecimal digits are accepted, so "FF8800" becomes "#ff8800". Other text gives no
  // value, which lets read_w14_color go on to the next child.
  if (value.size() != 6 || !std::ranges::all_of(value, is_hex_digit)) return std::nullopt;
  return "#" + ascii_lower(value);
}

// Maps the text and background aliases to the dark and light names the theme lookup is called
// with. The returned view points at a string literal, so it stays valid after the argument is
// gone.
std::optional<std::string_view> scheme_name(std::string_view value) {
  if (value == "tx1") return "dk1";
  if (value == "tx2") return "dk2";
  if (value == "bg1") return "lt1";
  if (value == "bg2") return "lt2";
  static constexpr std::string_view kNames[] = {"dk1",     "dk2",     "lt1",     "lt2",
                                                "accent1", "accent2", "accent3", "accent4",
                                                "accent5", "accent6", "hlink",   "folHlink"};
  for (std::string_view name : kNames) {
    if (value == name) return name;
  }
  return std::nullopt;
}

model::TextGlow read_glow(const XmlElement& glow, const model::Theme* theme) {
  model::TextGlow result;
  result.color = read_w14_color(glow.children, theme);
  result.radius = emu_pixels(glow, "rad");
  return result;
}

model::TextShadow read_shadow(const XmlElement& shadow, const model::Theme* theme) {
  model::TextShadow result;
  result.color = read_w14_color(shadow.children, theme);
  result.blur_radius = emu_pixels(shadow, "blurRad");
  result.distance = emu_pixels(shadow, "dist");
  result.direction = degrees(shadow, "dir");
  return result;
}

model::TextReflection read_reflection(const XmlElement& reflection) {
  model::TextReflection result;
  result.blur_radius = emu_pixels(reflection, "blurRad");
  result.start_opacity = fraction(reflection, "stA");
  result.end_opacity = fraction(reflection, "endA");
  result.distance = emu_pixels(reflection, "dist");
  result.direction = degrees(reflection, "dir");
  return result;
}

model::TextOutline read_outline(const XmlElement& outline, const model::Theme* theme) {
  model::TextOutline result;
  // The outline holds its fill as direct children, in the same form as a text fill. A gradient
  // sets neither the colour nor no_fill, but width and dash are still read.
  const auto fill = read_text_fill(outline.children, theme);
  if (fill && fill->kind == "solid") result.color = fill->color;
  if (fill && fill->kind == "none") result.no_fill = true;
  result.width = emu_pixels(outline, "w");
  if (const XmlElement* dash = child_named(outline.children, "prstDash")) {
    if (const auto value = dash->attr("w14", "val")) result.dash = cut_to_scalars(*value, 32);
  }
  return result;
}

model::TextModernEffects read_effects(const RunPropertyChildren& rpr, const model::Theme* theme) {
  model::TextModernEffects effects;
  if (const XmlElement* glow = rpr["glow"]) effects.glow = read_glow(*glow, theme);
  if (const XmlElement* shadow = rpr["shadow"]) effects.shadow = read_shadow(*shadow, theme);
  if (const XmlElement* reflection = rpr["reflection"]) {
    effects.reflection = read_reflection(*reflection);
  }
  if (const XmlElement* text_fill = rpr["textFill"]) {
    effects.text_fill = read_text_fill(text_fill->children, theme);
  }
  if (const XmlElement* outline = rpr["textOutline"]) {
    effects.text_outline = read_outline(*outline, theme);
  }
  return effects;
}

}  // namespace

std::optional<model::TextFormatting> read_w14_effects(const XmlElement* rpr,
                                                      const model::Theme* theme) {
  if (!rpr) return std::nullopt;
  const RunPropertyChildren children(rpr);
  // Without effect children nothing is added to the run properties.
  if (has_common_run_shape(children)) return read_run_properties(children, theme);
  // Completed where it was read and returned by name, so the large record is never moved.
  std::optional<model::TextFormatting> result = read_run_properties(children, theme);
  // A run may carry effects and no other formatting; it then needs an empty record to hold them.
  if (!result) result.emplace();
  model::TextFormatting& formatting = *result;
  model::TextModernEffects effects = read_effects(children, theme);
  // Cleared first so that the member reflects only the effects read here, and stays unset when
  // there are none.
  formatting.modern_effects.reset();
  if (effects != model::TextModernEffects{}) formatting.modern_effects = std::move(effects);
  // A shd child keeps the record even when every member is unset, so the caller can receive an
  // empty record instead of none.
  if (formatting == kUnsetTextFormatting && !children["shd"]) result.reset();
  return result;
}

std::optional<std::string> read_w14_color(std::span<const XmlNode> children,
                                          const model::Theme* theme) {
  // The first child that gives a colour wins. One with a malformed value or an unknown scheme name
  // does not end the search.
  for (const XmlNode& child : children) {
    const XmlElement* element = child.as_element();
    if (!element) continue;
    const auto value = element->attr("w14", "val");
    if (!value) continue;
    const std::string_view local = xml::local_name(element->name);
    if (local == "srgbClr") {
      if (auto colour = srgb_colour(*value)) return colour;
    } else if (local == "schemeClr") {
      if (const auto name = scheme_name(*value)) {
        // The "#" is added here, so the text from scheme_color is expected without one.
        std::string colour = "#";
        colour += scheme_color(theme, *name);
        return colour;
      }
    }
  }
  return std::nullopt;
}

std::optional<model::TextFill> read_text_fill(std::span<const XmlNode> children,
                                              const model::Theme* theme) {
  model::TextFill fill;
  // The kinds are tried in a fixed order, not in document order: noFill wins over solidFill, and
  // solidFill over gradFill.
  if (child_named(children, "noFill")) {
    fill.kind = "none";
    return fill;
  }
  if (const XmlElement* solid = child_named(children, "solidFill")) {
    fill.kind = "solid";
    // The fill stays "solid" even when no colour can be read, leaving the colour unset.
    fill.color = read_w14_color(solid->children, theme);
    return fill;
  }
  const XmlElement* gradient = child_named(children, "gradFill");
  if (!gradient) return std::nullopt;
  fill.kind = "gradient";
  // Without a gsLst child the list is null, and the first call to next() ends the loop.
  W14GradientStops stops(child_named(gradient->children, "gsLst"), theme);
  std::vector<model::TextGradientStop> read;
  while (auto stop = stops.next()) read.push_back(std::move(*stop));
  // A gradient without stops leaves the member unset instead of storing an empty list.
  if (!read.empty()) fill.stops = std::move(read);
  if (const XmlElement* linear = child_named(gradient->children, "lin")) {
    fill.angle = degrees(*linear, "ang");
  }
  return fill;
}

// The cursor and the remaining count live in the object, so each call resumes after the child last
// examined.
std::optional<model::TextGradientStop> W14GradientStops::next() {
  if (!list_) return std::nullopt;
  while (remaining_ > 0 && cursor_ < list_->children.size()) {
    const XmlElement* element = list_->children[cursor_++].as_element();
    if (!element || xml::local_name(element->name) != "gs") continue;
    // Only gs elements use up the limit; other children just move the cursor.
    --remaining_;
    model::TextGradientStop stop;
    stop.position = fraction(*element, "pos");
    stop.color = read_w14_color(element->children, theme_);
    // A stop is returned even when its position and colour are both unset, so an empty result
    // always means the end and a poor stop cannot cut the list short.
    return stop;
  }
  return std::nullopt;
}

}  // namespace qo::reader
