#pragma once
// Where a picture sits: the extent, effect extent, wrap and floating position of its wp:inline
// or wp:anchor, with the anchor's layout-in-cell and overlap flags.
#include <optional>

#include "model/drawing/image_placement.h"
#include "model/drawing/image_size.h"
#include "model/image_appearance.h"
#include "xml/xml_node.h"

namespace qo::reader {

struct PicturePlacement {
  drawingml::ImageSize size;  // 0 by 0 without a readable wp:extent
  std::optional<model::ImagePadding> effect_extent;
  drawingml::ImageWrap wrap;
  std::optional<drawingml::ImagePosition> position;
  std::optional<bool> layout_in_cell;
  std::optional<bool> allow_overlap;
};

// `doc_pr_hidden`: the hidden flag of the picture's wp:docPr, which also hides the anchor.
PicturePlacement read_picture_placement(const xml::XmlElement& frame, bool doc_pr_hidden);

}  // namespace qo::reader
