#pragma once
// What the drawing readers receive with each drawing element: a view of the story's reading
// context. Everything is read-only apart from the warning list the SmartArt reader appends to.
#include <string>
#include <vector>

#include "package/reader/chart/chart_parts.h"
#include "package/reader/drawing/support/drawing_read_memo.h"
#include "package/reader/parts/image_parts.h"
#include "package/reader/parts/part_index.h"
#include "package/reader/content/read_context.h"
#include "package/reader/parts/relationship_map.h"
#include "package/parse_budget.h"

namespace qo::reader {

struct DrawingReadContext {
  // The relationships of the part being read; null when it has none. An empty map counts as none:
  // no chart reference, no SmartArt route, no picture-fill resolution.
  const RelationshipMap* relationships;
  package::ParseBudget& budget;            // charged when SmartArt parts are parsed
  const ImagePartTable& images;        // the package's images, handed to the picture readers
  const ChartPartMap& charts;          // chart records by part path
  const DiagramParts& diagrams;        // the parts under "word/diagrams/", in archive order
  std::vector<std::string>& warnings;  // SmartArt warnings, shown after the image warnings
  DrawingReadMemo* memo = nullptr;     // per-open reuse of results; null works without

  static DrawingReadContext of(const ReadContext& context) {
    const RelationshipMap* relationships =
        context.relationships.empty() ? nullptr : &context.relationships;
    return {relationships,     context.budget,   context.media,
            context.charts,    context.diagrams, context.diagram_warnings,
            context.drawing_memo};
  }
};

}  // namespace qo::reader
