/*
 * Tests walk_json_source_ordinals, which edits a JSON tree in place. A paragraph object whose
 * sourceOrdinal is a key of the index takes that entry's paraId and loses repeatedParaId. The
 * tests parse a text, walk the tree and compare all of it with an expected tree, so a stray change
 * in any other object fails too.
 */
#include "model/json/document/source_ordinal_walk.h"

#include <gtest/gtest.h>

#include <string>

#include "common/json/text_reader.h"
#include "common/json/value.h"

namespace qo::model {
namespace {

// Uses EXPECT, since gtest's fatal ASSERT macros need a function returning void. After a failed
// parse the test goes on with a default Value, and the offending text is in the failure message.
qo::json::Value parse(const std::string& text) {
  auto value = qo::json::parse_value(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value ? *value : qo::json::Value();
}

TEST(SourceOrdinalWalk, RestampsParagraphObjectsAtAnyDepth) {
  // Ordinals 3 and 7 are indexed; 4 is left out so that one case can miss.
  const SourceParagraphIndex index{{3, "1A2B3C4D"}, {7, "00000007"}};
  struct Case {
    const char* name;
    const char* input;
    const char* expected;
  };
  // 4294967299 is 2^32 + 3, so a reader that cut it to 32 bits would wrongly hit entry 3. The
  // table and rawXml cases carry the indexed ordinal 3, which leaves the type as the sole reason
  // they stay unchanged.
  const Case cases[] = {
      {"paragraph found",
       R"({"type":"paragraph","sourceOrdinal":3,"paraId":"00000001","repeatedParaId":true,"content":[]})",
       R"({"type":"paragraph","sourceOrdinal":3,"paraId":"1A2B3C4D","content":[]})"},
      {"paragraph without an id gains one",
       R"({"type":"paragraph","sourceOrdinal":7,"content":[]})",
       R"({"type":"paragraph","sourceOrdinal":7,"paraId":"00000007","content":[]})"},
      {"ordinal not indexed",
       R"({"type":"paragraph","sourceOrdinal":4,"paraId":"X","repeatedParaId":true})",
       R"({"type":"paragraph","sourceOrdinal":4,"paraId":"X","repeatedParaId":true})"},
      {"negative, fractional, too large or text ordinals are ignored",
       R"([{"type":"paragraph","sourceOrdinal":-1},{"type":"paragraph","sourceOrdinal":3.0},
           {"type":"paragraph","sourceOrdinal":4294967299},{"type":"paragraph","sourceOrdinal":"3"}])",
       R"([{"type":"paragraph","sourceOrdinal":-1},{"type":"paragraph","sourceOrdinal":3.0},
           {"type":"paragraph","sourceOrdinal":4294967299},{"type":"paragraph","sourceOrdinal":"3"}])"},
      {"not a paragraph",
       R"({"type":"table","sourceOrdinal":3,"rows":[]})",
       R"({"type":"table","sourceOrdinal":3,"rows":[]})"},
      {"raw XML text is passed over",
       R"({"type":"rawXml","sourceOrdinal":3,"xml":"<w:p/>"})",
       R"({"type":"rawXml","sourceOrdinal":3,"xml":"<w:p/>"})"},
      {"nested in a table cell inside a paragraph without ordinal",
       R"({"type":"paragraph","content":[{"rows":[{"cells":[{"content":[
            {"type":"paragraph","sourceOrdinal":7}]}]}]}]})",
       R"({"type":"paragraph","content":[{"rows":[{"cells":[{"content":[
            {"type":"paragraph","sourceOrdinal":7,"paraId":"00000007"}]}]}]}]})"},
  };
  for (const auto& c : cases) {
    auto tree = parse(c.input);
    walk_json_source_ordinals(tree, index);
    EXPECT_EQ(tree, parse(c.expected)) << c.name;
  }
}

// repeatedParaId is dropped on a match, not on sight, so with nothing indexed it has to survive.
TEST(SourceOrdinalWalk, EmptyIndexChangesNothing) {
  auto tree = parse(R"({"type":"paragraph","sourceOrdinal":0,"repeatedParaId":true})");
  // The copy must be taken before the walk, which changes its argument.
  const auto before = tree;
  walk_json_source_ordinals(tree, {});
  EXPECT_EQ(tree, before);
}

// 4294967295 is 2^32 - 1, the top of the unsigned 32-bit range. It must work as an ordinary key,
// not as a marker for a missing ordinal.
TEST(SourceOrdinalWalk, LargestOrdinalIsUsable) {
  auto tree = parse(R"({"type":"paragraph","sourceOrdinal":4294967295})");
  walk_json_source_ordinals(tree, {{4294967295u, "7FFFFFFE"}});
  EXPECT_EQ(tree, parse(R"({"type":"paragraph","sourceOrdinal":4294967295,"paraId":"7FFFFFFE"})"));
}

}  // namespace
}  // namespace qo::model
