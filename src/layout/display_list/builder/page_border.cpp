/*
 * Turns the page border options into one rectangle with up to four styled sides.
 * pageBorderPrimitive first checks that the page is selected and that some side draws a line, then
 * finds the rectangle from the margins and each side's spacing, and has pageBorderCssStyle convert
 * every side to a width, color and CSS style.
 */
#include "layout/display_list/builder/page_border.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/json/value.h"
#include "layout/display_list/builder/css_color.h"
#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

using build_input::PageBorderSpecIn;
using display::round_display_number;

constexpr double kPixelsPerPoint = 96.0 / 72.0;

// A side with no style at all does draw a line, which css_style makes solid.
bool draws_no_line(const PageBorderSpecIn& side) { return side.style == "none" || side.style == "nil"; }

// Words match exactly, including case; an unlisted one becomes solid.
std::string_view css_style(const std::optional<std::string>& style) {
  if (!style) return "solid";
  struct Match {
    std::string_view word;
    std::string_view css;
  };
  static constexpr Match kStyles[] = {
      {"double", "double"},       {"triple", "double"},  {"dotted", "dotted"},
      {"dashed", "dashed"},       {"dashSmallGap", "dashed"}, {"inset", "inset"},
      {"outset", "outset"},       {"threeDEmboss", "ridge"}, {"threeDEngrave", "groove"},
  };
  for (const Match& m : kStyles)
    if (m.word == *style) return m.css;
  return "solid";
}

// Takes a color string or an object, in which a true "auto" goes before "rgb". Other shapes give
// black.
std::string css_color(const std::optional<json::Value>& color) {
  if (!color) return "#000000";
  if (color->is_string()) return normalizeCssColor(color->as_string());
  if (!color->is_object()) return "#000000";
  const auto& members = color->as_object();
  const auto automatic = members.find("auto");
  if (automatic != members.end() && automatic->second.is_bool() && automatic->second.as_bool()) return "#000000";
  const auto rgb = members.find("rgb");
  if (rgb != members.end() && rgb->second.is_string()) return normalizeCssColor(rgb->second.as_string());
  return "#000000";
}

// An absent or unknown word shows the border on every page.
bool shown_on(const std::optional<std::string>& display, std::uint64_t page_number) {
  if (display == "firstPage") return page_number == 1;
  if (display == "notFirstPage") return page_number != 1;
  return true;
}

double space_px(const std::optional<PageBorderSpecIn>& side) {
  return side && side->space ? *side->space * kPixelsPerPoint : 0.0;
}

}  // namespace

std::optional<display::PageBorderSide> pageBorderCssStyle(const std::optional<PageBorderSpecIn>& side) {
  if (!side || draws_no_line(*side)) return std::nullopt;
  const std::string_view style = css_style(side->style);
  // Sizes are in eighths of a point: 12 is 1.5 points, or 2 pixels. A double line is then raised
  // to 3, the least that fits two lines and a gap.
  double width = side->size ? *side->size * 0.125 * kPixelsPerPoint : 1.0;
  width = std::max(width, style == "double" ? 3.0 : 1.0);
  return display::PageBorderSide{round_display_number(width), css_color(side->color), std::string(style)};
}

std::optional<display::PageBorderPrimitive> pageBorderPrimitive(const build_input::PageBordersIn& borders,
                                                                const build_input::PageIn& page,
                                                                std::uint64_t page_number) {
  if (!shown_on(borders.display, page_number)) return std::nullopt;
  const std::array sides = {&borders.top, &borders.right, &borders.bottom, &borders.left};
  const bool visible = std::ranges::any_of(sides, [](const auto* side) { return *side && !draws_no_line(**side); });
  if (!visible) return std::nullopt;

  const auto& m = page.margins;
  double top = space_px(borders.top), right = space_px(borders.right);
  double bottom = space_px(borders.bottom), left = space_px(borders.left);
  // Unless measured from the page edge, spacing runs outward from the margin: a margin of 96 and a
  // space of 24 points (32 pixels) put the line at 64. Measured from the page it would stand at
  // 32. Spacing wider than the margin stops at the edge.
  if (borders.offset_from != "page") {
    top = std::max(m.top - top, 0.0);
    right = std::max(m.right - right, 0.0);
    bottom = std::max(m.bottom - bottom, 0.0);
    left = std::max(m.left - left, 0.0);
  }
  display::PageBorderPrimitive out;
  out.x = round_display_number(left);
  out.y = round_display_number(top);
  out.w = round_display_number(std::max(page.size.w - left - right, 0.0));
  out.h = round_display_number(std::max(page.size.h - top - bottom, 0.0));
  out.z_order = borders.z_order == "back" ? display::PageBorderZOrder::Back : display::PageBorderZOrder::Front;
  // A side that draws no line stays empty here, though its spacing has still shaped the rectangle.
  out.top = pageBorderCssStyle(borders.top);
  out.right = pageBorderCssStyle(borders.right);
  out.bottom = pageBorderCssStyle(borders.bottom);
  out.left = pageBorderCssStyle(borders.left);
  return out;
}

}  // namespace qo::display_builder
