/*
 * Checks the table that owns style definitions and finds them by id, together with the index
 * beneath it. The table answers with a pointer into its own definitions, whereas the index answers
 * with a place and is handed the definitions on each emplace and find. Taking the definitions out
 * must also empty the index, or a later find would lead to a place that is gone.
 */
#include "package/reader/styles/style_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qo::reader {
namespace {

model::StyleDefinition style_table_definition(std::string id, std::string type = "paragraph") {
  model::StyleDefinition style;
  style.style_id = std::move(id);
  style.type = std::move(type);
  return style;
}

// Enough ids to grow the index several times, some of one length and sharing their first
// bytes, with ids that differ only in case or length.
TEST(StyleTable, FindsEveryIdAndNoOther) {
  std::vector<model::StyleDefinition> definitions;
  for (int i = 0; i < 300; ++i) definitions.push_back(style_table_definition("S" + std::to_string(i)));
  definitions.push_back(style_table_definition("Heading1"));
  definitions.push_back(style_table_definition("heading1"));
  definitions.push_back(style_table_definition("A very long style id of many words"));
  const StyleTable table(definitions);
  ASSERT_EQ(table.size(), definitions.size());
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    // Comparing addresses proves that the answer is the table's own element at the same place, not
    // merely an equal definition.
    ASSERT_EQ(table.find(definitions[i].style_id), &table.definitions()[i]) << definitions[i].style_id;
  }
  // These are near misses: S300 is one past the last number, S01 has the length of S10, and others
  // are a prefix or another casing of a filed id.
  for (const char* absent : {"", "S300", "S01", "Heading", "HEADING1", "A very long style id of many word"}) {
    EXPECT_EQ(table.find(absent), nullptr) << absent;
  }
  EXPECT_EQ(StyleTable().find("S0"), nullptr);
}

TEST(StyleTable, IndexFilesTheFirstPlaceOfAnId) {
  const std::vector<model::StyleDefinition> definitions{
      style_table_definition("A"), style_table_definition("B"), style_table_definition("A")};
  StyleTable::Index index;
  EXPECT_EQ(index.find("A", definitions), std::nullopt);
  EXPECT_EQ(index.emplace("A", 0, definitions), std::make_pair(std::size_t{0}, true));
  EXPECT_EQ(index.emplace("B", 1, definitions), std::make_pair(std::size_t{1}, true));
  // The caller offers place 2, but A keeps place 0 and the answer says nothing was added.
  EXPECT_EQ(index.emplace("A", 2, definitions), std::make_pair(std::size_t{0}, false));
  EXPECT_EQ(index.find("A", definitions), 0u);
  EXPECT_EQ(index.find("B", definitions), 1u);
  index.clear();
  EXPECT_EQ(index.find("A", definitions), std::nullopt);
}

TEST(StyleTable, TakingTheDefinitionsEmptiesTheTable) {
  StyleTable table({style_table_definition("Strong", "character")});
  ASSERT_NE(table.find("Strong"), nullptr);
  EXPECT_EQ(table.take_definitions().size(), 1u);
  EXPECT_EQ(table.find("Strong"), nullptr);
  EXPECT_EQ(table.size(), 0u);
}

}  // namespace
}  // namespace qo::reader
