/*
 * Converts the body's sections and the keyed lists of media, headers and footers, relationships
 * and charts into canonical values. Sections are converted at once into a vector, all or nothing.
 * The keyed lists become sequences that convert one entry per call, so a caller can handle an item
 * before the next one is built. Sections, headers and footers and charts pass through their JSON
 * form, while media and relationships are put together member by member. Failures come back as
 * DocxParseError values.
 */
#include "package/canonical_parts.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "common/base64.h"
#include "common/json/value.h"
#include "model/json/stories/header_footer_json.h"
#include "model/json/support/model_codecs.h"

namespace qo::model {
namespace {

// Walks `entries` in order, converting each with `convert`. The list must outlive the sequence.
template <class Entry, class Convert>
CanonicalMemberSequence sequence_over(const std::vector<Entry>& entries, Convert convert) {
  // The position and the failure flag live on the heap because the lambda is not mutable and can't
  // change its own captures. Copies of the closure share both, so a copy goes on where the first
  // one stopped instead of starting again.
  auto position = std::make_shared<std::size_t>(0);
  auto failed = std::make_shared<bool>(false);
  return [&entries, position, failed, convert]() -> std::optional<CanonicalMemberResult> {
    // The end of the list and an earlier failure both give nullopt, so a caller has to check each
    // item and can't take the end as success. With three entries of which the second fails, the
    // calls give a member, the error and then nullopt; the third entry is never converted.
    if (*failed || *position >= entries.size()) return std::nullopt;
    CanonicalMemberResult member = convert(entries[(*position)++]);
    if (!member) *failed = true;
    return member;
  };
}

CanonicalResult canonical_section(const SectionRange& range, const ParsedBody& body) {
  // The range is half-open: of 5 blocks, 2 to 5 covers blocks 2, 3 and 4, while 2 to 6 fails.
  // Equal bounds are valid and give an empty content array. The check has to come before the
  // reserve and the loop, which subtract and index without checks of their own.
  if (range.content_start > range.content_end || range.content_end > body.content.size()) {
    return std::unexpected(qo::package::canonical_encoding_error("S9 section content range is invalid"));
  }
  auto properties = canonical_section_properties_member("properties", range.properties);
  if (!properties) return std::unexpected(std::move(properties.error()));

  qo::json::Array blocks;
  blocks.reserve(range.content_end - range.content_start);
  for (auto i = range.content_start; i < range.content_end; ++i) {
    blocks.push_back(json::write_value(body.content[i], kBlockContentJson));
  }
  // All the blocks are converted in one call as a single array, so one block that can't be encoded
  // fails the whole section.
  auto content = canonical_member_from_json_value("content", qo::json::Value(std::move(blocks)));
  if (!content) return std::unexpected(std::move(content.error()));

  std::vector<CanonicalMember> members;
  members.push_back(std::move(*properties));
  members.push_back(std::move(*content));
  // A range without an id gets no "id" member at all, rather than a null one, so the two stay
  // distinct in the canonical form.
  if (range.id) members.push_back({"id", CanonicalValue::string(*range.id)});
  return CanonicalValue::object(std::move(members));
}

// The bytes a media record's Base64 text decodes to: those it holds, else its text decoded.
std::expected<std::vector<std::uint8_t>, qo::Base64Error> image_bytes(const ImageData& base64) {
  if (const auto held = base64.bytes()) return std::vector<std::uint8_t>(held->begin(), held->end());
  return qo::base64_decode(base64.held_text().value_or(std::string_view()));
}

CanonicalMemberResult canonical_image(const MediaEntryItem& entry) {
  // Stands in for the record of an entry that has none, so the entry's key still appears in the
  // output with default fields. It is static so that the reference below stays valid for the whole
  // call.
  static const MediaEntry kEmpty;
  const MediaEntry& media = entry.record ? *entry.record : kEmpty;
  // The data member holds the decoded bytes, not the Base64 text. Text that can't be decoded fails
  // this entry, and with it the rest of the sequence.
  auto bytes = image_bytes(media.base64);
  if (!bytes) return std::unexpected(qo::package::canonical_encoding_error(bytes.error().message()));
  std::vector<CanonicalMember> members;
  members.push_back({"path", CanonicalValue::string(media.path)});
  members.push_back({"mimeType", CanonicalValue::string(media.mime_type)});
  members.push_back({"data", CanonicalValue::binary(std::move(*bytes))});
  members.push_back({"dataUrl", CanonicalValue::string(media.data_url.text())});
  if (media.filename) members.push_back({"filename", CanonicalValue::string(*media.filename)});
  return CanonicalMember{entry.key, CanonicalValue::object(std::move(members))};
}

CanonicalMemberResult canonical_header_footer(const HeaderFooterEntry& entry) {
  return canonical_member_from_json_value(entry.key, header_footer_to_json_value(entry.record));
}

CanonicalMemberResult canonical_relationship(const RelationshipEntry& entry) {
  const Relationship& relationship = entry.record;
  std::vector<CanonicalMember> members;
  members.push_back({"id", CanonicalValue::string(relationship.id)});
  members.push_back({"type", CanonicalValue::string(relationship.type)});
  members.push_back({"target", CanonicalValue::string(relationship.target)});
  if (relationship.target_mode) {
    // A mode that is set but isn't External is written as "Internal"; a relationship with no mode
    // leaves the member out, so a default is not made explicit here.
    const bool external = *relationship.target_mode == TargetMode::External;
    members.push_back({"targetMode", CanonicalValue::string(external ? "External" : "Internal")});
  }
  return CanonicalMember{entry.key, CanonicalValue::object(std::move(members))};
}

CanonicalMemberResult canonical_drawing(const ChartEntry& entry) {
  return canonical_member_from_json_value(entry.key, chart_to_value(entry.record));
}

}  // namespace

std::expected<std::vector<CanonicalValue>, qo::package::DocxParseError> canonical_sections(
    const ParsedBody& body) {
  std::vector<CanonicalValue> sections;
  // A body with no section list succeeds with an empty vector, the same result as a list that is
  // present but empty.
  if (!body.sections) return sections;
  sections.reserve(body.sections->size());
  for (const auto& range : *body.sections) {
    auto section = canonical_section(range, body);
    // The sections converted so far are dropped with the first error, unlike the sequences below,
    // which have already handed out their earlier items.
    if (!section) return std::unexpected(std::move(section.error()));
    sections.push_back(std::move(*section));
  }
  return sections;
}

// Nothing is converted until the sequence is called. Each call of this function gives a new
// sequence with its own position, starting at the first entry.
CanonicalMemberSequence canonical_images(const std::vector<MediaEntryItem>& entries) {
  return sequence_over(entries, canonical_image);
}

CanonicalMemberSequence canonical_headers_footers(const std::vector<HeaderFooterEntry>& entries) {
  return sequence_over(entries, canonical_header_footer);
}

CanonicalMemberSequence canonical_relationships(const std::vector<RelationshipEntry>& entries) {
  return sequence_over(entries, canonical_relationship);
}

CanonicalMemberSequence canonical_drawings(const std::vector<ChartEntry>& entries) {
  return sequence_over(entries, canonical_drawing);
}

}  // namespace qo::model
