#pragma once
// What every painter of one page is handed: the page's numbering, the build's text shaping, the
// field widths of a header or footer, and the painters it calls for content it does not paint
// itself.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <string_view>

#include "layout/build_input/block_in.h"
#include "layout/build_input/hf_variant_in.h"
#include "layout/build_input/fragment_in.h"
#include "layout/build_input/measure_in.h"
#include "layout/build_input/page_in.h"
#include "layout/contract/anchor_resolution.h"
#include "layout/display_list/builder/build_budget.h"
#include "layout/display_list/primitive.h"
#include "layout/display_list/regions.h"

namespace qo::display_builder {

struct TextShapingContext;  // the font store paired with the build's font chains
struct FieldWidthTable;     // per-page widths of a header's or footer's fields
class ParagraphTextCache;   // what the paragraph painter keeps per paragraph of a build
struct HeadersFootersIn;
struct HeadersFootersContentIn;

struct PageContext;
using Primitives = PrimitiveList;

// The page and its content box, against which floating objects are placed.
struct PageFrame {
  double page_width = 0;
  double page_height = 0;
  double content_left = 0;
  double content_top = 0;
  double content_width = 0;
  double content_height = 0;
};

PageFrame pageFrameOf(const build_input::PageIn& page);

// The painters a page's content is handed to, each one the builder's own; tests may put
// recording doubles in place.
struct Painters {
  // The paragraph lines the fragment shows, drawn at (x, y), with the borders of the paragraphs
  // painted just before and after it (none when there are none).
  void (*paint_paragraph_fragment)(Primitives& primitives, const build_input::ParagraphFragmentIn& fragment,
                                   const build_input::ParagraphBlockIn& block,
                                   const build_input::ParagraphExtentIn& measure, const PageContext& context,
                                   double x, double y, const build_input::ParaBordersIn* previous_borders,
                                   const build_input::ParaBordersIn* next_borders, bool final);
  void (*paint_table_fragment)(Primitives& primitives, const build_input::TableFragmentIn& fragment,
                               const build_input::TableBlockIn& block, const build_input::TableExtentIn& measure,
                               const PageContext& context);
  // One floating image run of a paragraph whose fragment stands at `paragraph_top`.
  void (*paint_image_object)(Primitives& primitives, const build_input::ParagraphBlockIn& paragraph,
                             const build_input::ImageRunIn& run, double paragraph_top, const PageFrame& frame);
  void (*paint_text_box)(Primitives& primitives, const build_input::TextBoxFragmentIn& fragment,
                         const build_input::TextBoxBlockIn& block,
                         const std::vector<build_input::ParagraphExtentIn>& inner_measures,
                         const PageContext& context);
  void (*paint_chart)(Primitives& primitives, const build_input::ChartFragmentIn& fragment,
                      const build_input::ChartBlockIn& block);
  // Copies an image block's drawing details (link, title, flips, frame, effects) into metadata.
  void (*apply_shape_metadata)(display::PrimitiveMetadata& metadata, const build_input::ImageBlockIn& block,
                               double x, double y);
  // The rotation a CSS transform text gives, in degrees.
  double (*rotation_deg_from_transform)(const std::optional<std::string>& transform);
  // The header or footer variant that serves the page numbered `page_number`, or null.
  const build_input::HfVariantIn* (*select_hf_variant)(const HeadersFootersIn& headers_footers,
                                                       const build_input::PageIn& page, build_input::HfKind kind,
                                                       std::uint64_t page_number);
  // The region of a chosen variant: its place on the page, with no primitives yet.
  display::HfRegion (*build_hf_region)(const build_input::HfVariantIn& variant, build_input::HfKind kind,
                                       const HeadersFootersIn& headers_footers, const build_input::PageIn& page,
                                       const PageContext& context);
  // Paints the region's content (its flowing blocks and anchored objects) into `primitives`,
  // the region's own list.
  void (*paint_header_footer_content)(const display::HfRegion& region, Primitives& primitives,
                                      const HeadersFootersContentIn& content, const build_input::PageIn& page,
                                      const PageContext& context);
  // The top-left corner of an anchored object of the given size (none: no position given),
  // against the region it is painted in.
  layout::PagePoint (*resolve_anchor_position)(const std::optional<build_input::ImageRunPosition>& position,
                                               double width, double height, const layout::AnchorContext& region);
  // Paints one note's blocks at (x, y) in `width`; gives the height they took.
  double (*paint_block_region)(Primitives& primitives, const build_input::NoteItemIn& note, std::string_view kind,
                               double x, double y, double width, const PageContext& context);
};

// The painters of a build.
const Painters& defaultPainters();

// The nesting shared by every painter that recurses (group shapes, text in shapes and text
// boxes, inline shapes, tables in cells and notes): content deeper than kMaxDepth levels is not
// painted, however the levels mix.
class NestingCounter {
 public:
  static constexpr int kMaxDepth = 64;

  // True when one more level may be painted; pair every true with leave().
  bool enter() {
    if (depth_ >= kMaxDepth) return false;
    ++depth_;
    return true;
  }
  void leave() { --depth_; }

 private:
  int depth_ = 0;
};

struct PageContext {
  std::optional<std::string> page_label;
  std::uint64_t page_number = 1;  // the page's number, else its index plus 1
  std::uint64_t page_index = 0;
  std::uint64_t page_count = 0;
  const TextShapingContext* text_shaping = nullptr;
  const FieldWidthTable* field_widths = nullptr;
  const Painters* painters = &defaultPainters();
  NestingCounter* nesting = nullptr;  // the build's; none gives each call a counter of its own
  // The build's; none for paragraphs that do not outlive the call that paints them.
  ParagraphTextCache* paragraph_text = nullptr;
};

}  // namespace qo::display_builder
