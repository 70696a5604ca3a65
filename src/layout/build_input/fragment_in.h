#pragma once
// One placed fragment of a laid-out page: a rectangle showing a block or a slice of one.
#include <cstdint>
#include <optional>
#include <variant>

#include "common/json/value.h"

namespace qo::build_input {

// The id of the block a fragment shows, held as it arrived (a string, a number or null).
using FragmentBlockId = json::Value;

struct ParagraphFragmentIn {
  FragmentBlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::uint64_t from_line = 0;
  std::uint64_t to_line = 0;  // one past the last line shown
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
  std::optional<bool> carried_from_prev;
  std::optional<bool> carried_to_next;
};

struct TableFragmentIn {
  FragmentBlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::uint64_t row_start = 0;
  std::uint64_t row_end = 0;  // one past the last row shown
  std::optional<double> clip_top;
  std::optional<double> clip_bottom;
  std::optional<std::uint64_t> header_row_count;
  std::optional<bool> carried_from_prev;
  std::optional<bool> carried_to_next;
};

struct ImageFragmentIn {
  FragmentBlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
};

struct TextBoxFragmentIn {
  FragmentBlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
  std::optional<bool> is_floating;
  std::optional<std::int64_t> z_index;
};

struct ShapeFragmentIn {
  FragmentBlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::optional<std::int64_t> doc_start;
  std::optional<std::int64_t> doc_end;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
  std::optional<bool> is_anchored;
  std::optional<std::int64_t> z_index;
};

struct ChartFragmentIn {
  FragmentBlockId block_id;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::optional<std::int64_t> doc_start;
  std::optional<std::int64_t> doc_end;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
};

// A fragment of a kind this builder does not paint.
struct UnsupportedFragmentIn {};

using FragmentIn = std::variant<ParagraphFragmentIn, TableFragmentIn, ImageFragmentIn, TextBoxFragmentIn,
                                ShapeFragmentIn, ChartFragmentIn, UnsupportedFragmentIn>;

}  // namespace qo::build_input
