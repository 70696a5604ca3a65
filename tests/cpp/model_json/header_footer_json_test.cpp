/*
 * Checks that a header or footer record turns into JSON and back as expected. Writing is checked
 * as text and as a value tree, since these are separate functions that must agree. Reading runs a
 * table of inputs through the value-tree reader and compares messages, with "ok" standing for
 * success. The last test covers lists that pair an id string with a record.
 */
#include "model/json/stories/header_footer_json.h"

#include <gtest/gtest.h>

#include <string>

#include "package_json_test_util.h"

namespace qo::model {
namespace {

using testing::message_of;
using testing::tree;

std::string header_footer_text_of(const HeaderFooter& record) {
  std::string out;
  write_header_footer_json(record, out);
  return out;
}

TEST(HeaderFooterJson, WritesOnlyPresentMembers) {
  HeaderFooter record;
  record.type = "header";
  record.hdr_ftr_type = "default";
  EXPECT_EQ(header_footer_text_of(record), R"({"type":"header","hdrFtrType":"default","content":[]})");
  EXPECT_EQ(header_footer_to_json_value(record),
            tree(R"({"type":"header","hdrFtrType":"default","content":[]})"));

  // The record is reused, so the members set above stay. The default picture still writes scale
  // 1.0 and washout false, because those two are not skipped when untouched.
  record.custom_root_bindings = {{"xmlns:wp", "urn:wp"}};
  record.watermark = watermark::Picture{};
  EXPECT_EQ(header_footer_text_of(record),
            R"({"type":"header","hdrFtrType":"default","content":[],"customRootBindings":[{"name":"xmlns:wp","value":"urn:wp"}],"watermark":{"kind":"picture","scale":1.0,"washout":false}})");
}

// With {} both type and hdrFtrType are missing, and the error names type. Null passes for
// watermark but fails for customRootBindings. The array form needs exactly five slots: four and
// six both fail, each with its own wording.
TEST(HeaderFooterJson, ReadCases) {
  struct Case {
    const char* input;
    const char* message;
  };
  const Case cases[] = {
      {R"({"type":"footer","hdrFtrType":"default","content":[],"watermark":null})", "ok"},
      {R"({"type":"footer","hdrFtrType":"default","content":[],"watermark":["picture",null,null,null,null,1,false,null,null]})", "ok"},
      {R"({"type":"footer","hdrFtrType":"default","content":[],"watermark":[1,2]})",
       "invalid type: integer `1`, expected variant identifier"},
      {R"({"type":"header","content":[]})", "missing field `hdrFtrType`"},
      {R"({})", "missing field `type`"},
      {R"({"type":"h","hdrFtrType":"d","content":[],"customRootBindings":null})",
       "invalid type: null, expected a sequence"},
      {R"({"type":"h","hdrFtrType":"d","content":[],"watermark":"text"})",
       "invalid type: string \"text\", expected internally tagged enum Watermark"},
      {R"({"type":null,"hdrFtrType":"d","content":[]})", "invalid type: null, expected a string"},
      {R"(["h","d",[],[],null])", "ok"},
      {R"(["h","d",[],[]])", "invalid length 4, expected struct HeaderFooter with 5 elements"},
      {R"(["h","d",[],[],null,1])", "invalid length 6, expected fewer elements in array"},
      {R"(7)", "invalid type: integer `7`, expected struct HeaderFooter"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(message_of(header_footer_from_json_value(tree(c.input))), c.message) << c.input;
  }
}

TEST(HeaderFooterJson, WatermarkNullReadsAsNone) {
  auto record = header_footer_from_json_value(
      tree(R"({"type":"footer","hdrFtrType":"default","content":[],"watermark":null})"));
  // Stops here on failure, since the next line dereferences the result.
  ASSERT_TRUE(record.has_value());
  EXPECT_FALSE(record->watermark.has_value());
}

TEST(HeaderFooterJson, EntryListsAsPairs) {
  HeaderFooter record;
  record.type = "footer";
  record.hdr_ftr_type = "default";
  std::string text;
  // Produces a key and value without enclosing braces, so the text is a fragment and not a
  // document. Each entry is a two-element array.
  write_header_footer_entries_json("footerEntries", std::vector<HeaderFooterEntry>{{"rId2", record}},
                                   text);
  EXPECT_EQ(text,
            R"("footerEntries":[["rId2",{"type":"footer","hdrFtrType":"default","content":[]}]])");

  // Absent and empty lists stay distinct: absent gives null with the key present, while the empty
  // vector below gives [].
  std::string absent;
  write_header_footer_entries_json("headerEntries", std::nullopt, absent);
  EXPECT_EQ(absent, R"("headerEntries":null)");

  json::Object object;
  header_footer_entries_to_value(object, "headerEntries", std::vector<HeaderFooterEntry>{});
  header_footer_entries_to_value(object, "footerEntries", std::nullopt);
  EXPECT_EQ(json::Value(object), tree(R"({"headerEntries":[],"footerEntries":null})"));
}

}  // namespace
}  // namespace qo::model
