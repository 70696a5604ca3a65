/*
 * Declares list codecs that other field tables can refer to, and functions that read a whole list
 * from one json::Value and return it or an error.
 */
#pragma once
// Readers of the comment author and thread lists.
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/comment_in.h"

namespace qo::build_input {

extern const json::Codec<std::vector<CommentAuthorIn>> kCommentAuthorInListJson;
extern const json::Codec<std::vector<CommentThreadIn>> kCommentThreadInListJson;

json::Result<std::vector<CommentAuthorIn>> read_comment_author_in(const json::Value& value);
json::Result<std::vector<CommentThreadIn>> read_comment_thread_in(const json::Value& value);
// Reads replies apart from their thread.
json::Result<std::vector<CommentReplyIn>> read_comment_reply_in(const json::Value& value);

}  // namespace qo::build_input
