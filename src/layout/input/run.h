#pragma once
// The runs of a layout-input paragraph, tagged by `kind`. Distinct from the document model's
// run and from the Python view of a text run.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/json/value.h"
#include "layout/input/anchor_position.h"
#include "layout/input/box_records.h"
#include "layout/input/owned_box.h"
#include "layout/input/run_formatting.h"
#include "layout/input/run_link_records.h"

namespace qo::layout {

struct ShapeBlock;  // an image run may carry one; shape_block.h, included below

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

// A picture standing in a paragraph's runs.
struct ImageRun {
  std::string src;
  double width = 0;
  double height = 0;
  std::optional<std::string> alt;
  std::optional<std::string> shape_type;
  std::optional<std::string> transform;  // text
  std::optional<ImageRunPosition> position;
  std::optional<std::string> wrap_type;
  std::optional<std::string> display_mode;
  std::optional<std::string> css_float;
  std::optional<double> dist_top;
  std::optional<double> dist_bottom;
  std::optional<double> dist_left;
  std::optional<double> dist_right;
  std::optional<double> crop_top;
  std::optional<double> crop_right;
  std::optional<double> crop_bottom;
  std::optional<double> crop_left;
  std::optional<double> opacity;
  std::optional<double> rotation_deg;
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;
  std::optional<json::Value> rotation_bounds;  // carried through unread, never null
  std::optional<std::string> wrap_text;
  std::optional<std::vector<json::Value>> wrap_polygon;
  std::optional<bool> allow_overlap;
  std::optional<bool> layout_in_cell;
  std::optional<json::Value> effect_extent;
  std::optional<std::vector<json::Value>> effects;
  std::optional<CellBorderSpec> outline;
  std::optional<bool> decorative;
  std::optional<HyperlinkInfo> hyperlink;
  OwnedBox<ShapeBlock> inline_shape;
  std::optional<bool> is_insertion;
  std::optional<bool> is_deletion;
  std::optional<std::string> change_author;
  std::optional<std::string> change_date;
  std::optional<double> change_revision_id;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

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

// Copying or comparing a run needs the whole shape record.
#include "layout/input/shape_block.h"  // IWYU pragma: export
