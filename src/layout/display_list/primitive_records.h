#pragma once
// The field tables of the seven primitive kinds, for the union that dispatches to them.
// Include from codec .cpp files only.
#include "common/json/codec.h"

namespace qo::display {

extern const json::RecordDesc kTextRunRecord;
extern const json::RecordDesc kGlyphRunRecord;
extern const json::RecordDesc kRectRecord;
extern const json::RecordDesc kLineRecord;
extern const json::RecordDesc kImageRecord;
extern const json::RecordDesc kShapeRecord;
extern const json::RecordDesc kDecorationRecord;

}  // namespace qo::display
