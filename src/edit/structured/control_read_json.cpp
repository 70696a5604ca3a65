// JSON form of content-control reads: snapshots and the whole read are only written (and
// counted against the read's byte bound); they are never read back.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "edit/structured/byte_sinks.h"
#include "edit/structured/codecs.h"
#include "edit/structured/control_read.h"
#include "edit/structured/variant_member.h"

namespace qo::structured {

namespace {

using json::Presence;

// Builds the tables by which a content-control read is written as JSON, from small enums and
// records up to the snapshot and then the whole read. Each larger table refers to the codecs of
// its parts, so serialize on the outermost codec reaches the nested values. The enum name lists
// are matched to their enumerators by position alone. Limited counting goes through count_within
// on a sink supplied by the caller, who has to check the returned status.
constexpr std::string_view kPlacementNames[] = {"block", "inline"};
constexpr json::EnumDesc kPlacementEnum{kPlacementNames};
constinit const json::Codec<ControlPlacement> kPlacementJson =
    json::enum_codec<ControlPlacement>(kPlacementEnum);

// Follows the order of ControlValueReason: TrackedRevisions has value 1 and is written
// "tracked-revisions". Reordering only one of the two lists still compiles but writes wrong
// reasons.
constexpr std::string_view kValueReasonNames[] = {"non-text-content", "tracked-revisions",
                                                  "provenance-unavailable", "unsupported-story"};
constexpr json::EnumDesc kValueReasonEnum{kValueReasonNames};
constinit const json::Codec<ControlValueReason> kValueReasonJson =
    json::enum_codec<ControlValueReason>(kValueReasonEnum);

constexpr json::FieldDesc kTextValueFields[] = {json::field<&TextControlValue::text>("text", json::kString)};
constexpr json::RecordDesc kTextValueDesc{"struct variant ControlValue::Text", kTextValueFields};
constexpr json::FieldDesc kUnavailableValueFields[] = {
    json::field<&UnavailableControlValue::reason>("reason", kValueReasonJson),
};
constexpr json::RecordDesc kUnavailableValueDesc{"struct variant ControlValue::Unavailable",
                                                 kUnavailableValueFields};
// Entries stand in the order of the alternatives in ControlValue::Kind, text at index 0 and
// unavailable at 1, and must move together with them.
constexpr json::VariantDesc kControlValueKinds[] = {
    {"text", &kTextValueDesc, "struct variant ControlValue::Text"},
    {"unavailable", &kUnavailableValueDesc, "struct variant ControlValue::Unavailable"},
};
// The tag shares one object with the fields of the active alternative, so a text value "abc" is
// written as {"kind":"text","text":"abc"}.
constexpr json::UnionDesc kControlValueUnion{"kind", "internally tagged enum ControlValue", kControlValueKinds,
                                             member_variant_ops<&ControlValue::kind>()};

constexpr json::FieldDesc kEffectiveLockFields[] = {
    json::field<&EffectiveLock::content>("content", json::kBool),
    json::field<&EffectiveLock::control>("control", json::kBool),
    json::field<&EffectiveLock::known>("known", json::kBool),
};
constexpr json::RecordDesc kEffectiveLockDesc{"struct EffectiveLock", kEffectiveLockFields};

// Keeps three states apart: true, false, and no value for controls where the question does not
// arise.
constinit const json::Codec<std::optional<bool>> kOptionalBoolJson = json::optional_of(json::kBool);

// Flattening puts the eight metadata keys straight into the snapshot's object, where
// write_control_entry would nest them under "control". The keys listed after it therefore share a
// namespace with the metadata keys and must not repeat one, or the object would hold the same key
// twice. The codecs for `value` and `effective_lock` are defined further down; the table only
// refers to them.
constexpr json::FieldDesc kSnapshotFields[] = {
    json::flatten<&ControlSnapshot::metadata>(kControlMetadataJson),
    json::field<&ControlSnapshot::placement>("placement", kPlacementJson),
    json::field<&ControlSnapshot::anchor>("anchor", kAnchorJson),
    json::field<&ControlSnapshot::parent_control_id>("parentControlId", kOptionalStringJson,
                                                     Presence::Optional),
    json::field<&ControlSnapshot::value>("value", kControlValueJson),
    json::field<&ControlSnapshot::multi_line>("multiLine", kOptionalBoolJson, Presence::Optional),
    json::field<&ControlSnapshot::effective_lock>("effectiveLock", kEffectiveLockJson),
};
constexpr json::RecordDesc kSnapshotDesc{"struct ControlSnapshot", kSnapshotFields};
constinit const json::Codec<ControlSnapshot> kSnapshotJson = json::record_codec<ControlSnapshot>(kSnapshotDesc);
// Snapshots are written in vector order, so the document order of `controls` carries over to the
// output.
constinit const json::Codec<std::vector<ControlSnapshot>> kSnapshotListJson = json::list_of(kSnapshotJson);

// Written only, so the version needs no check here.
constexpr json::FieldDesc kReadFields[] = {
    json::field<&ContentControlRead::schema_version>("schemaVersion", json::kU8),
    json::field<&ContentControlRead::anchor_scope>("anchorScope", kAnchorScopeJson),
    json::field<&ContentControlRead::included_stories>("includedStories", kStoryCategoryListJson),
    json::field<&ContentControlRead::controls>("controls", kSnapshotListJson),
    json::field<&ContentControlRead::complete>("complete", json::kBool),
    json::field<&ContentControlRead::diagnostics>("diagnostics", kDiagnosticListJson),
};
constexpr json::RecordDesc kReadDesc{"struct ContentControlRead", kReadFields};
constinit const json::Codec<ContentControlRead> kReadJson = json::record_codec<ContentControlRead>(kReadDesc);

}  // namespace

// This codec and the next stand outside the unnamed namespace, unlike the snapshot and read
// codecs, which are used only in this file.
constinit const json::Codec<EffectiveLock> kEffectiveLockJson =
    json::record_codec<EffectiveLock>(kEffectiveLockDesc);
constinit const json::Codec<ControlValue> kControlValueJson = json::union_codec<ControlValue>(kControlValueUnion);
void ControlSnapshot::serialize(json::Emitter& out) const { json::write_to(out, *this, kSnapshotJson); }
// The count goes to the caller's sink, not to a fresh one, so whatever limit that sink carries
// applies to this snapshot.
json::Status ControlSnapshot::json_len_limited(ByteLimitSink& sink) const { return count_within(sink, *this); }

void ContentControlRead::serialize(json::Emitter& out) const { json::write_to(out, *this, kReadJson); }
// Hands over the read as a whole, so that its own keys, stories and diagnostics count as well as
// its snapshots.
json::Status ContentControlRead::json_len_limited(ByteLimitSink& sink) const {
  return count_within(sink, *this);
}

}  // namespace qo::structured
