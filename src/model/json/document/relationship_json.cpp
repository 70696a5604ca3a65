/*
 * Converts relationships and media entries to and from JSON using one field table per record. The
 * resulting codecs are shared: the functions below use them for single records, and the package's
 * codec builds its entry lists on them.
 */
#include "model/json/document/relationship_json.h"

#include <array>
#include <string_view>

#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"
#include "model/json/pictures_shapes/image_data_json.h"

namespace qo::model {
namespace {

using json::field;

// The descriptor receives only these strings and no enumerator values, so position is what ties a
// name to its TargetMode: "External" is 0 and "Internal" is 1. Keep the order in step with the
// enum.
constexpr std::array<std::string_view, 2> kTargetModeNames{"External", "Internal"};
constexpr json::EnumDesc kTargetModeDesc{kTargetModeNames};
constinit const json::Codec<TargetMode> kTargetModeJson =
    json::enum_codec<TargetMode>(kTargetModeDesc);
constexpr auto kOptTargetMode = json::optional_of(kTargetModeJson);

constexpr json::FieldDesc kRelationshipFields[] = {
    field<&Relationship::id>("id", json::kString),
    field<&Relationship::type>("type", json::kString),
    field<&Relationship::target>("target", json::kString),
    field<&Relationship::target_mode>("targetMode", kOptTargetMode, kOptional, kOmit),
};
constexpr json::RecordDesc kRelationshipDesc{"struct Relationship", kRelationshipFields};

// The two picture members go through the image data codec, while the path and MIME type are
// ordinary strings.
constexpr json::FieldDesc kMediaEntryFields[] = {
    field<&MediaEntry::path>("path", json::kString),
    field<&MediaEntry::filename>("filename", kOptString, kOptional, kOmit),
    field<&MediaEntry::mime_type>("mimeType", json::kString),
    field<&MediaEntry::base64>("base64", kImageDataJson),
    field<&MediaEntry::data_url>("dataUrl", kImageDataJson),
};
constexpr json::RecordDesc kMediaEntryDesc{"struct MediaEntry", kMediaEntryFields};

}  // namespace

constinit const json::Codec<Relationship> kRelationshipJson =
    json::record_codec<Relationship>(kRelationshipDesc);
constinit const json::Codec<MediaEntry> kMediaEntryJson =
    json::record_codec<MediaEntry>(kMediaEntryDesc);

json::Result<Relationship> relationship_from_json_value(const json::Value& value) {
  return json::read_value(value, kRelationshipJson);
}

// Reads a mode standing alone, outside a relationship. The result has two layers: an error when
// the value is not a mode, and a successful but empty optional for null, so test the result before
// the optional.
json::Result<std::optional<TargetMode>> target_mode_from_json_value(const json::Value& value) {
  return json::read_value(value, kOptTargetMode);
}

json::Value relationship_to_json_value(const Relationship& relationship) {
  return json::write_value(relationship, kRelationshipJson);
}

json::Value media_entry_to_json_value(const MediaEntry& media) {
  return json::write_value(media, kMediaEntryJson);
}

void write_relationship_json(const Relationship& relationship, std::string& out) {
  append_record_text(out, relationship, kRelationshipJson);
}

void write_media_entry_json(const MediaEntry& media, std::string& out) {
  append_record_text(out, media, kMediaEntryJson);
}

}  // namespace qo::model
