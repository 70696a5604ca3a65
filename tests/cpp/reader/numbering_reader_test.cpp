/*
 * Checks how the numbering part of a word processing package becomes list definitions, starting
 * with single XML fragments and ending with whole packages. Fragment tests parse a short string
 * into one element and hand it straight to the level, format or tab stop reader. Package tests zip
 * a numbering part next to a document part and run the full package reader, so they also cover
 * part lookup, budget charging and error text. The last test joins both ends: body paragraphs that
 * name a list instance must carry a rendering built from the part that was read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/paragraph.h"
#include "package/reader/numbering/list_level_reader.h"
#include "package/reader/numbering/numbering_loader.h"
#include "package/reader/package_reader.h"
#include "package/reader/properties/tab_stop_reader.h"
#include "zip/zip_fixture.h"
#include "package/parse_budget.h"
#include "xml/xml_reader.h"

namespace {

using qo::model::ListLevel;
using qo::model::NumberingDefinitions;
using Format = std::optional<std::string>;

// Parses under default limits and copies the first node out, because the parsed nodes die with
// this call. When parsing fails the expectation is recorded and an empty element comes back, so
// the calling test goes on instead of reading through an empty result.
qo::xml::XmlElement element_of(const std::string& xml) {
  qo::package::ParseLimits limits;
  qo::package::ParseBudget budget(limits);
  auto nodes = qo::xml::parse_part_xml(xml, "test.xml", budget);
  EXPECT_TRUE(nodes && !nodes->empty()) << xml;
  return nodes && !nodes->empty() ? *(*nodes)[0].as_element() : qo::xml::XmlElement{};
}

// Wraps the inner markup in a single level element. The index is passed as text so that tests can
// give values the reader must refuse, in which case the result is empty.
std::optional<ListLevel> level_of(const std::string& inner, const std::string& ilvl = "0") {
  return qo::reader::read_numbering_part(element_of("<w:lvl w:ilvl=\"" + ilvl + "\">" + inner + "</w:lvl>"));
}

// Sends the numbering part through the whole package reader, next to an empty body. Tests lower
// leaf_values to hit the budget, while the default of one million keeps it out of the way. The
// name parameter lets a test store the part under another spelling.
std::expected<NumberingDefinitions, qo::package::DocxParseError> open_numbering(
    const std::string& numbering, std::uint64_t leaf_values = 1000000,
    const std::string& name = "word/numbering.xml") {
  const std::string zip = qo::test::zip_of(
      {{"word/document.xml", "<w:document><w:body/></w:document>"}, {name, numbering}});
  qo::package::ParseLimits limits;
  limits.leafValues = leaf_values;
  // The reader gets a view of the bytes held by zip, so that string has to stay alive for the
  // duration of the call.
  auto parsed = qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()}, {}, limits);
  if (!parsed) return std::unexpected(parsed.error());
  return parsed->document.package.numbering;
}

std::string numbering_reader_repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// A plain format must match a known name exactly, including case, and an empty or absent value
// gives nothing. A custom format is judged by its first sample number: 001 is three digits wide
// and gives decimalZero3. Leading blanks are skipped, and six digits still give decimalZero5. A
// sample without a leading zero, such as 1 or 101, gives nothing.
TEST(NumberingFormatValue, MapsKnownAndCustomFormats) {
  const struct {
    std::string element;
    Format expected;
  } cases[] = {
      {"<w:numFmt w:val=\"lowerRoman\"/>", "lowerRoman"},
      {"<w:numFmt w:val=\"LowerRoman\"/>", std::nullopt},
      {"<w:numFmt w:val=\"bahtText\"/>", std::nullopt},
      {"<w:numFmt w:val=\"\"/>", std::nullopt},
      {"<w:numFmt/>", std::nullopt},
      {"<w:numFmt w:val=\"custom\" w:format=\"01, 02, 03, ...\"/>", "decimalZero"},
      {"<w:numFmt w:val=\"custom\" w:format=\"001, 002, 003, ...\"/>", "decimalZero3"},
      {"<w:numFmt w:val=\"custom\" w:format=\" 0001\"/>", "decimalZero4"},
      {"<w:numFmt w:val=\"custom\" w:format=\"000001\"/>", "decimalZero5"},
      {"<w:numFmt w:val=\"custom\" w:format=\"1\"/>", std::nullopt},
      {"<w:numFmt w:val=\"custom\" w:format=\"a, b, c\"/>", std::nullopt},
      {"<w:numFmt w:val=\"custom\" w:format=\"101\"/>", std::nullopt},
      {"<w:numFmt w:val=\"custom\"/>", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto element = element_of(c.element);
    EXPECT_EQ(qo::reader::numbering_format_value(&element), c.expected) << c.element;
  }
}

// A direct format element takes part first, and the alternate content is consulted just when there
// is none. That is why an unknown direct bahtText next to a usable 01 choice ends as decimal and
// not as decimalZero. With two direct elements the first one decides.
TEST(ReadNumberingPart, LevelFormatFallsBackToAlternateContentThenDecimal) {
  const std::string alternate =
      "<mc:AlternateContent><mc:Choice Requires=\"w14\"><w:numFmt w:val=\"custom\" "
      "w:format=\"CHOICE\"/></mc:Choice><mc:Fallback><w:numFmt w:val=\"decimal\"/></mc:Fallback>"
      "</mc:AlternateContent>";
  const auto with_choice = [&](const std::string& format) {
    std::string text = alternate;
    // The search is case sensitive, so it passes over the mc:Choice tags and lands on the
    // placeholder. The length 6 is that of the placeholder word and must change along with it.
    text.replace(text.find("CHOICE"), 6, format);
    return text;
  };
  const struct {
    std::string inner;
    std::string expected;
  } cases[] = {
      {"", "decimal"},
      {"<w:numFmt w:val=\"custom\" w:format=\"1\"/>", "decimal"},
      {"<w:numFmt w:val=\"bahtText\"/>" + with_choice("01, 02"), "decimal"},
      {with_choice("01, 02, 03, ..."), "decimalZero"},
      {with_choice("x"), "decimal"},
      {"<w:numFmt w:val=\"bullet\"/><w:numFmt w:val=\"decimal\"/>", "bullet"},
  };
  // The result is read without a check because level_of uses index 0 here, which the reader
  // accepts whatever the format is.
  for (const auto& c : cases) EXPECT_EQ(level_of(c.inner)->num_fmt, c.expected) << c.inner;
}

// Both ends of the range are probed: 8 is the last index accepted, 9 and -1 are refused, and a
// level without an index is refused too instead of counting as 0.
TEST(ReadNumberingPart, NeedsALevelIndexFrom0To8) {
  EXPECT_TRUE(level_of("", "8"));
  EXPECT_FALSE(level_of("", "9"));
  EXPECT_FALSE(level_of("", "-1"));
  EXPECT_FALSE(qo::reader::read_numbering_part(element_of("<w:lvl/>")));
  // Comparing whole records shows that an empty level element sets nothing but the decimal
  // default. A new field that gets a value without markup would break this equality.
  ListLevel bare;
  bare.num_fmt = "decimal";
  EXPECT_EQ(level_of(""), bare);
}

// One level holds many fields at once, mixing usable values with ones the reader has to drop or
// convert, so each expectation below shows a separate rule.
TEST(ReadNumberingPart, ReadsTheMarkerFields) {
  const auto level = level_of(
      "<w:start w:val=\"3\"/><w:lvlText w:val=\"%1.\"/><w:lvlJc w:val=\"both\"/>"
      "<w:suff w:val=\"space\"/><w:isLgl/><w:legacy w:val=\"0\" w:legacyIndent=\"5\"/>"
      "<w:pPr><w:ind w:start=\"720\" w:hanging=\"360\"/><w:tabs><w:tab w:val=\"num\" w:pos=\"720\"/>"
      "<w:tab w:val=\"left\"/></w:tabs></w:pPr>"
      "<w:rPr><w:rFonts w:ascii=\"Symbol\" w:hAnsi=\"\"/><w:sz w:val=\"20\"/><w:b w:val=\"0\"/>"
      "<w:i w:val=\"no\"/><w:vanish/><w:color w:val=\"FF0000\" w:themeColor=\"accent1\"/></w:rPr>");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->start, 3);
  EXPECT_EQ(level->lvl_text, "%1.");
  // The justification value both is not kept, so the field stays unset and does not carry the raw
  // text.
  EXPECT_EQ(level->lvl_jc, std::nullopt);
  EXPECT_EQ(level->suffix, "space");
  EXPECT_EQ(level->is_lgl, true);
  // The value 0 turns the flag off and the indent is read as 5. The field between them stays unset
  // because the markup gives it no value.
  EXPECT_EQ(level->legacy, (qo::model::LegacyLevel{false, std::nullopt, 5}));
  ASSERT_TRUE(level->p_pr);
  EXPECT_EQ(level->p_pr->indent_left, 720);
  // A hanging indent is stored as a negative first line indent, so 360 becomes -360, with
  // hanging_indent set to mark where it came from.
  EXPECT_EQ(level->p_pr->indent_first_line, -360);
  EXPECT_EQ(level->p_pr->hanging_indent, true);
  // The second tab has no position and is dropped, which leaves one stop in the list.
  EXPECT_EQ(level->p_pr->tabs, (std::vector<qo::model::TabStop>{{720, "num", std::nullopt}}));
  ASSERT_TRUE(level->r_pr);
  const auto& rpr = *level->r_pr;
  EXPECT_EQ(rpr.font_family->ascii, "Symbol");
  // An attribute that is present but empty is kept as an empty string, while an absent one leaves
  // its field unset. Code that treats the two alike would fail on this pair.
  EXPECT_EQ(rpr.font_family->h_ansi, "");
  EXPECT_EQ(rpr.font_family->east_asia, std::nullopt);
  // The size stays in the half points of the markup at this stage. The rendering halves it later,
  // as 24 becomes 12 in the last test.
  EXPECT_EQ(rpr.font_size, 20);
  EXPECT_EQ(rpr.bold, false);
  // The word no is not among the values that switch a toggle off, so it reads as on, unlike the 0
  // given for bold.
  EXPECT_EQ(rpr.italic, true);
  EXPECT_EQ(rpr.hidden, true);
  EXPECT_EQ(rpr.color->theme_color, "accent1");
  // When a colour names a theme colour, the explicit value beside it is left out.
  EXPECT_EQ(rpr.color->rgb, std::nullopt);

  // With both spellings of the left edge present, w:left wins over w:start: 360 is taken and 720
  // ignored.
  EXPECT_EQ(level_of("<w:pPr><w:ind w:left=\"360\" w:start=\"720\"/></w:pPr>")->p_pr->indent_left, 360);
}

// A stop needs a position and an alignment that is not empty. An alignment outside the recognised
// names, such as end or the capitalised Center, becomes left, whereas an unrecognised leader such
// as dash is just left unset. A position with a trailing unit is read by its leading digits, so
// 720tw gives 720.
TEST(ReadTabStop, NeedsPositionAndAlignment) {
  using Stop = std::optional<qo::model::TabStop>;
  const struct {
    std::string element;
    Stop expected;
  } cases[] = {
      {"<w:tab w:val=\"left\"/>", std::nullopt},
      {"<w:tab w:pos=\"720\"/>", std::nullopt},
      {"<w:tab w:val=\"\" w:pos=\"720\"/>", std::nullopt},
      {"<w:tab w:val=\"end\" w:pos=\"720tw\"/>", qo::model::TabStop{720, "left", std::nullopt}},
      {"<w:tab w:val=\"Center\" w:pos=\"1\"/>", qo::model::TabStop{1, "left", std::nullopt}},
      {"<w:tab w:val=\"right\" w:pos=\"2\" w:leader=\"middleDot\"/>", qo::model::TabStop{2, "right", "middleDot"}},
      {"<w:tab w:val=\"right\" w:pos=\"2\" w:leader=\"dash\"/>", qo::model::TabStop{2, "right", std::nullopt}},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::reader::read_tab_stop(element_of(c.element)), c.expected) << c.element;
}

// The budget is probed from both sides: a limit equal to the number of charges must pass, and one
// charge more must fail with an error that names the limit and the part.
TEST(LoadNumbering, ChargesEveryDefinitionInstanceLevelAndOverride) {
  const std::string abstract = "<w:abstractNum w:abstractNumId=\"1\"/>";
  const auto numbering = [](const std::string& children) { return "<w:numbering>" + children + "</w:numbering>"; };
  // Five definitions use up a limit of five exactly, so reaching the limit is still allowed.
  ASSERT_TRUE(open_numbering(numbering(numbering_reader_repeat(abstract, 5)), 5));
  const std::string extras[] = {
      abstract,
      "<w:abstractNum w:abstractNumId=\"x\"/>",
      "<w:num w:numId=\"1\"/>",
  };
  // Each extra is a sixth charge. The definition with id x and the instance without a definition
  // reference are charged as well, so entries of no use still count towards the limit.
  for (const auto& extra : extras) {
    auto over = open_numbering(numbering(numbering_reader_repeat(abstract, 5) + extra), 5);
    ASSERT_FALSE(over) << extra;
    EXPECT_EQ(over.error().message(), "resource limit leafValues exceeded in word/numbering.xml");
  }
  const std::string with_level = "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"/></w:abstractNum>";
  // One charge for the definition and one for its level make two, so a limit of 1 fails.
  EXPECT_TRUE(open_numbering(numbering(with_level), 2));
  EXPECT_FALSE(open_numbering(numbering(with_level), 1));
  // The replacement level of an override is not charged.
  const std::string with_override =
      "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/><w:lvlOverride w:ilvl=\"0\">"
      "<w:lvl w:ilvl=\"0\"/></w:lvlOverride></w:num>";
  // The instance and its override make two charges. A charge for the nested level would make three
  // and break this line.
  EXPECT_TRUE(open_numbering(numbering(with_override), 2));
  EXPECT_FALSE(open_numbering(numbering(with_override), 1));
}

// Level formats and level indexes as an opened numbering part gives them.
TEST(LoadNumbering, LevelFormatsAndIndexesOfAnOpenedPart) {
  const struct {
    const char* ilvl;
    const char* num_fmt;
    std::optional<std::string> expected;  // none: the level is dropped
  } cases[] = {
      {"0", "<w:numFmt w:val=\"custom\" w:format=\"001, 002, 003, ...\"/>", "decimalZero3"},
      {"1", "<w:numFmt w:val=\"custom\" w:format=\"0001\"/>", "decimalZero4"},
      {"2", "<w:numFmt w:val=\"custom\" w:format=\"000001\"/>", "decimalZero5"},
      {"3", "<w:numFmt w:val=\"custom\" w:format=\"1\"/>", "decimal"},
      {"4", "<w:numFmt w:val=\"bahtText\"/>", "decimal"},
      {"9", "<w:numFmt w:val=\"bullet\"/>", std::nullopt},
      {"-1", "<w:numFmt w:val=\"bullet\"/>", std::nullopt},
  };
  for (const auto& c : cases) {
    // Index and format vary together, so each row goes through the package reader as a definition
    // with one level.
    auto numbering = open_numbering(std::string("<w:numbering><w:abstractNum w:abstractNumId=\"1\">"
                                                "<w:lvl w:ilvl=\"") + c.ilvl + "\">" + c.num_fmt +
                                    "</w:lvl></w:abstractNum></w:numbering>");
    ASSERT_TRUE(numbering && numbering->abstract_nums.size() == 1u) << c.num_fmt;
    const auto& levels = numbering->abstract_nums[0].levels;
    // A level with a refused index vanishes while its definition stays, so the list is empty but
    // the definition count above is still 1. The check also guards the access to the first level.
    ASSERT_EQ(levels.size(), c.expected ? 1u : 0u) << c.ilvl;
    if (c.expected) {
      EXPECT_EQ(levels[0].num_fmt, *c.expected) << c.num_fmt;
    }
  }
}

// One part collects entries to keep and entries to drop. The id 3x reads as 3 and is kept, x3 has
// no leading number and is dropped, and the definition inside alternate content is not picked up.
// The part is stored in capitals to show that its name is matched without regard to case.
TEST(LoadNumbering, ReadsDefinitionsAndInstances) {
  auto numbering = open_numbering(
      "<w:numbering>"
      "<w:abstractNum w:abstractNumId=\"3x\"><w:multiLevelType w:val=\"HybridMultilevel\"/>"
      "<w:lvl w:ilvl=\"2\"/><w:lvl w:ilvl=\"0\"/><w:lvl w:ilvl=\"9\"/><w:lvl w:ilvl=\"1\"/>"
      "<w:numStyleLink/><w:styleLink w:val=\"\"/><w:name w:val=\"N\"/></w:abstractNum>"
      "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"3\"/></w:num>"
      "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"3\"/><w:lvlOverride/></w:num>"
      "<w:num w:numId=\"3\"><w:abstractNumId/></w:num>"
      "<w:abstractNum w:abstractNumId=\"3\"><w:multiLevelType w:val=\"multilevel\"/></w:abstractNum>"
      "<w:abstractNum w:abstractNumId=\"x3\"/>"
      "<mc:AlternateContent><w:abstractNum w:abstractNumId=\"9\"/></mc:AlternateContent>"
      "</w:numbering>",
      1000000, "WORD/NUMBERING.XML");
  ASSERT_TRUE(numbering) << numbering.error().message();
  // Both definitions with id 3 survive, in document order. Duplicates are not merged at this
  // stage; choosing between them is left to level resolution.
  ASSERT_EQ(numbering->abstract_nums.size(), 2u);
  const auto& first = numbering->abstract_nums[0];
  EXPECT_EQ(first.abstract_num_id, 3);
  // The type name is case sensitive, so HybridMultilevel with a capital is dropped, while
  // multilevel in the second definition is kept.
  EXPECT_EQ(first.multi_level_type, std::nullopt);
  // The levels arrive as 2, 0, 9, 1. Index 9 is refused and the rest are ordered by index, giving
  // 0, 1, 2.
  ASSERT_EQ(first.levels.size(), 3u);
  EXPECT_EQ(first.levels[0].ilvl, 0);
  EXPECT_EQ(first.levels[2].ilvl, 2);
  // A link element without a value leaves the field unset, while one with an empty value is kept
  // as an empty string.
  EXPECT_EQ(first.num_style_link, std::nullopt);
  EXPECT_EQ(first.style_link, "");
  EXPECT_EQ(first.name, "N");
  EXPECT_EQ(numbering->abstract_nums[1].multi_level_type, "multilevel");
  // The third instance is dropped because its definition reference has no value.
  ASSERT_EQ(numbering->nums.size(), 2u);
  // No override element at all leaves the list unset. An override without an index is dropped, but
  // the list then exists and is empty, so the two cases stay distinguishable.
  EXPECT_EQ(numbering->nums[0].level_overrides, std::nullopt);
  EXPECT_EQ(numbering->nums[1].level_overrides, std::vector<qo::model::LevelOverride>{});

  auto broken = open_numbering("<w:numbering><w:num>", 1000000, "Word/Numbering.xml");
  ASSERT_FALSE(broken);
  // The error gives the part name in lower case even though the package stores it as
  // Word/Numbering.xml.
  EXPECT_NE(broken.error().message().find("word/numbering.xml"), std::string::npos);
}

}  // namespace

namespace {

// A numbered paragraph of the body gets its list rendering from the numbering part read here.
TEST(LoadNumbering, NumberedParagraphsRenderFromTheNumberingPart) {
  // Level 1 is left undefined between levels 0 and 2, and the instance overrides the start of
  // level 2, so the second paragraph depends on both the gap and the override.
  const std::string numbering =
      "<w:numbering><w:abstractNum w:abstractNumId=\"4\"><w:lvl w:ilvl=\"0\"><w:numFmt "
      "w:val=\"upperRoman\"/><w:lvlText w:val=\"%1.\"/><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:lvl>"
      "<w:lvl w:ilvl=\"2\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"-\"/></w:lvl>"
      "</w:abstractNum><w:num w:numId=\"7\"><w:abstractNumId w:val=\"4\"/><w:lvlOverride "
      "w:ilvl=\"2\"><w:startOverride w:val=\"5\"/></w:lvlOverride></w:num></w:numbering>";
  const std::string document =
      "<w:document><w:body><w:p><w:pPr><w:numPr><w:numId w:val=\"7\"/></w:numPr></w:pPr></w:p>"
      "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"2\"/><w:numId w:val=\"7\"/></w:numPr></w:pPr></w:p>"
      "</w:body></w:document>";
  const std::string zip =
      qo::test::zip_of({{"word/document.xml", document}, {"word/numbering.xml", numbering}});
  auto parsed = qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()}, {}, {});
  ASSERT_TRUE(parsed) << parsed.error().message();
  const auto& blocks = parsed->document.package.document.content;
  ASSERT_EQ(blocks.size(), 2u);
  const auto& first = (*blocks[0].get_if<qo::model::Paragraph>())->list_rendering;
  ASSERT_TRUE(first);
  // The first paragraph names no level and gets level 0. The marker keeps its %1 pattern, since no
  // counting happens here.
  EXPECT_EQ(first->marker, "%1.");
  EXPECT_EQ(first->num_fmt, "upperRoman");
  EXPECT_EQ(first->marker_font_size, 12);
  EXPECT_EQ(first->abstract_num_id, 4);
  const auto& second = (*blocks[1].get_if<qo::model::Paragraph>())->list_rendering;
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->is_bullet);
  // The list runs from level 0 to the paragraph's own level. The undefined level 1 is filled with
  // decimal, which keeps positions equal to level indexes.
  EXPECT_EQ(second->level_num_fmts, (std::vector<std::string>{"upperRoman", "decimal", "bullet"}));
  EXPECT_EQ(second->start_override, 5);
}

}  // namespace
