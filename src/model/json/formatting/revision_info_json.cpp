/*
 * Converts the two revision info records to and from JSON, each through its own table and codec.
 * They share the id, author and date members, and the property change form adds rsid. Other change
 * records embed these codecs directly, so the tables here also decide what their info objects may
 * hold.
 */
#include "model/json/formatting/revision_info_json.h"

#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::OnWrite;
using json::Presence;

// Shared by date and rsid, which are both kept as text; no date format is checked in this table.
constinit const json::Codec<std::optional<std::string>> kRevisionInfoOptionalText = json::optional_of(json::kString);

// "id" and "author" are required and refuse null; a missing "id" is reported before "author".
constexpr json::FieldDesc kTrackedFields[] = {
    json::field<&TrackedChangeInfo::id>("id", json::kF64),
    json::field<&TrackedChangeInfo::author>("author", json::kString),
    json::field<&TrackedChangeInfo::date>("date", kRevisionInfoOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
};
constexpr json::RecordDesc kTrackedDesc{"struct TrackedChangeInfo", kTrackedFields};

// Repeats the first three entries of the tracked table because the members belong to a different
// struct, so a change to a shared key has to be made in both. In the array form the order is id,
// author, date, rsid.
constexpr json::FieldDesc kPropertyFields[] = {
    json::field<&PropertyChangeInfo::id>("id", json::kF64),
    json::field<&PropertyChangeInfo::author>("author", json::kString),
    json::field<&PropertyChangeInfo::date>("date", kRevisionInfoOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&PropertyChangeInfo::rsid>("rsid", kRevisionInfoOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
};
constexpr json::RecordDesc kPropertyDesc{"struct PropertyChangeInfo", kPropertyFields};

}  // namespace

constinit const json::Codec<TrackedChangeInfo> kTrackedChangeInfoJson =
    json::record_codec<TrackedChangeInfo>(kTrackedDesc);
constinit const json::Codec<PropertyChangeInfo> kPropertyChangeInfoJson =
    json::record_codec<PropertyChangeInfo>(kPropertyDesc);

json::Result<TrackedChangeInfo> read_tracked_change_info_from_value(const json::Value& value) {
  return json::read_value(value, kTrackedChangeInfoJson);
}

json::Result<TrackedChangeInfo> read_tracked_change_info_from_content(const json::Content& content) {
  return json::read_content(content, kTrackedChangeInfoJson);
}

// Builds the object first and then stores it, replacing any value already held under the key. The
// key is copied into a string, so the caller's view need not outlive the call. The info is not
// optional, so no null case arises here.
void tracked_change_info_to_value(json::Object& holder, std::string_view key, const TrackedChangeInfo& info) {
  holder.insert_or_assign(std::string(key), json::write_value(info, kTrackedChangeInfoJson));
}

// Writes into a string, not an emitter, and the helper takes its arguments in the opposite order,
// with the output first.
void write_tracked_change_info_json(const TrackedChangeInfo& info, std::string& out) {
  append_record_text(out, info, kTrackedChangeInfoJson);
}

json::Result<PropertyChangeInfo> read_property_change_info_from_content(const json::Content& content) {
  return json::read_content(content, kPropertyChangeInfoJson);
}

}  // namespace qo::model
