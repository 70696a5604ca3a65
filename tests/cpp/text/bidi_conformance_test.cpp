// Every case of the Unicode bidirectional character test file, with the line rule L1 applied
// here: the analysis itself stops before the line rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/utf8.h"
#include "text/bidi.h"
#include "text/bidi_class.h"

namespace qo::text {
namespace {

using bidi::BidiClass;

// The path is absolute and belongs to the system's Unicode data. Without the file the test fails;
// it is not skipped.
constexpr const char* kBidiCharacterTest = "/usr/share/unicode/BidiCharacterTest.txt";

// Empty parts between separators are kept, but a separator at the end adds none: "a;;b" gives
// three parts and "a;" gives one. Callers that split on spaces skip the empty parts themselves.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// Segment and paragraph separators, and white space, isolate controls and removed characters
// before them or at the end of the line, go back to the paragraph level.
void apply_line_rule(const std::vector<char32_t>& chars, std::vector<int>& levels, int base) {
  // The walk runs backwards and starts as if a separator followed the last character, because the
  // end of the line has the same effect.
  bool trailing = true;
  for (std::size_t i = chars.size(); i-- > 0;) {
    const BidiClass c = bidi::bidi_class_of(chars[i]);
    if (c == BidiClass::S || c == BidiClass::B) {
      levels[i] = base;
      trailing = true;
    } else if (c == BidiClass::WS || bidi::is_isolate_initiator(c) || c == BidiClass::PDI ||
               bidi::is_removed_by_explicit_rules(c)) {
      if (trailing) levels[i] = base;
    } else {
      trailing = false;
    }
  }
}

// Spreads the runs, which are byte ranges, over the characters, one level each. For U+05D0
// followed by "a" the starts are 0 and 2, so a run ending at byte 2 covers just the first
// character.
std::vector<int> analysed_levels(const std::vector<char32_t>& chars, int base) {
  std::string text;
  std::vector<std::size_t> starts;
  for (const char32_t ch : chars) {
    starts.push_back(text.size());
    append_utf8(text, ch);
  }
  std::vector<int> levels;
  std::size_t next = 0;
  const auto direction = base == 1 ? TextDirection::RightToLeft : TextDirection::LeftToRight;
  for (const ParagraphBidi& paragraph : analyze_paragraph_bidi(text, direction)) {
    for (const LevelRun& run : paragraph.runs) {
      // The index carries on across runs and paragraphs, so the runs must come in text order. Runs
      // that stop short of the text leave too few levels, which the caller's size check catches.
      while (next < starts.size() && starts[next] < run.end) {
        levels.push_back(run.level);
        ++next;
      }
    }
  }
  return levels;
}

TEST(BidiConformance, EveryLineOfTheCharacterTest) {
  std::ifstream file(kBidiCharacterTest);
  ASSERT_TRUE(file) << kBidiCharacterTest;
  std::size_t cases = 0;
  std::size_t failures = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto fields = split(line, ';');
    ASSERT_GE(fields.size(), 4u) << line;
    std::vector<char32_t> chars;
    for (const std::string& hex : split(fields[0], ' ')) {
      if (!hex.empty()) chars.push_back(static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
    }
    // The third field gives the paragraph level as a number; the second field is not read.
    const int base = std::stoi(fields[2]);
    std::vector<int> levels = analysed_levels(chars, base);
    ASSERT_EQ(levels.size(), chars.size()) << line;
    apply_line_rule(chars, levels, base);
    const auto expected = split(fields[3], ' ');
    ++cases;
    std::size_t i = 0;
    bool same = true;
    for (const std::string& level : expected) {
      if (level.empty()) continue;
      // An "x" accepts any level but still takes up a position, so the index moves on for it too.
      if (level != "x" && std::stoi(level) != levels[i]) same = false;
      ++i;
    }
    // Failures are all counted, but only the first ten lines are printed.
    if (!same && ++failures <= 10) ADD_FAILURE() << line;
  }
  // Guards against a cut-off file, which would otherwise pass with few or no cases.
  EXPECT_GT(cases, 90000u);
  EXPECT_EQ(failures, 0u);
}

}  // namespace
}  // namespace qo::text
