/*
 * Builds the JSON codecs for the page areas outside the body: headers and footers, and the note
 * areas. Small codecs for names, notes and id lists come first, the field tables refer to them,
 * and two exported record codecs wrap the finished tables. Both kinds of region share one codec
 * for their lists of primitives, but a header or footer must give its members while a note area
 * may leave out its scalar ones.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"

namespace qo::display {

namespace {

// No enumerator stands beside a name, so position is the link: `Header` is 0 and takes "header",
// `Footer` is 1 and takes "footer". Keep the order equal to that of `HfRegionKind`.
constexpr std::string_view kHfKindNames[] = {"header", "footer"};
constexpr json::EnumDesc kHfKindEnum{kHfKindNames};
constinit const auto kHfKind = json::enum_codec<HfRegionKind>(kHfKindEnum);

// `kind` is required although the struct starts it as `Header`: the default does not stand in for
// the key.
constexpr json::FieldDesc kHfFields[] = {
    required_field<&HfRegion::r_id>("rId", json::kString),
    required_field<&HfRegion::kind>("kind", kHfKind),
    required_field<&HfRegion::y>("y", json::kDisplayNumber),
    required_field<&HfRegion::height>("height", json::kDisplayNumber),
    required_field<&HfRegion::primitives>("primitives", kPrimitiveListJson),
};
constexpr json::RecordDesc kHfRecord{"struct HfRegion", kHfFields};

// No member is required, so a note may come without an id, a label or either anchor.
constexpr json::FieldDesc kNoteFields[] = {
    optional_field<&NoteRegionNote::id>("id", kOptionalI64),
    optional_field<&NoteRegionNote::anchor_doc_start>("anchorDocStart", kOptionalI64),
    optional_field<&NoteRegionNote::anchor_doc_end>("anchorDocEnd", kOptionalI64),
    optional_field<&NoteRegionNote::label>("label", kOptionalString),
};
constexpr json::RecordDesc kNoteRecord{"struct NoteRegionNote", kNoteFields};
constinit const auto kNote = json::record_codec<NoteRegionNote>(kNoteRecord);
constinit const auto kNotes = json::list_of(kNote);
// Signed like the `id` of a note, since note ids may be negative; `columns` below is unsigned.
constinit const auto kNoteIds = json::list_of(json::kI64);

// `kind` is an optional string here, not an enum, so a word outside any fixed set can be kept. The
// four vectors go through `list_field` instead of `required_field`, though the primitives use the
// same list codec as a header's.
constexpr json::FieldDesc kNoteRegionFields[] = {
    optional_field<&NoteRegion::kind>("kind", kOptionalString),
    optional_field<&NoteRegion::section_id>("sectionId", kOptionalString),
    optional_field<&NoteRegion::y>("y", kOptionalNumber),
    optional_field<&NoteRegion::height>("height", kOptionalNumber),
    optional_field<&NoteRegion::columns>("columns", kOptionalU64),
    list_field<&NoteRegion::separator_primitives>("separatorPrimitives", kPrimitiveListJson),
    list_field<&NoteRegion::primitives>("primitives", kPrimitiveListJson),
    list_field<&NoteRegion::note_ids>("noteIds", kNoteIds),
    list_field<&NoteRegion::notes>("notes", kNotes),
};
constexpr json::RecordDesc kNoteRegionRecord{"struct NoteRegion", kNoteRegionFields};

}  // namespace

constinit const json::Codec<HfRegion> kHfRegionJson = json::record_codec<HfRegion>(kHfRecord);
constinit const json::Codec<NoteRegion> kNoteRegionJson = json::record_codec<NoteRegion>(kNoteRegionRecord);

}  // namespace qo::display
