/*
 * Checks the rules for content controls: which type a control has, whether it is a text control
 * holding a value, and whether an edit keeps such values. The type decides whether a value counts,
 * the collector applies that to nested content and notes a path and a value for each hit, and the
 * comparison of two records builds on the same notion. The last test covers properties XML, which
 * is normalized before it is counted per part.
 */
#include <gtest/gtest.h>

#include "edit/core/content_control_block.h"

namespace {

using namespace qo::edit;
using qo::crdt::Any;
using qo::crdt::AnyMap;

AnyMap control(const char* kind, std::initializer_list<std::pair<std::string_view, Any>> entries) {
  AnyMap record(entries);
  record.set("_kind", Any::text(kind));
  return record;
}

// A nested control keeps its kind under "kind" beside a separate payload, while a record made by
// control() carries "_kind" among its own entries.
Any nested(const char* kind, AnyMap payload) {
  return Any::map({{"kind", Any::text(kind)}, {"payload", Any::map(std::move(payload))}});
}

TEST(ControlChecks, TypeAndValuedTextControl) {
  // Valid JSON naming plainText, so a type of richText in the row using it can only come from the
  // length being refused.
  const std::string long_json = "{\"sdtType\":\"plainText\",\"pad\":\"" + std::string(1000000, 'x') + "\"}";
  // An sdt takes its type from the properties JSON when that is usable, otherwise from its own
  // sdtType, and failing both it is richText. To be valued it must be a control of a text type
  // with a value that is neither null nor undefined; a number will do.
  const struct {
    const char* name;
    AnyMap record;
    const char* type;
    bool valued;
  } cases[] = {
      {"rich text with a value", control("blockSdt", {{"sdtType", Any::text("richText")}, {"value", Any::text("v")}}),
       "richText", true},
      {"null value", control("blockSdt", {{"sdtType", Any::text("richText")}, {"value", Any()}}), "richText", false},
      {"undefined value", control("sdt", {{"value", Any::undefined()}}), "richText", false},
      {"date with a value", control("blockSdt", {{"sdtType", Any::text("date")}, {"value", Any::text("v")}}), "date",
       false},
      {"sdt reads its properties JSON",
       control("sdt", {{"sdtType", Any::text("date")},
                       {"propertiesJson", Any::text("{\"sdtType\":\"plainText\"}")},
                       {"value", Any::text("v")}}),
       "plainText", true},
      {"blockSdt ignores the properties JSON",
       control("blockSdt", {{"sdtType", Any::text("date")},
                            {"propertiesJson", Any::text("{\"sdtType\":\"plainText\"}")},
                            {"value", Any::text("v")}}),
       "date", false},
      {"properties JSON too long", control("sdt", {{"propertiesJson", Any::text(long_json)}, {"value", Any::number(1)}}),
       "richText", true},
      {"properties JSON not JSON", control("sdt", {{"propertiesJson", Any::text("{")}, {"sdtType", Any::text("x")}}), "x",
       false},
      {"nothing", control("blockSdt", {}), "richText", false},
      {"not a control", control("tab", {{"value", Any::text("v")}}), "richText", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(content_control_type(c.record), c.type) << c.name;
    EXPECT_EQ(is_valued_text_control(c.record), c.valued) << c.name;
  }
}

TEST(ControlChecks, NestedControlsAreFoundAtAnyDepth) {
  const Any inner = nested("sdt", {{"sdtType", Any::text("plainText")}, {"value", Any::text("deep")}});
  // Items that are not controls are passed over but still count in the path. The outer control is
  // therefore at 2, and the inner one, behind a number in its content, at 2, 1.
  const Any content = Any::array({
      Any::text("not a map"),
      Any::map({}),
      nested("blockSdt", {{"sdtType", Any::text("plainText")}, {"value", Any::text("v")},
                          {"content", Any::array({Any::number(0), inner})}}),
  });
  auto found = collect_valued_text_controls(&content);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].path, (std::vector<std::uint32_t>{2}));
  // The pair holds the value first and then the type.
  EXPECT_EQ(found[0].pair, Any::array({Any::text("v"), Any::text("plainText")}));
  EXPECT_EQ(found[1].path, (std::vector<std::uint32_t>{2, 1}));

  const AnyMap empty;
  const AnyMap holder = control("blockSdt", {{"sdtType", Any::text("date")}, {"content", content}});
  // The record before the edit comes first. Here valued controls turn up where there were none,
  // and that is refused too.
  EXPECT_FALSE(preserves_text_control_values(empty, holder));
  EXPECT_TRUE(preserves_text_control_values(holder, holder));
  // A value removed always passes; a value changed does not.
  const AnyMap valued = control("blockSdt", {{"value", Any::text("a")}});
  EXPECT_TRUE(preserves_text_control_values(valued, control("blockSdt", {})));
  EXPECT_FALSE(preserves_text_control_values(valued, control("blockSdt", {{"value", Any::text("b")}})));
  // The value is the same, but the kind went from blockSdt to sdt, which is enough to fail.
  EXPECT_FALSE(preserves_text_control_values(valued, control("sdt", {{"value", Any::text("a")}})));
}

TEST(ControlChecks, PropertiesXmlNormalizedForMatching) {
  const std::string with_placeholder =
      "<w:sdtPr><w:alias w:val=\"A\"/><w:showingPlcHdr/><w:id w:val=\"1\"/></w:sdtPr>";
  const std::string without = "<w:sdtPr><w:alias w:val=\"A\"/><w:id w:val=\"1\"/></w:sdtPr>";
  EXPECT_EQ(normalize_sdt_properties_xml(std::nullopt), "");
  EXPECT_EQ(normalize_sdt_properties_xml(with_placeholder), without);
  EXPECT_EQ(normalize_sdt_properties_xml(without), without);
  // Text that is not XML comes back unchanged instead of failing.
  EXPECT_EQ(normalize_sdt_properties_xml("not <xml"), "not <xml");

  ControlCounts counts;
  const qo::json::Value first(with_placeholder);
  const qo::json::Value second(without);
  const qo::json::Value number(3);
  // Counts add up over the calls under the part name and the normalized XML, so the first two
  // texts share one entry with a count of 2.
  count_control_properties(&first, "word/document.xml", counts);
  count_control_properties(&second, "word/document.xml", counts);
  count_control_properties(&number, "word/document.xml", counts);
  // A missing value counts as empty text, as the number does, but the other part name gives it an
  // entry of its own.
  count_control_properties(nullptr, "word/header1.xml", counts);
  EXPECT_EQ(counts, (ControlCounts{{{"word/document.xml", without}, 2},
                                   {{"word/document.xml", ""}, 1},
                                   {{"word/header1.xml", ""}, 1}}));
}

}  // namespace
