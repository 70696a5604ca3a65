#pragma once
// Building blocks of the canonical document: members, Map collection and the conversion of
// canonical errors into parse errors.
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/fwd.h"
#include "package/canonical_value.h"
#include "package/parse_error.h"

namespace qo::model {

struct SectionProperties;

using CanonicalResult = std::expected<CanonicalValue, qo::package::DocxParseError>;
using CanonicalMemberResult = std::expected<CanonicalMember, qo::package::DocxParseError>;
// Yields the next member, or nothing once the sequence is finished.
using CanonicalMemberSequence = std::function<std::optional<CanonicalMemberResult>()>;

// "canonical encoding failed: " followed by the canonical error's text.
qo::package::DocxParseError canonical_encoding_error_to_parse_error(const CanonicalEncodingError& error);

// Converts a JSON value that a record writer produced, failures as parse errors.
CanonicalResult canonical_from_json_value(const qo::json::Value& value);
CanonicalMemberResult canonical_member_from_json_value(std::string_view key,
                                                       const qo::json::Value& value);

// Pulls members in order until the sequence ends (giving a Map of them) or yields an error
// (giving that error; the members collected so far are dropped).
CanonicalResult collect_canonical_map(const CanonicalMemberSequence& members);

CanonicalMemberResult canonical_section_properties_member(std::string_view key,
                                                          const SectionProperties& properties);

// (key, Array of String in list order).
CanonicalMemberResult canonical_text_list_member(std::string_view key,
                                                 const std::vector<std::string>& texts);

}  // namespace qo::model
