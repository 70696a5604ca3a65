#pragma once
// JSON form of comments and comment lists.
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "model/comment.h"

namespace qo::model {

extern const json::Codec<Comment> kCommentJson;

json::Value comment_list_to_json_value(const std::vector<Comment>& comments);
json::Result<std::vector<Comment>> comment_list_from_json_value(const json::Value& value);
void write_comment_json(const Comment& comment, std::string& out);

}  // namespace qo::model
