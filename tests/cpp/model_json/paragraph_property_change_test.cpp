/*
 * Runs JSON text for lists of paragraph property changes through the list codec and checks what is
 * written back, or the error raised. Text is read two ways, as a value tree and as buffered
 * content, and a case names a second result where the two disagree. Further tests build a change
 * in memory to compare the key order of the two writers, then pass a list through the entry points
 * that a paragraph uses. Small helpers supply the repeated JSON around the part under test.
 */
#include "model/json/formatting/paragraph_property_change_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/emit.h"
#include "common/json/value.h"
#include "model_json/paragraph_json_roads.h"

namespace qo::model {
namespace {

using testing::expect_roads;
using testing::RoadCase;

// The id goes in as the integer 1 and comes out as 1.0, because ids are held as doubles. Input and
// expected output therefore need separate constants.
constexpr std::string_view kInfo = R"("info":{"id":1,"author":"A"})";
constexpr std::string_view kInfoWritten = R"("info":{"id":1.0,"author":"A"})";

// A one-change list whose change holds `type`, info and `rest`.
std::string paragraph_property_change_change(std::string_view rest = {}) {
  // `rest` is spliced in straight after the closing brace of info, so it must be empty or start
  // with a comma, as in `,"previousFormatting":null`.
  return R"([{"type":"x",)" + std::string(kInfo) + std::string(rest) + "}]";
}
// Expected text for the same change. Here `rest` must follow the writer's order,
// previousFormatting before currentFormatting, whatever order the input used.
std::string change_written(std::string_view rest = {}) {
  return R"([{"type":"x",)" + std::string(kInfoWritten) + std::string(rest) + "}]";
}

TEST(ParagraphPropertyChangesJson, ListOnBothRoads) {
  // A result that starts with `!` is an error message. A third string is the buffered content's
  // result where it differs: a repeated currentFormatting is an error there, while the tree has
  // kept one value per key and reads `{"bidi":true}`. In array form all four elements must be
  // present, so three fail even though both formattings may be null. A null formatting disappears
  // on writing, but an empty object stays as `{}`.
  const RoadCase cases[] = {
      {"[]", "[]"},
      {paragraph_property_change_change(), change_written()},
      {R"([{"info":{"id":7,"author":"B","date":"2024-01-01T00:00:00Z"},"type":"paragraphPropertyChange"}])",
       R"([{"type":"paragraphPropertyChange","info":{"id":7.0,"author":"B","date":"2024-01-01T00:00:00Z"}}])"},
      {paragraph_property_change_change(R"(,"previousFormatting":null)"), change_written()},
      {paragraph_property_change_change(R"(,"currentFormatting":{"bidi":true},"previousFormatting":{})"),
       change_written(R"(,"previousFormatting":{},"currentFormatting":{"bidi":true})")},
      {paragraph_property_change_change(R"(,"extra":{"a":[1]},"Type":5)"), change_written()},
      // An incoming rsid is no key of the change info and is dropped.
      {R"([{"type":"x","info":{"id":1,"author":"A","rsid":"00AB12CD"}}])", change_written()},
      {R"([{"info":{"id":1,"author":"A"}}])", "!missing field `type`"},
      {"[{}]", "!missing field `type`"},
      {R"([{"type":"x"}])", "!missing field `info`"},
      {R"([{"type":null,"info":{"id":1,"author":"A"}}])", "!invalid type: null, expected a string"},
      {R"([{"type":5,"info":{"id":1,"author":"A"}}])", "!invalid type: integer `5`, expected a string"},
      {R"([{"type":"x","info":null}])", "!invalid type: null, expected struct TrackedChangeInfo"},
      {paragraph_property_change_change(R"(,"previousFormatting":{"bidi":1})"), "!invalid type: integer `1`, expected a boolean"},
      {paragraph_property_change_change(R"(,"currentFormatting":null,"currentFormatting":{"bidi":true})"),
       change_written(R"(,"currentFormatting":{"bidi":true})"), "!duplicate field `currentFormatting`"},
      {R"([["x",{"id":1,"author":"A"},{},null]])", change_written(R"(,"previousFormatting":{})")},
      {R"([["x",{"id":1,"author":"A"},null]])",
       "!invalid length 3, expected struct ParagraphPropertyChange with 4 elements"},
      {R"([["x",{"id":1,"author":"A"},null,null,null]])", "!invalid length 5, expected fewer elements in array",
       "!invalid length 5, expected 4 elements in sequence"},
      {R"(["x"])", R"(!invalid type: string "x", expected struct ParagraphPropertyChange)"},
      {R"({"type":"x"})", "!invalid type: map, expected a sequence"},
      // Changes keep their order, and the first failing change fails the list.
      {R"([{"type":"b",)" + std::string(kInfo) + R"(},{"type":"a",)" + std::string(kInfo) + "}]",
       R"([{"type":"b",)" + std::string(kInfoWritten) + R"(},{"type":"a",)" + std::string(kInfoWritten) + "}]"},
      {R"([{"type":"b",)" + std::string(kInfo) + R"(},{"type":"a"}])", "!missing field `info`"},
  };
  expect_roads(kParagraphPropertyChangesJson, cases);
}

// Previous formatting is present but empty and current formatting has one property set, so a
// written sample shows both `{}` and a filled object. The unset date leaves no key at all.
ParagraphPropertyChange sample_change() {
  ParagraphPropertyChange c;
  c.type = "paragraphPropertyChange";
  c.info = TrackedChangeInfo{3, "Ann", std::nullopt};
  c.previous_formatting = ParagraphFormatting{};
  c.current_formatting = ParagraphFormatting{};
  // The optional has to be given a value on the line above before it can be reached into here.
  c.current_formatting->keep_next = true;
  return c;
}

// The text writer emits type, info, previousFormatting, currentFormatting in record order. The
// tree gives its keys sorted by name, so currentFormatting comes first and type last, and the
// nested info changes from id, author to author, id.
TEST(ParagraphPropertyChangesJson, KeyOrderPerWriter) {
  const ParagraphPropertyChange c = sample_change();
  EXPECT_EQ(json::write_text(c, kParagraphPropertyChangeJson),
            R"({"type":"paragraphPropertyChange","info":{"id":3.0,"author":"Ann"},"previousFormatting":{},)"
            R"("currentFormatting":{"keepNext":true}})");
  EXPECT_EQ(testing::tree_text(c, kParagraphPropertyChangeJson),
            R"({"currentFormatting":{"keepNext":true},"info":{"author":"Ann","id":3.0},"previousFormatting":{},)"
            R"("type":"paragraphPropertyChange"})");
}

TEST(ParagraphPropertyChangesJson, EntryPoints) {
  // Clearing both formattings gives a change whose two optional keys are left out, next to the
  // full sample in the same list.
  ParagraphPropertyChange bare = sample_change();
  bare.previous_formatting.reset();
  bare.current_formatting.reset();
  const std::vector<ParagraphPropertyChange> changes{sample_change(), bare};

  json::Object paragraph;
  paragraph_property_change_to_value(paragraph, changes);
  // This reference points into `paragraph`, so it is used up before the later call that replaces
  // the member with null.
  const json::Value& list = paragraph.at("propertyChanges");
  // Fatal on a mismatch, since the next check indexes element 1.
  ASSERT_EQ(list.as_array().size(), 2u);
  EXPECT_EQ(json::to_compact_text(list.as_array()[1]),
            R"({"info":{"author":"Ann","id":3.0},"type":"paragraphPropertyChange"})");

  auto from_value = read_paragraph_property_changes_from_value(list);
  ASSERT_TRUE(from_value);
  EXPECT_EQ(*from_value, changes);
  auto from_content = read_paragraph_property_changes_from_content(json::to_content(list));
  ASSERT_TRUE(from_content);
  EXPECT_EQ(*from_content, changes);

  // An empty list and no list stay distinct: the first is stored as `[]`, the second as null. The
  // key is set in both cases, and the second call replaces the list already held by `paragraph`.
  json::Object empty;
  paragraph_property_change_to_value(empty, std::vector<ParagraphPropertyChange>{});
  paragraph_property_change_to_value(paragraph, std::nullopt);
  EXPECT_EQ(json::to_compact_text(json::Value(empty)), R"({"propertyChanges":[]})");
  EXPECT_TRUE(paragraph.at("propertyChanges").is_null());

  // The streaming function writes one change and nothing around it. The caller supplies the key
  // and the array brackets, and the emitter places the commas between changes.
  EXPECT_EQ(testing::members_text([&](json::Emitter& out) {
              out.key("propertyChanges");
              out.begin_array();
              for (const auto& c : changes) write_paragraph_property_change_json(out, c);
              out.end_array();
            }),
            R"({"propertyChanges":[{"type":"paragraphPropertyChange","info":{"id":3.0,"author":"Ann"},)"
            R"("previousFormatting":{},"currentFormatting":{"keepNext":true}},)"
            R"({"type":"paragraphPropertyChange","info":{"id":3.0,"author":"Ann"}}]})");
}

}  // namespace
}  // namespace qo::model
