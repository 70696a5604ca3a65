#pragma once
// JSON form of a watermark: an object whose "kind" ("text" or "picture") stands beside the
// variant's fields, or the array [kind, fields...]. Read back from a value tree on save.
#include <string>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "model/watermark.h"

namespace qo::model {

extern const json::Codec<Watermark> kWatermarkJson;

// A JSON value other than null (a null watermark member means no watermark to its reader).
json::Result<Watermark> watermark_from_json(const json::Value& value);
json::Value watermark_to_value(const Watermark& watermark);
// Appends the compact text of the watermark.
void write_watermark_json(const Watermark& watermark, std::string& out);

}  // namespace qo::model
