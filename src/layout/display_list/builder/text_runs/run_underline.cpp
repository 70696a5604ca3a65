/*
 * Reads a run's underline value, which is loosely typed JSON, and builds the matching bar or none.
 * Values that do not draw are rejected first, then colour and style are settled, and the geometry
 * comes last from the effective font size. The result is returned and not appended, so the caller
 * does the charging and can draw another mark when there is none.
 */
#include "layout/display_list/builder/text_runs/run_underline.h"

#include <algorithm>

#include "common/json/number_text.h"
#include "layout/display_list/color_text.h"
#include "layout/display_list/builder/text_runs/border_lines.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"

namespace qo::display_builder {

namespace {

// A non-object, a missing member and a member that is not a string all give none, so callers need
// no type checks of their own.
std::optional<std::string_view> underline_member_text(const json::Value& underline, std::string_view key) {
  if (!underline.is_object()) return std::nullopt;
  const json::Value* member = underline.find(key);
  if (!member || !member->is_string()) return std::nullopt;
  return member->as_string();
}

}  // namespace

std::optional<std::string_view> underlineStyleName(const json::Value& underline) {
  return underline_member_text(underline, "style");
}

std::optional<display::DecorationPrimitive> runUnderlineDecoration(const build_input::RunFormattingIn& formatting,
                                                                   const display::PrimitiveMetadata& metadata, double x,
                                                                   double baseline, double width) {
  if (!formatting.underline) return std::nullopt;
  const json::Value& underline = *formatting.underline;
  // A plain `false` fails both tests and draws nothing, as do numbers and strings.
  const bool draws_plain = underline.is_bool() && underline.as_bool();
  if (!draws_plain && !underline.is_object()) return std::nullopt;

  std::optional<std::string> style;
  std::string color;
  if (underline.is_object()) {
    if (const auto name = underlineStyleName(underline)) style = std::string(*name);
    // An absent style does not equal "none", so an object without one still draws.
    if (style == "none") return std::nullopt;
    const auto own_color = underline_member_text(underline, "color");
    // An own colour that does not resolve is treated like a missing one and gives way to the run's
    // text colour.
    std::optional<std::string> own = own_color ? display::document_color(*own_color) : std::nullopt;
    color = own ? *std::move(own) : runTextColor(formatting);
  } else {
    color = runTextColor(formatting);
  }
  const display::BorderLineStyle display_style = borderStyleFromName(style);
  const double s = effectiveFontSizePx(formatting);

  display::DecorationPrimitive bar;
  bar.deco = display::DecorationKind::Underline;
  bar.x = display::round_display_number(x);
  // The size is already reduced for raised or lowered text, so the bar moves closer too: 24 points
  // are 32 px, giving offset 6 and thickness 2, while as superscript the 24 px give 5 and 2.
  bar.y = display::round_display_number(baseline + json::round_half_away(s * 0.1875));
  bar.w = display::round_display_number(width);
  bar.h = display::round_display_number(std::max(json::round_half_away(s * 0.0625), 1.0));
  bar.color = std::move(color);
  // The bar knows only dashed and dotted, so both dash-dot styles become dashed, and every other
  // style leaves both flags false.
  bar.dashed = display_style == display::BorderLineStyle::Dashed || display_style == display::BorderLineStyle::DashDot ||
               display_style == display::BorderLineStyle::DashDotDot;
  bar.dotted = display_style == display::BorderLineStyle::Dotted;
  bar.metadata = metadata;
  return bar;
}

}  // namespace qo::display_builder
