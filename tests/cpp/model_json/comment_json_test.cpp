/*
 * Checks reading and writing of Comment records in JSON. The reading entry point takes a list, so
 * read_one wraps a single record in an array, and the tests look at element 0 or at the text from
 * message_of. Writing is checked both as text, through comment_text_of, and as a value tree for
 * the whole list.
 */
#include "model/json/stories/comment_json.h"

#include <gtest/gtest.h>

#include <string>

#include "package_json_test_util.h"

namespace qo::model {
namespace {

using testing::message_of;
using testing::tree;

json::Result<std::vector<Comment>> read_one(const std::string& comment) {
  return comment_list_from_json_value(tree("[" + comment + "]"));
}

std::string comment_text_of(const Comment& comment) {
  std::string out;
  write_comment_json(comment, out);
  return out;
}

// Only id, author and content are given. The missing status, paletteIndex and blockContent take
// their defaults and are written out even so, while absent optional members such as initials leave
// no key.
TEST(CommentJson, MinimalCommentReadsWithDefaultsAndWritesThemBack) {
  auto comments = read_one(R"({"id":7,"author":"A","content":[]})");
  ASSERT_TRUE(comments.has_value()) << comments.error().display();
  const Comment& comment = (*comments)[0];
  EXPECT_EQ(comment.id, 7.0);
  EXPECT_EQ(comment.status, "");
  EXPECT_EQ(comment.palette_index, 0.0);
  EXPECT_TRUE(comment.block_content.empty());
  EXPECT_EQ(comment_text_of(comment),
            R"({"id":7.0,"author":"A","content":[],"status":"","paletteIndex":0.0,"blockContent":[]})");
  EXPECT_EQ(comment_list_to_json_value(*comments),
            tree(R"([{"id":7.0,"author":"A","content":[],"status":"","paletteIndex":0.0,"blockContent":[]}])"));
}

TEST(CommentJson, AllMembersInDeclarationOrder) {
  Comment comment;
  comment.id = 3;
  comment.author = "B";
  comment.initials = "b";
  comment.date = "2024-01-01T00:00:00Z";
  comment.parent_id = 1;
  comment.done = true;
  comment.status = "resolved";
  comment.author_id = "p1";
  comment.durable_id = "d1";
  comment.para_id = "0000000A";
  comment.date_utc = "2024-01-01T00:00:00Z";
  comment.palette_index = 2;
  EXPECT_EQ(comment_text_of(comment),
            R"({"id":3.0,"author":"B","initials":"b","date":"2024-01-01T00:00:00Z","content":[],"parentId":1.0,"done":true,"status":"resolved","authorId":"p1","durableId":"d1","paraId":"0000000A","dateUtc":"2024-01-01T00:00:00Z","paletteIndex":2.0,"blockContent":[]})");
  auto back = comment_list_from_json_value(comment_list_to_json_value({comment}));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ((*back)[0], comment);
}

// Null is accepted where absence can be stored (done, parentId, initials) but not for members that
// merely have a default (status, paletteIndex). When several members are missing, the first in
// declaration order is named: {"id":1} lacks author and content, and author is reported. In array
// form the first twelve places are required and the last two, paletteIndex and blockContent, may
// be left off, so 12, 13 and 14 elements pass while 11 and 15 fail.
TEST(CommentJson, ReadCases) {
  struct Case {
    const char* input;
    const char* message;
  };
  const Case cases[] = {
      {R"({"id":1,"author":"A","content":[],"done":null,"parentId":null,"initials":null})", "ok"},
      {R"({"id":1,"author":"A","content":[],"status":null})",
       "invalid type: null, expected a string"},
      {R"({"id":1,"author":"A","content":[],"paletteIndex":null})",
       "invalid type: null, expected f64"},
      {R"({"id":1})", "missing field `author`"},
      {R"({"author":"A","content":[]})", "missing field `id`"},
      {R"({"id":1,"author":"A","content":{}})", "invalid type: map, expected a sequence"},
      {R"([1,"A",null,null,[],null,null,"active",null,null,null,null])", "ok"},
      {R"([1,"A",null,null,[],null,null,"active",null,null,null,null,4])", "ok"},
      {R"([1,"A",null,null,[],null,null,"active",null,null,null,null,4,[]])", "ok"},
      {R"([1,"A",null,null,[],null,null,"active",null,null,null])",
       "invalid length 11, expected struct Comment with 14 elements"},
      {R"([1,"A",null,null,[],null,null,"active",null,null,null,null,4,[],0])",
       "invalid length 15, expected fewer elements in array"},
      {R"("c")", "invalid type: string \"c\", expected struct Comment"},
  };
  for (const auto& c : cases) EXPECT_EQ(message_of(read_one(c.input)), c.message) << c.input;
}

}  // namespace
}  // namespace qo::model
