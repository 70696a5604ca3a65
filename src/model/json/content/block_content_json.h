#pragma once
// JSON form of blocks. A block is written as the object of its record; reading tries the
// paragraph, table, block content control and raw XML readers on the same value, in that order,
// and takes the first that accepts it, except that a value both a paragraph and a control accept
// is a control. A value none accepts fails with
// "data did not match any variant of untagged enum BlockContent".
#include <string>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/block_content.h"

namespace qo::model {

extern const json::Codec<BlockContent> kBlockContentJson;
extern const json::Codec<std::vector<BlockContent>> kBlockListJson;

json::Result<BlockContent> block_content_from_json(const json::Value& value);
json::Result<std::vector<BlockContent>> block_contents_from_json_value(const json::Value& value);
json::Result<std::vector<BlockContent>> block_contents_from_content(const json::Content& content);

json::Value block_content_to_json_value(const BlockContent& block);
json::Value block_contents_to_json_value(const std::vector<BlockContent>& blocks);
// The same value as block_contents_to_json_value (one writer serves both sides).
json::Value block_contents_to_value(const std::vector<BlockContent>& blocks);
// Adds `key` → the blocks as an array to an object under construction.
void block_list_field_to_value(json::Object& object, std::string_view key,
                               const std::vector<BlockContent>& blocks);

// Appends one block as compact text, members in declaration order.
void write_block_content_json(const BlockContent& block, std::string& out);
// Appends the member `key` and the blocks to an object being written as text.
void write_block_list_field_json(json::Emitter& object, std::string_view key,
                                 const std::vector<BlockContent>& blocks);

}  // namespace qo::model
