#pragma once
// Whether a part's bytes are usable text, and reading such a part into an XML tree.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "package/reader/parts/package_entry.h"
#include "xml/xml_reader.h"

namespace qo::reader {

// True when the bytes hold no zero byte and are valid UTF-8.
bool is_text_part(std::span<const std::uint8_t> bytes);

// The entry's bytes parsed as the part `part` when they are usable text, none when they are not:
// one pass over the characters answers both. The tree views the entry's bytes, so the entry must
// outlive it unchanged; a temporary entry is refused.
std::optional<xml::XmlParseResult> parse_text_part(const PackageEntry& entry, std::string_view part,
                                                   xml::XmlBudget& budget);
std::optional<xml::XmlParseResult> parse_text_part(PackageEntry&& entry, std::string_view part,
                                                   xml::XmlBudget& budget) = delete;
// The same, passing over the content of the elements `filter` names.
std::optional<xml::XmlParseResult> parse_text_part(const PackageEntry& entry, std::string_view part,
                                                   xml::XmlBudget& budget,
                                                   const xml::XmlContentFilter& filter);

}  // namespace qo::reader
