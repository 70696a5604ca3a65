/*
 * Checks how a run property change is read from JSON and written to it. A table pairs input texts
 * with the rewritten text or, after a "!", the error message they must give. Single tests then
 * take one record through the text writer, the value tree writer and the readers for a list and
 * for one record, and compare the written keys with the matcher shared by property changes.
 */
#include "model/json/formatting/run_property_change_json.h"

#include <gtest/gtest.h>

#include <string>

#include "common/json/text_reader.h"
#include "model_json/json_roads.h"
#include "model/property_change_match.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::Road;

// Numbers are read as doubles, so 7 comes back as 7.0. The record may be an object with its keys
// in any order or an array of exactly four elements in member order. The tag may be a string or a
// map whose single key is the name and whose value is null. A null formatting counts as absent and
// is dropped on writing, while {} stays a present, empty formatting.
TEST(RunPropertyChangeJson, ReadsTheTagInfoAndBothFormattings) {
  // A third member ties a row to one road, used where the outcome depends on it. A repeated key is
  // refused on the buffered road even when both values are equal or both are null. Missing fields
  // are reported in member order, so {} names `type` although `info` is missing too.
  const ReadCase cases[] = {
      {R"({"info":{"id":7,"author":"A"},"type":"runPropertyChange"})",
       R"({"type":"runPropertyChange","info":{"id":7.0,"author":"A"}})"},
      {R"({"type":{"runPropertyChange":null},"info":[2.5,"A",null,"0012"]})",
       R"({"type":"runPropertyChange","info":{"id":2.5,"author":"A","rsid":"0012"}})"},
      {R"({"type":"runPropertyChange","info":{"id":1,"author":"A"},"previousFormatting":null,"currentFormatting":{"bold":true}})",
       R"({"type":"runPropertyChange","info":{"id":1.0,"author":"A"},"currentFormatting":{"bold":true}})"},
      {R"({"type":"runPropertyChange","info":{"id":1,"author":"A"},"previousFormatting":{},"x":{"y":[{}]}})",
       R"({"type":"runPropertyChange","info":{"id":1.0,"author":"A"},"previousFormatting":{}})"},
      {R"(["runPropertyChange",[1,"A",null,null],null,null])", R"({"type":"runPropertyChange","info":{"id":1.0,"author":"A"}})"},
      {R"(["runPropertyChange",[1,"A",null,null],null])", "!invalid length 3, expected struct RunPropertyChange with 4 elements"},
      {R"(["runPropertyChange",[1,"A",null,null],null,null,null])", "!invalid length 5, expected 4 elements in sequence",
       Road::Buffered},
      // The tag is required although it has a single value, and only that value is taken.
      {R"({"info":{"id":7,"author":"A"}})", "!missing field `type`"},
      {R"({})", "!missing field `type`"},
      {R"({"type":"runPropertyChange"})", "!missing field `info`"},
      {R"({"type":"tablePropertyChange","info":{"id":7,"author":"A"}})",
       "!unknown variant `tablePropertyChange`, expected `runPropertyChange`"},
      {R"({"type":{"paragraphPropertyChange":null},"info":{"id":7,"author":"A"}})",
       "!unknown variant `paragraphPropertyChange`, expected `runPropertyChange`"},
      {R"({"type":0,"info":{"id":7,"author":"A"}})", "!invalid type: integer `0`, expected string or map"},
      {R"({"type":null,"info":{"id":7,"author":"A"}})", "!invalid type: null, expected string or map"},
      {R"({"type":{"runPropertyChange":{}},"info":{"id":7,"author":"A"}})", "!invalid type: map, expected unit"},
      {R"({"type":{"runPropertyChange":1},"info":{"id":7,"author":"A"}})", "!invalid type: integer `1`, expected unit"},
      {R"({"type":{},"info":{"id":7,"author":"A"}})", "!invalid value: map, expected map with a single key"},
      {R"({"type":{"runPropertyChange":null,"x":null},"info":{"id":7,"author":"A"}})",
       "!invalid value: map, expected map with a single key"},
      {R"({"type":"runPropertyChange","info":{"id":"7","author":"A"}})", R"(!invalid type: string "7", expected f64)"},
      {R"({"type":"runPropertyChange","info":{"id":7,"author":"A"},"currentFormatting":{"bold":1}})",
       "!invalid type: integer `1`, expected a boolean"},
      {R"("runPropertyChange")", R"(!invalid type: string "runPropertyChange", expected struct RunPropertyChange)"},
      {R"({"type":"runPropertyChange","info":{"id":1,"author":"A"},"info":{"id":1,"author":"A"}})",
       "!duplicate field `info`", Road::Buffered},
      {R"({"type":"runPropertyChange","info":{"id":1,"author":"A"},"currentFormatting":null,"currentFormatting":null})",
       "!duplicate field `currentFormatting`", Road::Buffered},
  };
  testing::check_reads(cases, kRunPropertyChangeJson);
}

