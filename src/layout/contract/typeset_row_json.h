#pragma once
// JSON form of typeset rows and paragraph measures: read from buffered content, written as
// compact text (a shape block's inner measures in the layout result) and as value trees (the
// display-list bridge). No writer fails.
#include <span>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/contract/typeset_row.h"

namespace qo::layout {

extern const json::Codec<TypesetRow> kTypesetRowJson;
// Also the body of the "paragraph" kind of block measures.
extern const json::RecordDesc kParagraphExtentRecord;
extern const json::Codec<std::vector<TypesetRow>> kTypesetRowListJson;
extern const json::Codec<ParagraphExtent> kParagraphExtentJson;
extern const json::Codec<std::vector<ParagraphExtent>> kParagraphExtentListJson;

// One extent as a compact object: "lines", then "totalHeight".
void write_paragraph_extent(json::Emitter& out, const ParagraphExtent& extent);
// An array with one object per extent.
json::Value paragraph_extent_to_value(std::span<const ParagraphExtent> extents);

}  // namespace qo::layout
