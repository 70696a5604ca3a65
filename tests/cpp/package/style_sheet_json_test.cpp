/*
 * Checks that a StyleSheet written as text and built as a value tree agree with one literal per
 * case, and that the canonical form spells numbers its own way. The small builders fill in just
 * the fields a case needs, so the expected text also shows which unset fields leave no key behind.
 */
#include "model/json/parts/style_sheet_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model_json/package_json_test_util.h"
#include "package/canonical_document.h"
#include "package/canonical_json.h"

namespace qo::model {
namespace {

using testing::tree;

std::string style_sheet_text_of(const StyleSheet& styles) {
  std::string out;
  write_style_sheet_json(styles, out);
  return out;
}

StyleDefinition style(std::string id, std::string type) {
  StyleDefinition definition;
  definition.style_id = std::move(id);
  definition.type = std::move(type);
  return definition;
}

TableStyleConditionalProperties region(std::string type) {
  TableStyleConditionalProperties properties;
  properties.type = std::move(type);
  return properties;
}

TEST(StyleSheetJson, WriterCases) {
  struct Case {
    const char* name;
    StyleSheet styles;
    const char* text;
  };
  // An engaged but empty DocDefaults still writes "docDefaults":{}, while the first case, with
  // none set, writes no such key.
  StyleSheet defaults_only;
  defaults_only.doc_defaults = DocDefaults{};
  StyleSheet latent;
  // The four booleans are written even when false; the two nullopt members leave no key.
  latent.latent_styles = LatentStyles{true, std::nullopt, false, true, false, std::nullopt};
  StyleSheet bare_style;
  bare_style.styles.push_back(style("Normal", "paragraph"));
  StyleSheet table_style;
  table_style.styles.push_back(style("Grid", "table"));
  // An engaged list without entries is written as [], unlike bare_style, where the unset list
  // writes nothing.
  table_style.styles[0].tbl_style_pr.emplace();
  table_style.styles[0].is_default = true;
  table_style.styles[0].ui_priority = 99;
  StyleSheet conditional;
  conditional.styles.push_back(style("Grid", "table"));
  conditional.styles[0].tbl_style_pr = std::vector{region("firstRow")};
  const Case cases[] = {
      {"empty", StyleSheet{}, R"({"styles":[]})"},
      {"defaults without members", defaults_only, R"({"docDefaults":{},"styles":[]})"},
      {"latent booleans only", latent,
       R"({"latentStyles":{"defLockedState":true,"defSemiHidden":false,"defUnhideWhenUsed":true,"defQFormat":false},"styles":[]})"},
      {"id and type only", bare_style, R"({"styles":[{"styleId":"Normal","type":"paragraph"}]})"},
      {"empty conditional list", table_style,
       R"({"styles":[{"styleId":"Grid","type":"table","uiPriority":99.0,"default":true,"tblStylePr":[]}]})"},
      {"conditional entry", conditional,
       R"({"styles":[{"styleId":"Grid","type":"table","tblStylePr":[{"type":"firstRow"}]}]})"},
  };
  for (const auto& c : cases) {
    // Text equality pins key order and number spelling, such as 99.0 for a priority of 99.
    EXPECT_EQ(style_sheet_text_of(c.styles), c.text) << c.name;
    EXPECT_EQ(style_sheet_to_json_value(c.styles), tree(c.text)) << c.name;
  }
}

TEST(StyleSheetJson, CanonicalMemberWritesWholeNumbers) {
  StyleSheet styles;
  styles.styles.push_back(style("Heading1", "paragraph"));
  styles.styles[0].ui_priority = 99;
  auto member = styles_canonical_member(styles);
  ASSERT_TRUE(member.has_value());
  EXPECT_EQ(member->key, "styles");
  std::string out;
  ASSERT_TRUE(write_canonical_json(member->value, out).has_value());
  // The canonical writer spells the same priority 99, without the fraction that the plain writer
  // gives it in WriterCases.
  EXPECT_EQ(out, R"({"styles":[{"styleId":"Heading1","type":"paragraph","uiPriority":99}]})");
  EXPECT_EQ(table_style_properties_to_value({region("lastRow")}), tree(R"([{"type":"lastRow"}])"));
}

}  // namespace
}  // namespace qo::model
