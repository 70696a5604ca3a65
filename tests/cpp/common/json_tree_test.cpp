#include <gtest/gtest.h>

#include <string>

#include "common/internal_fault.h"
#include "common/json/content.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"

namespace {

using qo::json::Array;
using qo::json::Content;
using qo::json::Entries;
using qo::json::Items;
using qo::json::Number;
using qo::json::Object;
using qo::json::Value;

TEST(JsonValue, ObjectKeysSortByUnsignedBytes) {
  Object members;
  members["\xC3\xA9"] = 1;
  members["b"] = 2;
  members["B"] = 3;
  members[""] = 4;
  EXPECT_EQ(qo::json::to_compact_text(Value(std::move(members))),
            "{\"\":4,\"B\":3,\"b\":2,\"\xC3\xA9\":1}");
}

TEST(JsonValue, EqualityIsKindStrict) {
  EXPECT_FALSE(Value(1) == Value(1.0));
  EXPECT_FALSE(Value(-1) == Value(-1.0));
  EXPECT_TRUE(Value(0.0) == Value(-0.0));
  EXPECT_TRUE(Value(5) == Value(5u));
  EXPECT_EQ(Value(7).as_number().kind, Number::Kind::U64);  // non-negative integers are unsigned
  EXPECT_EQ(Value(-7).as_number().kind, Number::Kind::I64);
  EXPECT_TRUE(qo::json::parse_value(R"({"a":[1,"x"],"b":null})").value() ==
              qo::json::parse_value(R"({"b":null,"a":[1,"x"]})").value());
  EXPECT_FALSE(qo::json::parse_value("[1,2]").value() == qo::json::parse_value("[2,1]").value());
  EXPECT_FALSE(Value("1") == Value(1));
}

TEST(JsonValue, WrongKindAccessIsAnInternalFault) {
  EXPECT_THROW((void)Value(1).as_string(), qo::InternalFault);
  EXPECT_THROW((void)Content("x").as_object(), qo::InternalFault);
  EXPECT_EQ(Value(1).find("a"), nullptr);
}

TEST(JsonValue, ConversionsBetweenTreesAndContent) {
  auto content = qo::json::parse_content(R"({"z":{"b":1,"b":[2]},"a":3.0})").value();
  Value value = qo::json::to_value(content.root());
  EXPECT_EQ(qo::json::to_compact_text(value), R"({"a":3.0,"z":{"b":[2]}})");
  EXPECT_EQ(qo::json::to_compact_text(qo::json::to_content(value)), R"({"a":3.0,"z":{"b":[2]}})");
}

// The arena conversion gives the tree to_value gives (and the text reader reads): repeated keys
// keep their last value, long strings and keys are copied (the content may go first), empty
// containers and scalars at the root convert as they are.
TEST(JsonValue, ArenaConversionOfContentIsTheValueTree) {
  const char* texts[] = {
      R"({"z":{"b":1,"b":[2,{"a":null,"a":false}]},"a":3.0,"a long key past the inline size":"a long text past the inline size"})",
      R"([[],{},[[[1,-2,"x"]]],{"k":{"k":{"k":[]}}},18446744073709551615,-9223372036854775808,1e300])",
      R"({"b":1,"a":2,"d":3,"c":4})", R"({"b":1,"a":2,"d":3,"c":4,"b":5})", R"("only a string past the inline size")",
      "7", "[]", "{}", "null"};
  for (const char* text : texts) {
    const Value expected = qo::json::parse_value(text).value().root();
    auto tree = [&] {
      auto content = qo::json::parse_content(text).value();
      EXPECT_TRUE(qo::json::to_value(content.root()) == expected) << text;
      return qo::json::to_value_tree(content.root());
    }();
    EXPECT_TRUE(tree.root() == expected) << text;
    EXPECT_EQ(qo::json::to_compact_text(tree.root()), qo::json::to_compact_text(expected)) << text;
  }
  // Objects of one shape side by side, then one whose keys differ, convert each in order.
  std::string many = "[";
  for (int i = 0; i < 50; ++i) many += R"({"type":"run","content":[1],"formatting":{"b":true}},)";
  many += R"({"type":"run","content":[1],"other":{"b":true}}])";
  const auto content = qo::json::parse_content(many).value();
  EXPECT_TRUE(qo::json::to_value_tree(content.root()).root() == qo::json::parse_value(many).value().root());
}

TEST(JsonValue, SelfAssignmentFromOwnChildKeepsTheChild) {
  Value v = qo::json::parse_value(R"({"a":{"b":[1,2]}})").value();
  v = std::move(*v.find("a"));
  EXPECT_EQ(qo::json::to_compact_text(v), R"({"b":[1,2]})");
  Value w = qo::json::parse_value(R"([[1,[2]]])").value();
  w = w.as_array()[0];
  EXPECT_EQ(qo::json::to_compact_text(w), "[1,[2]]");
  Content c = qo::json::parse_content(R"([{"a":[1,"x"]},2])")->root();
  c = std::move(c.as_array()[0].as_object()[0].value);
  EXPECT_EQ(qo::json::to_compact_text(c), R"([1,"x"])");
  Content d = qo::json::parse_content(R"({"a":"a string longer than an inline buffer"})")->root();
  d = d.as_object()[0].value;
  EXPECT_EQ(d.as_string(), "a string longer than an inline buffer");
}

// A value tree read from text lends its lists and long strings from its arena, and moving the
// tree keeps its nodes in place. A copy of the root owns everything, outlives the tree and may
// change.
TEST(JsonValue, TreesReadFromTextLendTheirNodesAndCopiesOwnThem) {
  const std::string text =
      R"([{"a key longer than fifteen":"a value longer than fifteen bytes","k":[1,"s"]},[],{}])";
  Value copy;
  {
    qo::json::ValueTree tree = qo::json::parse_value(text).value();
    const Value* first = &tree->as_array()[0];
    EXPECT_TRUE(tree->as_array().is_borrowed());
    EXPECT_TRUE(first->find("k")->as_array().is_borrowed());
    qo::json::ValueTree moved(std::move(tree));
    EXPECT_EQ(&moved->as_array()[0], first);
    copy = moved.root();
    moved = qo::json::parse_value("[1]").value();
    EXPECT_EQ(qo::json::to_compact_text(moved), "[1]");
  }
  Value& member = copy.as_array()[0];
  EXPECT_FALSE(copy.as_array().is_borrowed());
  EXPECT_FALSE(member.find("k")->as_array().is_borrowed());
  EXPECT_EQ(qo::json::to_compact_text(copy), text);
  member.as_object()["a key longer than fifteen"] = "changed";
  member.find("k")->as_array().push_back(2);
  member.as_object()["new"] = nullptr;
  copy.as_array()[2].as_object()["z"] = 1;
  EXPECT_EQ(qo::json::to_compact_text(copy),
            R"([{"a key longer than fifteen":"changed","k":[1,"s",2],"new":null},[],{"z":1}])");
}

// Content read from text borrows its lists and long strings from the tree's arena, and moving
// the tree keeps its nodes in place. A copy of the root owns everything, outlives the tree and
// may change.
TEST(JsonContent, TreesReadFromTextLendTheirNodesAndCopiesOwnThem) {
  const std::string text =
      R"([{"a key longer than fifteen":"a value longer than fifteen bytes","k":[1,"s"]},[],{}])";
  Content copy;
  {
    qo::json::ContentTree tree = qo::json::parse_content(text).value();
    const Content* first = &tree->as_array()[0];
    EXPECT_TRUE(tree->as_array().is_borrowed());
    EXPECT_TRUE(first->as_object().is_borrowed());
    qo::json::ContentTree moved(std::move(tree));
    EXPECT_EQ(&moved->as_array()[0], first);
    copy = moved.root();
    moved = qo::json::parse_content("[1]").value();
    EXPECT_EQ(qo::json::to_compact_text(moved), "[1]");
  }
  Content& member = copy.as_array()[0];
  EXPECT_FALSE(copy.as_array().is_borrowed());
  EXPECT_FALSE(member.as_object().is_borrowed());
  EXPECT_FALSE(member.as_object()[1].value.as_array().is_borrowed());
  EXPECT_EQ(qo::json::to_compact_text(copy), text);
  member.as_object()[0].value = Content("changed");
  member.as_object()[1].value.as_array().push_back(Content(2));
  EXPECT_EQ(qo::json::to_compact_text(copy),
            R"([{"a key longer than fifteen":"changed","k":[1,"s",2]},[],{}])");
}

// Trees far deeper than the reader allows, built by code: destroy, copy, compare, write and
// convert without using native stack per level.
TEST(JsonValue, VeryDeepTreesNeedNoRecursion) {
  constexpr int kDepth = 100000;
  Value value;
  for (int i = 0; i < kDepth; ++i) {
    Object members;
    members["k"] = std::move(value);
    Array items;
    items.push_back(Value(std::move(members)));
    value = Value(std::move(items));
  }
  Value copy = value;
  EXPECT_TRUE(copy == value);
  const std::string text = qo::json::to_compact_text(copy);
  EXPECT_EQ(text.size(), static_cast<std::size_t>(kDepth) * 8 + 4);
  EXPECT_EQ(qo::json::compact_length(copy), text.size());
  Content content = qo::json::to_content(value);
  Content content_copy = content;
  EXPECT_TRUE(content_copy == content);
  EXPECT_EQ(qo::json::to_compact_text(content_copy), text);
  EXPECT_TRUE(qo::json::to_value_tree(content_copy).root() == value);
  Value back = qo::json::to_value(std::move(content_copy));
  EXPECT_TRUE(back == value);
}

}  // namespace
