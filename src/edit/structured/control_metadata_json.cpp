// JSON form of content-control metadata.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "edit/structured/byte_sinks.h"
#include "edit/structured/codecs.h"

namespace qo::structured {

namespace {

// Describes content-control metadata to the JSON layer as one table of eight keys, and runs
// writing, length counting and reading through the single codec built on it, so the three agree on
// keys and order. The same codec is flattened into the control snapshot, so a key added, renamed
// or moved here changes that output as well.
constexpr json::FieldDesc kControlMetadataFields[] = {
    json::field<&ControlMetadata::control_id>("controlId", json::kString),
    json::field<&ControlMetadata::ooxml_id>("ooxmlId", kOptionalStringJson, json::Presence::Optional),
    json::field<&ControlMetadata::control_type>("controlType", json::kString),
    json::field<&ControlMetadata::tag>("tag", kOptionalStringJson, json::Presence::Optional),
    json::field<&ControlMetadata::alias>("alias", kOptionalStringJson, json::Presence::Optional),
    json::field<&ControlMetadata::lock>("lock", kOptionalStringJson, json::Presence::Optional),
    json::field<&ControlMetadata::showing_placeholder>("showingPlaceholder", json::kBool),
    json::field<&ControlMetadata::data_bound>("dataBound", json::kBool),
};
constexpr json::RecordDesc kControlMetadataDesc{"struct ControlMetadata", kControlMetadataFields};

}  // namespace

// Defined outside the unnamed namespace because the snapshot table in control_read_json.cpp refers
// to it. Being constinit, it is ready before any dynamic initialization, whatever order the files
// are linked in.
constinit const json::Codec<ControlMetadata> kControlMetadataJson =
    json::record_codec<ControlMetadata>(kControlMetadataDesc);

void ControlMetadata::serialize(json::Emitter& out) const {
  json::write_to(out, *this, kControlMetadataJson);
}
std::uint64_t ControlMetadata::json_len() const { return json::text_length(*this, kControlMetadataJson); }
json::Result<ControlMetadata> ControlMetadata::deserialize(const json::Content& value) {
  return json::read_content(value, kControlMetadataJson);
}

// Needs an object open on `out`, and the value must follow its key with nothing written between.
void write_control_entry(json::Emitter& out, const ControlMetadata& control) {
  out.key("control");
  control.serialize(out);
}

}  // namespace qo::structured
