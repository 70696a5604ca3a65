/*
 * Compares a styles load that may be answered from memory with a fresh load of the same bytes.
 * Both must give the same sheet, the same lookup and the same charge to the budget, whatever theme
 * came before.
 */
#include "package/reader/styles_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/reader/theme_defaults.h"

namespace {

using qo::reader::PackageEntry;
using qo::reader::PackageEntryTable;

struct StylesMemoRead {
  std::optional<qo::model::StyleSheet> sheet;
  std::vector<qo::model::StyleDefinition> lookup;
  std::uint64_t charged = 0;
};

StylesMemoRead styles_memo_read(const qo::model::Theme& theme,
                                const qo::package::ParseLimits& limits) {
  // The font is named through the theme, so the resolved style depends on the theme passed in; a
  // literal font name would hide a mix-up.
  const std::string part =
      "<w:styles><w:style w:type=\"paragraph\" w:styleId=\"Body\"><w:rPr>"
      "<w:rFonts w:asciiTheme=\"minorHAnsi\"/></w:rPr></w:style></w:styles>";
  qo::package::ParseBudget budget(limits);
  std::vector<PackageEntry> entries{
      {"word/styles.xml", std::vector<std::uint8_t>(part.begin(), part.end())}};
  auto loaded =
      qo::reader::load_styles_remembered(PackageEntryTable::of(std::move(entries)), theme, budget);
  EXPECT_TRUE(loaded) << loaded.error().message();
  if (!loaded) return {};
  // Summing the four counters shows whether a remembered read charges the budget as much as
  // parsing the part does.
  return {loaded->sheet, loaded->lookup.definitions(),
          budget.xmlBytes + budget.xmlEvents + budget.xmlTextBytes + budget.leafValues};
}

// The sheet of a styles part read again is taken from memory only when the theme it resolves
// against is the same: each read must equal a fresh read with its own theme.
TEST(LoadStylesRemembered, RepeatsEqualFreshReadsOfTheirOwnTheme) {
  const qo::model::Theme plain = qo::reader::default_theme();
  qo::model::Theme other = plain;
  other.font_scheme.minor_font.latin = "Memo Sans";
  const qo::package::ParseLimits limits;
  qo::package::ParseLimits fresh_limits;  // other limits: never served from memory
  fresh_limits.comments -= 1;
  // Repeats of one theme give memory a chance to answer, the switch must not reuse the plain
  // result, and the last entry returns to plain after another theme was read.
  const qo::model::Theme* const themes[] = {&plain, &plain, &plain, &plain, &other, &other, &plain};
  for (const qo::model::Theme* theme : themes) {
    const StylesMemoRead read = styles_memo_read(*theme, limits);
    const StylesMemoRead fresh = styles_memo_read(*theme, fresh_limits);
    ASSERT_TRUE(read.sheet);
    EXPECT_EQ(read.sheet, fresh.sheet);
    EXPECT_EQ(read.lookup, fresh.lookup);
    EXPECT_EQ(read.charged, fresh.charged);
    ASSERT_EQ(read.lookup.size(), 1u);
  }
  // Guards the test itself: if both themes resolved alike, the comparisons above could not notice
  // a wrong theme.
  EXPECT_NE(styles_memo_read(plain, limits).lookup, styles_memo_read(other, limits).lookup);
}

}  // namespace
