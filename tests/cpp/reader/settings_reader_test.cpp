/*
 * Checks how the settings part of a package becomes a DocumentSettings value. Each test writes a
 * small package into a zip in memory and sends it through the full package reader, so finding the
 * part, decoding its bytes and parsing its XML are covered along with the single settings. One
 * helper returns the outcome with its error, for tests about unusable or broken parts; a second
 * builds on it, wraps child elements in a w:settings root and hands back plain settings. Results
 * are often compared with a shared set of defaults, which stands for a part that was not used.
 */
#include "package/reader/fonts_settings/settings_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/reader/package_reader.h"
#include "zip/zip_fixture.h"

namespace {

using qo::model::DocumentSettings;

// Compared exactly, case included: the same address ending in Word does not match.
constexpr const char* kCompatUri = "http://schemas.microsoft.com/office/word";

// The settings of a package holding an empty body and `bytes` under `name`.
std::expected<DocumentSettings, qo::package::DocxParseError> settings_reader_read_part(const std::string& name,
                                                                   const std::string& bytes) {
  const std::string zip =
      qo::test::zip_of({{"word/document.xml", "<w:document><w:body/></w:document>"}, {name, bytes}});
  // The reader gets a view of the bytes held by zip, so that string has to outlive the call.
  auto parsed = qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()}, {}, {});
  // The error is handed on unchanged, which lets a test look at its message.
  if (!parsed) return std::unexpected(parsed.error());
  return parsed->document.package.settings;
}

DocumentSettings read_settings(const std::string& children) {
  auto settings = settings_reader_read_part("word/settings.xml", "<w:settings>" + children + "</w:settings>");
  // The message is evaluated only when the check fails, so error() is not called on a successful
  // result. After a failure the helper returns empty settings, and the calling test goes on
  // without reading a missing value.
  EXPECT_TRUE(settings) << settings.error().message();
  return settings ? *settings : DocumentSettings{};
}

// The result expected when no settings are read: a default-made value with a tab stop of 720 and
// compatibility mode 12.
DocumentSettings defaults() {
  DocumentSettings settings;
  settings.default_tab_stop = 720;
  settings.compatibility_flags.compatibility_mode = 12;
  return settings;
}

TEST(ReadSettingsPart, APackageWithoutSettingsOpensWithTheDefaults) {
  const std::string zip = qo::test::zip_of({{"word/document.xml", "<w:document><w:body/></w:document>"}});
  auto parsed = qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()}, {}, {});
  ASSERT_TRUE(parsed) << parsed.error().message();
  EXPECT_EQ(parsed->document.package.settings, defaults());
}

// These parts are passed over without an error, unlike malformed XML. The cases with a settings
// element carry w:updateFields, so if one were read after all, update_fields would be set and the
// comparison with the defaults would fail. The zero byte case passes an explicit length because a
// string built from the bare literal would end at the first zero.
TEST(ReadSettingsPart, UnusablePartsGiveTheDefaults) {
  const struct {
    const char* label;
    std::string name;
    std::string bytes;
  } cases[] = {
      {"other name", "word/setting.xml", "<w:settings><w:updateFields/></w:settings>"},
      {"empty", "word/settings.xml", ""},
      {"zero byte", "word/settings.xml", std::string("<w:settings><w:updateFields/>\0</w:settings>", 44)},
      {"invalid UTF-8", "word/settings.xml", "<w:settings><w:updateFields/>\xff</w:settings>"},
      {"declaration only", "word/settings.xml", "<?xml version=\"1.0\"?>"},
  };
  for (const auto& c : cases) {
    auto settings = settings_reader_read_part(c.name, c.bytes);
    ASSERT_TRUE(settings) << c.label;
    EXPECT_EQ(*settings, defaults()) << c.label;
  }
}

TEST(ReadSettingsPart, FindsThePartIgnoringCaseAndFailsOnMalformedXml) {
  auto found = settings_reader_read_part("Word/Settings.XML", "<w:settings><w:updateFields/></w:settings>");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->update_fields, true);

  // The unclosed element makes reading the whole package fail, and the message has to name the
  // part at fault.
  auto broken = settings_reader_read_part("word/settings.xml", "<w:settings><w:updateFields>");
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error().message().find("word/settings.xml"), std::string::npos)
      << broken.error().message();
}

