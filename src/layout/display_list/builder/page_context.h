#pragma once
// What every painter of one page is handed: the page's numbering, the build's text shaping, the
// field widths of a header or footer, and the painters it calls for content it does not paint
// itself.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/build_input/fragment_in.h"
#include "layout/build_input/measure_in.h"
#include "layout/build_input/paragraph_block_in.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

struct TextShapingContext;  // the font store paired with the build's font chains
struct FieldWidthTable;     // per-page widths of a header's or footer's fields

struct PageContext;

// Painters that other parts of the builder provide; tests may put recording doubles in place.
struct Painters {
  // Appends the primitives of the paragraph lines the fragment shows, drawn at (x, y).
  void (*paint_paragraph_fragment)(std::vector<display::Primitive>& primitives,
                                   const build_input::ParagraphFragmentIn& fragment,
                                   const build_input::ParagraphBlockIn& block,
                                   const build_input::ParagraphExtentIn& measure, const PageContext& context,
                                   double x, double y) = nullptr;
};

// Appends nothing: the painter that stands in until paragraphs are painted.
void paintNoParagraph(std::vector<display::Primitive>& primitives, const build_input::ParagraphFragmentIn& fragment,
                      const build_input::ParagraphBlockIn& block, const build_input::ParagraphExtentIn& measure,
                      const PageContext& context, double x, double y);

// The painters of a build.
const Painters& defaultPainters();

struct PageContext {
  std::optional<std::string> page_label;
  std::uint64_t page_number = 1;  // the page's number, else its index plus 1
  std::uint64_t page_index = 0;
  std::uint64_t page_count = 0;
  const TextShapingContext* text_shaping = nullptr;
  const FieldWidthTable* field_widths = nullptr;
  const Painters* painters = &defaultPainters();
};

}  // namespace qo::display_builder
