#include <gtest/gtest.h>

#include "content_json_support.h"
#include "model/json/content/paragraph_content_json.h"

namespace {

using namespace qo::model;
using namespace qo::model::content_testing;

constexpr const char* kParagraphContentNoNode = "data did not match any variant of untagged enum InlineNode";
constexpr const char* kNoType = "paragraph content requires a string type";

TEST(ParagraphContentJson, TheTypeTextChoosesTheKind) {
  expect_rewrites(kParagraphContentListJson, {
      {"[]", "[]"},
      {R"([{"type":"insertion","info":{"id":1,"author":"A"},"content":[]}])",
       R"([{"type":"insertion","info":{"id":1.0,"author":"A"},"content":[]}])"},
      {R"([{"content":[{"type":"run","content":[]}],"info":["7","A",null],"type":"moveTo"}])",
       R"(invalid type: string "7", expected f64)"},
      {R"([{"content":[{"type":"run","content":[]}],"info":[7,"A","D"],"type":"moveTo","x":1}])",
       R"([{"type":"moveTo","info":{"id":7.0,"author":"A","date":"D"},"content":[{"type":"run","content":[]}]}])"},
      {R"([{"type":"moveToRangeEnd","id":3}])", R"([{"type":"moveToRangeEnd","id":3.0}])"},
      {R"([{"type":"moveFromRangeStart","id":3,"name":""}])",
       R"([{"type":"moveFromRangeStart","id":3.0,"name":""}])"},
      {R"([{"type":"moveFromRangeStart","id":3}])", "missing field `name`"},
      {R"([{"type":"commentRangeStart","id":1,"offset":null}])", R"([{"type":"commentRangeStart","id":1.0}])"},
      {R"([{"type":"commentRangeEnd","id":1,"offset":12,"extra":true}])",
       R"([{"type":"commentRangeEnd","id":1.0,"offset":12.0}])"},
      {R"([{"type":"commentRangeEnd"}])", "missing field `id`"},
      {R"([{"type":"commentRangeEnd","id":null}])", "invalid type: null, expected f64"},
      {R"([{"type":"deletion","info":{"id":1,"author":"A"}}])", "missing field `content`"},
      {R"([{"type":"deletion","info":{"id":1,"author":"A"},"content":null}])",
       "invalid type: null, expected a sequence"},
      {R"([{"type":"Insertion","info":{"id":1,"author":"A"},"content":[]}])", kParagraphContentNoNode},
      {R"([{"type":"insertion","info":{"id":1,"author":"A"},"content":[{"type":"insertion","info":{"id":2,"author":"B"},"content":[]}]}])",
       kParagraphContentNoNode},
      {R"([{"type":"bookmarkEnd","id":4}])", R"([{"type":"bookmarkEnd","id":4.0}])"},
      {R"([{"id":4}])", kNoType},
      {R"([{"type":5}])", kNoType},
      {R"([{"type":null}])", kNoType},
      {R"([["bookmarkEnd",4,null]])", kNoType},
      {R"(["run"])", kNoType},
      {R"({"type":"run"})", "invalid type: map, expected a sequence"},
  });
  EXPECT_EQ(rewrite(R"([{"type":"commentRangeEnd","id":1,"id":2}])", kParagraphContentListJson,
                    ContentRoad::Buffered),
            "duplicate field `id`");
}

TEST(ParagraphContentJson, EntryPointsReadBothRoads) {
  auto from_tree = paragraph_content_from_json_value(tree_of(R"([{"type":"moveToRangeEnd","id":3}])"));
  auto from_buffer = paragraph_content_from_content(buffered_of(R"([{"type":"moveToRangeEnd","id":3}])"));
  ASSERT_TRUE(from_tree);
  ASSERT_TRUE(from_buffer);
  EXPECT_EQ(*from_tree, *from_buffer);
  EXPECT_EQ(std::get<RangeEnd>(from_tree->at(0)).id, 3.0);
}

}  // namespace
