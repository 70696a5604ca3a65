/*
 * Checks how a relationship target is turned into a part path inside the package, and the small
 * path helpers around it. Strict resolution works from the folder of the source part and reports
 * an error when a target climbs above the root or holds a colon or NUL, whereas
 * normalize_part_path returns a plain string for whatever it is given. Expected values are full
 * strings, error messages included, so a change of wording fails here too.
 */
#include "package/reader/parts/part_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qo::reader;

// The resolved path, or the error's display text.
std::string resolved(std::string_view source, std::string_view target) {
  // Success and failure both become a string, which lets one table list paths and error messages
  // side by side.
  auto path = resolve_target_path(source, target);
  return path ? *path : path.error().message();
}

// A _rels folder in the source is stepped over, so word/_rels/document.xml.rels resolves from
// word. Each ".." removes one folder: "../customXml/item1.xml" uses up word, and the second ".."
// of "../../x.xml" has nothing left to remove and fails. Percent-coded dots count when they spell
// "..", while a lone "%2e" stays an ordinary name. Backslashes become slashes before the error
// text is written.
TEST(ResolveTargetPath, ResolvesAgainstTheSourceFolder) {
  const struct {
    const char* source;
    const char* target;
    const char* expected;
  } cases[] = {
      {"word/_rels/document.xml.rels", "media/image1.png", "word/media/image1.png"},
      {"word/document.xml", "media/image1.png", "word/media/image1.png"},
      {"word/_rels/document.xml.rels", "../customXml/item1.xml", "customXml/item1.xml"},
      {"_rels/.rels", "word/document.xml", "word/document.xml"},
      {"_rels/.rels", "/word/document.xml", "word/document.xml"},
      {"_rels/.rels", "word\\document.xml", "word/document.xml"},
      {"word\\document.xml", "a.xml", "word/a.xml"},
      {"document.xml", "a.xml", "a.xml"},
      {"word/document.xml", "%2E%2E/x.xml", "x.xml"},
      {"word/document.xml", ".%2e/x.xml", "x.xml"},
      {"word/document.xml", "%2e./x.xml", "x.xml"},
      {"word/document.xml", "%2e/x.xml", "word/%2e/x.xml"},
      {"word/document.xml", "./a//b/./C.xml", "word/a/b/C.xml"},
      {"word/document.xml", "media/", "word/media"},
      {"word/document.xml", "", "word"},
      {"word/document.xml", "//x.xml", "x.xml"},
      {"./word/../document.xml", "x.xml", "word/../x.xml"},  // base segments stay literal
      {"word/_rels/document.xml.rels", "../../x.xml",
       "invalid relationship in word/_rels/document.xml.rels: unsafe internal target path "
       "../../x.xml"},
      {"word/document.xml", "..\\..\\x.xml",
       "invalid relationship in word/document.xml: unsafe internal target path ../../x.xml"},
      {"word/document.xml", "C:/x.xml",
       "invalid relationship in word/document.xml: unsafe internal target path C:/x.xml"},
      {"word/document.xml", "a:b",
       "invalid relationship in word/document.xml: unsafe internal target path a:b"},
      {"_rels/.rels", "../x.xml",
       "invalid relationship in _rels/.rels: unsafe internal target path ../x.xml"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolved(c.source, c.target), c.expected) << c.target;
}

TEST(ResolveTargetPath, RefusesANulByte) {
  // The explicit length of 7 keeps the bytes after the NUL; a plain C string, as in the table
  // above, would end at "a".
  EXPECT_EQ(resolved("word/document.xml", std::string_view("a\0b.xml", 7)),
            "invalid relationship in word/document.xml: unsafe internal target path " +
                std::string("a\0b.xml", 7));
}

// Empty input succeeds with an empty path. Input that already begins with word/ comes back
// untouched, which is why "word/charts/./c.xml" keeps its "./"; other relative targets resolve as
// if word/document.xml had named them, and errors name that source.
TEST(ResolveChartPartPath, MapsTargetsAndNamesUnderWord) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"/", "word/"},
      {"/word/charts/chart2.xml", "word/charts/chart2.xml"},
      {"charts/chart2.xml", "word/charts/chart2.xml"},
      {"../charts/chart2.xml", "charts/chart2.xml"},
      {"word/charts/./c.xml", "word/charts/./c.xml"},
      {"../../x.xml",
       "invalid relationship in word/document.xml: unsafe internal target path ../../x.xml"},
  };
  for (const auto& c : cases) {
    auto path = resolve_chart_part_path(c.input);
    EXPECT_EQ(path ? *path : path.error().message(), c.expected) << c.input;
  }
}

// A ".." with nothing left to remove is dropped: in "word/../../b.xml" the first cancels word and
// the second is ignored. Backslashes and "%2e" stay literal here, unlike in resolve_target_path.
TEST(NormalizePartPath, NeverFails) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"/word/./diagrams//data1.xml", "word/diagrams/data1.xml"},
      {"../../a.xml", "a.xml"},
      {"word/../../b.xml", "b.xml"},
      {"Word\\Diagrams/%2e/x.xml", "Word\\Diagrams/%2e/x.xml"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_part_path(c.input), c.expected) << c.input;
}

// The relationships path puts _rels before the last segment and .rels after it; a part at the root
// gets a top-level _rels. Digits come back as text, so "007" keeps its zeros.
TEST(PartPaths, NamesRelationshipsPartsAndLeadingDigits) {
  EXPECT_EQ(relationships_part_path("word/document.xml"), "word/_rels/document.xml.rels");
  EXPECT_EQ(relationships_part_path("a/b/c.xml"), "a/b/_rels/c.xml.rels");
  EXPECT_EQ(relationships_part_path("main.xml"), "_rels/main.xml.rels");
  EXPECT_EQ(leading_ascii_digits("12abc"), "12");
  EXPECT_EQ(leading_ascii_digits("007"), "007");
  EXPECT_EQ(leading_ascii_digits("x1"), "");
  EXPECT_EQ(leading_ascii_digits(""), "");
}

}  // namespace
