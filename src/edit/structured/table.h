#pragma once
// A table of the structured export, described by its grid: each cell states the grid column it
// starts at, how many columns and rows it covers, and its part in a vertical merge. A vertically
// merged cell is written once as its start cell and once in every further row it covers as an
// empty continuation cell pointing back at the start cell.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "edit/structured/anchor.h"

namespace qo::structured {

struct Block;

enum class VerticalMerge : std::uint8_t { None, Restart, Continue };

// The start cell of a merge: its row in the table's rows, and its grid column.
struct CellPosition {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

struct TableCell {
  Anchor anchor;                     // a continuation cell carries its table's anchor
  std::optional<std::string> story;  // the story holding the cell's content, when it has one
  std::uint32_t column = 0;          // the first grid column covered, from the table's left edge
  std::uint32_t grid_span = 1;
  std::uint32_t row_span = 1;  // 0 for a continuation cell
  VerticalMerge vertical_merge = VerticalMerge::None;
  std::optional<CellPosition> merge_origin;  // set on continuation cells only
  std::vector<Block> blocks;

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;

  friend bool operator==(const TableCell&, const TableCell&);
};

struct TableRow {
  bool header = false;
  std::uint32_t grid_before = 0;  // grid columns left empty before the first cell
  std::uint32_t grid_after = 0;
  std::vector<TableCell> cells;  // left to right

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;

  friend bool operator==(const TableRow&, const TableRow&) = default;
};

struct TableData {
  std::uint32_t grid_columns = 0;
  std::vector<TableRow> rows;

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  static json::Result<TableData> deserialize(const json::Content& value);

  friend bool operator==(const TableData&, const TableData&) = default;
};

}  // namespace qo::structured
