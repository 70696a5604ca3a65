// JSON form of formatting marks, links, revisions, break kinds and note kinds.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "edit/structured/byte_sinks.h"
#include "edit/structured/codecs.h"
#include "edit/structured/variant_member.h"

namespace qo::structured {

namespace {

// Underline is the one mark with data of its own. Its style is read and written with json::kString
// and has no Optional marker, unlike the title of a link.
constexpr json::FieldDesc kUnderlineFields[] = {
    json::field<&UnderlineMark::style>("style", json::kString),
};
constexpr json::RecordDesc kUnderlineDesc{"struct variant FormattingMark::Underline", kUnderlineFields};

// The position in this table is the variant index: member_variant_ops reports the index of the
// alternative held when writing and creates the alternative with that index when reading. The
// entries must therefore stay in the order of the alternatives of FormattingMark::kind; underline,
// for example, is entry 2. A null record means that the kind has no members besides the tag.
constexpr json::VariantDesc kMarkKinds[] = {
    {"bold", nullptr, ""},
    {"italic", nullptr, ""},
    {"underline", &kUnderlineDesc, "struct variant FormattingMark::Underline"},
    {"strike", nullptr, ""},
    {"subscript", nullptr, ""},
    {"superscript", nullptr, ""},
    {"hidden", nullptr, ""},
};
// The tag sits inside the object beside the kind's own members, so bold becomes {"kind":"bold"}
// and an underline carries "kind" and "style" side by side. The ops reach through FormattingMark
// to its variant, which lets the codec work on the record itself.
constexpr json::UnionDesc kMarkUnion{"kind", "internally tagged enum FormattingMark", kMarkKinds,
                                     member_variant_ops<&FormattingMark::kind>(), json::kNoVariant,
                                     json::IndexTags::BufferedOnly};

constexpr json::FieldDesc kLinkFields[] = {
    json::field<&Link::href>("href", json::kString),
    json::field<&Link::title>("title", kOptionalStringJson, json::Presence::Optional),
};
constexpr json::RecordDesc kLinkDesc{"struct Link", kLinkFields};

// Names are matched to enumerators by position, as the table holds no values. A new or moved
// RevisionKind needs the same change here.
constexpr std::string_view kRevisionKindNames[] = {"insertion", "deletion", "moveFrom", "moveTo"};
constexpr json::EnumDesc kRevisionKindEnum{kRevisionKindNames};

// kRevisionKindJson is defined further down, but codecs.h has declared it, and its address is a
// constant that this constexpr table can already use.
constexpr json::FieldDesc kRevisionFields[] = {
    json::field<&Revision::kind>("kind", kRevisionKindJson),
    json::field<&Revision::id>("id", kOptionalStringJson, json::Presence::Optional),
    json::field<&Revision::author>("author", kOptionalStringJson, json::Presence::Optional),
    json::field<&Revision::date>("date", kOptionalStringJson, json::Presence::Optional),
};
constexpr json::RecordDesc kRevisionDesc{"struct Revision", kRevisionFields};

constexpr std::string_view kBreakKindNames[] = {"line", "page", "column"};
constexpr json::EnumDesc kBreakKindEnum{kBreakKindNames};
constexpr std::string_view kNoteKindNames[] = {"footnote", "endnote"};
constexpr json::EnumDesc kNoteKindEnum{kNoteKindNames};

}  // namespace

// With constinit, these codecs are ready before any dynamic initialisation runs, so static objects
// in other files can use them whatever the link order. An initialiser that is not constant fails
// to compile.
constinit const json::Codec<FormattingMark> kFormattingMarkJson =
    json::union_codec<FormattingMark>(kMarkUnion);
constinit const json::Codec<std::vector<FormattingMark>> kFormattingMarkListJson =
    json::list_of(kFormattingMarkJson);
constinit const json::Codec<Link> kLinkJson = json::record_codec<Link>(kLinkDesc);
constinit const json::Codec<RevisionKind> kRevisionKindJson =
    json::enum_codec<RevisionKind>(kRevisionKindEnum);
constinit const json::Codec<Revision> kRevisionJson = json::record_codec<Revision>(kRevisionDesc);
constinit const json::Codec<std::vector<Revision>> kRevisionListJson = json::list_of(kRevisionJson);
constinit const json::Codec<BreakKind> kBreakKindJson = json::enum_codec<BreakKind>(kBreakKindEnum);
constinit const json::Codec<NoteKind> kNoteKindJson = json::enum_codec<NoteKind>(kNoteKindEnum);

void FormattingMark::serialize(json::Emitter& out) const {
  json::write_to(out, *this, kFormattingMarkJson);
}
// Both this length and serialize go through kFormattingMarkJson. Keep them on the same codec, or
// the length stops matching the text written.
std::uint64_t FormattingMark::json_len() const { return json::text_length(*this, kFormattingMarkJson); }
json::Result<FormattingMark> FormattingMark::deserialize(const json::Content& value) {
  return json::read_content(value, kFormattingMarkJson);
}
json::Result<std::vector<FormattingMark>> FormattingMark::deserialize_list(const json::Content& value) {
  return json::read_content(value, kFormattingMarkListJson);
}

void Link::serialize(json::Emitter& out) const { json::write_to(out, *this, kLinkJson); }
std::uint64_t Link::json_len() const { return json::text_length(*this, kLinkJson); }
json::Result<Link> Link::deserialize(const json::Content& value) {
  return json::read_content(value, kLinkJson);
}

void Revision::serialize(json::Emitter& out) const { json::write_to(out, *this, kRevisionJson); }
std::uint64_t Revision::json_len() const { return json::text_length(*this, kRevisionJson); }
json::Result<Revision> Revision::deserialize(const json::Content& value) {
  return json::read_content(value, kRevisionJson);
}

// BreakKind and NoteKind are enums and cannot have a static deserialize member as the records do,
// so free functions read them.
json::Result<BreakKind> read_break_kind(const json::Content& value) {
  return json::read_content(value, kBreakKindJson);
}
json::Result<NoteKind> read_note_kind(const json::Content& value) {
  return json::read_content(value, kNoteKindJson);
}

}  // namespace qo::structured
