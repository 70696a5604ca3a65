#pragma once
// JSON form of ListRendering: marker, level, numId, isBullet, numFmt and levelNumFmts always
// present; the other twelve keys optional.
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "model/list_rendering.h"

namespace qo::model {

extern const json::Codec<ListRendering> kListRenderingJson;

json::Result<ListRendering> read_list_rendering_from_value(const json::Value& value);
json::Result<ListRendering> read_list_rendering_from_content(const json::Content& content);
// The record as a value-tree object.
json::Value list_rendering_to_value(const ListRendering& rendering);
// The record as one compact JSON object.
void write_list_rendering_json(json::Emitter& out, const ListRendering& rendering);

}  // namespace qo::model