// Values above 0 and up to 31680 are kept, and others give 720. Digits at the start are enough, so
// 708abc reads as 708. The prefix does not matter, as x:defaultTabStop with a bare val is
// accepted. The first element decides even when its value is refused: 0 followed by 360 gives 720,
// not 360.
TEST(ReadSettingsPart, DefaultTabStopKeepsValuesUpTo31680) {
  const struct {
    std::string children;
    double expected;
  } cases[] = {
      {"<w:defaultTabStop w:val=\"0\"/>", 720},
      {"<w:defaultTabStop w:val=\"31680\"/>", 31680},
      {"<w:defaultTabStop w:val=\"31681\"/>", 720},
      {"<w:defaultTabStop w:val=\"708abc\"/>", 708},
      {"<w:defaultTabStop w:val=\"-5\"/>", 720},
      {"<w:defaultTabStop/>", 720},
      {"<x:defaultTabStop val=\"360\"/>", 360},
      {"<w:defaultTabStop w:val=\"0\"/><w:defaultTabStop w:val=\"360\"/>", 720},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_settings(c.children).default_tab_stop, c.expected) << c.children;
  }
}

// Only 0, off and false in lower case switch a setting off. False with a capital, an empty value
// and no value at all mean on, while a missing element leaves the setting without a value.
TEST(ReadSettingsPart, ElementTogglesAreOffOnlyForTheExactOffWords) {
  const struct {
    std::string element;
    std::optional<bool> expected;
  } cases[] = {
      {"", std::nullopt},
      {"<w:updateFields/>", true},
      {"<w:updateFields w:val=\"False\"/>", true},
      {"<w:updateFields w:val=\"off\"/>", false},
      {"<w:updateFields w:val=\"0\"/>", false},
      {"<w:updateFields w:val=\"false\"/>", false},
      {"<w:updateFields w:val=\"\"/>", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_settings(c.element).update_fields, c.expected) << c.element;
  }
  // The other toggles follow the same rule, each with its own field.
  const DocumentSettings all = read_settings(
      "<w:evenAndOddHeaders/><w:trackRevisions w:val=\"0\"/><w:doNotTrackMoves/>"
      "<w:doNotTrackFormatting w:val=\"off\"/>");
  EXPECT_EQ(all.even_and_odd_headers, true);
  EXPECT_EQ(all.track_revisions, false);
  EXPECT_EQ(all.do_not_track_moves, true);
  EXPECT_EQ(all.do_not_track_formatting, false);
}

// Here FALSE and Off do mean false, in contrast to the element toggles. An attribute that is
// present with another value, even an empty one, means true, and a missing one stays without a
// value.
TEST(ReadSettingsPart, RevisionViewAttributesCompareWithoutCase) {
  const DocumentSettings marked = read_settings("<w:revisionView w:markup=\"FALSE\"/>");
  ASSERT_TRUE(marked.revision_view);
  EXPECT_EQ(marked.revision_view->markup, false);
  EXPECT_EQ(marked.revision_view->comments, std::nullopt);
  EXPECT_EQ(marked.revision_view->insertions_deletions, std::nullopt);
  EXPECT_EQ(marked.revision_view->formatting, std::nullopt);

  // An element without attributes still gives a value with its fields unset, which is not the same
  // as having no revision view.
  const DocumentSettings bare = read_settings("<w:revisionView/>");
  EXPECT_EQ(bare.revision_view, qo::model::RevisionViewSettings{});

  const DocumentSettings all = read_settings(
      "<w:revisionView w:comments=\"Off\" w:insDel=\"\" w:formatting=\"yes\"/>");
  EXPECT_EQ(all.revision_view, (qo::model::RevisionViewSettings{std::nullopt, false, true, true}));
}

