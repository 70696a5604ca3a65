#pragma once
// A table measure with its unit, and the six measured cell-margin sides.
#include <optional>
#include <string>

namespace qo::model {

struct TableMeasurement {
  double value = 0.0;
  std::string type;  // "dxa", "pct", "auto", "nil" as read from a document; any text from JSON

  bool operator==(const TableMeasurement&) const = default;
};

struct CellMargins {
  std::optional<TableMeasurement> top;
  std::optional<TableMeasurement> bottom;
  std::optional<TableMeasurement> left;
  std::optional<TableMeasurement> right;
  std::optional<TableMeasurement> start;
  std::optional<TableMeasurement> end;

  bool operator==(const CellMargins&) const = default;
};

}  // namespace qo::model
