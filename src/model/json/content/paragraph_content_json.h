#pragma once
// JSON form of a paragraph's content items. Each item is an object whose "type" text chooses its
// kind: "insertion", "deletion", "moveFrom", "moveTo" a tracked revision; "moveFromRangeStart",
// "moveToRangeStart", "moveFromRangeEnd", "moveToRangeEnd" a move range mark;
// "commentRangeStart", "commentRangeEnd" a comment range mark; any other text an inline node.
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/paragraph_content.h"

namespace qo::model {

extern const json::Codec<ParagraphContent> kParagraphContentJson;
extern const json::Codec<std::vector<ParagraphContent>> kParagraphContentListJson;

json::Result<std::vector<ParagraphContent>> paragraph_content_from_json_value(const json::Value& value);
json::Result<std::vector<ParagraphContent>> paragraph_content_from_content(const json::Content& content);

}  // namespace qo::model
