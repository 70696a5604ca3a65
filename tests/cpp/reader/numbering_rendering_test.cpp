// List levels resolved through overrides and style links, list renderings, and the list marker
// step of the paragraph reader.
#include <gtest/gtest.h>

#include "reader/body_reading.h"
#include "package/reader/numbering/numbering_rendering.h"
#include "package/reader/numbering/paragraph_list_rendering.h"

namespace {

using namespace qo::reader::testing;
namespace model = qo::model;
using qo::reader::compute_list_rendering;
using qo::reader::resolve_level;

// Builds a level that starts at 1, so any other start seen in a test must come from an override.
model::ListLevel level(double ilvl, std::string num_fmt, std::string text = "%1.") {
  model::ListLevel result;
  result.ilvl = ilvl;
  result.start = 1;
  result.num_fmt = std::move(num_fmt);
  result.lvl_text = std::move(text);
  return result;
}

// Shared data for several tests. Instance 1 is plain, 5 overrides the start, 6 replaces the whole
// level, and 7 points to a definition that has no levels of its own and borrows them through the
// ListBullets style link. Level 1 is missing from the first definition on purpose of the gap
// tests, so adding it would break them.
model::NumberingDefinitions numbering() {
  model::NumberingDefinitions definitions;
  model::AbstractNumbering decimal;
  decimal.abstract_num_id = 1;
  decimal.levels = {level(0, "decimal"), level(2, "lowerRoman")};
  decimal.levels[0].p_pr = model::ParagraphFormatting{};
  decimal.levels[0].p_pr->indent_left = 720;
  decimal.levels[0].p_pr->indent_first_line = -360;
  decimal.levels[0].p_pr->hanging_indent = true;
  decimal.levels[0].r_pr = model::TextFormatting{};
  decimal.levels[0].r_pr->font_size = 24;
  model::AbstractNumbering linked;
  linked.abstract_num_id = 2;
  linked.num_style_link = "ListBullets";
  model::AbstractNumbering bullets;
  bullets.abstract_num_id = 3;
  bullets.style_link = "ListBullets";
  bullets.levels = {level(0, "bullet", "\xEF\x82\xB7")};
  definitions.abstract_nums = {decimal, linked, bullets};

  model::NumberingInstance first{1, 1, std::nullopt};
  model::NumberingInstance overridden{5, 1, std::vector<model::LevelOverride>{{0, 5, std::nullopt}}};
  model::NumberingInstance replaced{6, 1, std::vector<model::LevelOverride>{{0, 5, level(0, "upperLetter")}}};
  model::NumberingInstance link{7, 2, std::nullopt};
  // An instance with id 0 does exist here, so the empty rendering expected for id 0 comes from the
  // id itself and not from a failed lookup.
  model::NumberingInstance zero{0, 1, std::nullopt};
  definitions.nums = {first, overridden, replaced, link, zero};
  return definitions;
}

// Resolution goes from instance to definition, follows a style link if needed, then applies the
// override. An unknown instance or an undefined level gives nothing; the nearest level is not used
// instead.
TEST(NumberingRendering, ResolvesLevels) {
  const model::NumberingDefinitions definitions = numbering();
  EXPECT_EQ(resolve_level(definitions, 5, 0)->start, 5);
  EXPECT_EQ(resolve_level(definitions, 6, 0)->num_fmt, "upperLetter");
  EXPECT_EQ(resolve_level(definitions, 7, 0)->num_fmt, "bullet") << "through the style link";
  EXPECT_FALSE(resolve_level(definitions, 9, 0));
  EXPECT_FALSE(resolve_level(definitions, 1, 1));
}

// Shortcut for definitions in which just the id, the two links and the levels matter. An unset
// style_link differs from any string, so such a definition is no candidate for a link to S.
model::AbstractNumbering definition(double id, std::optional<std::string> style_link,
                                     std::vector<model::ListLevel> levels,
                                     std::optional<std::string> num_style_link = std::nullopt) {
  model::AbstractNumbering result;
  result.abstract_num_id = id;
  result.style_link = std::move(style_link);
  result.num_style_link = std::move(num_style_link);
  result.levels = std::move(levels);
  return result;
}

// Both the instance id 4 and the definition id 1 occur twice. The last instance 4 leads to
// definition 1, and the last definition 1 is upperRoman, so taking the first entry at either step
// would give another format.
TEST(NumberingRendering, LaterDuplicateIdsDecide) {
  model::NumberingDefinitions definitions;
  definitions.abstract_nums = {definition(1, std::nullopt, {level(0, "decimal")}),
                               definition(2, std::nullopt, {level(0, "bullet")}),
                               definition(1, std::nullopt, {level(0, "upperRoman")})};
  definitions.nums = {{4, 2, std::nullopt}, {4, 1, std::nullopt}, {5, 2, std::nullopt}};
  EXPECT_EQ(resolve_level(definitions, 4, 0)->num_fmt, "upperRoman");
  EXPECT_EQ(resolve_level(definitions, 5, 0)->num_fmt, "bullet");
  // The reported id must be that of the definition the later instance picked, which is 1 and not
  // 2.
  EXPECT_EQ(compute_list_rendering(4, 0, definitions)->abstract_num_id, 1);
}

// The definition that links to style "S" (id 9, no levels) borrows from the first entry with
// levels of the list that keeps one entry per id, the last definition of that id, at the place
// where the id first appeared.
TEST(NumberingRendering, StyleLinksFollowTheListOfDistinctIds) {
  // The linking definition is appended after the candidates in each case, and the single instance
  // points to it, so a result can come only from a borrowed level.
  const auto linking = definition(9, std::nullopt, {}, "S");
  const struct {
    const char* name;
    std::vector<model::AbstractNumbering> candidates;
    std::optional<std::string> resolved;
  } cases[] = {
      {"first with levels", {definition(1, "S", {}), definition(2, "S", {level(0, "bullet")}),
                             definition(3, "S", {level(0, "decimal")})}, "bullet"},
      {"redefined id keeps its place",
       {definition(1, "S", {level(0, "bullet")}), definition(2, "S", {level(0, "decimal")}),
        definition(1, "S", {level(0, "upperRoman")})}, "upperRoman"},
      {"redefinition drops the link",
       {definition(1, "S", {level(0, "bullet")}), definition(2, "S", {level(0, "decimal")}),
        definition(1, "T", {level(0, "upperRoman")})}, "decimal"},
      {"redefinition drops the levels",
       {definition(1, "S", {level(0, "bullet")}), definition(1, "S", {})}, std::nullopt},
      {"links compare byte for byte", {definition(1, "s", {level(0, "bullet")})}, std::nullopt},
  };
  // In the second case id 1 is redefined after id 2. The list becomes the new 1 followed by 2, so
  // upperRoman is found first. If the redefinition moved to the end, id 2 would answer with
  // decimal.
  for (const auto& c : cases) {
    model::NumberingDefinitions definitions;
    definitions.abstract_nums = c.candidates;
    definitions.abstract_nums.push_back(linking);
    definitions.nums = {{1, 9, std::nullopt}};
    const auto resolved = resolve_level(definitions, 1, 0);
    // An empty result is turned into an empty format, so cases without a match compare in the same
    // way as the others.
    EXPECT_EQ(resolved ? std::optional(resolved->num_fmt) : std::nullopt, c.resolved) << c.name;
  }
}

// More entries than level indexes, several of one index: the first of each index answers.
TEST(NumberingRendering, LongLevelAndOverrideListsGiveTheFirstOfEachIndex) {
  std::vector<model::ListLevel> levels = {level(0, "decimal"), level(0, "bullet")};
  // Twenty entries share index 8 and the first of them alone is lowerRoman, so a lookup that takes
  // a later one shows up as upperRoman.
  for (int i = 0; i < 20; ++i) levels.push_back(level(8, i == 0 ? "lowerRoman" : "upperRoman"));
  std::vector<model::LevelOverride> overrides;
  // Index 7 gets twenty start overrides but has no level, which puts a long run of entries ahead
  // of the two for index 0.
  for (int i = 0; i < 20; ++i) overrides.push_back({7, 10.0 + i, std::nullopt});
  overrides.push_back({0, 3, std::nullopt});
  overrides.push_back({0, 4, std::nullopt});
  model::NumberingDefinitions definitions;
  definitions.abstract_nums = {definition(1, std::nullopt, levels)};
  definitions.nums = {{1, 1, overrides}};

  const auto first = resolve_level(definitions, 1, 0);
  EXPECT_EQ(first->num_fmt, "decimal");
  // Two overrides name index 0, with starts 3 and 4. The first applies, unlike duplicate ids,
  // where the last one counts.
  EXPECT_EQ(first->start, 3);
  EXPECT_EQ(resolve_level(definitions, 1, 8)->num_fmt, "lowerRoman");
  EXPECT_FALSE(resolve_level(definitions, 1, 1));
  EXPECT_FALSE(resolve_level(definitions, 1, 7)) << "a start override needs a level";
  const auto deep = compute_list_rendering(1, 8, definitions);
  ASSERT_TRUE(deep);
  // Levels 0 to 8 give nine entries however many levels the definition lists, and the missing
  // index 1 reads as decimal.
  EXPECT_EQ(deep->level_num_fmts.size(), 9u);
  EXPECT_EQ(deep->level_num_fmts[1], "decimal");
  // Level 8 has no override, so the start override stays unset and does not repeat the level's own
  // start of 1.
  EXPECT_FALSE(deep->start_override);
  EXPECT_EQ(compute_list_rendering(1, 0, definitions)->start_override, 3);
}

// Refused input comes first: id 0, a fractional level and a level above 8 give no rendering at
// all, and none of them is rounded or clamped.
TEST(NumberingRendering, ComputesRenderings) {
  const model::NumberingDefinitions definitions = numbering();
  EXPECT_FALSE(compute_list_rendering(0, 0, definitions));
  EXPECT_FALSE(compute_list_rendering(1, 2.5, definitions));
  EXPECT_FALSE(compute_list_rendering(1, 9, definitions));

  // A missing level counts as level 0.
  const auto first = compute_list_rendering(1, std::nullopt, definitions);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->marker, "%1.");
  EXPECT_EQ(first->marker_font_size, 12);
  // Level 0 has a left indent of 720, yet the computed rendering leaves it unset. Indents are
  // added later by the paragraph step, which knows what the paragraph itself sets.
  EXPECT_FALSE(first->indent_left);

