/*
 * Checks that an index from style id to place files the first place of a repeated id, tells ids
 * apart by case and length, and survives growth and clearing. The tests pass the definitions to
 * both emplace and find, because a place is a position in that vector.
 */
#include "package/reader/style_id_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qo::reader {
namespace {

std::vector<model::StyleDefinition> definitions_with_ids(const std::vector<std::string>& ids) {
  std::vector<model::StyleDefinition> definitions(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) definitions[i].style_id = ids[i];
  return definitions;
}

TEST(StyleIdIndex, RepeatedIdsKeepTheFirstPlace) {
  struct Case {
    std::vector<std::string> ids;
    std::vector<std::pair<std::size_t, bool>> added;  // what emplace answers for each place
  };
  // In the third case the second A answers place 0 and false, since A is already filed there. The
  // empty string is filed like other ids, first at place 3, and its repeat at 4 answers 3 and
  // false.
  const std::vector<Case> cases = {
      {{}, {}},
      {{"Normal"}, {{0, true}}},
      {{"A", "B", "A", "", ""}, {{0, true}, {1, true}, {0, false}, {3, true}, {3, false}}},
      // Ids alike but for case or length are different ids.
      {{"heading1", "Heading1", "Heading10"}, {{0, true}, {1, true}, {2, true}}},
  };
  for (const Case& c : cases) {
    const auto definitions = definitions_with_ids(c.ids);
    StyleIdIndex index;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
      EXPECT_EQ(index.emplace(i, definitions), c.added[i]) << c.ids[i];
    }
    for (std::size_t i = 0; i < definitions.size(); ++i) {
      EXPECT_EQ(index.find(c.ids[i], definitions), c.added[i].first) << c.ids[i];
    }
    EXPECT_EQ(index.find("Missing", definitions), std::nullopt);
  }
}

// Many more ids than reserved, so the table grows while ids are added and keeps every one.
TEST(StyleIdIndex, GrowsPastWhatWasReserved) {
  // Ids run from S0 to S2999, so S3000 is the nearest absent one.
  std::vector<std::string> ids;
  for (int i = 0; i < 3000; ++i) ids.push_back("S" + std::to_string(i));
  const auto definitions = definitions_with_ids(ids);
  StyleIdIndex index;
  index.reserve(4);
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    ASSERT_EQ(index.emplace(i, definitions), std::make_pair(i, true));
  }
  for (std::size_t i = 0; i < definitions.size(); ++i) EXPECT_EQ(index.find(ids[i], definitions), i);
  EXPECT_EQ(index.find("S3000", definitions), std::nullopt);
  index.clear();
  // S1 was filed before the clear, so a leftover entry would show here.
  EXPECT_EQ(index.find("S1", definitions), std::nullopt);
}

}  // namespace
}  // namespace qo::reader
