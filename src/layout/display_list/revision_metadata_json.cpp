/*
 * Builds the JSON codecs for the tracked-change records attached to primitives. Enumerators become
 * short lower-case names, which the two field tables use next to plain strings and numbers. The
 * text revision and the structural one have separate kind codecs, because only the structural one
 * knows a merge. The codec for the bare text-revision kind is exported as well as used inside its
 * record.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"

namespace qo::display {

namespace {

// Each list of names follows its enum's order, as position alone ties them: in
// `StructuralRevisionKind`, `Merge` is 2 and takes "merge". A new enumerator needs its name at the
// same place.
constexpr std::string_view kRevisionKindNames[] = {"ins", "del"};
constexpr json::EnumDesc kRevisionKindEnum{kRevisionKindNames};
constexpr std::string_view kStructuralKindNames[] = {"ins", "del", "merge"};
constexpr json::EnumDesc kStructuralKindEnum{kStructuralKindNames};
constexpr std::string_view kScopeNames[] = {"pmark", "table", "row", "cell"};
constexpr json::EnumDesc kScopeEnum{kScopeNames};

constinit const auto kStructuralKind = json::enum_codec<StructuralRevisionKind>(kStructuralKindEnum);
constinit const auto kScope = json::enum_codec<StructuralRevisionScope>(kScopeEnum);

}  // namespace

// The unnamed namespace is closed and reopened around this codec, which the table below needs for
// `kind` and which is also used on its own.
constinit const json::Codec<RevisionKind> kRevisionKindJson = json::enum_codec<RevisionKind>(kRevisionKindEnum);

namespace {

// `date` is a plain string and required here, whereas a structural revision may lack it.
constexpr json::FieldDesc kRevisionFields[] = {
    required_field<&Revision::author>("author", json::kString),
    required_field<&Revision::date>("date", json::kString),
    required_field<&Revision::revision_id>("revisionId", json::kString),
    required_field<&Revision::kind>("kind", kRevisionKindJson),
};
constexpr json::RecordDesc kRevisionRecord{"struct Revision", kRevisionFields};

// `date` sits between required members: the positional form may skip it only by ending.
constexpr json::FieldDesc kStructuralFields[] = {
    required_field<&StructuralRevision::scope>("scope", kScope),
    required_field<&StructuralRevision::author>("author", json::kString),
    optional_field<&StructuralRevision::date>("date", kOptionalString),
    required_field<&StructuralRevision::revision_id>("revisionId", json::kString),
    required_field<&StructuralRevision::kind>("kind", kStructuralKind),
    optional_field<&StructuralRevision::row_index>("rowIndex", kOptionalU64),
    optional_field<&StructuralRevision::col_index>("colIndex", kOptionalU64),
};
// In the positional form `scope` is element 0, `author` 1, `date` 2 and `revisionId` 3, so moving
// a row of the table changes which element fills which member.
constexpr json::RecordDesc kStructuralRecord{"struct StructuralRevision", kStructuralFields};

}  // namespace

// The exported codecs come last because they wrap the records above.
constinit const json::Codec<Revision> kRevisionJson = json::record_codec<Revision>(kRevisionRecord);
constinit const json::Codec<StructuralRevision> kStructuralRevisionJson =
    json::record_codec<StructuralRevision>(kStructuralRecord);

}  // namespace qo::display
