#pragma once
// The runs of a layout-input paragraph, tagged by `kind`. Distinct from the document model's
// run and from the Python view of a text run.
#include <optional>
#include <string>
#include <variant>

#include "common/json/value.h"
#include "layout/input/run_formatting.h"

namespace qo::layout {

struct TextRun {
  RunFormatting formatting;  // its keys stand beside the run's own
  std::string text;
  std::optional<double> pm_start;
  std::optional<double> pm_end;
  std::optional<json::Value> inline_sdt_widget;  // carried through unread

  bool operator==(const TextRun&) const = default;
};

struct TabRun {
  RunFormatting formatting;
  std::optional<double> pm_start;
  std::optional<double> pm_end;
  std::optional<double> width;                // pixels
  std::optional<json::Value> leader_glyphs;   // carried through unread

  bool operator==(const TabRun&) const = default;
};

// An image run's members other than `kind`, held as read until image runs have their record.
struct ImageRun {
  json::Value members;

  bool operator==(const ImageRun&) const = default;
};

struct LineBreakRun {
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const LineBreakRun&) const = default;
};

struct FieldRun {
  RunFormatting formatting;
  std::string field_type;
  std::optional<std::string> raw_type;
  std::optional<std::string> instruction;
  std::optional<std::string> fallback;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const FieldRun&) const = default;
};

// A run of a kind the layout input does not know; pagination refuses it.
struct UnsupportedRun {
  bool operator==(const UnsupportedRun&) const = default;
};

using Run = std::variant<TextRun, TabRun, ImageRun, LineBreakRun, FieldRun, UnsupportedRun>;

}  // namespace qo::layout
