#pragma once
// JSON form of the watermark placeholder: any object or array, kept and written back as read.
#include "common/json/codec.h"
#include "parse/model/watermark.h"

namespace qo::model {

extern const json::Codec<Watermark> kWatermarkJson;

// A JSON value other than null.
json::Result<Watermark> watermark_from_json(const json::Value& value);

}  // namespace qo::model
