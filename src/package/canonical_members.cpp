/*
 * Converts records, text lists and sequences into canonical members that share one error type.
 * JSON-based members go through canonical_from_json_value(), where an encoding error becomes a
 * parse error, so callers can pass failures on without converting them again.
 */
#include "package/canonical_members.h"

#include <utility>

#include "common/json/value.h"
#include "package/canonicalize.h"
#include "model/json/support/model_codecs.h"

namespace qo::model {

qo::package::DocxParseError canonical_encoding_error_to_parse_error(const CanonicalEncodingError& error) {
  return qo::package::canonical_encoding_error(fmt_canonical_encoding_error(error));
}

CanonicalResult canonical_from_json_value(const qo::json::Value& value) {
  auto converted = canonicalize_json_value(value);
  if (!converted) return std::unexpected(canonical_encoding_error_to_parse_error(converted.error()));
  return std::move(*converted);
}

CanonicalMemberResult canonical_member_from_json_value(std::string_view key,
                                                       const qo::json::Value& value) {
  auto converted = canonical_from_json_value(value);
  if (!converted) return std::unexpected(std::move(converted.error()));
  return CanonicalMember{std::string(key), std::move(*converted)};
}

CanonicalResult collect_canonical_map(const CanonicalMemberSequence& members) {
  std::vector<CanonicalMember> entries;
  // Two layers are unwrapped: an empty optional ends the sequence, while a filled one holds either
  // a member or an error. An error returns at once, so the sequence isn't called again. A sequence
  // that ends immediately gives an empty Map.
  while (auto next = members()) {
    if (!*next) return std::unexpected(std::move(next->error()));
    entries.push_back(std::move(**next));
  }
  return CanonicalValue::map(std::move(entries));
}

CanonicalMemberResult canonical_section_properties_member(std::string_view key,
                                                          const SectionProperties& properties) {
  return canonical_member_from_json_value(key, json::write_value(properties, kSectionPropertiesJson));
}

CanonicalMemberResult canonical_text_list_member(std::string_view key,
                                                 const std::vector<std::string>& texts) {
  std::vector<CanonicalValue> items;
  items.reserve(texts.size());
  // Texts become String values directly, with no JSON step, so this function has no failure of its
  // own to report.
  for (const auto& text : texts) items.push_back(CanonicalValue::string(text));
  return CanonicalMember{std::string(key), CanonicalValue::array(std::move(items))};
}

}  // namespace qo::model