// An empty val leaves the attribute out altogether, so a case can describe a setting that has no
// w:val.
std::string compat_setting(const std::string& name, const std::string& uri, const std::string& val) {
  return "<w:compatSetting w:name=\"" + name + "\" w:uri=\"" + uri + "\"" +
         (val.empty() ? "" : " w:val=\"" + val + "\"") + "/>";
}

// A mode from 11 up is used, cut to a whole number and capped at 15: 14.9 gives 14 and 16 gives
// 15. A mode of 10 is not raised to 11 but falls back to 12. The first setting whose name and
// address both match decides, so one without a value gives 12 even though a later one says 15.
TEST(ReadSettingsPart, CompatibilityModeComesFromTheFirstMatchingSetting) {
  const std::string uri = kCompatUri;
  const struct {
    const char* label;
    std::string settings;
    int expected;
  } cases[] = {
      {"16 capped", compat_setting("compatibilityMode", uri, "16"), 15},
      {"10 too low", compat_setting("compatibilityMode", uri, "10"), 12},
      {"14.9", compat_setting("compatibilityMode", uri, "14.9"), 14},
      {"11", compat_setting("compatibilityMode", uri, "11"), 11},
      {"first without val decides",
       compat_setting("compatibilityMode", uri, "") + compat_setting("compatibilityMode", uri, "15"),
       12},
      {"uri case differs", compat_setting("compatibilityMode", "http://schemas.microsoft.com/office/Word", "15"), 12},
      {"other name skipped",
       compat_setting("CompatibilityMode", uri, "11") + compat_setting("compatibilityMode", uri, "14"),
       14},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_settings("<w:compat>" + c.settings + "</w:compat>").compatibility_flags.compatibility_mode,
              c.expected)
        << c.label;
  }
}

TEST(ReadSettingsPart, CompatibilityBooleansAreFalseWhenAbsent) {
  const auto flags = read_settings(
                         "<w:compat><w:noLeading/><w:doNotExpandShiftReturn w:val=\"0\"/>"
                         "<w:useWord97LineBreakRules w:val=\"on\"/></w:compat>")
                         .compatibility_flags;
  EXPECT_TRUE(flags.no_leading);
  EXPECT_FALSE(flags.do_not_expand_shift_return);
  EXPECT_TRUE(flags.use_word97_line_break_rules);
  EXPECT_FALSE(flags.balance_single_byte_double_byte_width);
  // A w:compat without a matching compatSetting leaves the mode at its default.
  EXPECT_EQ(flags.compatibility_mode, 12);
}

TEST(ReadSettingsPart, TextSettingsAreKeptWhenNotEmpty) {
  // Only the eastAsia and bidi attributes are kept, so w:val alone gives no languages, and neither
  // do two empty attributes.
  EXPECT_EQ(read_settings("<w:themeFontLang w:val=\"en-US\"/>").theme_font_lang, std::nullopt);
  EXPECT_EQ(read_settings("<w:themeFontLang w:eastAsia=\"\" w:bidi=\"\"/>").theme_font_lang,
            std::nullopt);
  EXPECT_EQ(read_settings("<w:themeFontLang w:eastAsia=\"zh-CN\"/>").theme_font_lang,
            (qo::model::ThemeFontLanguages{"zh-CN", std::nullopt}));
  // The text is not trimmed: spaces around the name stay part of it.
  EXPECT_EQ(read_settings("<w:defaultTableStyle w:val=\" Grid \"/>").default_table_style, " Grid ");
  EXPECT_EQ(read_settings("<w:defaultTableStyle w:val=\"\"/>").default_table_style, std::nullopt);
}

TEST(ReadSettingsPart, EmptyNotePropertiesAreNone) {
  const DocumentSettings settings = read_settings(
      "<w:footnotePr/><w:endnotePr><w:numFmt w:val=\"lowerRoman\"/></w:endnotePr>");
  // An element with nothing in it counts as absent, so no empty properties are stored.
  EXPECT_EQ(settings.footnote_pr, std::nullopt);
  ASSERT_TRUE(settings.endnote_pr);
  EXPECT_EQ(settings.endnote_pr->num_fmt, "lowerRoman");
}

}  // namespace
