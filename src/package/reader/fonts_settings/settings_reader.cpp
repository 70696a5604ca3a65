/*
 * Turns the settings part of a package into document settings. read_settings_part finds and parses
 * the part, and settings_from_root then overlays what the root's children say on the defaults, so
 * an absent element leaves its default or an unset optional. Parsing goes through a content filter
 * that must agree with what settings_from_root reads below the root: a setting whose children are
 * read has to be exempted there.
 */
#include "package/reader/fonts_settings/settings_reader.h"

#include <string>
#include <string_view>

#include "common/ascii.h"
#include "package/reader/stories/note_properties_reader.h"
#include "package/reader/parts/text_part.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

constexpr std::string_view kSettingsPart = "word/settings.xml";
constexpr std::string_view kCompatibilitySettingsUri = "http://schemas.microsoft.com/office/word";
constexpr double kMaxDefaultTabStop = 31680;

// Serves both as the answer when there are no settings to read and as the base that
// settings_from_root overlays, so the two cases agree on a tab stop of 720 and compatibility mode
// 12.
model::DocumentSettings default_settings() {
  model::DocumentSettings settings;
  settings.default_tab_stop = 720;
  settings.compatibility_flags.compatibility_mode = 12;
  return settings;
}

// Present means on unless w:val is exactly one of the three off words.
bool element_toggle(const xml::XmlElement& element) {
  const auto value = element.attr("w", "val");
  return !(value && (*value == "false" || *value == "off" || *value == "0"));
}

// Keeps three states apart: an absent element gives none, a present one true or false, so a caller
// can tell an explicit off from silence.
std::optional<bool> optional_toggle(const xml::XmlElement& root, std::string_view local) {
  const xml::XmlElement* element = xml::find_child(root, "w", local);
  if (element == nullptr) return std::nullopt;
  return element_toggle(*element);
}

bool flag_toggle(const xml::XmlElement& parent, std::string_view local) {
  return optional_toggle(parent, local).value_or(false);
}

// Unlike element_toggle, this ignores ASCII letter case and gives none for an absent attribute:
// "OFF" is off here but on there. Other text, even an empty one, counts as on.
std::optional<bool> attribute_on_off(const xml::XmlElement& element, std::string_view local) {
  const auto value = element.attr("w", local);
  if (!value) return std::nullopt;
  const std::string lower = ascii_lower(*value);
  return !(lower == "false" || lower == "off" || lower == "0");
}

std::optional<std::string> settings_reader_non_empty_attr(const xml::XmlElement& element, std::string_view local) {
  const auto value = element.attr("w", local);
  if (!value || value->empty()) return std::nullopt;
  return std::string(*value);
}

double default_tab_stop(const xml::XmlElement& element) {
  const auto value = element.attr_number("w", "val");
  // Out-of-range values fall back to 720 instead of being clamped: 31680 is kept, 31681 becomes
  // 720, and so do 0 and a missing number.
  if (!value || *value <= 0 || *value > kMaxDefaultTabStop) return 720;
  return *value;
}

std::optional<model::ThemeFontLanguages> theme_font_languages(const xml::XmlElement& element) {
  model::ThemeFontLanguages languages{settings_reader_non_empty_attr(element, "eastAsia"),
                                      settings_reader_non_empty_attr(element, "bidi")};
  // Empty attributes have already become none, so an element that names no language reads the same
  // as an absent one.
  if (!languages.east_asia && !languages.bidi) return std::nullopt;
  return languages;
}

model::RevisionViewSettings revision_view(const xml::XmlElement& element) {
  return {attribute_on_off(element, "markup"), attribute_on_off(element, "comments"),
          attribute_on_off(element, "insDel"), attribute_on_off(element, "formatting")};
}

std::optional<model::NoteProperties> settings_reader_note_properties(const xml::XmlElement& element,
                                                     bool footnotes) {
  model::NoteProperties properties = read_note_properties(element.children, footnotes);
  // An empty separator list is dropped first, so that the comparison below sees a default record
  // and an element that says nothing gives none.
  if (properties.separators && properties.separators->empty()) properties.separators.reset();
  if (properties == model::NoteProperties{}) return std::nullopt;
  return properties;
}

