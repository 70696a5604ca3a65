#pragma once
// JSON form of a raw XML element, shared by the raw inline node and the raw XML block:
// {"type":"rawXml","xml":...,"sourceOrdinal":...}, the ordinal only when set.
#include <string>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/raw_inline_xml.h"

namespace qo::model {

extern const json::Codec<RawInlineXml> kRawInlineXmlJson;

}  // namespace qo::model
