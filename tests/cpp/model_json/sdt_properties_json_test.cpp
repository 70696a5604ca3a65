/*
 * Checks how SdtProperties and the records nested in it are read from JSON and written back. One
 * table gives each input with either the rewritten text or the error message, and no mark tells
 * the two apart. Cases whose outcome depends on the road, buffered content or value tree, are
 * asserted one by one after it. Further tests cover numbers that JSON can't express and the entry
 * points that write the record as a member of a caller's object.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "content_json_support.h"
#include "model/json/content/sdt_properties_json.h"

namespace {

using namespace qo::model;
using namespace qo::model::content_testing;

// Builds an array text of count + 1 elements: "\"date\"" with a count of 2 gives
// ["date",null,null]. The first value is pasted in as it stands, so a string must already carry
// its own quotes.
std::string nulls_after(const char* first, int count) {
  std::string text = std::string("[") + first;
  for (int i = 0; i < count; ++i) text += ",null";
  return text + "]";
}

// Only sdtType is required. Texts such as lock and appearance aren't held to a list of names, so
// "odd" and "weird" come back unchanged. False and an empty array stay present, null is dropped,
// and unknown keys are skipped along with their values. A list item, in contrast, needs both of
// its members, as an object or as a two-element array.
TEST(SdtPropertiesJson, ReadsAndWritesProperties) {
  // The array form needs all 28 elements: 27 nulls after the type are accepted, while 26 make 27
  // elements and are refused. The strings behind the c_str() pointers are temporaries that live
  // until this call ends, so moving the table into a variable would leave those pointers dangling.
  expect_rewrites(kSdtPropertiesJson, {
      {R"({"sdtType":"richText"})", R"({"sdtType":"richText"})"},
      {R"({"sdtType":"x","id":42,"lock":"odd","appearance":"weird","checked":false,"repeatingSection":false})",
       R"({"sdtType":"x","id":42.0,"lock":"odd","checked":false,"appearance":"weird","repeatingSection":false})"},
      {R"({"sdtType":"x","id":-7})", R"({"sdtType":"x","id":-7.0})"},
      {R"({"sdtType":"x","id":1.5,"checked":null,"other":[1]})", R"({"sdtType":"x","id":1.5})"},
      {R"({"sdtType":"x","listItems":[]})", R"({"sdtType":"x","listItems":[]})"},
      {R"({"sdtType":"x","listItems":[{"displayText":"A","value":"a","z":0},["B","b"]]})",
       R"({"sdtType":"x","listItems":[{"displayText":"A","value":"a"},{"displayText":"B","value":"b"}]})"},
      {R"({"sdtType":"checkbox","checkedState":{},"uncheckedState":{"value":"2610","font":"MS Gothic"}})",
       R"({"sdtType":"checkbox","checkedState":{},"uncheckedState":{"value":"2610","font":"MS Gothic"}})"},
      // Text order puts runProperties between checked and temporary, dateState between multiLine
      // and listLastValue, and color between appearance and controlState.
      {R"({"controlState":{},"color":{"rgb":"FF0000"},"appearance":"tags","listLastValue":"v","dateState":{"format":"d"},"multiLine":true,"temporary":true,"runProperties":{"bold":true},"checked":true,"sdtType":"x"})",
       R"({"sdtType":"x","checked":true,"runProperties":{"bold":true},"temporary":true,"multiLine":true,"dateState":{"format":"d"},"listLastValue":"v","appearance":"tags","color":{"rgb":"FF0000"},"controlState":{}})"},
      {R"({"sdtType":"x","gallery":{"gallery":"Cover Pages","extra":1},"dataBinding":{"xpath":null,"storeItemID":"{1}"}})",
       R"({"sdtType":"x","gallery":{"gallery":"Cover Pages"},"dataBinding":{"storeItemID":"{1}"}})"},
      {R"({"sdtType":"x","controlState":{"selectedIndex":3,"value":"v","placeholder":false}})",
       R"({"sdtType":"x","controlState":{"value":"v","selectedIndex":3.0,"placeholder":false}})"},
      {R"({"sdtType":"x","rawPropertiesXml":"<w:sdtPr/>","rawEndPropertiesXml":"<w:sdtEndPr/>"})",
       R"({"sdtType":"x","rawPropertiesXml":"<w:sdtPr/>","rawEndPropertiesXml":"<w:sdtEndPr/>"})"},
      {nulls_after(R"("date")", 27).c_str(), R"({"sdtType":"date"})"},
      {nulls_after(R"("date")", 26).c_str(), "invalid length 27, expected struct SdtProperties with 28 elements"},
      {"{}", "missing field `sdtType`"},
      {R"({"sdtType":null})", "invalid type: null, expected a string"},
      {R"({"sdtType":5})", "invalid type: integer `5`, expected a string"},
      {R"({"sdtType":"x","id":"42"})", R"(invalid type: string "42", expected f64)"},
      {R"({"sdtType":"x","listItems":{}})", "invalid type: map, expected a sequence"},
      {R"({"sdtType":"x","listItems":[{"displayText":"A"}]})", "missing field `value`"},
      {R"({"sdtType":"x","listItems":[{}]})", "missing field `displayText`"},
      {R"({"sdtType":"x","listItems":[{"displayText":null,"value":"a"}]})", "invalid type: null, expected a string"},
      {R"({"sdtType":"x","listItems":[["A"]]})", "invalid length 1, expected struct SdtListItem with 2 elements"},
      {R"({"sdtType":"x","controlState":{"checked":"true"}})", R"(invalid type: string "true", expected a boolean)"},
      {R"({"sdtType":"x","gallery":{"unique":1}})", "invalid type: integer `1`, expected a boolean"},
      {R"({"sdtType":"x","controlState":{"selectedIndex":"3"}})", R"(invalid type: string "3", expected f64)"},
      {R"({"sdtType":"x","dataBinding":["a",null,"c"]})", R"({"sdtType":"x","dataBinding":{"xpath":"a","prefixMappings":"c"}})"},
      {R"({"sdtType":"x","dataBinding":["a"]})", "invalid length 1, expected struct SdtDataBinding with 3 elements"},
      {R"({"sdtType":"x","dateState":5})", "invalid type: integer `5`, expected struct SdtDateState"},
      {"[]", "invalid length 0, expected struct SdtProperties with 28 elements"},
      {R"("richText")", R"(invalid type: string "richText", expected struct SdtProperties)"},
  });
  // The type plus 28 nulls makes 29 elements, one more than the record has. Both roads refuse it
  // in different words, so each road is named and the input can't share the table above.
  const std::string twenty_nine = nulls_after(R"("date")", 28);
  EXPECT_EQ(rewrite(twenty_nine, kSdtPropertiesJson, ContentRoad::Buffered),
            "invalid length 29, expected 28 elements in sequence");
  EXPECT_EQ(rewrite(twenty_nine, kSdtPropertiesJson, ContentRoad::Tree),
            "invalid length 29, expected fewer elements in array");
  // The first value is null and the key still counts as seen, so the check is on the key and not
  // on whether the member already holds a value.
  EXPECT_EQ(rewrite(R"({"sdtType":"x","alias":null,"alias":"a"})", kSdtPropertiesJson, ContentRoad::Buffered),
            "duplicate field `alias`");
  // The same rule holds inside a nested record.
  EXPECT_EQ(rewrite(R"({"sdtType":"x","checkedState":{"font":null,"font":"f"}})", kSdtPropertiesJson,
                    ContentRoad::Buffered),
            "duplicate field `font`");
}

TEST(SdtPropertiesJson, NonFiniteNumbersReadBackAsNone) {
  SdtProperties properties;
  properties.id = std::numeric_limits<double>::quiet_NaN();
  // The nested record has to exist before its member can be set through ->.
  properties.control_state = SdtControlState{};
  properties.control_state->selected_index = std::numeric_limits<double>::infinity();
  const std::string text = text_of(properties, kSdtPropertiesJson);
  // The type was never assigned, so its default is written. The two numbers are present but not
  // finite and appear as null, unlike absent members, which write no key at all.
  EXPECT_EQ(text, R"({"sdtType":"richText","id":null,"controlState":{"selectedIndex":null}})");
  // Null reads as absent, so both keys vanish on the second pass, yet controlState stays as an
  // empty object because the record itself was present.
  EXPECT_EQ(rewrite(text, kSdtPropertiesJson, ContentRoad::Buffered), R"({"sdtType":"richText","controlState":{}})");
}

TEST(SdtPropertiesJson, EntryPointsWriteTheMemberProperties) {
  auto read = read_sdt_properties_from_content(buffered_of(R"({"sdtType":"x","tag":"t"})"));
  ASSERT_TRUE(read);
  json::Object object;
  // Adds one member named "properties" to the caller's object instead of returning a value, which
  // is why the object is made first and wrapped into a Value afterwards.
  sdt_properties_to_value(object, *read);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(object))),
            R"({"properties":{"sdtType":"x","tag":"t"}})");
  std::string text;
  // The sink writes into text, so text must outlive both the sink and the emitter built on it.
  json::Sink sink = json::Sink::text(text);
  json::Emitter emitter(sink);
  // The entry point emits just the key and its value. The caller has to open and close the object
  // around them, or the result would not be a JSON document.
  emitter.begin_object();
  write_sdt_properties_json(emitter, *read);
  emitter.end_object();
  EXPECT_EQ(text, R"({"properties":{"sdtType":"x","tag":"t"}})");
}

}  // namespace
