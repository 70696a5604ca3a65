// JSON form of anchors: an internally tagged union whose range kind holds the four keys of a
// TextRange beside "kind" and, alone among the kinds, refuses keys of other names.
#include "edit/structured/anchor.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "edit/structured/byte_sinks.h"
#include "edit/structured/codecs.h"
#include "edit/structured/variant_member.h"

namespace qo::structured {

namespace {

// The codec is given only this table, so a name belongs to an enumerator by position: Accepted is
// 0 and takes "accepted", Original is 1 and takes "original". Reorder the enum and the table
// together.
constexpr std::string_view kRangeViewNames[] = {"accepted", "original"};
constexpr json::EnumDesc kRangeViewEnum{kRangeViewNames};

// In the order of the UnlocatedReason enumerators: MissingStory has the value 2 and is written as
// "missing-story".
constexpr std::string_view kUnlocatedReasonNames[] = {
    "duplicate-paragraph-id", "story-too-large", "missing-story", "provenance-unavailable"};
constexpr json::EnumDesc kUnlocatedReasonEnum{kUnlocatedReasonNames};

constexpr json::FieldDesc kTextPositionFields[] = {
    json::field<&TextPosition::para_id>("paraId", json::kString),
    json::field<&TextPosition::offset>("offset", json::kU32),
};
constexpr json::RecordDesc kTextPositionDesc{"struct TextPosition", kTextPositionFields,
                                             /*deny_unknown=*/true};

// kTextPositionJson and kRangeViewJson are defined further down. Only the address of each is
// needed here, and that is a constant through the extern declarations in codecs.h.
constexpr json::FieldDesc kTextRangeFields[] = {
    json::field<&TextRange::story>("story", json::kString),
    json::field<&TextRange::start>("start", kTextPositionJson),
    json::field<&TextRange::end>("end", kTextPositionJson),
    json::field<&TextRange::view>("view", kRangeViewJson),
};
// Serves only as the "range" entry of kAnchorKinds. TextRange gets no codec of its own.
constexpr json::RecordDesc kTextRangeDesc{"struct TextRange", kTextRangeFields,
                                          /*deny_unknown=*/true};

constexpr json::FieldDesc kParagraphFields[] = {
    json::field<&ParagraphAnchor::story>("story", json::kString),
    json::field<&ParagraphAnchor::para_id>("paraId", json::kString),
};
constexpr json::RecordDesc kParagraphDesc{"struct variant Anchor::Paragraph", kParagraphFields};

constexpr json::FieldDesc kTableFields[] = {
    json::field<&TableAnchor::story>("story", json::kString),
    json::field<&TableAnchor::table_index>("tableIndex", json::kU32),
};
constexpr json::RecordDesc kTableDesc{"struct variant Anchor::Table", kTableFields};

constexpr json::FieldDesc kControlFields[] = {
    json::field<&ControlAnchor::story>("story", json::kString),
    json::field<&ControlAnchor::control_id>("controlId", json::kString),
};
constexpr json::RecordDesc kControlDesc{"struct variant Anchor::Control", kControlFields};

// A named object, because the field table refers to its codec and needs one that lives as long as
// the program. A path of {0, 2} becomes [0,2].
constinit const json::Codec<std::vector<std::uint32_t>> kPathCodec = json::list_of(json::kU32);
constexpr json::FieldDesc kSourcePartFields[] = {
    json::field<&SourcePartAnchor::part>("part", json::kString),
    json::field<&SourcePartAnchor::part_sha256>("partSha256", json::kString),
    json::field<&SourcePartAnchor::path>("path", kPathCodec),
};
constexpr json::RecordDesc kSourcePartDesc{"struct variant Anchor::SourcePart", kSourcePartFields};

// With the story "s1" and the reason MissingStory, the whole anchor reads
// {"kind":"unlocated","story":"s1","reason":"missing-story"}.
constexpr json::FieldDesc kUnlocatedFields[] = {
    json::field<&UnlocatedAnchor::story>("story", json::kString),
    json::field<&UnlocatedAnchor::reason>("reason", kUnlocatedReasonJson),
};
constexpr json::RecordDesc kUnlocatedDesc{"struct variant Anchor::Unlocated", kUnlocatedFields};

// The entries must follow the alternatives of Anchor::Place, since a kind is matched to its
// alternative by position: TableAnchor is alternative 2 and "table" is entry 2. Buffered content
// may give that position as the kind, so moving an entry also changes what such content means.
constexpr json::VariantDesc kAnchorKinds[] = {
    {"paragraph", &kParagraphDesc, "struct variant Anchor::Paragraph"},
    {"range", &kTextRangeDesc, "struct TextRange"},
    {"table", &kTableDesc, "struct variant Anchor::Table"},
    {"control", &kControlDesc, "struct variant Anchor::Control"},
    {"sourcePart", &kSourcePartDesc, "struct variant Anchor::SourcePart"},
    {"unlocated", &kUnlocatedDesc, "struct variant Anchor::Unlocated"},
};
constexpr json::UnionDesc kAnchorUnion{"kind", "internally tagged enum Anchor", kAnchorKinds,
                                       member_variant_ops<&Anchor::place>(), json::kNoVariant,
                                       json::IndexTags::BufferedOnly};

// The anchor is nested under its own key and not flattened, so its "kind" stays inside the inner
// object.
constexpr json::FieldDesc kMarkdownAnchorFields[] = {
    json::field<&MarkdownAnchor::marker>("marker", json::kString),
    json::field<&MarkdownAnchor::anchor>("anchor", kAnchorJson),
};
constexpr json::RecordDesc kMarkdownAnchorDesc{"struct MarkdownAnchor", kMarkdownAnchorFields};

}  // namespace

// The extern declarations in codecs.h give these const objects external linkage. Without them each
// would be local to this file, and the tables in other codec files could not link to it. With
// constinit they are ready before any dynamic initialization runs.
constinit const json::Codec<RangeView> kRangeViewJson = json::enum_codec<RangeView>(kRangeViewEnum);
constinit const json::Codec<UnlocatedReason> kUnlocatedReasonJson =
    json::enum_codec<UnlocatedReason>(kUnlocatedReasonEnum);
constinit const json::Codec<TextPosition> kTextPositionJson =
    json::record_codec<TextPosition>(kTextPositionDesc);
// Ties the tables above to the type; every Anchor function below goes through this one codec.
constinit const json::Codec<Anchor> kAnchorJson = json::union_codec<Anchor>(kAnchorUnion);
constinit const json::Codec<MarkdownAnchor> kMarkdownAnchorJson =
    json::record_codec<MarkdownAnchor>(kMarkdownAnchorDesc);

void Anchor::serialize(json::Emitter& out) const { json::write_to(out, *this, kAnchorJson); }
// Works from the same codec as serialize, so a key or kind added to the tables reaches both.
std::uint64_t Anchor::json_len() const { return json::text_length(*this, kAnchorJson); }
// Runs serialize over the sink and adds to what it has already counted, so one sink can bound a
// series of records. With a limit of 100 and 60 bytes counted, an anchor of 40 bytes succeeds and
// one of 41 fails with "limit".
json::Status Anchor::json_len_limited(ByteLimitSink& sink) const { return count_within(sink, *this); }
// Here {"kind":2} is refused, while the overload for buffered content takes 2 as the table kind.
json::Result<Anchor> Anchor::deserialize(std::string_view text) {
  return json::read_text(text, kAnchorJson);
}
json::Result<Anchor> Anchor::deserialize(const json::Content& value) {
  return json::read_content(value, kAnchorJson);
}

void MarkdownAnchor::serialize(json::Emitter& out) const {
  json::write_to(out, *this, kMarkdownAnchorJson);
}
std::uint64_t MarkdownAnchor::json_len() const { return json::text_length(*this, kMarkdownAnchorJson); }

}  // namespace qo::structured
