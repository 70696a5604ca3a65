/*
 * Derives sizes, colours, field texts and width estimates from a run's formatting, and compares
 * paragraph borders. The functions keep no state and can be called in any order. The font
 * shorthand builds on the effective size, which the painters also use for baselines and line
 * thickness, so a change to that size moves text and decorations together.
 */
#include "layout/display_list/builder/text_runs/run_text_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/json/number_text.h"
#include "common/unicode_case.h"
#include "layout/display_list/builder/characters.h"
#include "layout/display_list/color_text.h"

namespace qo::display_builder {

namespace {

bool run_flag(const std::optional<bool>& flag) { return flag.value_or(false); }

bool text_edge_equal(const std::optional<std::string>& a, const std::optional<std::string>& b) { return a == b; }

// Two absent widths are equal, and an absent one differs from any present one, zero included.
bool width_edge_equal(const std::optional<double>& a, const std::optional<double>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || *a == *b;  // NaN equals nothing
}

}  // namespace

double effectiveFontSizePx(const build_input::RunFormattingIn& formatting) {
  double size = formatting.font_size ? *formatting.font_size * 96 / 72 : kDefaultFontSizePx;
  // One shared test for both flags, so a run with both shrinks only once: 12 points give 16 px,
  // then 12.
  if (run_flag(formatting.superscript) || run_flag(formatting.subscript)) size *= 0.75;
  return size;
}

std::string cssFontShorthand(const build_input::RunFormattingIn& formatting) {
  // Rounds to thousandths, so 11 points become 14.667. Adding 0.0 turns a negative zero into plain
  // zero, which keeps a minus sign out of the text.
  const double size = json::round_half_away(effectiveFontSizePx(formatting) * 1000) / 1000 + 0.0;
  std::string font;
  if (run_flag(formatting.italic)) font += "italic ";
  if (run_flag(formatting.small_caps)) font += "small-caps ";
  font += run_flag(formatting.bold) ? "700 " : "400 ";
  font += json::display_number_text(size);
  font += "px ";
  font += formatting.font_family ? std::string_view(*formatting.font_family) : std::string_view("Calibri");
  font += ", sans-serif";
  return font;
}

std::string runTextColor(const build_input::RunFormattingIn& formatting) {
  // Deletion is tested first, so it hides the run's own colour and the link colour.
  if (run_flag(formatting.is_deletion)) return "#c62828";
  if (formatting.color)
    if (auto color = display::document_color(*formatting.color)) return *std::move(color);
  if (formatting.hyperlink && !formatting.hyperlink->no_default_style.value_or(false)) return "#0563c1";
  return "#000000";
}

std::optional<std::string> runTextEffect(const build_input::RunFormattingIn& formatting) {
  if (run_flag(formatting.emboss)) return "emboss";
  if (run_flag(formatting.imprint)) return "imprint";
  if (run_flag(formatting.text_shadow)) return "shadow";
  return std::nullopt;
}

std::string fieldDisplayText(const build_input::FieldRunIn& field, const FieldPageFacts& page) {
  if (field.field_type == "PAGE") {
    // A label that is present but empty is still shown; only an absent one gives way to the
    // number.
    if (page.page_label) return std::string(*page.page_label);
    return std::to_string(page.page_number);
  }
  if (field.field_type == "NUMPAGES") return std::to_string(page.page_count);
  return field.fallback.value_or(std::string());
}

bool isFloatingWrap(const std::optional<std::string>& wrap_type) {
  static constexpr std::string_view kFloatingWraps[] = {"square", "tight", "through", "behind", "inFront"};
  return wrap_type && std::ranges::find(kFloatingWraps, *wrap_type) != std::end(kFloatingWraps);
}

double estimateRunWidth(std::string_view text, const build_input::RunFormattingIn& formatting,
                        double default_size_pt) {
  // With all caps the count is taken on the upper-cased text, since upper-casing can change the
  // number of characters.
  const double n = static_cast<double>(run_flag(formatting.all_caps) ? upper_case_character_count(text)
                                                                      : characterCount(text));
  const auto& f = formatting;
  // A missing, non-finite or non-positive size takes the caller's default, unlike
  // effectiveFontSizePx, which uses any size given and falls back to 11 points.
  const double size = f.font_size && std::isfinite(*f.font_size) && *f.font_size > 0 ? *f.font_size : default_size_pt;
  double px = size * 96 / 72;
  if (run_flag(f.superscript) || run_flag(f.subscript)) px *= 0.75;
  // Spacing outside 0 to 1000 counts as 0, so negative spacing never narrows the estimate. A scale
  // outside 0 to 600 likewise counts as 100 percent.
  const double ls = f.letter_spacing && std::isfinite(*f.letter_spacing) && *f.letter_spacing > 0 &&
                            *f.letter_spacing <= 1000
                        ? *f.letter_spacing
                        : 0;
  const double hs = f.horizontal_scale && std::isfinite(*f.horizontal_scale) && *f.horizontal_scale > 0 &&
                            *f.horizontal_scale <= 600
                        ? *f.horizontal_scale / 100
                        : 1;
  // Three characters at 12 points with spacing 1 and scale 200 give 2 * (3 * (16 + 1)) = 102.
  return hs * (n * (px + ls));
}

bool borderEdgeEqual(const std::optional<build_input::BorderEdgeIn>& a,
                     const std::optional<build_input::BorderEdgeIn>& b) {
  if (!a || !b) return !a && !b;
  return text_edge_equal(a->style, b->style) && width_edge_equal(a->width, b->width) &&
         text_edge_equal(a->color, b->color);
}

bool paragraphBordersEqual(const build_input::ParaBordersIn* a, const build_input::ParaBordersIn* b) {
  // Two missing border sets are not equal here, whereas two missing edges are equal in
  // borderEdgeEqual.
  if (!a || !b) return false;
  return borderEdgeEqual(a->top, b->top) && borderEdgeEqual(a->bottom, b->bottom) &&
         borderEdgeEqual(a->left, b->left) && borderEdgeEqual(a->right, b->right) &&
         borderEdgeEqual(a->between, b->between);
}

std::int64_t saturatingAdd(std::int64_t a, std::uint64_t b) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  if (a >= 0 && b > static_cast<std::uint64_t>(kMax - a)) return kMax;
  // The limit is the maximum plus the magnitude of a: for -5 it is kMax + 4 + 1. Negating a + 1
  // instead of a avoids overflow at the lowest value, where the limit becomes the largest unsigned
  // number and nothing saturates.
  if (a < 0 && b > static_cast<std::uint64_t>(kMax) + static_cast<std::uint64_t>(-(a + 1)) + 1) return kMax;
  // Unsigned addition wraps without undefined behaviour, and the checks above guarantee that the
  // result fits: -5 and 7 wrap round to 2.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + b);
}

}  // namespace qo::display_builder
