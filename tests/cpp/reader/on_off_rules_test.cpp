// The on/off rules side by side: the same w:val through each named rule.
#include "package/reader/properties/on_off_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// Unset is a result apart from false: some rules below report an off value as unset, others as
// false.
constexpr std::optional<bool> kUnset = std::nullopt;

TEST(OnOffRules, SameValueThroughEachRule) {
  struct Case {
    const char* val;  // nullptr: no w:val attribute
    std::optional<bool> toggle;            // run, paragraph and style toggles
    std::optional<bool> presence;          // story table, row and cell flags
    std::optional<bool> true_only;         // border shadow/frame, fldLock, dirty, subsetted
    std::optional<bool> strict;            // spacing autospacing, style w:default
    std::optional<bool> unless_off_nocase; // customMarkFollows
  };
  // Just lower case 0, false and off switch a toggle off, so FALSE leaves it on. The presence rule
  // treats the same three as unset and never gives false here. The strict rule gives false for any
  // value other than 1 or true, but unset for an empty or absent one.
  const Case cases[] = {
      {nullptr, true, true, kUnset, kUnset, kUnset},
      {"", true, true, kUnset, kUnset, true},
      {"0", false, kUnset, kUnset, false, kUnset},
      {"1", true, true, true, true, true},
      {"false", false, kUnset, kUnset, false, kUnset},
      {"FALSE", true, true, kUnset, false, kUnset},
      {"off", false, kUnset, kUnset, false, kUnset},
      {"Off", true, true, kUnset, false, kUnset},
      {"on", true, true, kUnset, false, true},
      {"true", true, true, true, true, true},
      {"True", true, true, kUnset, false, true},
  };
  for (const Case& c : cases) {
    const std::string xml =
        c.val ? std::string("<w:b w:val=\"") + c.val + "\"/>" : std::string("<w:b/>");
    Fragment element(xml);
    // Two rules take the element and three take the attribute value, so the value is fetched once.
    // It is empty when the attribute is absent, which keeps the first two rows distinct.
    const auto val = element->attr("w", "val");
    EXPECT_EQ(on_off_toggle(&element.root()), c.toggle) << xml;
    EXPECT_EQ(presence_flag(&element.root()), c.presence) << xml;
    EXPECT_EQ(true_or_unset(val), c.true_only) << xml;
    EXPECT_EQ(strict_true_flag(val), c.strict) << xml;
    EXPECT_EQ(present_unless_off_ignore_case(val), c.unless_off_nocase) << xml;
  }
  // A missing element is unset, while an element without a value is on.
  EXPECT_EQ(on_off_toggle(nullptr), kUnset);
  EXPECT_EQ(presence_flag(nullptr), kUnset);
}

// Case is ignored but the whole text must match: there is no trimming, so a leading space matters,
// and neither falsey nor 00 counts as off.
TEST(OnOffRules, CaseInsensitiveComparisons) {
  for (const char* off : {"0", "false", "FALSE", "Off", "oFF"}) EXPECT_TRUE(is_off_value(off)) << off;
  for (const char* on : {"", "no", "00", "falsey", " off"}) EXPECT_FALSE(is_off_value(on)) << on;
  EXPECT_TRUE(equals_any_ignore_ascii_case("TRUE", "1", "true", "on"));
  // A mere prefix of a candidate is not a match.
  EXPECT_FALSE(equals_any_ignore_ascii_case("tru", "1", "true", "on"));
  EXPECT_FALSE(equals_any_ignore_ascii_case("\xC3\xA9", "\xC3\x89", "x", "y"));  // ASCII only
}

}  // namespace
}  // namespace qo::reader
