// Painting paragraph text grows linearly with the lines: one long paragraph split over pages of
// 40 lines, as text primitives and, with a registered face, as glyph runs.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "layout/display_list/builder/build_display_list.h"
#include "text/font_chain_key.h"

namespace {

using qo::bench::best_seconds;
namespace bi = qo::build_input;

// Line width in characters and page height in lines. With 10,000 lines they give 800,000
// characters and 250 pages.
constexpr int kLineCharacters = 80;
constexpr int kLinesPerPage = 40;

// The text is one run in one block, measured once; each page holds a fragment that names a range
// of those measured lines. The number of lines should be a multiple of kLinesPerPage, because the
// last fragment's to_line is not clipped to the lines that exist.
qo::display_builder::BuildInputWire input_of(int lines, bool with_chain) {
  qo::display_builder::BuildInputWire input;
  bi::ParagraphBlockIn paragraph;
  paragraph.id = qo::json::Value(1);
  bi::TextRunIn run;
  // Each seventh character is a space, so 0 to 5 give a to f, 6 gives a space and 7 gives h.
  for (int i = 0; i < lines * kLineCharacters; ++i) run.text += i % 7 == 6 ? ' ' : static_cast<char>('a' + i % 26);
  run.pm_start = 1;
  paragraph.runs.emplace_back(std::move(run));
  bi::ParagraphExtentIn measure;
  for (int l = 0; l < lines; ++l) {
    bi::LineIn line;
    line.head_char = static_cast<std::uint64_t>(l) * kLineCharacters;
    line.tail_char = line.head_char + kLineCharacters;
    line.width = 600;
    line.ascent = 12;
    line.line_height = 16;
    measure.lines.push_back(std::move(line));
  }
  input.measured.push_back(bi::MeasuredBlockIn{std::move(paragraph), std::move(measure)});
  for (int first = 0; first < lines; first += kLinesPerPage) {
    bi::PageIn page;
    page.size = {816, 1056};
    page.margins = {96, 96, 96, 96, std::nullopt, std::nullopt};
    bi::ParagraphFragmentIn fragment;
    // Has to equal the paragraph's id above, since the fragment carries no text of its own.
    fragment.block_id = qo::json::Value(1);
    fragment.x = 96;
    fragment.y = 96;
    // The page width less both side margins: 816 - 96 - 96.
    fragment.width = 624;
    fragment.from_line = static_cast<std::uint64_t>(first);
    fragment.to_line = static_cast<std::uint64_t>(first + kLinesPerPage);
    page.fragments.push_back(std::move(fragment));
    input.layout.pages.push_back(std::move(page));
  }
  if (with_chain) input.font_chains[qo::text::font_chain_key("Calibri", false, false)] = {0};
  return input;
}

}  // namespace

int main() {
  qo::text::FontStore fonts;
  std::ifstream face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(face), std::istreambuf_iterator<char>()};
  // When the font file is absent the stream yields no bytes, registration is skipped, and only the
  // text primitive pass runs.
  const bool have_face = !bytes.empty() && fonts.register_face(bytes).has_value();
  for (const bool glyphs : {false, true}) {
    if (glyphs && !have_face) break;
    double times[2] = {};
    const int sizes[2] = {10'000, 40'000};
    for (int s = 0; s < 2; ++s) {
      const auto input = input_of(sizes[s], glyphs);
      // The input is built before the clock starts, so only the build of the display list is
      // timed.
      times[s] = best_seconds([&] { return qo::display_builder::buildDisplayList(input, fonts).has_value(); });
      std::printf("%s, %d lines: build %.3f s\n", glyphs ? "glyph runs" : "text primitives", sizes[s], times[s]);
    }
    // A ratio near 4 means linear growth, while quadratic growth would come near 16. The ratio is
    // only printed and does not change the exit code.
    std::printf("four times the lines: build x%.2f\n", times[1] / times[0]);
  }
  return 0;
}
