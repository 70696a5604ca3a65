#pragma once
// JSON form of paragraph attributes.
#include <cstddef>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/paragraph_attrs.h"

namespace qo::layout {

extern const json::Codec<ParagraphAttrs> kParagraphAttrsJson;

// An object or an array of the 38 values; only the first (`horizontalRules`) may be left off.
json::Result<ParagraphAttrs> read_paragraph_attrs(const json::Content& content);

// "horizontalRules" 0 … "pPrDel" 37, any other key 38.
std::size_t match_paragraph_attrs_field(std::string_view key);

// The entry "attrs" of `holder`.
void paragraph_attrs_to_value(json::Object& holder, const ParagraphAttrs& attrs);

}  // namespace qo::layout
