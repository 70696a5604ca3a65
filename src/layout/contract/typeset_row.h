#pragma once
// One measured line of a paragraph, as the caller of the layout measured it, with the pieces
// of its text. Offsets are UTF-16 code units of a run's text, end offsets exclusive; run
// indices are positions in the paragraph block's runs.
#include <cstdint>
#include <optional>
#include <vector>

#include "common/owned_box.h"

namespace qo::layout {

struct TypesetRunAdvance {
  std::optional<std::uint64_t> run_index;
  std::optional<std::uint64_t> start_char;
  std::optional<std::uint64_t> end_char;
  std::optional<double> advance;
  std::optional<std::uint64_t> logical_order;

  bool operator==(const TypesetRunAdvance&) const = default;
};

struct TypesetClusterAdvance {
  std::optional<std::uint64_t> run_index;
  std::optional<std::uint64_t> start_char;
  std::optional<std::uint64_t> end_char;
  std::optional<double> advance;
  std::optional<double> x_offset;  // from the row's left
  std::optional<std::uint8_t> bidi_level;
  std::optional<std::uint64_t> logical_order;

  bool operator==(const TypesetClusterAdvance&) const = default;
};

// A piece of one run at one bidirectional level, with its rank in visual order.
struct TypesetBidiSlice {
  std::optional<std::uint64_t> run_index;
  std::optional<std::uint64_t> start_char;
  std::optional<std::uint64_t> end_char;
  std::optional<double> advance;
  std::optional<std::uint8_t> bidi_level;
  std::optional<std::uint64_t> visual_order;
  std::optional<std::uint64_t> logical_order;

  bool operator==(const TypesetBidiSlice&) const = default;
};

struct TypesetRowSegment {
  std::uint64_t head_run = 0;
  std::uint64_t head_char = 0;
  std::uint64_t tail_run = 0;
  std::uint64_t tail_char = 0;
  double left_offset = 0;
  double available_width = 0;
  double width = 0;

  bool operator==(const TypesetRowSegment&) const = default;
};

struct TypesetRow {
  std::uint64_t head_run = 0;
  std::uint64_t head_char = 0;
  std::uint64_t tail_run = 0;
  std::uint64_t tail_char = 0;  // exclusive
  double width = 0;
  double ascent = 0;
  double descent = 0;
  double line_height = 0;  // the next row starts this far below this one's top
  std::optional<bool> synthetic_fallback;
  OwnedBox<double> left_offset;
  OwnedBox<double> right_offset;
  OwnedBox<std::vector<TypesetRowSegment>> segments;
  OwnedBox<double> float_skip_before;
  OwnedBox<std::vector<TypesetRunAdvance>> run_advances;
  OwnedBox<std::vector<TypesetClusterAdvance>> cluster_advances;
  OwnedBox<std::vector<TypesetBidiSlice>> bidi_slices;

  bool operator==(const TypesetRow&) const = default;
};

// The measure of one paragraph: its lines top to bottom and their height together.
struct ParagraphExtent {
  std::vector<TypesetRow> lines;
  double total_height = 0;

  bool operator==(const ParagraphExtent&) const = default;
};

}  // namespace qo::layout
