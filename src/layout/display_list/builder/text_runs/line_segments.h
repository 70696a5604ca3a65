#pragma once
// The drawable segments of one painted line in visual order. The measured entries the layout
// stored with the line (bidi slices, else cluster advances, else run advances) are used when
// they are complete; otherwise the line is measured here (fixed widths of tabs, pictures and
// rules, page widths of fields, one em per character scaled to the line's width) and reordered
// by the bidirectional levels of its joined text.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "layout/build_input/measure_in.h"
#include "layout/build_input/paragraph_block_in.h"
#include "layout/display_list/builder/page_context.h"
#include "layout/display_list/builder/text_runs/line_segment.h"
#include "layout/display_list/builder/text_runs/paragraph_text_cache.h"

namespace qo::display_builder {

// One run's share of a painted line, in logical order.
struct LinePiece {
  std::optional<std::int64_t> doc_start;
  std::optional<std::int64_t> doc_end;
  std::string text;  // text runs only
  std::size_t run = 0;
};

// The paragraph's horizontal rules by their (pmStart, pmEnd), the first in list order winning.
using RuleIndex = std::map<std::pair<std::int64_t, std::int64_t>, const build_input::HorizontalRule*>;

// The rule a text piece with these positions stands for, or null.
const build_input::HorizontalRule* ruleOfPiece(const RuleIndex& rules, const std::optional<std::int64_t>& start,
                                               const std::optional<std::int64_t>& end);

// The width of a rule within the paragraph's text width.
double ruleWidth(const build_input::HorizontalRule& rule, double text_width);

// The drawn width and height of a picture: its rotated box when it has one.
double imageDrawnWidth(const build_input::ImageRunIn& image);
double imageDrawnHeight(const build_input::ImageRunIn& image);
// Pictures taken out of the line.
bool isFloatingImage(const build_input::ImageRunIn& image);

// The page width of a field from the header's or footer's table, when it has one for the page.
std::optional<double> fieldPageWidth(const build_input::FieldRunIn& field, const PageContext& context);

struct LineSegmentInput {
  const build_input::ParagraphBlockIn* block = nullptr;
  const build_input::LineIn* line = nullptr;
  std::span<const LinePiece> pieces;
  std::uint8_t base_level = 0;
  const PageContext* context = nullptr;
  const RuleIndex* rules = nullptr;
  double text_width = 0;  // for rule widths
  ParagraphTextCache::Paragraph* texts = nullptr;  // the paragraph's run indexes
};

// The measured mode: segments in visual order, or none when the line has no complete entries.
std::optional<std::vector<LineSegment>> measuredLineSegments(const LineSegmentInput& input);

// The fallback mode's widths of a line.
struct FallbackWidths {
  double fixed = 0;
  double page_fields = 0;      // page widths of fields that have them
  double measured_fields = 0;  // those fields' fallback widths
  double stretchable = 0;
  double scale = 0;
  std::size_t spaces = 0;  // in stretchable texts, for justification
  std::vector<double> estimated;  // per piece: the estimated width, unscaled
  std::vector<std::optional<double>> page_width;  // per piece: a field's page width
  std::vector<std::string> field_texts;          // per piece: a field's display text

  // max(0, line width - fixed - measured fields) + fixed + page fields.
  double content(double line_width) const;
};

FallbackWidths fallbackWidths(const LineSegmentInput& input);

// The fallback mode's segments in visual order, with `per_space` added for each space of the
// stretchable texts.
std::vector<LineSegment> fallbackLineSegments(const LineSegmentInput& input, const FallbackWidths& widths,
                                              double per_space);

// UAX #9 rule L2 over segment levels: the indexes of the segments in visual order (levels of
// 126 and above count as 0).
std::vector<std::size_t> visualOrder(std::span<const std::uint8_t> levels);

}  // namespace qo::display_builder
