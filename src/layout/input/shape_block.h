#pragma once
// A drawing shape: outline, paint and transform as the caller gave them (carried through
// unread), its box, an optional text body with its measures, nested shapes, wrapping and
// anchoring. A block of the flow, an image run's inline shape and a shape's child alike.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
#include "layout/contract/typeset_row.h"
#include "layout/input/anchor_position.h"
#include "layout/input/block_id.h"
#include "layout/input/box_records.h"
#include "layout/input/layout_block_fwd.h"
#include "layout/input/paragraph_block.h"
#include "layout/input/sdt_group.h"

namespace qo::layout {

// Paragraphs of the text body: ParagraphBlock may still be incomplete here when this header is
// reached through run.h, which includes it last.
struct ShapeBlock {
  OwnedBox<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  std::string shape_type;  // free text
  std::vector<json::Value> geometry_path;  // path commands, carried through unchecked
  OwnedBox<json::Value> fill;
  OwnedBox<json::Value> stroke;
  OwnedBox<json::Value> transform;
  double width = 0;   // CSS pixels
  double height = 0;
  std::optional<double> x;
  std::optional<double> y;
  OwnedBox<std::vector<ParagraphBlock>> inner_text;
  OwnedBox<std::vector<ParagraphExtent>> inner_measures;
  std::vector<ShapeBlock> children;
  OwnedBox<json::Value> scene;
  OwnedBox<std::vector<json::Value>> effects;
  OwnedBox<json::Value> text_body_properties;
  OwnedBox<BoxEdges> wrap_distances;
  OwnedBox<ImageRunPosition> position;
  OwnedBox<std::string> wrap_type;
  OwnedBox<std::string> wrap_text;
  std::optional<std::uint64_t> relative_height;
  std::optional<bool> behind_doc;
  std::optional<bool> decorative;
  OwnedBox<std::string> title;
  OwnedBox<std::string> description;
  std::optional<double> doc_start;
  std::optional<double> doc_end;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const ShapeBlock&) const;
};

}  // namespace qo::layout
