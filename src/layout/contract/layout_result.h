#pragma once
// What pagination produces: pages with their placed fragments and note areas, and the laid-out
// headers and footers. Positions are CSS pixels from the page's top-left corner.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/json/value.h"
#include "layout/input/block_id.h"
#include "layout/input/page_geometry.h"
#include "layout/input/run.h"

namespace qo::layout {

// The run a resolved segment shows. Every line that shows a run whole shares one copy of it,
// so a run spread over many lines is not copied per line; the copy never changes once made,
// which keeps the segment a plain value.
class SegmentRun {
 public:
  SegmentRun() : run_(std::make_shared<const Run>()) {}
  template <class R>
    requires std::is_constructible_v<Run, R&&>
  SegmentRun(R&& run) : run_(std::make_shared<const Run>(std::forward<R>(run))) {}

  const Run& get() const { return *run_; }
  const Run& operator*() const { return *run_; }
  const Run* operator->() const { return run_.get(); }

  friend bool operator==(const SegmentRun& a, const SegmentRun& b) { return a.run_ == b.run_ || *a.run_ == *b.run_; }

 private:
  std::shared_ptr<const Run> run_;
};

// A run of a paragraph and the part of its text on one line.
struct ResolvedSegment {
  SegmentRun run;
  std::string text;

  bool operator==(const ResolvedSegment&) const = default;
};

struct ResolvedLine {
  std::vector<ResolvedSegment> segments;

  bool operator==(const ResolvedLine&) const = default;
};

// Lines from_line up to (not including) to_line of a paragraph's measure.
struct ParagraphFragment {
  BlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  std::optional<double> pm_start;
  std::optional<double> pm_end;
  std::uint64_t from_line = 0;
  std::uint64_t to_line = 0;
  double height = 0;
  std::optional<bool> carried_from_prev;
  std::optional<bool> carried_to_next;
  std::optional<std::vector<ResolvedLine>> resolved_lines;

  bool operator==(const ParagraphFragment&) const = default;
};

// Rows row_start up to (not including) row_end of a table.
struct TableFragment {
  BlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  std::optional<double> pm_start;
  std::optional<double> pm_end;
  std::uint64_t row_start = 0;
  std::uint64_t row_end = 0;
  double height = 0;
  std::optional<bool> is_floating;
  std::optional<bool> carried_from_prev;
  std::optional<bool> carried_to_next;
  std::optional<double> header_row_count;  // repeated header rows drawn on top
  std::optional<double> clip_top;
  std::optional<double> clip_bottom;

  bool operator==(const TableFragment&) const = default;
};

struct ImageFragment {
  BlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  std::optional<double> pm_start;
  std::optional<double> pm_end;
  double height = 0;
  std::optional<bool> is_anchored;
  std::optional<double> z_index;

  bool operator==(const ImageFragment&) const = default;
};

struct ShapeFragment {
  BlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  std::optional<double> pm_start;
  std::optional<double> pm_end;
  double height = 0;
  std::optional<double> doc_start;
  std::optional<double> doc_end;
  std::optional<bool> is_anchored;
  std::optional<double> z_index;

  bool operator==(const ShapeFragment&) const = default;
};

struct ChartFragment {
  BlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  std::optional<double> pm_start;
  std::optional<double> pm_end;
  double height = 0;
  std::optional<double> doc_start;
  std::optional<double> doc_end;
  std::optional<bool> is_anchored;
  std::optional<double> z_index;

  bool operator==(const ChartFragment&) const = default;
};

struct TextBoxFragment {
  BlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  std::optional<double> pm_start;
  std::optional<double> pm_end;
  double height = 0;
  std::optional<bool> is_floating;
  std::optional<double> z_index;

  bool operator==(const TextBoxFragment&) const = default;
};

using Fragment =
    std::variant<ParagraphFragment, TableFragment, ImageFragment, ShapeFragment, ChartFragment, TextBoxFragment>;

struct PageHeaderFooterRefs {
  std::optional<std::string> header_default;
  std::optional<std::string> header_first;
  std::optional<std::string> header_even;
  std::optional<std::string> footer_default;
  std::optional<std::string> footer_first;
  std::optional<std::string> footer_even;

  bool operator==(const PageHeaderFooterRefs&) const = default;
};

struct NoteItem {
  std::optional<std::string> kind;
  std::optional<std::int64_t> id;
  std::optional<std::string> display_label;
  std::optional<std::vector<json::Value>> blocks;    // passed through
  std::optional<std::vector<json::Value>> measures;  // passed through
  std::optional<double> height;
  std::optional<std::int64_t> anchor_doc_start;
  std::optional<std::int64_t> anchor_doc_end;
  std::optional<bool> custom_mark_follows;

  bool operator==(const NoteItem&) const = default;
};

struct NoteArea {
  std::optional<std::uint64_t> page_index;
  std::optional<std::string> section_id;
  std::optional<std::string> kind;
  std::optional<std::string> placement;
  std::optional<double> y;
  std::optional<double> height;
  std::optional<std::uint64_t> columns;  // a count
  std::optional<NoteItem> separator;
  std::optional<std::vector<NoteItem>> notes;

  bool operator==(const NoteArea&) const = default;
};

struct HeaderFooterLayout {
  double height = 0;
  std::vector<Fragment> fragments;

  bool operator==(const HeaderFooterLayout&) const = default;
};

struct LayoutPage {
  std::uint32_t number = 0;
  std::vector<Fragment> fragments;  // in placing order
  PageMargins margins;
  Size size;
  std::optional<std::string> orientation;
  std::optional<std::uint64_t> section_index;
  std::optional<PageHeaderFooterRefs> header_footer_refs;
  std::optional<std::vector<double>> footnote_ids;
  std::optional<double> footnote_reserved_height;
  std::optional<double> footnote_columns;
  std::optional<ColumnLayout> columns;  // only when the page has more than one column
  std::optional<std::string> section_id;
  std::optional<std::uint64_t> section_page_index;
  std::optional<std::uint64_t> section_page_number;
  std::optional<std::string> page_label;
  std::optional<json::Value> page_numbering;  // passed through; a present null stays
  std::optional<double> header_distance;
  std::optional<double> footer_distance;
  std::optional<json::Value> page_borders;
  std::optional<json::Value> watermark;
  std::optional<std::string> vertical_align;
  std::optional<std::vector<NoteArea>> note_areas;
  std::optional<bool> parity_filler;

  bool operator==(const LayoutPage&) const = default;
};

using HeaderFooterMap = std::map<std::string, HeaderFooterLayout, std::less<>>;

struct LayoutResult {
  Size page_size;
  std::vector<LayoutPage> pages;
  std::optional<ColumnLayout> columns;
  std::optional<HeaderFooterMap> headers;  // by key, written in byte order of the keys
  std::optional<HeaderFooterMap> footers;
  std::optional<double> page_gap;

  bool operator==(const LayoutResult&) const = default;
};

}  // namespace qo::layout
