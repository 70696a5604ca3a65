#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/internal_fault.h"
#include "common/json/content.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"

namespace {

using qo::json::Object;
using qo::json::Value;

// Iteration must never hand out a key that can be changed behind the object's order.
static_assert(std::is_const_v<std::remove_reference_t<decltype((*std::declval<Object&>().begin()).first)>>);
static_assert(std::is_same_v<decltype((*std::declval<Object&>().begin()).second), Value&>);
static_assert(std::is_same_v<decltype((*std::declval<const Object&>().begin()).second), const Value&>);

std::string keys_of(const Object& object) {
  std::string out;
  for (const auto& [key, value] : object) out += key.str() + ";";
  return out;
}

std::string text_of(Object object) { return qo::json::to_compact_text(Value(std::move(object))); }

TEST(JsonObject, KeysStaySortedByUnsignedBytesWhateverTheInsertOrder) {
  const std::vector<std::vector<std::string>> orders = {
      {"", "B", "a", "b", "\xC3\xA9"},
      {"\xC3\xA9", "b", "a", "B", ""},
      {"b", "\xC3\xA9", "", "a", "B"},
      {"a", "B", "a", "\xC3\xA9", "b", "", "B"},
  };
  for (const auto& order : orders) {
    Object object;
    for (const std::string& key : order) object.try_emplace(key);
    EXPECT_EQ(keys_of(object), ";B;a;b;\xC3\xA9;");
    for (const std::string& key : order) object.erase(key);
    EXPECT_TRUE(object.empty());
  }
}

TEST(JsonObject, InsertsKeepOrReplaceLikeAMap) {
  Object object;
  EXPECT_TRUE(object.emplace("m", 1).second);
  const auto [kept, inserted] = object.emplace("m", 2);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(kept->second, Value(1));
  EXPECT_FALSE(object.try_emplace("m").second);
  EXPECT_FALSE(object.insert_or_assign("m", 3).second);
  EXPECT_TRUE(object.insert_or_assign("a", "x").second);
  EXPECT_TRUE(object.insert({"z", nullptr}).second);
  EXPECT_TRUE(object["new"].is_null());
  object["a"] = 4;
  EXPECT_EQ(text_of(object), R"({"a":4,"m":3,"new":null,"z":null})");

  EXPECT_TRUE(object.contains("m"));
  EXPECT_EQ(object.count("q"), 0u);
  EXPECT_EQ(object.find("q"), object.end());
  EXPECT_EQ(object.at("m"), Value(3));
  EXPECT_THROW((void)std::as_const(object).at("q"), qo::InternalFault);
  EXPECT_EQ(Value(object).find("z")->kind(), qo::json::Kind::Null);

  EXPECT_EQ(object.erase("q"), 0u);
  EXPECT_EQ(object.erase("new"), 1u);
  const auto next = object.erase(object.find("a"));
  EXPECT_EQ(next->first, "m");
  EXPECT_EQ(text_of(object), R"({"m":3,"z":null})");
}

TEST(JsonObject, BuildingFromMembersKeepsTheLastOfARepeatedKey) {
  std::vector<Object::Member> members;
  members.push_back({"b", 1});
  members.push_back({"a", 2});
  members.push_back({"b", 3});
  members.push_back({"c", Value(Object{{"x", 1}})});
  members.push_back({"b", 4});
  members.push_back({"a", 5});
  EXPECT_EQ(text_of(Object::from_members(members)), R"({"a":5,"b":4,"c":{"x":1}})");
  // A list given in code reads like a map's: the first of a repeated key stays.
  EXPECT_EQ(text_of(Object{{"b", 1}, {"a", 2}, {"b", 3}}), R"({"a":2,"b":1})");
  EXPECT_TRUE((Object{{"b", 1}, {"a", 2}} == Object{{"a", 2}, {"b", 1}}));
  EXPECT_FALSE((Object{{"a", 1}} == Object{{"a", 1.0}}));
}

// Keys a file can make arbitrarily many, in any order: every path that builds an object from
// them keeps each key once, sorted, with its last value.
TEST(JsonObject, ManyKeysInReverseOrderFromTextAndContent) {
  constexpr int kKeys = 20000;
  std::string text = "{";
  for (int i = kKeys; i-- > 0;) text += "\"k" + std::to_string(100000 + i) + "\":" + std::to_string(i) + ",";
  text += "\"k100000\":\"last\"}";
  const auto tree = qo::json::parse_value(text).value();
  const Value converted = qo::json::to_value(qo::json::parse_content(text)->root());
  for (const Value* value : {&tree.root(), &converted}) {
    const Object& object = value->as_object();
    ASSERT_EQ(object.size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(object.begin()->second, Value("last"));
    EXPECT_EQ((object.end() - 1)->first, "k" + std::to_string(100000 + kKeys - 1));
    for (auto it = object.begin() + 1; it != object.end(); ++it) ASSERT_LT((it - 1)->first, it->first);
  }
}

// Lookups in objects of a few members (scanned) and of many (searched), built in code or read
// from text (whose short keys carry other bytes past their end): every key is found with its
// value, and keys that differ only in their length or in bytes past the eighth are told apart.
TEST(JsonObject, LookupsTellApartKeysOfEveryLength) {
  std::vector<std::string> keys;
  for (std::size_t n = 0; n <= 20; ++n) keys.push_back(std::string("abcdefghijklmnopqrstu").substr(0, n));
  keys.push_back(std::string("a\0", 2));
  keys.push_back("abcdefgX");
  keys.push_back("abcdefghijklmnoX");
  keys.push_back("abcdefghijklmnopqrsX");
  keys.push_back("\xC3\xA9t\xC3\xA9");
  const std::vector<std::vector<std::size_t>> subsets = {
      {}, {4}, {0, 8, 9}, {1, 21, 5, 23}, {22, 8, 16, 24, 3, 15, 25, 12},  // scanned
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
      {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 1},
  };
  for (const auto& subset : subsets) {
    Object built;
    std::string text = "{";
    for (std::size_t index : subset) {
      built.insert_or_assign(keys[index], static_cast<std::uint64_t>(index));
      text += qo::json::to_compact_text(Value(keys[index])) + ":" + std::to_string(index) + ",";
    }
    if (text.size() > 1) text.pop_back();
    text += "}";
    const auto read = qo::json::parse_value(text).value();
    for (const Value* value : {&read.root(), static_cast<const Value*>(nullptr)}) {
      const Object& object = value != nullptr ? value->as_object() : built;
      for (std::size_t index = 0; index < keys.size(); ++index) {
        const bool present = std::find(subset.begin(), subset.end(), index) != subset.end();
        const auto it = object.find(keys[index]);
        ASSERT_EQ(it != object.end(), present) << text << " " << index;
        EXPECT_EQ(object.contains(keys[index]), present);
        if (value != nullptr) {
          const Value* member = value->find(keys[index]);
          ASSERT_EQ(member != nullptr, present) << text << " " << index;
          if (present) {
            EXPECT_EQ(*member, Value(static_cast<std::uint64_t>(index)));
          }
        }
        if (present) {
          EXPECT_EQ(it->second, Value(static_cast<std::uint64_t>(index)));
        }
      }
    }
  }
}

// Keys that share their first eight bytes, or differ only past the end of the shorter one, sort
// by all their bytes, unsigned, whichever way the object is built.
TEST(JsonObject, KeysSharingLongPrefixesSortByAllTheirBytes) {
  const std::string text =
      R"({"b\u0000":1,"abcdefghij":2,"b":3,"abcdefghi":4,"\u00e9":5,"abcdefgh":6,"abcdefghij":7,)"
      R"("a\u0000\u0000\u0000\u0000\u0000\u0000\u0000x":8,"a":9,"\u007f":10})";
  const std::string expected =
      R"({"a":9,"a\u0000\u0000\u0000\u0000\u0000\u0000\u0000x":8,"abcdefgh":6,"abcdefghi":4,)"
      R"("abcdefghij":7,"b":3,"b\u0000":1,")" "\x7F" R"(":10,")" "\xC3\xA9" R"(":5})";
  const auto tree = qo::json::parse_value(text).value();
  EXPECT_EQ(qo::json::to_compact_text(tree), expected);
  EXPECT_EQ(qo::json::to_compact_text(qo::json::to_value(qo::json::parse_content(text)->root())), expected);
  std::vector<Object::Member> members;
  Object inserted;
  const auto content = qo::json::parse_content(text).value();
  for (const auto& entry : content->as_object()) {
    members.push_back({entry.key, qo::json::to_value(entry.value)});
    inserted.insert_or_assign(entry.key, qo::json::to_value(entry.value));
  }
  EXPECT_EQ(text_of(Object::from_members(members)), expected);
  EXPECT_EQ(text_of(inserted), expected);
}

TEST(JsonObject, RepeatedKeysInNestedTextKeepTheirLastValue) {
  const auto value = qo::json::parse_value(
      R"({"b":{"y":1,"x":2},"a":[{"k":1,"k":2}],"b":{"z":{"q":0,"p":1},"z":3},"c":{}})");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(qo::json::to_compact_text(*value), R"({"a":[{"k":2}],"b":{"z":3},"c":{}})");
}

// Objects read from text against the same members inserted one by one, which sorts them
// without the reader's key-order reuse: sibling objects of one size whose keys match, differ
// by one byte in or past their first eight bytes, or repeat; empty and one-member objects;
// keys of every length around the inline size, escaped keys, and more keys than are ordered
// on the stack. Each text without escapes read as buffered content must come back as is.
TEST(JsonObject, ObjectsReadFromTextMatchObjectsBuiltKeyByKey) {
  std::string many = "{";
  for (int i = 0; i < 40; ++i) many += (i > 0 ? ",\"k" : "\"k") + std::to_string((i * 17) % 40) + "\":" + std::to_string(i);
  many += "}";
  const std::string long_key(40, 'q');
  const std::vector<std::string> texts = {
      R"([{"a":1,"b":2},{"a":3,"b":4},{"b":5,"a":6},{"a":7,"c":8},{"a":9,"b":10}])",
      R"([{"key1":1,"key2":2,"key3":3},{"key1":1,"key2":2,"key4":3},{"key1":1,"key3":2,"key2":3}])",
      R"([{"abcdefghX":1,"abcdefghY":2},{"abcdefghY":3,"abcdefghX":4},{"abcdefghX":5,"abcdefghX":6}])",
      R"([{"a":1,"a":2},{"a":1,"b":2,"a":3},{"b":1,"a":2,"b":3}])",
      R"({"":{},"e":[],"o":{"x":[{}]},"one":{"k":[1]}})",
      R"([{"fifteen bytes!!":1,"sixteen bytes!!!":2,"f":3},{"sixteen bytes!!!":1,"fifteen bytes!!":2,"f":3}])",
      "[{\"" + long_key + "\":1,\"" + long_key + "x\":2},{\"" + long_key + "x\":3,\"" + long_key + "\":4}]",
      R"([{"a\u0062":1,"ab":2},{"ab":1,"a\u0062":2,"\u00e9":3}])",
      many,
      R"({"z":"tail"})",
  };
  std::function<Value(const qo::json::Content&)> inserted = [&](const qo::json::Content& content) -> Value {
    if (content.is_array()) {
      qo::json::Array items;
      for (const auto& item : content.as_array()) items.push_back(inserted(item));
      return Value(std::move(items));
    }
    if (!content.is_object()) return qo::json::to_value(content);
    Object object;
    for (const auto& entry : content.as_object()) object.insert_or_assign(entry.key, inserted(entry.value));
    return Value(std::move(object));
  };
  for (const std::string& text : texts) {
    const auto content = qo::json::parse_content(text);
    ASSERT_TRUE(content.has_value()) << text;
    if (text.find('\\') == std::string::npos) {
      EXPECT_EQ(qo::json::to_compact_text(*content), text);
    }
    const auto tree = qo::json::parse_value(text);
    ASSERT_TRUE(tree.has_value()) << text;
    EXPECT_EQ(qo::json::to_compact_text(*tree), qo::json::to_compact_text(inserted(*content))) << text;
  }
}

}  // namespace
