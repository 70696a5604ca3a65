/*
 * Checks how the top-level blocks of a body are divided into sections, each a half-open range of
 * block indexes. The ranges are made in two ways: build_sections lays them over a section list the
 * body already has, while section_ranges_of_blocks derives the sections from the properties on
 * closing paragraphs and from those of the body. The second way also relies on the default
 * properties and on passing header and footer references down, which have tests of their own at
 * the end. Ranges are flattened to short strings so that a table of cases can compare them at
 * once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_json/block_fixtures.h"
#include "package/reader/sections/body_sections.h"
#include "package/reader/sections/section_defaults.h"
#include "package/reader/sections/section_ranges.h"

namespace {

using namespace qo::reader;
using qo::model::SectionProperties;
using qo::model::StoryReference;
using qo::test::closing_paragraph;
using qo::test::paragraph_block;
using qo::test::table_block;

// Sets the width alone, which serves as a mark to tell one section's properties from another's in
// the results.
SectionProperties page_width(double width) {
  SectionProperties properties;
  properties.page_width = width;
  return properties;
}

// Takes the body by value because it is moved into build_sections, so the constant cases of a
// table stay intact. An absent section list gives "none", which keeps it apart from an empty list,
// whose text would be empty.
std::string ranges_of(qo::model::DocumentBody body) {
  const qo::model::ParsedBody parsed = build_sections(std::move(body));
  if (!parsed.sections) return "none";
  std::string text;
  for (const auto& range : *parsed.sections) {
    text += "[" + std::to_string(range.content_start) + "," + std::to_string(range.content_end) +
            ")";
  }
  return text;
}

qo::model::DocumentBody body_of(std::vector<qo::model::BlockContent> blocks, std::size_t sections) {
  qo::model::DocumentBody body;
  body.content = std::move(blocks);
  // Constructs the vector in place with that many default-made sections; the number is a count,
  // not an element.
  body.sections.emplace(sections);
  return body;
}

// A closing paragraph belongs to the section it ends, so one at index 0 gives [0,1) and the next
// section starts at 1. The last section runs to the end of the blocks even when nothing closes it.
// Sections left over once the blocks are used up get an empty range at the end, such as [3,3) for
// three blocks. A closing paragraph inside a table cell ends nothing, since only top-level blocks
// count.
TEST(BuildSections, CoversTheTopLevelBlocks) {
  const SectionProperties p = page_width(1);
  const struct {
    const char* label;
    qo::model::DocumentBody body;
    const char* ranges;
  } cases[] = {
      {"no closing paragraph", body_of({paragraph_block(), paragraph_block()}, 1), "[0,2)"},
      {"closing, table, paragraph",
       body_of({closing_paragraph(p), table_block({{}}), paragraph_block()}, 2), "[0,1)[1,3)"},
      {"only the last closes", body_of({paragraph_block(), closing_paragraph(p)}, 1), "[0,2)"},
      {"more sections than ends",
       body_of({closing_paragraph(p), table_block({{}}), paragraph_block()}, 3),
       "[0,1)[1,3)[3,3)"},
      {"empty body", body_of({}, 1), "[0,0)"},
      {"closing paragraph inside a cell",
       body_of({table_block({{closing_paragraph(p)}}), paragraph_block()}, 1), "[0,2)"},
      {"no section list", qo::model::DocumentBody{}, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(ranges_of(c.body), c.ranges) << c.label;
}

TEST(BuildSections, KeepsTheBodyAndEachSectionsIdAndProperties) {
  qo::model::DocumentBody body = body_of({paragraph_block("1"), paragraph_block("2")}, 1);
  (*body.sections)[0].id = "s";
  (*body.sections)[0].properties = page_width(7);
  (*body.sections)[0].content.push_back(paragraph_block());
  // This width differs from the section's 7, so the checks below show that the body's final
  // properties do not replace those of a listed section.
  body.final_section_properties = page_width(9);
  body.custom_root_bindings.push_back({"xmlns:x", "urn:x"});
  // Passed without a move, because the body is compared with the result afterwards.
  const qo::model::ParsedBody parsed = build_sections(body);
  EXPECT_EQ(parsed.content, body.content);
  EXPECT_EQ(parsed.final_section_properties, body.final_section_properties);
  EXPECT_EQ(parsed.custom_root_bindings, body.custom_root_bindings);
  EXPECT_EQ((*parsed.sections)[0].id, "s");
  EXPECT_EQ((*parsed.sections)[0].properties, page_width(7));
}

// "width[start,end);" per section.
std::string widths_of(const std::vector<qo::model::SectionRange>& sections) {
  std::string text;
  for (const auto& section : sections) {
    // The cast to int drops the decimals that std::to_string would print for a double, giving "9"
    // and not "9.000000". A missing width shows as "-".
    text += section.properties.page_width ? std::to_string(int(*section.properties.page_width))
                                          : std::string("-");
    text += "[" + std::to_string(section.content_start) + "," + std::to_string(section.content_end) + ");";
  }
  return text;
}

// Blocks after the last closing paragraph form one more section with the body's properties, or
// with the defaults, seen as 12240, when the body has none. If the last block itself closes, no
// further section follows and the body's width 9 does not appear. An empty body still gives one
// section, [0,0). With three closing paragraphs and two open blocks the ranges are [0,1), [1,2),
// [2,3) and [3,5).
TEST(SectionRangesOfBlocks, CloseAtParagraphsAndAtTheEndOfTheBody) {
  const struct {
    const char* label;
    std::vector<qo::model::BlockContent> blocks;
    std::optional<SectionProperties> final_properties;
    const char* widths;
  } cases[] = {
      {"only body properties", {paragraph_block()}, page_width(9), "9[0,1);"},
      {"last block closes", {paragraph_block(), closing_paragraph(page_width(1))}, page_width(9),
       "1[0,2);"},
      {"empty body without properties", {}, std::nullopt, "12240[0,0);"},
      {"three closing then two open",
       {closing_paragraph(page_width(1)), closing_paragraph(page_width(2)),
        closing_paragraph(page_width(3)), paragraph_block(), paragraph_block()},
       std::nullopt, "1[0,1);2[1,2);3[2,3);12240[3,5);"},
      {"closing paragraph in a table", {table_block({{closing_paragraph(page_width(1))}})},
       page_width(9), "9[0,1);"},
      {"closing, table, paragraph",
       {closing_paragraph(page_width(1)), table_block({{}}), paragraph_block()}, std::nullopt,
       "1[0,1);12240[1,3);"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(widths_of(section_ranges_of_blocks(c.blocks, c.final_properties)), c.widths) << c.label;
  }
}

TEST(SectionRangesOfBlocks, PassesFooterReferencesDown) {
  SectionProperties first = page_width(1);
  first.footer_references = std::vector<StoryReference>{{"default", "rF"}};
  // No body properties are given, so the second section is built from the defaults and can get its
  // footer only from the section before it.
  const auto sections = section_ranges_of_blocks({closing_paragraph(first), paragraph_block()}, {});
  // Stops the test here on a wrong count, as the next check indexes the second section.
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[1].properties.footer_references,
            (std::vector<StoryReference>{{"default", "rF"}}));
}

// Lengths are in twips, 1440 to the inch: 12240 by 15840 is 8.5 by 11 inches, the margins are one
// inch and 720 is half an inch.
TEST(SectionDefaults, AreUsLetterPortraitWithoutReferences) {
  const SectionProperties defaults = default_section_properties();
  EXPECT_EQ(defaults.page_width, 12240);
  EXPECT_EQ(defaults.page_height, 15840);
  EXPECT_EQ(defaults.orientation, "portrait");
  EXPECT_EQ(defaults.margin_top, 1440);
  EXPECT_EQ(defaults.margin_left, 1440);
  EXPECT_EQ(defaults.header_distance, 720);
  EXPECT_EQ(defaults.gutter, 0);
  EXPECT_EQ(defaults.column_count, 1);
  EXPECT_EQ(defaults.column_space, 720);
  EXPECT_EQ(defaults.equal_width, true);
  EXPECT_EQ(defaults.section_start, "nextPage");
  EXPECT_EQ(defaults.vertical_align, "top");
  // The references must be absent, since a default one would count as the section's own and hide
  // what an earlier section passes down.
  EXPECT_FALSE(defaults.header_references);
  EXPECT_FALSE(defaults.footer_references);
  EXPECT_FALSE(defaults.columns);
}

using References = std::optional<std::vector<StoryReference>>;

// Matching goes by type: a section keeps its own reference for a type and gains the types it
// lacks, placed after its own. When the section before has nothing to give, an absent list stays
// absent and does not turn into an empty one.
TEST(InheritHeaderFooterRefs, PassesMissingTypesDownTheChain) {
  const struct {
    const char* label;
    std::vector<References> headers;
    std::vector<References> expected;
  } cases[] = {
      {"chain",
       {std::vector<StoryReference>{{"default", "A"}}, std::vector<StoryReference>{{"first", "B"}},
        std::nullopt},
       {std::vector<StoryReference>{{"default", "A"}},
        std::vector<StoryReference>{{"first", "B"}, {"default", "A"}},
        std::vector<StoryReference>{{"first", "B"}, {"default", "A"}}}},
      {"own type wins",
       {std::vector<StoryReference>{{"default", "A"}}, std::vector<StoryReference>{{"default", "C"}}},
       {std::vector<StoryReference>{{"default", "A"}}, std::vector<StoryReference>{{"default", "C"}}}},
      {"nothing to pass keeps absent", {std::nullopt, std::nullopt}, {std::nullopt, std::nullopt}},
      {"empty previous keeps absent", {std::vector<StoryReference>{}, std::nullopt},
       {std::vector<StoryReference>{}, std::nullopt}},
      {"one section", {std::vector<StoryReference>{{"even", "E"}}},
       {std::vector<StoryReference>{{"even", "E"}}}},
  };
  for (const auto& c : cases) {
    // Made anew for each case because the call below changes the sections in place.
    std::vector<SectionProperties> sections(c.headers.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
      sections[i].header_references = c.headers[i];
      // Footers get the same lists as headers, so one table of cases covers both.
      sections[i].footer_references = c.headers[i];
    }
    inherit_header_footer_refs(sections);
    for (std::size_t i = 0; i < sections.size(); ++i) {
      EXPECT_EQ(sections[i].header_references, c.expected[i]) << c.label << " " << i;
      EXPECT_EQ(sections[i].footer_references, c.expected[i]) << c.label << " " << i;
    }
  }
}

}  // namespace