TEST(RunPropertyChangeJson, WritersAndTheListReader) {
  // The type is never assigned here, so the tag in the expected texts comes from the record's
  // default.
  RunPropertyChange change;
  change.info = PropertyChangeInfo{3.0, "A", "d", "00AB"};
  // The optional must hold a formatting before the next line may reach into it with ->.
  change.current_formatting = TextFormatting{};
  change.current_formatting->italic = false;
  std::string text;
  write_run_property_change_json(change, text);
  EXPECT_EQ(text,
            R"({"type":"runPropertyChange","info":{"id":3.0,"author":"A","date":"d","rsid":"00AB"},)"
            R"("currentFormatting":{"italic":false}})");
  // The text writer follows member order, with the type first, whereas the tree lists keys sorted
  // by name at each level. One record therefore has two expected texts, and inside info "id" moves
  // behind "date".
  EXPECT_EQ(json::to_compact_text(run_property_change_to_value(change)),
            R"({"currentFormatting":{"italic":false},"info":{"author":"A","date":"d","id":3.0,"rsid":"00AB"},)"
            R"("type":"runPropertyChange"})");

  // Wraps the written record twice in an array; equal entries must both survive, not be merged
  // into one.
  auto list = read_run_property_change_from_content(*json::parse_content("[" + text + "," + text + "]"));
  ASSERT_TRUE(list) << list.error().message;
  EXPECT_EQ(*list, (std::vector<RunPropertyChange>{change, change}));

  // This reader wants an array: a bare record is refused, and so is null, which doesn't stand for
  // an empty list here. In the third input the first record is good and the second lacks info, so
  // one bad entry fails the whole read.
  const struct {
    std::string_view input;
    std::string_view error;
  } refusals[] = {
      {R"({"type":"runPropertyChange","info":{"id":1,"author":"A"}})", "invalid type: map, expected a sequence"},
      {R"(null)", "invalid type: null, expected a sequence"},
      {R"([{"type":"runPropertyChange","info":{"id":1,"author":"A"}},{"type":"runPropertyChange"}])",
       "missing field `info`"},
  };
  for (const auto& r : refusals) {
    auto read = read_run_property_change_from_content(*json::parse_content(r.input));
    ASSERT_FALSE(read) << r.input;
    EXPECT_EQ(read.error().message, r.error) << r.input;
  }

  // Starts from the value tree instead of parsed text, so the sorted form has to give back the
  // same record as well.
  auto one = read_one_run_property_change_from_content(json::to_content(run_property_change_to_value(change)));
  ASSERT_TRUE(one);
  EXPECT_EQ(*one, change);
}

TEST(RunPropertyChangeJson, WrittenKeysAreTheSharedPropertyChangeKeys) {
  RunPropertyChange change;
  // Both formattings are set, though empty, because an absent one writes no key and its name would
  // go unchecked.
  change.previous_formatting = TextFormatting{};
  change.current_formatting = TextFormatting{};
  const json::Value tree = run_property_change_to_value(change);
  std::size_t seen = 0;
  for (const auto& [key, value] : tree.as_object()) {
    EXPECT_NE(match_property_change_field_bytes(key), kPropertyChangeOther) << key;
    ++seen;
  }
  // Type and info plus the two formattings make four keys. Without this count the loop would also
  // pass on an empty object or when a key is no longer written.
  EXPECT_EQ(seen, 4u);
}

}  // namespace
}  // namespace qo::model
