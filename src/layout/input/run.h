#pragma once
// The runs of a layout-input paragraph, tagged by `kind`. Distinct from the document model's
// run and from the Python view of a text run.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
#include "layout/input/anchor_position.h"
#include "layout/input/box_records.h"
#include "layout/input/run_formatting.h"
#include "layout/input/run_link_records.h"

namespace qo::layout {

struct ShapeBlock;  // an image run may carry one; shape_block.h, included below

struct TextRun {
  RunFormatting formatting;  // its keys stand beside the run's own
  std::string text;
  std::optional<double> pm_start;
  std::optional<double> pm_end;
  OwnedBox<json::Value> inline_sdt_widget;  // carried through unread

  bool operator==(const TextRun&) const = default;
};

struct TabRun {
  RunFormatting formatting;
  std::optional<double> pm_start;
  std::optional<double> pm_end;
  OwnedBox<double> width;  // pixels
  OwnedBox<json::Value> leader_glyphs;  // carried through unread

  bool operator==(const TabRun&) const = default;
};

// A picture standing in a paragraph's runs.
struct ImageRun {
  std::string src;
  double width = 0;
  double height = 0;
  OwnedBox<std::string> alt;
  OwnedBox<std::string> shape_type;
  OwnedBox<std::string> transform;  // text
  OwnedBox<ImageRunPosition> position;
  OwnedBox<std::string> wrap_type;
  OwnedBox<std::string> display_mode;
  OwnedBox<std::string> css_float;
  OwnedBox<double> dist_top;
  OwnedBox<double> dist_bottom;
  OwnedBox<double> dist_left;
  OwnedBox<double> dist_right;
  OwnedBox<double> crop_top;
  OwnedBox<double> crop_right;
  OwnedBox<double> crop_bottom;
  OwnedBox<double> crop_left;
  OwnedBox<double> opacity;
  OwnedBox<double> rotation_deg;
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;
  OwnedBox<json::Value> rotation_bounds;  // carried through unread, never null
  OwnedBox<std::string> wrap_text;
  OwnedBox<std::vector<json::Value>> wrap_polygon;
  std::optional<bool> allow_overlap;
  std::optional<bool> layout_in_cell;
  OwnedBox<json::Value> effect_extent;
  OwnedBox<std::vector<json::Value>> effects;
  OwnedBox<CellBorderSpec> outline;
  std::optional<bool> decorative;
  OwnedBox<HyperlinkInfo> hyperlink;
  OwnedBox<ShapeBlock> inline_shape;
  std::optional<bool> is_insertion;
  std::optional<bool> is_deletion;
  OwnedBox<std::string> change_author;
  OwnedBox<std::string> change_date;
  OwnedBox<double> change_revision_id;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  // Defaulted below, once the shape record is complete.
  bool operator==(const ImageRun&) const;
};

struct LineBreakRun {
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const LineBreakRun&) const = default;
};

struct FieldRun {
  RunFormatting formatting;
  std::string field_type;
  OwnedBox<std::string> raw_type;
  OwnedBox<std::string> instruction;
  OwnedBox<std::string> fallback;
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

inline bool qo::layout::ImageRun::operator==(const ImageRun&) const = default;
