/*
 * Builds the drawable segments of one paragraph line, in the order they appear from left to right.
 * There are two routes. measuredLineSegments trusts the entries stored with the line and returns
 * nothing when they can't be used. The other route takes two calls on the same input:
 * fallbackWidths estimates a width per piece, then fallbackLineSegments turns those widths, plus
 * any justification per space, into segments that visualOrder arranges. The vectors in
 * FallbackWidths are indexed by piece, so the pieces must not change between the two calls.
 * Segments point into the block's runs rather than copying them, so the block must outlive the
 * result.
 */
#include "layout/display_list/builder/text_runs/line_segments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "common/json/number_text.h"
#include "common/utf8.h"
#include "layout/display_list/builder/field_width_table.h"
#include "layout/display_list/builder/text_runs/level_split.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"
#include "text/bidi.h"

namespace qo::display_builder {

namespace {

using build_input::FieldRunIn;
using build_input::ImageRunIn;
using build_input::LineBreakRunIn;
using build_input::RunIn;
using build_input::TabRunIn;
using build_input::TextRunIn;

// Used by both fallbackWidths and fallbackLineSegments, so the room reserved for a tab equals the
// width it is given.
constexpr double kDefaultTabWidth = 48;
// This limit only chooses the algorithm; both sorts keep equal keys in stored order, so changing
// it does not change the result.
constexpr std::size_t kMaxInsertionSorted = 20;
constexpr std::uint8_t kFirstInvalidLevel = 126;

// One measured entry, whatever its kind.
struct VisualPiece {
  std::uint64_t run = 0;
  std::uint64_t start_char = 0;
  std::uint64_t end_char = 0;
  double advance = 0;
  // The scale depends on the source list: a visual order, thousandths of an offset, or a plain
  // list index. Keys are therefore comparable only within one line's pieces.
  std::uint64_t sort_key = 0;
  std::uint8_t level = 0;
  // When set, this overrides the logical order found in the formatting of a text, tab or field
  // run.
  std::optional<std::uint64_t> logical_order;
};

// Turns an offset into an integer key in thousandths, so 12.3456 becomes 12346. Negative offsets
// all become 0 and then keep their stored order, because the sort is stable.
std::uint64_t cluster_sort_key(double x_offset) {
  const double scaled = json::round_half_away(std::max(0.0, x_offset) * 1000);
  return json::trunc_sat_u64(scaled);
}

// Tests that the four values are present, not that they are nonzero, so an entry starting at
// character 0 still counts as complete. Callers dereference these fields only after this check.
template <class Entry>
bool entry_complete(const Entry& e) {
  return e.run_index && e.start_char && e.end_char && e.advance;
}

// Empty for pictures and line breaks as well as for runs that carry no level; the caller then
// falls back to the line's base level.
std::optional<std::uint8_t> formatting_level(const RunIn& run) {
  if (const auto* text = std::get_if<TextRunIn>(&run)) return text->formatting.bidi_level;
  if (const auto* field = std::get_if<FieldRunIn>(&run)) return field->formatting.bidi_level;
  if (const auto* tab = std::get_if<TabRunIn>(&run)) return tab->formatting.bidi_level;
  return std::nullopt;
}

// Picks the first list that is not empty and commits to it: one incomplete entry rejects the whole
// line instead of trying the next list. Slices and clusters are sorted by their keys, while run
// advances stay in list order.
std::optional<std::vector<VisualPiece>> measured_pieces(const LineSegmentInput& input) {
  const build_input::LineIn& line = *input.line;
  const std::uint8_t base = input.base_level;
  std::vector<VisualPiece> pieces;
  bool sorted = true;
  if (!line.bidi_slices.empty()) {
    for (std::size_t i = 0; i < line.bidi_slices.size(); ++i) {
      const auto& e = line.bidi_slices[i];
      if (!entry_complete(e)) return std::nullopt;
      pieces.push_back({*e.run_index, *e.start_char, *e.end_char, *e.advance, e.visual_order.value_or(i),
                        e.bidi_level.value_or(base), e.logical_order});
    }
  } else if (!line.cluster_advances.empty()) {
    for (std::size_t i = 0; i < line.cluster_advances.size(); ++i) {
      const auto& e = line.cluster_advances[i];
      if (!entry_complete(e)) return std::nullopt;
      pieces.push_back({*e.run_index, *e.start_char, *e.end_char, *e.advance,
                        e.x_offset ? cluster_sort_key(*e.x_offset) : i, e.bidi_level.value_or(base), e.logical_order});
    }
  } else if (!line.run_advances.empty()) {
    sorted = false;
    for (std::size_t i = 0; i < line.run_advances.size(); ++i) {
      const auto& e = line.run_advances[i];
      if (!entry_complete(e)) return std::nullopt;
      // The run index is checked here because the range check over the pieces comes only after
      // this loop.
      const std::uint8_t level =
          *e.run_index < input.block->runs.size() ? formatting_level(input.block->runs[*e.run_index]).value_or(base)
                                                  : base;
      pieces.push_back({*e.run_index, *e.start_char, *e.end_char, *e.advance, i, level, e.logical_order});
    }
  } else {
    return std::nullopt;
  }
  // Rejecting unknown runs here lets measuredLineSegments index the block's runs without a check
  // of its own.
  for (const VisualPiece& piece : pieces)
    if (piece.run >= input.block->runs.size()) return std::nullopt;
  if (sorted) {
    const auto by_key = [](const VisualPiece& a, const VisualPiece& b) { return a.sort_key < b.sort_key; };
    // A swap happens only when the later key is strictly smaller, which keeps this short sort as
    // stable as the library sort in the other branch.
    if (pieces.size() <= kMaxInsertionSorted) {
      for (std::size_t i = 1; i < pieces.size(); ++i)
        for (std::size_t j = i; j > 0 && by_key(pieces[j], pieces[j - 1]); --j) std::swap(pieces[j], pieces[j - 1]);
    } else {
      std::stable_sort(pieces.begin(), pieces.end(), by_key);
    }
  }
  return pieces;
}

// Falls back to 11 points for a size that is missing, zero, negative, infinite or not a number;
// isnormal rejects the last two, which would otherwise spoil the width estimates.
double default_size_pt(const build_input::ParagraphBlockIn& block) {
  const std::optional<double> size = block.attrs ? block.attrs->default_font_size : std::nullopt;
  return size && std::isnormal(*size) && *size > 0 ? *size : 11.0;
}

FieldPageFacts page_facts(const PageContext& context) {
  FieldPageFacts facts;
  if (context.page_label) facts.page_label = *context.page_label;
  facts.page_number = context.page_number;
  facts.page_count = context.page_count;
  return facts;
}

// Counts only U+0020, so tabs and no-break spaces get no justification. Counting bytes works
// because a space byte never occurs inside a multibyte UTF-8 character.
std::size_t count_spaces(std::string_view text) { return static_cast<std::size_t>(std::ranges::count(text, ' ')); }

LineSegment segment_of_kind(LineSegmentKind kind, std::uint8_t level) {
  LineSegment segment;
  segment.kind = kind;
  segment.level = level;
  return segment;
}

}  // namespace

// Both ends must match exactly, so a piece that covers only part of a rule's range is treated as
// ordinary text.
const build_input::HorizontalRule* ruleOfPiece(const RuleIndex& rules, const std::optional<std::int64_t>& start,
                                               const std::optional<std::int64_t>& end) {
  if (rules.empty() || !start || !end) return nullptr;
  const auto it = rules.find({*start, *end});
  return it == rules.end() ? nullptr : it->second;
}

// A percentage wins over an absolute width, and a rule with neither fills the text width. At 50
// percent of 600 the result is 300.
double ruleWidth(const build_input::HorizontalRule& rule, double text_width) {
  double width = rule.width_percent ? *rule.width_percent * text_width / 100 : rule.width.value_or(text_width);
  // Written as a negated comparison so that NaN, which fails every ordering test, also becomes 0.
  if (!(width > 0)) width = 0;
  return std::min(width, text_width);
}

// Width and height fall back separately: bounds that hold only one of them still supply that one.
double imageDrawnWidth(const ImageRunIn& image) {
  return image.rotation_bounds && image.rotation_bounds->width ? *image.rotation_bounds->width : image.width;
}

double imageDrawnHeight(const ImageRunIn& image) {
  return image.rotation_bounds && image.rotation_bounds->height ? *image.rotation_bounds->height : image.height;
}

// Both segment builders drop these pictures and fallbackWidths reserves no room for them, so the
// three must keep using this same test.
bool isFloatingImage(const ImageRunIn& image) {
  return isFloatingWrap(image.wrap_type) || image.display_mode == "float";
}

// Looks the field up by its start position and then by page index; a field without a position, or
// a page past the end of the table, has no page width.
std::optional<double> fieldPageWidth(const FieldRunIn& field, const PageContext& context) {
  if (!field.pm_start || !context.field_widths) return std::nullopt;
  const auto it = context.field_widths->by_pm_start.find(*field.pm_start);
  if (it == context.field_widths->by_pm_start.end() || context.page_index >= it->second.per_page.size())
    return std::nullopt;
  return it->second.per_page[context.page_index];
}

// The pieces already come in visual order, so a single pass keeps it. Floating pictures are
// skipped, which means the result can be an empty list; that differs from no result, which tells
// the caller the entries were unusable.
std::optional<std::vector<LineSegment>> measuredLineSegments(const LineSegmentInput& input) {
  const auto pieces = measured_pieces(input);
  if (!pieces) return std::nullopt;
  const auto& runs = input.block->runs;
  std::vector<LineSegment> segments;
  segments.reserve(pieces->size());
  for (const VisualPiece& piece : *pieces) {
    const RunIn& run = runs[piece.run];
    if (const auto* text = std::get_if<TextRunIn>(&run)) {
      LineSegment segment = segment_of_kind(LineSegmentKind::Text, piece.level);
      const Utf16Checkpoints& units = ParagraphTextCache::run_text(*input.texts, piece.run, text->text);
      const std::uint64_t length = units.length();
      // Offsets are clamped to the run's UTF-16 length before slicing. With a length of 5, the
      // range 3 to 9 gives 3 to 5, and 7 to 6 gives an empty slice at 5.
      const std::uint64_t start = std::min(piece.start_char, length);
      const std::uint64_t end = std::min(length, std::max(piece.end_char, start));
      segment.text = units.slice(start, end);
      if (text->pm_start) {
        // Positions use the unclamped offsets: a run starting at 40 with characters 3 to 7 covers
        // 43 to 47.
        segment.doc_start = saturatingAdd(*text->pm_start, piece.start_char);
        segment.doc_end = saturatingAdd(*text->pm_start, piece.end_char);
      } else {
        segment.doc_end = text->pm_end;
      }
      segment.formatting = &text->formatting;
      segment.width = piece.advance;
      segment.logical_order = piece.logical_order ? piece.logical_order : text->formatting.logical_order;
      segment.first_char = piece.start_char;
      segment.end_char = piece.end_char;
      segment.measured = true;
      segments.push_back(std::move(segment));
    } else if (const auto* tab = std::get_if<TabRunIn>(&run)) {
      LineSegment segment = segment_of_kind(LineSegmentKind::Tab, piece.level);
      segment.tab = tab;
      segment.formatting = &tab->formatting;
      segment.width = piece.advance;
      segment.logical_order = piece.logical_order ? piece.logical_order : tab->formatting.logical_order;
      segment.doc_start = tab->pm_start;
      segment.doc_end = tab->pm_end;
      segments.push_back(std::move(segment));
    } else if (const auto* image = std::get_if<ImageRunIn>(&run)) {
      if (isFloatingImage(*image)) continue;
      LineSegment segment = segment_of_kind(LineSegmentKind::Image, piece.level);
      segment.image = image;
      segment.doc_start = image->pm_start;
      segment.doc_end = image->pm_end;
      segment.logical_order = piece.logical_order;
      // The width comes from the picture itself, not from the entry's advance.
      segment.width = imageDrawnWidth(*image);
      // Entries are counted before floating pictures are dropped, so an inline picture sharing the
      // line with a floating one is not the only piece.
      segment.only_piece = pieces->size() == 1;
      segments.push_back(std::move(segment));
    } else if (const auto* line_break = std::get_if<LineBreakRunIn>(&run)) {
      LineSegment segment = segment_of_kind(LineSegmentKind::LineBreak, piece.level);
      segment.doc_start = line_break->pm_start;
      segment.doc_end = line_break->pm_start;
      segments.push_back(std::move(segment));
    } else if (const auto* field = std::get_if<FieldRunIn>(&run)) {
      LineSegment segment = segment_of_kind(LineSegmentKind::Field, piece.level);
      segment.field = field;
      segment.formatting = &field->formatting;
      segment.text = fieldDisplayText(*field, page_facts(*input.context));
      // The text is produced for the current page, so a width recorded for that page takes
      // precedence over the advance stored with the line.
      segment.width = fieldPageWidth(*field, *input.context).value_or(piece.advance);
      segment.doc_start = field->pm_start;
      segment.doc_end = field->pm_end;
      segment.logical_order = piece.logical_order ? piece.logical_order : field->formatting.logical_order;
      segment.first_char = piece.start_char;
      segment.end_char = piece.end_char;
      segment.measured = true;
      segments.push_back(std::move(segment));
    }
  }
  return segments;
}

// Only the room left for stretchable text is floored at 0. For a line of 300 with 48 fixed, 20 in
// measured fields and 28 in page fields, the result is 232 + 48 + 28 = 308.
double FallbackWidths::content(double line_width) const {
  return std::max(0.0, line_width - fixed - measured_fields) + fixed + page_fields;
}

// Sorts each piece's width into fixed, page-dependent or stretchable, then finds the scale that
// makes the stretchable part fill what remains.
FallbackWidths fallbackWidths(const LineSegmentInput& input) {
  FallbackWidths widths;
  const auto& runs = input.block->runs;
  const double default_size = default_size_pt(*input.block);
  const std::size_t count = input.pieces.size();
  widths.estimated.assign(count, 0);
  widths.page_width.assign(count, std::nullopt);
  widths.field_texts.assign(count, std::string());
  for (std::size_t i = 0; i < count; ++i) {
    const LinePiece& piece = input.pieces[i];
    const RunIn& run = runs[piece.run];
    if (const auto* text = std::get_if<TextRunIn>(&run)) {
      if (const auto* rule = ruleOfPiece(*input.rules, piece.doc_start, piece.doc_end)) {
        // The same width plus 2 is computed again in fallbackLineSegments, and the two must agree.
        // Skipping the rest leaves the estimate at 0 and keeps the rule's spaces out of
        // justification.
        if (!text->formatting.hidden.value_or(false)) widths.fixed += ruleWidth(*rule, input.text_width) + 2;
        continue;
      }
      widths.estimated[i] = estimateRunWidth(piece.text, text->formatting, default_size);
      widths.stretchable += widths.estimated[i];
      widths.spaces += count_spaces(piece.text);
    } else if (const auto* field = std::get_if<FieldRunIn>(&run)) {
      widths.field_texts[i] = fieldDisplayText(*field, page_facts(*input.context));
      widths.page_width[i] = fieldPageWidth(*field, *input.context);
      if (widths.page_width[i]) {
        widths.page_fields += *widths.page_width[i];
        // The lookup cannot miss, because fieldPageWidth has just found this key in the same
        // table.
        widths.measured_fields += input.context->field_widths->by_pm_start.at(*field->pm_start).fallback_width;
        continue;
      }
      widths.estimated[i] = estimateRunWidth(widths.field_texts[i], field->formatting, default_size);
      widths.stretchable += widths.estimated[i];
      widths.spaces += count_spaces(widths.field_texts[i]);
    } else if (const auto* tab = std::get_if<TabRunIn>(&run)) {
      widths.fixed += tab->width.value_or(kDefaultTabWidth);
    } else if (const auto* image = std::get_if<ImageRunIn>(&run)) {
      if (!isFloatingImage(*image)) widths.fixed += imageDrawnWidth(*image);
    }
  }
  // With a line width of 300, 48 fixed and 20 in measured fields, the room is 232; stretchable
  // text estimated at 290 then gets a scale of 0.8. A line with no stretchable text gets 0, which
  // avoids dividing by zero.
  const double room = std::max(0.0, input.line->width - widths.fixed - widths.measured_fields);
  widths.scale = widths.stretchable == 0 ? 0 : room / widths.stretchable;
  return widths;
}

// Joins the texts, finds a level for each code point, cuts the runs where levels change, and
// finally reorders the segments.
std::vector<LineSegment> fallbackLineSegments(const LineSegmentInput& input, const FallbackWidths& widths,
                                              double per_space) {
  const auto& runs = input.block->runs;
  const std::uint8_t base = input.base_level;
  // Texts are joined in piece order, the same order in which the second loop hands them to
  // splitRunAtLevels with a shared cursor. Adding or leaving out a text in one loop alone would
  // shift the levels of those after it.
  std::string joined;
  for (std::size_t i = 0; i < input.pieces.size(); ++i) {
    const RunIn& run = runs[input.pieces[i].run];
    if (std::holds_alternative<TextRunIn>(run)) joined += input.pieces[i].text;
    if (std::holds_alternative<FieldRunIn>(run)) joined += widths.field_texts[i];
  }
  std::vector<std::uint8_t> levels;
  if (!joined.empty()) {
    // An odd base level means the paragraph runs right to left.
    const auto direction = base % 2 == 1 ? text::TextDirection::RightToLeft : text::TextDirection::LeftToRight;
    const auto paragraphs = text::analyze_paragraph_bidi(joined, direction);
    std::size_t offset = 0;
    std::size_t paragraph = 0;
    std::size_t level_run = 0;
    // Adds one level per code point, not per byte. The paragraph and level run indexes only move
    // forward, since the byte offset only grows.
    while (offset < joined.size()) {
      const std::size_t at = offset;
      next_utf8_code_point(joined, offset);
      std::uint8_t level = base;
      // Skips level runs that end at or before this byte, moving on to the next paragraph once the
      // current one is used up.
      while (paragraph < paragraphs.size()) {
        const auto& level_runs = paragraphs[paragraph].runs;
        while (level_run < level_runs.size() && level_runs[level_run].end <= at) ++level_run;
        if (level_run < level_runs.size()) break;
        ++paragraph;
        level_run = 0;
      }
      if (paragraph < paragraphs.size()) {
        const auto& found = paragraphs[paragraph].runs[level_run];
        // A code point in a gap before the found level run keeps the base level, as does one past
        // the last run.
        if (found.start <= at) level = found.level;
      }
      levels.push_back(level);
    }
  }

  std::vector<LineSegment> logical;
  std::size_t cursor = 0;
  for (std::size_t i = 0; i < input.pieces.size(); ++i) {
    const LinePiece& piece = input.pieces[i];
    const RunIn& run = runs[piece.run];
    if (const auto* text = std::get_if<TextRunIn>(&run)) {
      // An estimate of 50 at scale 0.8, with two spaces at 1.5 each, gives 40 + 3 = 43.
      double width = widths.estimated[i] * widths.scale + static_cast<double>(count_spaces(piece.text)) * per_space;
      double space_extra = per_space;
      // A rule's width replaces the text width and takes no space adjustment, because
      // fallbackWidths counted it as fixed.
      if (const auto* rule = ruleOfPiece(*input.rules, piece.doc_start, piece.doc_end)) {
        width = text->formatting.hidden.value_or(false) ? 0 : ruleWidth(*rule, input.text_width) + 2;
        space_extra = 0;
      }
      splitRunAtLevels(logical,
                       {piece.text, &text->formatting, piece.doc_start, piece.doc_end, width, levels, base,
                        space_extra, nullptr},
                       cursor);
    } else if (const auto* field = std::get_if<FieldRunIn>(&run)) {
      const std::string& shown = widths.field_texts[i];
      const bool paged = widths.page_width[i].has_value();
      // A field with a page width is neither scaled nor justified; its spaces were not counted in
      // the total either.
      const double width = paged ? *widths.page_width[i]
                                 : widths.estimated[i] * widths.scale +
                                       static_cast<double>(count_spaces(shown)) * per_space;
      splitRunAtLevels(logical,
                       {shown, &field->formatting, field->pm_start, field->pm_end, width, levels, base,
                        paged ? 0 : per_space, field},
                       cursor);
    } else if (const auto* tab = std::get_if<TabRunIn>(&run)) {
      // Tabs, pictures and breaks add nothing to the joined text, so they have no analysed level
      // and take the base level.
      LineSegment segment = segment_of_kind(LineSegmentKind::Tab, base);
      segment.tab = tab;
      segment.formatting = &tab->formatting;
      segment.width = tab->width.value_or(kDefaultTabWidth);
      segment.logical_order = tab->formatting.logical_order;
      segment.doc_start = tab->pm_start;
      segment.doc_end = tab->pm_end;
      logical.push_back(std::move(segment));
    } else if (const auto* image = std::get_if<ImageRunIn>(&run)) {
      if (isFloatingImage(*image)) continue;
      LineSegment segment = segment_of_kind(LineSegmentKind::Image, base);
      segment.image = image;
      segment.doc_start = image->pm_start;
      segment.doc_end = image->pm_end;
      segment.width = imageDrawnWidth(*image);
      segment.only_piece = input.pieces.size() == 1;
      logical.push_back(std::move(segment));
    } else if (const auto* line_break = std::get_if<LineBreakRunIn>(&run)) {
      LineSegment segment = segment_of_kind(LineSegmentKind::LineBreak, base);
      segment.doc_start = line_break->pm_start;
      segment.doc_end = line_break->pm_start;
      logical.push_back(std::move(segment));
    }
  }

  std::vector<std::uint8_t> segment_levels;
  segment_levels.reserve(logical.size());
  for (const LineSegment& segment : logical) segment_levels.push_back(segment.level);
  std::vector<LineSegment> visual;
  visual.reserve(logical.size());
  // Each index occurs once in the order, so every segment can be moved out of the logical list.
  for (const std::size_t index : visualOrder(segment_levels)) visual.push_back(std::move(logical[index]));
  return visual;
}

// Entry k of the result is the logical index of the segment shown at place k. Levels 0 1 2 2 1 0
// first swap indexes 2 and 3, then reverse 1 through 4, giving 0 4 2 3 1 5.
std::vector<std::size_t> visualOrder(std::span<const std::uint8_t> levels) {
  std::vector<std::size_t> order(levels.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (levels.empty()) return order;
  std::vector<std::uint8_t> effective(levels.begin(), levels.end());
  for (auto& level : effective)
    if (level >= kFirstInvalidLevel) level = 0;
  const auto [low_it, high_it] = std::ranges::minmax_element(effective);
  const std::uint8_t lowest = *low_it;
  const std::uint8_t highest = *high_it;
  // A line at a single even level already reads left to right.
  if (lowest == highest && lowest % 2 == 0) return order;
  // The passes stop at the lowest odd level: 1 for a lowest level of 0, or 3 when the levels are 2
  // and 3.
  const std::uint8_t lowest_odd = lowest % 2 == 1 ? lowest : static_cast<std::uint8_t>(lowest + 1);
  // Reversing moves indexes and their levels together, so each pass sees the current order.
  std::vector<std::uint8_t> current = effective;
  for (int level = highest; level >= lowest_odd; --level) {
    std::size_t i = 0;
    while (i < current.size()) {
      if (current[i] < level) {
        ++i;
        continue;
      }
      // Finds the longest stretch at this level or higher; j ends one past it.
      std::size_t j = i;
      while (j < current.size() && current[j] >= level) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
      std::reverse(current.begin() + static_cast<std::ptrdiff_t>(i), current.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

}  // namespace qo::display_builder