  const auto deep = compute_list_rendering(1, 2, definitions);
  EXPECT_EQ(deep->level_num_fmts, (std::vector<std::string>{"decimal", "decimal", "lowerRoman"}));
  // The replaced level itself starts at 1, but the override's own start of 5 is what gets
  // reported.
  EXPECT_EQ(compute_list_rendering(6, 0, definitions)->start_override, 5);
}

// Empty, blank and control character markers all become the standard bullet, and the letter o gets
// a sign of its own. Other visible text is kept unchanged, including the leading space in the
// sixth case.
TEST(NumberingRendering, NormalizesBulletMarkers) {
  const struct {
    const char* marker;
    const char* shown;
  } cases[] = {
      {"\xEF\x82\xB7", "\xE2\x80\xA2"}, {"o", "\xE2\x97\x8B"}, {"x", "x"}, {"", "\xE2\x80\xA2"},
      {"  ", "\xE2\x80\xA2"},            {" x", " x"},          {"\x01", "\xE2\x80\xA2"},
      {"\xEF\x80\x80", "\xE2\x80\xA2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qo::reader::normalize_bullet_marker(c.marker), c.shown) << c.marker;
  }
}

// A first line indent of 0 counts as none, so the level's -360 still applies. With 360 the
// paragraph has its own, and the rendering leaves the field unset. The left indent is decided
// separately and comes from the level in all three cases.
TEST(NumberingRendering, ParagraphsTakeLevelIndentsUnlessTheyHaveTheirOwn) {
  const struct {
    const char* ind;
    std::optional<double> first_line;
  } cases[] = {{"", -360}, {"<w:ind w:firstLine=\"0\"/>", -360}, {"<w:ind w:firstLine=\"360\"/>", std::nullopt}};
  for (const auto& c : cases) {
    // A fresh reading for each case keeps records from one case out of the next.
    BodyReading reading;
    reading.numbering = numbering();
    auto blocks = reading.blocks(std::string("<w:body><w:p><w:pPr><w:numPr><w:numId w:val=\"1\"/>"
                                             "</w:numPr>") + c.ind + "</w:pPr></w:p></w:body>");
    ASSERT_TRUE(blocks);
    const auto& rendering = paragraph_at(*blocks, 0).list_rendering;
    ASSERT_TRUE(rendering) << c.ind;
    EXPECT_EQ(rendering->indent_first_line, c.first_line) << c.ind;
    EXPECT_EQ(rendering->indent_left, 720);
  }
}

// Paragraphs that render alike share one record; a paragraph that differs has its own.
TEST(NumberingRendering, ParagraphsOfOneLevelShareTheirRendering) {
  BodyReading reading;
  reading.numbering = numbering();
  const std::string level0 = "<w:p><w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr></w:p>";
  const std::string level2 =
      "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"2\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr></w:p>";
  const std::string indented =
      "<w:p><w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr><w:ind w:left=\"5\"/></w:pPr></w:p>";
  // The order puts other paragraphs between the three alike ones, so sharing has to work across
  // them and not just between neighbours.
  auto blocks = reading.blocks("<w:body>" + level0 + level2 + level0 + indented + level0 + "</w:body>");
  ASSERT_TRUE(blocks);
  const auto& first = paragraph_at(*blocks, 0).list_rendering;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first.same_record(paragraph_at(*blocks, 2).list_rendering));
  EXPECT_TRUE(first.same_record(paragraph_at(*blocks, 4).list_rendering));
  EXPECT_FALSE(first.same_record(paragraph_at(*blocks, 1).list_rendering));
  EXPECT_EQ(paragraph_at(*blocks, 1).list_rendering->level, 2);
  const auto& own = paragraph_at(*blocks, 3).list_rendering;
  // The paragraph's own left indent makes its rendering differ from the level's, so it needs a
  // separate record. Writing to the shared one would have changed the 720 of the first paragraph.
  EXPECT_FALSE(first.same_record(own));
  EXPECT_NE(*own, *first);
  EXPECT_EQ(first->indent_left, 720);

  // A change made through one holder never shows through another.
  model::Paragraph copy = paragraph_at(*blocks, 0);
  // Unsharing gives the copy a record of its own before the write, which is why the original
  // marker stays as it was.
  copy.list_rendering.unshare().marker = "changed";
  EXPECT_NE(first->marker, "changed");
  EXPECT_FALSE(copy.list_rendering.same_record(first));
}