// The first compatSetting naming compatibilityMode under the Word URI decides; values below 11
// keep the default and higher ones are capped at 15.
std::uint8_t compatibility_mode(const xml::XmlElement& compat) {
  for (const xml::XmlElement* setting : xml::collect_children_named(compat, "w", "compatSetting")) {
    if (setting->attr("w", "name") != "compatibilityMode") continue;
    if (setting->attr("w", "uri") != kCompatibilitySettingsUri) continue;
    const auto value = setting->attr_number("w", "val");
    // A matching entry without a number also gives 12, and later matches aren't tried. For example
    // 10 gives 12, 11 stays 11 and 17 gives 15.
    if (!value || *value < 11) return 12;
    // The cap comes before the cast because converting a double beyond the eight-bit range is
    // undefined.
    return static_cast<std::uint8_t>(*value > 15 ? 15 : *value);
  }
  return 12;
}

model::CompatibilityFlags compatibility_flags(const xml::XmlElement& compat) {
  model::CompatibilityFlags flags;
  flags.compatibility_mode = compatibility_mode(compat);
  flags.no_leading = flag_toggle(compat, "noLeading");
  flags.do_not_expand_shift_return = flag_toggle(compat, "doNotExpandShiftReturn");
  flags.use_word97_line_break_rules = flag_toggle(compat, "useWord97LineBreakRules");
  flags.balance_single_byte_double_byte_width =
      flag_toggle(compat, "balanceSingleByteDoubleByteWidth");
  return flags;
}

model::DocumentSettings settings_from_root(const xml::XmlElement& root) {
  model::DocumentSettings settings = default_settings();
  if (const auto* tab = xml::find_child(root, "w", "defaultTabStop")) {
    settings.default_tab_stop = default_tab_stop(*tab);
  }
  if (const auto* style = xml::find_child(root, "w", "defaultTableStyle")) {
    settings.default_table_style = settings_reader_non_empty_attr(*style, "val");
  }
  if (const auto* lang = xml::find_child(root, "w", "themeFontLang")) {
    settings.theme_font_lang = theme_font_languages(*lang);
  }
  if (const auto* compat = xml::find_child(root, "w", "compat")) {
    // Replaces the whole default record; a compat element without a mode entry still gets 12, from
    // compatibility_mode.
    settings.compatibility_flags = compatibility_flags(*compat);
  }
  // These stay unset when their element is absent, unlike the compatibility flags, where absence
  // reads as off.
  settings.update_fields = optional_toggle(root, "updateFields");
  settings.even_and_odd_headers = optional_toggle(root, "evenAndOddHeaders");
  settings.track_revisions = optional_toggle(root, "trackRevisions");
  settings.do_not_track_moves = optional_toggle(root, "doNotTrackMoves");
  settings.do_not_track_formatting = optional_toggle(root, "doNotTrackFormatting");
  if (const auto* view = xml::find_child(root, "w", "revisionView")) {
    settings.revision_view = revision_view(*view);
  }
  if (const auto* footnote = xml::find_child(root, "w", "footnotePr")) {
    settings.footnote_pr = settings_reader_note_properties(*footnote, true);
  }
  if (const auto* endnote = xml::find_child(root, "w", "endnotePr")) {
    settings.endnote_pr = settings_reader_note_properties(*endnote, false);
  }
  return settings;
}

// settings_from_root reads the root's children, and below them only the children of the
// compatibility settings and the note properties; the rest (the revision ids, mostly) keeps no
// content in the tree.
bool setting_content_unread(std::size_t depth, std::string_view name) {
  // Answers true only for children of the root, at depth 1; anything deeper gives false, so the
  // three exempted subtrees are kept whole. Before reading the children of another setting, exempt
  // its name here, or they will be missing from the tree.
  return depth == 1 && !xml::qname_matches(name, "w", "compat") &&
         !xml::qname_matches(name, "w", "footnotePr") && !xml::qname_matches(name, "w", "endnotePr");
}

constexpr xml::XmlContentFilter kSettingsContentRead{1, setting_content_unread};

}  // namespace

std::expected<model::DocumentSettings, package::DocxParseError> read_settings_part(
    const PackageEntryTable& entries, package::ParseBudget& budget) {
  const PackageEntry* entry = find_package_entry(entries, kSettingsPart);
  if (entry == nullptr || entry->bytes.empty()) return default_settings();
  auto nodes = parse_text_part(*entry, kSettingsPart, budget, kSettingsContentRead);
  // An empty outer result gives the defaults, while an error inside it fails the read. The outer
  // level has to be tested first, since the inner one exists only when the outer does.
  if (!nodes) return default_settings();
  if (!*nodes) return std::unexpected(std::move(nodes->error()));
  const xml::XmlElement* root = root_element(**nodes);
  return root == nullptr ? default_settings() : settings_from_root(*root);
}

}  // namespace qo::reader
