/*
 * Reads lists of groups from JSON and checks them against the streamed text and the value tree
 * written from them. The first test covers the accepted shapes and the error messages, the second
 * compares the writers with one another, and the last pins the numbers of the field names. Those
 * numbers are also the places of the fields in the array form, so names, order and count have to
 * change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/input/sdt_group_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

using testing::Case;
using testing::check_cases;

TEST(SdtGroupsJson, ReadAndWritten) {
  // `id` and `sdtType` are required, and with both gone `id` is reported first. Optional nulls
  // vanish on writing, but a false `controlState` is a value and stays. Integers keep the full i64
  // range, so 9223372036854775807 survives and one more is refused, as are 7.0 and 1e2, although
  // their values are whole. The array form needs twelve places: in the accepted case the 3 stands
  // at index 8 and becomes `controlId`.
  const Case cases[] = {
      {R"([{"id":"g1","sdtType":"richText"}])", R"([{"id":"g1","sdtType":"richText"}])"},
      {R"([{"sdtType":"t","id":"g","controlId":7,"pos":-1}])", R"([{"id":"g","sdtType":"t","controlId":7,"pos":-1}])",
       R"([{"controlId":7,"id":"g","pos":-1,"sdtType":"t"}])"},
      {R"([{"id":"g","sdtType":"t","controlState":null,"properties":null,"tag":null,"checked":null}])",
       R"([{"id":"g","sdtType":"t"}])"},
      {R"([{"properties":{"b":1,"a":[2.5,-3]},"controlState":false,"repeatingItem":true,"bound":false,
           "checked":true,"lock":"sdtLocked","alias":"A","tag":"T","sdtType":"t","id":"g","extra":{"x":1}}])",
       R"([{"id":"g","sdtType":"t","tag":"T","alias":"A","lock":"sdtLocked","checked":true,"bound":false,"repeatingItem":true,"controlState":false,"properties":{"a":[2.5,-3],"b":1}}])"},
      {R"([{"id":"g","sdtType":"t","controlId":9223372036854775807,"pos":-9223372036854775808}])",
       R"([{"id":"g","sdtType":"t","controlId":9223372036854775807,"pos":-9223372036854775808}])"},
      {R"([{"id":"g","sdtType":"t","controlId":9223372036854775808}])",
       "!invalid value: integer `9223372036854775808`, expected i64"},
      {R"([{"id":"g","sdtType":"t","controlId":7.0}])", "!invalid type: floating point `7.0`, expected i64"},
      {R"([{"id":"g","sdtType":"t","pos":1e2}])", "!invalid type: floating point `100.0`, expected i64"},
      {R"([{"id":"g","sdtType":"t","pos":"1"}])", R"(!invalid type: string "1", expected i64)"},
      {R"([{"sdtType":"t"}])", "!missing field `id`"},
      {R"([{"id":"g"}])", "!missing field `sdtType`"},
      {"[{}]", "!missing field `id`"},
      {R"([{"id":null,"sdtType":"t"}])", "!invalid type: null, expected a string"},
      {R"([{"id":"g","sdtType":"t","tag":null,"tag":"x"}])", "!duplicate field `tag`"},
      {R"([{"ID":"g","Id":"h","id":"i","sdtType":"t","sdt":1}])", R"([{"id":"i","sdtType":"t"}])"},
      {"[]", "[]"},
      {"{}", "!invalid type: map, expected a sequence"},
      {"null", "!invalid type: null, expected a sequence"},
      {R"(["g"])", R"(!invalid type: string "g", expected struct SdtGroup)"},
      {R"([["g","t",null,null,null,null,null,null,3,null,null,null]])", R"([{"id":"g","sdtType":"t","controlId":3}])"},
      {R"([["g","t"]])", "!invalid length 2, expected struct SdtGroup with 12 elements"},
  };
  check_cases(cases, kSdtGroupListJson);
}

TEST(SdtGroupsJson, EntryWritersCarryTheSameKeys) {
  auto groups = read_sdt_groups(*json::parse_content(
      R"([{"id":"g","sdtType":"t","pos":2,"controlState":{"z":1,"a":null}},{"id":"h","sdtType":"u"}])"));
  ASSERT_TRUE(groups);
  std::string text;
  {
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    out.begin_object();
    out.key("id");
    out.u64(1);
    // This writer emits the `sdtGroups` key together with its list, so it has to be called inside
    // an open object, between complete entries.
    write_sdt_groups(out, *groups);
    out.end_object();
  }
  EXPECT_EQ(text, R"({"id":1,"sdtGroups":[{"id":"g","sdtType":"t","pos":2,"controlState":{"a":null,"z":1}},{"id":"h","sdtType":"u"}]})");

  json::Object holder;
  sdt_groups_to_value(holder, *groups);
  // The id goes in last here but first in the stream. The order does not matter, because the trees
  // are compared as values and not as text.
  holder.insert_or_assign("id", json::Value(1));
  const json::Value tree(std::move(holder));
  auto parsed = json::parse_value(text);
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(tree == parsed->root()) << json::to_compact_text(tree);

  std::string one;
  {
    json::Sink sink = json::Sink::text(one);
    json::Emitter out(sink);
    // The writer for one group emits a bare object without a key, unlike the list writer above.
    write_sdt_group(out, (*groups)[1]);
  }
  EXPECT_EQ(one, R"({"id":"h","sdtType":"u"})");
  std::string empty;
  {
    json::Sink sink = json::Sink::text(empty);
    json::Emitter out(sink);
    out.begin_object();
    // An empty list still writes its key with `[]`; leaving it out is not the list writer's task.
    write_sdt_groups(out, {});
    out.end_object();
  }
  EXPECT_EQ(empty, R"({"sdtGroups":[]})");
}

TEST(SdtGroupsJson, Matcher) {
  EXPECT_EQ(match_sdt_group_field("id"), 0u);
  EXPECT_EQ(match_sdt_group_field("controlId"), 8u);
  EXPECT_EQ(match_sdt_group_field("properties"), 11u);
  // Twelve, the number of fields, stands for an unknown name. Neither a different capital nor a
  // name cut short by one letter may match.
  EXPECT_EQ(match_sdt_group_field("Properties"), 12u);
  EXPECT_EQ(match_sdt_group_field("propertie"), 12u);
}

}  // namespace
}  // namespace qo::layout