// Instance 7 reaches its bullet level through the style link, so this covers the link and the
// marker change together in the paragraph reader.
TEST(NumberingRendering, BulletMarkersOfParagraphsAreNormalized) {
  BodyReading reading;
  reading.numbering = numbering();
  auto blocks = reading.blocks(
      "<w:body><w:p><w:pPr><w:numPr><w:numId w:val=\"7\"/></w:numPr></w:pPr></w:p></w:body>");
  ASSERT_TRUE(blocks);
  const auto& rendering = paragraph_at(*blocks, 0).list_rendering;
  ASSERT_TRUE(rendering);
  EXPECT_TRUE(rendering->is_bullet);
  EXPECT_EQ(rendering->marker, "\xE2\x80\xA2");
}

// The paragraph has no numbering of its own and takes it from the style. No definitions are
// supplied, so the properties are copied but there is nothing to build a rendering from.
TEST(NumberingRendering, StyleNumberingIsCopiedEvenWithoutANumberingPart) {
  model::StyleDefinition style;
  style.style_id = "List";
  style.type = "paragraph";
  model::ParagraphFormatting numbered;
  numbered.num_pr = model::NumberingProperties{1, 0};
  style.p_pr = numbered;
  BodyReading reading;
  reading.styles = qo::reader::StyleTable({style});
  auto blocks = reading.blocks("<w:body><w:p><w:pPr><w:pStyle w:val=\"List\"/></w:pPr></w:p></w:body>");
  ASSERT_TRUE(blocks);
  const model::Paragraph& paragraph = paragraph_at(*blocks, 0);
  EXPECT_EQ(paragraph.formatting->num_pr, (model::NumberingProperties{1, 0}));
  // The second field records that the numbering came from the style, which the first field alone
  // cannot tell.
  EXPECT_EQ(paragraph.formatting->num_pr_from_style, (model::NumberingProperties{1, 0}));
  EXPECT_FALSE(paragraph.list_rendering);
}

}  // namespace
