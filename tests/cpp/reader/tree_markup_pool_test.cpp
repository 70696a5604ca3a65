// The pool of records kept by markup viewed in its tree: markup written alike finds what the
// first of it read as, markup written otherwise does not, and markup too large or too deep is
// not digested for the pool at all.
#include "package/reader/styles/tree_markup_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

struct PoolCase {
  const char* name;
  std::string kept;
  std::string looked_up;
  bool found;
};

TEST(TreeMarkupPool, FindsOnlyMarkupWrittenAlike) {
  const std::string borders =
      R"(<w:tcPr><w:tcBorders><w:top w:val="single" w:sz="4" w:color="4F81BD" w:themeColor="accent1"/>)"
      R"(<w:bottom w:val="nil"/></w:tcBorders><w:shd w:val="clear" w:fill="DBE5F1"/></w:tcPr>)";
  const std::vector<PoolCase> cases = {
      {"same markup", borders, borders, true},
      {"a value differs in its middle", R"(<w:rPr><w:color w:val="background1"/></w:rPr>)",
       R"(<w:rPr><w:color w:val="backgrounx1"/></w:rPr>)", false},
      {"a long value differs past sixteen bytes", R"(<w:rPr><w:rFonts w:ascii="Some Long Font Name A"/></w:rPr>)",
       R"(<w:rPr><w:rFonts w:ascii="Some Long Font Name B"/></w:rPr>)", false},
      {"a name of the same length differs", R"(<w:rPr><w:b/></w:rPr>)", R"(<w:rPr><w:i/></w:rPr>)", false},
      {"an attribute name differs", R"(<w:shd w:fill="FF0000"/>)", R"(<w:shd w:colr="FF0000"/>)", false},
      {"a child more", R"(<w:rPr><w:b/></w:rPr>)", R"(<w:rPr><w:b/><w:b/></w:rPr>)", false},
      {"character data differs", R"(<w:t>ab</w:t>)", R"(<w:t>ac</w:t>)", false},
      {"a level deeper", R"(<w:a><w:b/></w:a>)", R"(<w:a><w:b><w:c/></w:b></w:a>)", false},
  };
  for (const PoolCase& c : cases) {
    const Fragment kept(c.kept);
    const Fragment looked_up(c.looked_up);
    const auto kept_digest = viewed_markup_digest(kept.root());
    const auto looked_up_digest = viewed_markup_digest(looked_up.root());
    ASSERT_TRUE(kept_digest && looked_up_digest) << c.name;
    TreeMarkupPool<int> pool;
    pool.remember(kept.root(), *kept_digest, 7);
    const int* found = pool.find(looked_up.root(), *looked_up_digest);
    EXPECT_EQ(found != nullptr, c.found) << c.name;
    if (found != nullptr) { EXPECT_EQ(*found, 7) << c.name; }
    if (c.found) { EXPECT_EQ(*kept_digest, *looked_up_digest) << c.name; }
  }
}

TEST(TreeMarkupPool, LargeOrDeepMarkupIsNotDigested) {
  std::string wide = "<w:rPr>";
  for (int i = 0; i < 40; ++i) wide += "<w:b w:val=\"" + std::to_string(i) + "\"/>";
  wide += "</w:rPr>";
  EXPECT_FALSE(viewed_markup_digest(Fragment(wide).root()));
  EXPECT_FALSE(viewed_markup_digest(Fragment("<w:a><w:b><w:c><w:d/></w:c></w:b></w:a>").root()));
  EXPECT_TRUE(viewed_markup_digest(Fragment("<w:a><w:b><w:c/></w:b></w:a>").root()));
}

TEST(TreeMarkupPool, KeepsAFewFragmentsPerDigest) {
  // Fragments given under one digest: the first few are kept and found, later ones are not kept.
  std::vector<Fragment> fragments;
  for (int i = 0; i < 6; ++i) fragments.emplace_back("<w:b w:val=\"" + std::to_string(i) + "\"/>");
  TreeMarkupPool<int> pool;
  for (int i = 0; i < 6; ++i) pool.remember(fragments[i].root(), 1, i);
  for (int i = 0; i < 6; ++i) {
    const int* found = pool.find(fragments[i].root(), 1);
    if (i < 4) {
      ASSERT_NE(found, nullptr) << i;
      EXPECT_EQ(*found, i);
    } else {
      EXPECT_EQ(found, nullptr) << i;
    }
  }
}

TEST(TreeMarkupPool, FindsEveryDigestAsTheTableGrows) {
  // Many digests, some alike in their low bits and some in their high bits, so that the table
  // grows several times and probes past taken slots.
  std::vector<Fragment> fragments;
  std::vector<std::uint64_t> digests;
  for (std::uint64_t i = 0; i < 300; ++i) {
    fragments.emplace_back("<w:b w:val=\"" + std::to_string(i) + "\"/>");
    digests.push_back(i % 2 == 0 ? i << 40 : i);
  }
  TreeMarkupPool<int> pool;
  for (std::size_t i = 0; i < fragments.size(); ++i) {
    pool.remember(fragments[i].root(), digests[i], static_cast<int>(i));
  }
  for (std::size_t i = 0; i < fragments.size(); ++i) {
    const int* found = pool.find(fragments[i].root(), digests[i]);
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(*found, static_cast<int>(i));
    // Under another digest the same markup is not found.
    EXPECT_EQ(pool.find(fragments[i].root(), digests[i] + 7), nullptr) << i;
  }
}

}  // namespace
}  // namespace qo::reader
