#pragma once
// Pure helpers over one run's formatting shared by every painter of text: the effective font
// size, the CSS font shorthand that text primitives carry (the rasterizer reads it back), the
// text colour and effect word, field texts, the floating wrap test, the one-em width estimate,
// and the equality of paragraph border sets.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "layout/build_input/paragraph_block_in.h"
#include "layout/build_input/run_in.h"

namespace qo::display_builder {

// 11 points in pixels: the size of a run that names none.
inline constexpr double kDefaultFontSizePx = 14.666666666666666;

// The run's size in pixels (fontSize x 96, then / 72; 11 points when absent), x 0.75 once when
// it is raised or lowered.
double effectiveFontSizePx(const build_input::RunFormattingIn& formatting);

// "[italic ][small-caps ]400|700 <size>px <family>, sans-serif", the family unquoted.
std::string cssFontShorthand(const build_input::RunFormattingIn& formatting);

// Deleted red, the run's own colour, link blue, or black.
std::string runTextColor(const build_input::RunFormattingIn& formatting);

// "emboss", "imprint" or "shadow", the first the run sets.
std::optional<std::string> runTextEffect(const build_input::RunFormattingIn& formatting);

// The page facts a field shows.
struct FieldPageFacts {
  std::optional<std::string_view> page_label;
  std::uint64_t page_number = 1;
  std::uint64_t page_count = 0;
};

// The page label or number for "PAGE", the page count for "NUMPAGES", else the fallback.
std::string fieldDisplayText(const build_input::FieldRunIn& field, const FieldPageFacts& page);

// True for the wraps that take an object out of the text flow ("square", "tight", "through",
// "behind", "inFront"), compared byte for byte.
bool isFloatingWrap(const std::optional<std::string>& wrap_type);

// One em per character (upper-cased characters when allCaps), plus letter spacing, times the
// horizontal scale; not rounded.
double estimateRunWidth(std::string_view text, const build_input::RunFormattingIn& formatting,
                        double default_size_pt);

// Style, width and colour equal; the space between border and text does not count.
bool borderEdgeEqual(const std::optional<build_input::BorderEdgeIn>& a,
                     const std::optional<build_input::BorderEdgeIn>& b);
// Both present and the five edges other than the bar equal.
bool paragraphBordersEqual(const build_input::ParaBordersIn* a, const build_input::ParaBordersIn* b);

// a + b within the signed 64-bit range.
std::int64_t saturatingAdd(std::int64_t a, std::uint64_t b);

}  // namespace qo::display_builder
