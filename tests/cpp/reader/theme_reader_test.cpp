/*
 * Runs theme markup through read_theme_part and checks the colours, fonts and name that result,
 * including what stands in when a value is absent or unusable. Most tests wrap a few elements in a
 * minimal theme and compare single fields with the default theme. Others call the lookups that
 * build on a theme: script selection by language tag and font references. The last two tests watch
 * the parse budget, since a read has to charge the same counters whether or not its result is
 * already in memory.
 */
#include "package/reader/theme/theme_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/reader/theme/theme_defaults.h"
#include "package/reader/theme/theme_font_lang.h"
#include "package/reader/theme/theme_lookup.h"
#include "xml/xml_reader.h"

namespace {

using qo::model::Theme;
using qo::model::ThemeFontLanguages;
using qo::reader::PackageEntry;
using qo::reader::PackageEntryTable;

// Packs the bytes as the sole entry of a package and reads them under default limits with a new
// budget, so calls do not use up each other's allowance.
std::expected<Theme, qo::package::DocxParseError> theme_reader_read_part(
    const std::string& bytes, const std::optional<ThemeFontLanguages>& languages = std::nullopt) {
  qo::package::ParseLimits limits;
  qo::package::ParseBudget budget(limits);
  std::vector<PackageEntry> entries{
      {"word/theme/theme1.xml", qo::ByteBuffer(bytes.begin(), bytes.end())}};
  return qo::reader::read_theme_part(PackageEntryTable::of(std::move(entries)), languages, budget);
}

Theme read_theme(const std::string& elements, const std::string& name_attr = " name=\"T\"") {
  auto theme = theme_reader_read_part("<a:theme" + name_attr + "><a:themeElements>" + elements +
                         "</a:themeElements></a:theme>");
  // The streamed message is evaluated only when the check fails, which matters because error() may
  // be called only on a result without a value.
  EXPECT_TRUE(theme) << theme.error().message();
  return theme ? *theme : Theme{};
}

TEST(ReadThemePart, UnusablePartsGiveTheDefaultTheme) {
  // The explicit length 20 is 9 bytes of start tag, the zero byte and 10 bytes of end tag; without
  // it the string would stop after the start tag.
  for (const std::string& bytes : {std::string(), std::string(" \r\n\t "),
                                  std::string("<a:theme>\0</a:theme>", 20)}) {
    auto theme = theme_reader_read_part(bytes);
    ASSERT_TRUE(theme);
    EXPECT_EQ(*theme, qo::reader::default_theme());
  }
  // Markup that breaks off is an error, unlike the unusable parts above, which quietly give the
  // default theme.
  EXPECT_FALSE(theme_reader_read_part("<a:theme><a:themeElements>"));
}

TEST(ReadThemePart, NameComesFromTheRoot) {
  // A missing name attribute gives the default name, but an empty one is kept as empty.
  EXPECT_EQ(read_theme("", "").name, "Office Theme");
  EXPECT_EQ(read_theme("", " name=\"\"").name, "");
  EXPECT_EQ(read_theme("", " name=\"Facet\"").name, "Facet");
}

TEST(ReadThemePart, ReadsSrgbAndSystemColours) {
  // For a system colour a non-empty lastClr wins over the name: windowText with 111111 gives
  // 111111. An empty or missing lastClr leads to the name table, so grayText gives 808080. An
  // unknown name, an empty srgbClr, a schemeClr or an empty slot leaves the slot's default. Values
  // are stored as written, so 1f2e3d stays in lower case.
  const struct {
    std::string slot;
    std::string expected;
  } cases[] = {
      {"<a:dk1><a:sysClr val=\"windowText\" lastClr=\"111111\"/></a:dk1>", "111111"},
      {"<a:dk1><a:sysClr val=\"highlight\"/></a:dk1>", "0078D7"},
      {"<a:dk1><a:sysClr val=\"grayText\" lastClr=\"\"/></a:dk1>", "808080"},
      {"<a:dk1><a:sysClr val=\"menu\"/></a:dk1>", "FFFFFF"},
      {"<a:dk1><a:sysClr val=\"bogus\"/></a:dk1>", "000000"},
      {"<a:dk1><a:srgbClr val=\"1f2e3d\"/></a:dk1>", "1f2e3d"},
      {"<a:dk1><a:srgbClr val=\"\"/></a:dk1>", "000000"},
      {"<a:dk1> <a:schemeClr val=\"accent2\"/></a:dk1>", "000000"},
      {"<a:dk1/>", "000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_theme("<a:clrScheme>" + c.slot + "</a:clrScheme>").color_scheme.dk1, c.expected)
        << c.slot;
  }
  // The dk1 default is black and cannot show which fallback was used; accent1 has a default of its
  // own, 4472C4. The unusable slot does not keep the later folHlink from being read.
  const Theme accent = read_theme(
      "<a:clrScheme><a:accent1><a:schemeClr val=\"x\"/></a:accent1>"
      "<a:folHlink><a:srgbClr val=\"ABCDEF\"/></a:folHlink></a:clrScheme>");
  EXPECT_EQ(accent.color_scheme.accent1, "4472C4");
  EXPECT_EQ(accent.color_scheme.fol_hlink, "ABCDEF");
}

// Every name of the system colour table, read into a slot whose default is none of them.
TEST(ReadThemePart, SystemColourTable) {
  // The last row differs from its neighbour only in case. It is not found and leaves the lt2
  // default E7E6E6, so names are matched case-sensitively.
  const struct {
    const char* name;
    const char* color;
  } table[] = {
      {"menu", "FFFFFF"},        {"window", "FFFFFF"},   {"btnFace", "FFFFFF"},
      {"btnHighlight", "FFFFFF"}, {"highlightText", "FFFFFF"}, {"btnText", "000000"},
      {"menuText", "000000"},    {"windowText", "000000"}, {"captionText", "000000"},
      {"grayText", "808080"},    {"highlight", "0078D7"},  {"Highlight", "E7E6E6"},
  };
  for (const auto& entry : table) {
    const std::string slot =
        std::string("<a:lt2><a:sysClr val=\"") + entry.name + "\"/></a:lt2>";
    EXPECT_EQ(read_theme("<a:clrScheme>" + slot + "</a:clrScheme>").color_scheme.lt2, entry.color)
        << entry.name;
  }
}

TEST(ReadThemePart, ReadsFontSchemes) {
  const Theme defaults = qo::reader::default_theme();
  EXPECT_EQ(read_theme("").font_scheme, defaults.font_scheme);

  // The first latin element wins over the second. Script fonts work the other way: the second Jpan
  // replaces the value but keeps the first one's place, giving Jpan C before Hang B. The Arab
  // entry is dropped for its empty typeface, while an empty ea is stored as it is.
  const Theme major_only = read_theme(
      "<a:fontScheme><a:majorFont><a:latin typeface=\"Aptos\"/><a:latin typeface=\"Later\"/>"
      "<a:ea typeface=\"\"/><a:font script=\"Jpan\" typeface=\"A\"/><a:font script=\"Hang\" "
      "typeface=\"B\"/><a:font script=\"Jpan\" typeface=\"C\"/><a:font script=\"Arab\" "
      "typeface=\"\"/></a:majorFont></a:fontScheme>");
  const auto& major = major_only.font_scheme.major_font;
  EXPECT_EQ(major.latin, "Aptos");
  EXPECT_EQ(major.ea, "");
  const std::vector<std::pair<std::string, std::string>> fonts{{"Jpan", "C"}, {"Hang", "B"}};
  EXPECT_EQ(major.fonts.entries(), fonts);
  // The absent minorFont keeps its defaults even though majorFont was read.
  EXPECT_EQ(major_only.font_scheme.minor_font, defaults.font_scheme.minor_font);
}

TEST(ReadThemePart, ScriptFontsPreferPrefixedAttributes) {
  using Fonts = std::vector<std::pair<std::string, std::string>>;
  // Script and typeface are looked up separately, so the third row mixes a bare script S with a
  // prefixed typeface T2. A prefixed attribute wins even when empty, and the empty script then
  // drops the font although a bare X is there. The prefix b is not accepted for the attribute, but
  // the element itself may go without a prefix. A font lacking a typeface is left out.
  const struct {
    const char* font;
    Fonts expected;
  } cases[] = {
      {"<a:font a:script=\"Jpan\" a:typeface=\"P\"/>", {{"Jpan", "P"}}},
      {"<a:font script=\"Bare\" a:script=\"Pref\" typeface=\"T\"/>", {{"Pref", "T"}}},
      {"<a:font a:typeface=\"T2\" script=\"S\" typeface=\"T1\"/>", {{"S", "T2"}}},
      {"<a:font a:script=\"\" script=\"X\" typeface=\"T\"/>", {}},
      {"<a:font b:script=\"X\" typeface=\"T\"/>", {}},
      {"<font script=\"U\" typeface=\"V\"/>", {{"U", "V"}}},
      {"<a:font script=\"Hang\"/>", {}},
  };
  for (const auto& c : cases) {
    const Theme theme = read_theme(std::string("<a:fontScheme><a:minorFont>") + c.font +
                                   "</a:minorFont></a:fontScheme>");
    EXPECT_EQ(theme.font_scheme.minor_font.fonts.entries(), c.expected) << c.font;
  }
}

TEST(ApplyThemeFontLang, FillsOnlyEmptySlotsFromTheSelectedScript) {
  // The major font leaves ea empty and has no cs element, with a script font for each; the minor
  // font has a filled ea and no Hebr font.
  const std::string elements =
      "<a:fontScheme><a:majorFont><a:latin typeface=\"L\"/><a:ea typeface=\"\"/>"
      "<a:font script=\"Jpan\" typeface=\"J\"/><a:font script=\"Hebr\" typeface=\"H\"/>"
      "</a:majorFont><a:minorFont><a:ea typeface=\"Kept\"/><a:font script=\"Jpan\" "
      "typeface=\"J2\"/></a:minorFont></a:fontScheme>";
  // The first language selects the East Asian script, the second the complex one: ja-JP leads to
  // Jpan and so to J, he-IL to Hebr and so to H.
  auto theme = theme_reader_read_part("<a:theme><a:themeElements>" + elements + "</a:themeElements></a:theme>",
                         ThemeFontLanguages{"ja-JP", "he-IL"});
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->font_scheme.major_font.ea, "J");
  EXPECT_EQ(theme->font_scheme.major_font.cs, "H");
  EXPECT_EQ(theme->font_scheme.minor_font.ea, "Kept");
  // No minor font carries the Hebr script, so the slot stays empty.
  EXPECT_EQ(theme->font_scheme.minor_font.cs, "");
}

TEST(ThemeFontLanguage, SelectsScriptCodes) {
  using Script = std::optional<std::string_view>;
  // Tags are matched without regard to case. For Chinese, the regions TW, HK and MO or a Hant
  // subtag select Hant, and the subtag outweighs the region in zh-Hant-CN; the other zh tags here
  // give Hans. The code iw is treated as Hebrew, just like he. fa-IR selects nothing, so script
  // fonts do not apply to it.
  const struct {
    const char* tag;
    Script east_asian;
    Script complex;
  } cases[] = {
      {"ja-JP", "Jpan", std::nullopt}, {"KO", "Hang", std::nullopt},
      {"zh-TW", "Hant", std::nullopt}, {"ZH-hk", "Hant", std::nullopt},
      {"zh-MO", "Hant", std::nullopt}, {"zh-Hant-CN", "Hant", std::nullopt},
      {"zh-CN", "Hans", std::nullopt}, {"zh", "Hans", std::nullopt},
      {"z", std::nullopt, std::nullopt}, {"ar-SA", std::nullopt, "Arab"},
      {"he-IL", std::nullopt, "Hebr"}, {"iw", std::nullopt, "Hebr"},
      {"th", std::nullopt, "Thai"},    {"mr-IN", std::nullopt, "Deva"},
      {"fa-IR", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qo::reader::east_asian_script(c.tag), c.east_asian) << c.tag;
    EXPECT_EQ(qo::reader::complex_script(c.tag), c.complex) << c.tag;
  }
}

TEST(ResolveThemeFont, FallsBackToTheDefaultsAndTheLatinName) {
  Theme theme = qo::reader::default_theme();
  theme.font_scheme.minor_font.latin = "Minor";
  // With cs empty, the prefixed +mn-cs falls back to the latin name while the unprefixed minorBidi
  // returns the empty name.
  theme.font_scheme.minor_font.cs = "";
  const struct {
    const Theme* theme;
    std::optional<std::string_view> reference;
    std::string expected;
  } cases[] = {
      {nullptr, "+mj-lt", "Calibri Light"},
      {nullptr, std::nullopt, "Calibri"},
      {&theme, "+mn-cs", "Minor"},
      {&theme, "minorBidi", ""},
      {&theme, "", "Minor"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qo::reader::resolve_theme_font(c.theme, c.reference), c.expected)
        << c.reference.value_or("(none)");
  }
}


// A theme read again from the same bytes is taken from memory; it must charge the XML counters as a fresh read does and meet every limit as a fresh read would.
TEST(ReadThemePart, RepeatedReadsChargeAndMeetLimitsAsFreshReads) {
  const std::string text =
      "<a:theme name=\"Memo\"><a:themeElements><a:clrScheme><a:dk1>"
      "<a:srgbClr val=\"123456\"/></a:dk1></a:clrScheme></a:themeElements></a:theme>";
  // Reads the same text under the given limits, with spent_bytes standing for what earlier parts
  // have used. Returns the theme and the sum of the three XML counters. Every call builds a new
  // entry table and budget, so repeats have equal bytes but share no storage.
  const auto read_with = [&](const qo::package::ParseLimits& limits, std::uint64_t spent_bytes) {
    qo::package::ParseBudget budget(limits);
    budget.xmlBytes = spent_bytes;
    std::vector<PackageEntry> entries{
        {"word/theme/theme1.xml", qo::ByteBuffer(text.begin(), text.end())}};
    auto theme =
        qo::reader::read_theme_part(PackageEntryTable::of(std::move(entries)), std::nullopt, budget);
    return std::pair(std::move(theme), budget.xmlBytes + budget.xmlEvents + budget.xmlTextBytes);
  };
  qo::package::ParseLimits limits;
  // The text is 133 bytes, so one read fits easily. The later call starts at 1000 - 133 + 1 = 868
  // bytes spent and reaches 1001, one over the limit.
  limits.xmlBytes = 1000;
  const auto [first, first_charged] = read_with(limits, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->color_scheme.dk1, "123456");
  for (int repeat = 0; repeat < 2; ++repeat) {
    const auto [again, charged] = read_with(limits, 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *first);
    // A repeat that skipped the charge would let a package go past its limits without being
    // noticed.
    EXPECT_EQ(charged, first_charged);
  }
  // The part's own bytes no longer fit once earlier parts spent most of the allowance.
  const auto [over, unused] = read_with(limits, limits.xmlBytes - text.size() + 1);
  ASSERT_FALSE(over);
  // The refusal has to look like that of a fresh read, naming the part and the limit that was met.
  EXPECT_EQ(over.error().kind, qo::package::DocxParseErrorKind::ResourceLimit);
  EXPECT_EQ(over.error().part, "word/theme/theme1.xml");
  EXPECT_EQ(over.error().text, "xmlBytes");
  // Other limits are part of what a read is remembered by.
  qo::package::ParseLimits shallow = limits;
  // The markup nests five elements deep. A result remembered under the wider limits must not be
  // returned here, so the read has to fail.
  shallow.xmlDepth = 2;
  EXPECT_FALSE(read_with(shallow, 0).first);
}

// The format scheme and the object defaults are never read, yet they are checked and charged
// as the rest of the part: the read charges what a plain parse of the part charges, and a fault
// there fails it.
TEST(ReadThemePart, UnreadContentIsCheckedAndChargedAll) {
  // Places the given format scheme between the colours the reader uses and the object defaults it
  // does not.
  const auto theme_text = [](const std::string& format) {
    return "<a:theme name=\"Memo\"><a:themeElements><a:clrScheme><a:dk1><a:srgbClr val=\"123456\"/>"
           "</a:dk1></a:clrScheme>" + format + "</a:themeElements><a:objectDefaults><a:spDef>"
           "<a:spPr/></a:spDef></a:objectDefaults></a:theme>";
  };
  // The entity lies inside the unread scheme, so its decoded text has to show up in the text
  // counter as well.
  const std::string text = theme_text(
      "<a:fmtScheme name=\"F\"><a:fillStyleLst><a:solidFill><a:schemeClr val=\"phClr\"/>"
      "</a:solidFill>text &amp; more</a:fillStyleLst></a:fmtScheme>");
  qo::package::ParseLimits limits;
  qo::package::ParseBudget budget(limits);
  std::vector<PackageEntry> entries{
      {"word/theme/theme1.xml", qo::ByteBuffer(text.begin(), text.end())}};
  const auto theme =
      qo::reader::read_theme_part(PackageEntryTable::of(std::move(entries)), std::nullopt, budget);
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->color_scheme.dk1, "123456");
  // A separate budget with the same limits gives the reference counts for events and text bytes.
  qo::xml::XmlBudget plain(limits);
  ASSERT_TRUE(qo::xml::parse_part_xml(text, "word/theme/theme1.xml", plain));
  EXPECT_EQ(budget.xmlEvents, plain.xmlEvents);
  EXPECT_EQ(budget.xmlTextBytes, plain.xmlTextBytes);
  // An undefined entity and a repeated attribute: both break well-formedness inside a part of the
  // tree whose content is not used.
  for (const std::string& fault : {std::string("<a:fmtScheme>&bogus;</a:fmtScheme>"),
                                   std::string("<a:fmtScheme><a:x a=\"1\" a=\"2\"/></a:fmtScheme>")}) {
    EXPECT_FALSE(theme_reader_read_part(theme_text(fault))) << fault;
  }
}

}  // namespace
