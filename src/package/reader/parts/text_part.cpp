/*
 * Checks that a part's bytes are usable text and hands them to the XML parser together with the
 * result of that check. Both public parse functions go through one helper, which takes the filter
 * as a pointer, null when there is none. An empty outer result means the bytes were not text,
 * while a parse failure travels inside the result, so callers have two levels to test.
 */
#include "package/reader/parts/text_part.h"

#include <cstring>
#include <string_view>

#include "xml/unicode_text.h"

namespace qo::reader {
namespace {

// Valid UTF-8 with only characters XML allows holds no zero byte; only text that fails the
// character check needs the search for one.
bool is_text_part(std::span<const std::uint8_t> bytes, xml::XmlTextCheck checked) {
  // The order matters: the zero byte search runs only on valid UTF-8 that failed the character
  // check. Text with a control character such as 0x01 but no zero byte still counts as text.
  if (!checked.utf8) return false;
  return checked.allowed || std::memchr(bytes.data(), 0, bytes.size()) == nullptr;
}

// Views the bytes as characters without copying them.
xml::XmlTextCheck check_text(std::span<const std::uint8_t> bytes) {
  return xml::check_xml_text({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::optional<xml::XmlParseResult> parse_checked_text(const PackageEntry& entry,
                                                      std::string_view part, xml::XmlBudget& budget,
                                                      const xml::XmlContentFilter* filter) {
  const xml::XmlTextCheck checked = check_text(entry.bytes);
  // Empty bytes skip the text test and go on to the parser, so their outcome is the parser's and
  // not none.
  if (!entry.bytes.empty() && !is_text_part(entry.bytes, checked)) return std::nullopt;
  const std::string_view text = entry_text(entry);
  if (filter == nullptr) return xml::parse_part_xml(text, part, budget, checked, xml::XmlInput::Lasting);
  return xml::parse_part_xml(text, part, budget, checked, xml::XmlInput::Lasting, *filter);
}

}  // namespace

bool is_text_part(std::span<const std::uint8_t> bytes) {
  return bytes.empty() || is_text_part(bytes, check_text(bytes));
}

std::optional<xml::XmlParseResult> parse_text_part(const PackageEntry& entry, std::string_view part,
                                                   xml::XmlBudget& budget) {
  return parse_checked_text(entry, part, budget, nullptr);
}

std::optional<xml::XmlParseResult> parse_text_part(const PackageEntry& entry, std::string_view part,
                                                   xml::XmlBudget& budget,
                                                   const xml::XmlContentFilter& filter) {
  return parse_checked_text(entry, part, budget, &filter);
}

}  // namespace qo::reader
