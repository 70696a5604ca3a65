// JSON form of blocks, tables, inlines and cached results. These hold one another, so their
// codecs live together: each refers to the others by address, and a nested value is read in
// place from the buffered content of its enclosing record.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "edit/structured/block.h"
#include "edit/structured/codecs.h"
#include "edit/structured/variant_member.h"

namespace qo::structured {

namespace {

using json::Presence;

// ---- cached results

constexpr json::FieldDesc kInlineResultFields[] = {
    json::field<&InlineResult::inlines>("inlines", kInlineListJson),
};
// The list codec named in the table above is defined near the end of this file. The table holds
// its address only, which is how inlines can contain results that contain inlines.
constexpr json::RecordDesc kInlineResultDesc{"struct variant CachedResult::Inline", kInlineResultFields};
constexpr json::FieldDesc kBlocksResultFields[] = {
    json::field<&BlocksResult::blocks>("blocks", kBlockListJson),
};
constexpr json::RecordDesc kBlocksResultDesc{"struct variant CachedResult::Blocks", kBlocksResultFields};

// Entries are matched by position to the alternatives held in CachedResult::kind, so both must
// keep the same order. "missing" has no keys of its own and therefore no record: it is written as
// {"kind":"missing"}.
constexpr json::VariantDesc kCachedResultKinds[] = {
    {"missing", nullptr, ""},
    {"inline", &kInlineResultDesc, "struct variant CachedResult::Inline"},
    {"blocks", &kBlocksResultDesc, "struct variant CachedResult::Blocks"},
};
// A position in place of a name is accepted from buffered content only: there, a kind of 1 means
// "inline".
constexpr json::UnionDesc kCachedResultUnion{"kind", "internally tagged enum CachedResult",
                                             kCachedResultKinds, member_variant_ops<&CachedResult::kind>(),
                                             json::kNoVariant, json::IndexTags::BufferedOnly};

// ---- inline kinds

constexpr json::FieldDesc kTextInlineFields[] = {json::field<&TextInline::text>("text", json::kString)};
constexpr json::RecordDesc kTextInlineDesc{"struct variant InlineKind::Text", kTextInlineFields};
constexpr json::FieldDesc kBreakInlineFields[] = {
    json::field<&BreakInline::break_type>("breakType", kBreakKindJson),
};
constexpr json::RecordDesc kBreakInlineDesc{"struct variant InlineKind::Break", kBreakInlineFields};
constexpr json::FieldDesc kNoteInlineFields[] = {
    json::field<&NoteReferenceInline::note_kind>("noteKind", kNoteKindJson),
    json::field<&NoteReferenceInline::note_id>("noteId", json::kString),
    json::field<&NoteReferenceInline::story>("story", kOptionalStringJson, Presence::Optional),
};
// A reference always names its note by kind and id; the story may be absent.
constexpr json::RecordDesc kNoteInlineDesc{"struct variant InlineKind::NoteReference", kNoteInlineFields};
constexpr json::FieldDesc kCommentInlineFields[] = {
    json::field<&CommentReferenceInline::comment_id>("commentId", json::kString),
    json::field<&CommentReferenceInline::story>("story", kOptionalStringJson, Presence::Optional),
};
constexpr json::RecordDesc kCommentInlineDesc{"struct variant InlineKind::CommentReference", kCommentInlineFields};
// The box lets a FieldInline hold a CachedResult although that result can itself contain inlines.
// It leaves no trace in the JSON, where the result's object stands directly under "cachedResult".
constinit const json::Codec<OwnedBox<CachedResult>> kBoxedCachedResult = json::boxed_of(kCachedResultJson);
constexpr json::FieldDesc kFieldInlineFields[] = {
    json::field<&FieldInline::field_type>("fieldType", json::kString),
    json::field<&FieldInline::instruction>("instruction", json::kString),
    json::field<&FieldInline::cached_result>("cachedResult", kBoxedCachedResult),
    json::field<&FieldInline::dirty>("dirty", json::kBool),
    json::field<&FieldInline::locked>("locked", json::kBool),
};
// "cachedResult" is not an optional key. A field without a stored result says so with the kind
// "missing".
constexpr json::RecordDesc kFieldInlineDesc{"struct variant InlineKind::Field", kFieldInlineFields};
// Both boxed_of and boxed_optional_of give a codec for an OwnedBox, so the type does not show
// whether the box may be empty. The choice of function does: this one allows an empty box, which
// stands for an absent string, while boxed_of is for boxes that always hold a value.
constinit const json::Codec<OwnedBox<std::string>> kBoxedOptionalString = json::boxed_optional_of(json::kString);
constexpr json::FieldDesc kImageInlineFields[] = {
    json::field<&ImageInline::alt_text>("altText", kBoxedOptionalString, Presence::Optional),
    json::field<&ImageInline::relationship_id>("relationshipId", kBoxedOptionalString, Presence::Optional),
    json::field<&ImageInline::part>("part", kBoxedOptionalString, Presence::Optional),
    json::field<&ImageInline::external_target>("externalTarget", kBoxedOptionalString, Presence::Optional),
};
// The four keys are independent and each may be absent, so an image of which nothing is known is
// still a valid record.
constexpr json::RecordDesc kImageInlineDesc{"struct variant InlineKind::Image", kImageInlineFields};
// Shared by the inline control below and by the control block further down, so both give their
// metadata in the same form.
constinit const json::Codec<OwnedBox<ControlMetadata>> kBoxedControlMetadata = json::boxed_of(kControlMetadataJson);
constexpr json::FieldDesc kControlInlineFields[] = {
    json::field<&ControlInline::control>("control", kBoxedControlMetadata),
    json::field<&ControlInline::inlines>("inlines", kInlineListJson),
};
// The control's content is again a list of inlines, so controls can nest to any depth within a
// paragraph.
constexpr json::RecordDesc kControlInlineDesc{"struct variant InlineKind::ContentControl",
                                              kControlInlineFields};
constexpr json::FieldDesc kUnsupportedInlineFields[] = {
    json::field<&UnsupportedInline::element>("element", json::kString),
    json::field<&UnsupportedInline::alt_text>("altText", kOptionalStringJson, Presence::Optional),
};
// "altText" is also a key of images, but the member here is a plain optional string and not a box,
// hence the different codec.
constexpr json::RecordDesc kUnsupportedInlineDesc{"struct variant InlineKind::Unsupported",
                                                  kUnsupportedInlineFields};

// The order must be that of the alternatives in InlineKind::kind, because a position selects the
// alternative: "tab" is entry 1 and "field" is entry 5. A new kind needs its entry here at the
// same place as in the variant. "tab" carries no data, so it has neither a record nor a name for
// one.
constexpr json::VariantDesc kInlineKinds[] = {
    {"text", &kTextInlineDesc, "struct variant InlineKind::Text"},
    {"tab", nullptr, ""},
    {"break", &kBreakInlineDesc, "struct variant InlineKind::Break"},
    {"noteReference", &kNoteInlineDesc, "struct variant InlineKind::NoteReference"},
    {"commentReference", &kCommentInlineDesc, "struct variant InlineKind::CommentReference"},
    {"field", &kFieldInlineDesc, "struct variant InlineKind::Field"},
    {"image", &kImageInlineDesc, "struct variant InlineKind::Image"},
    {"contentControl", &kControlInlineDesc, "struct variant InlineKind::ContentControl"},
    {"unsupported", &kUnsupportedInlineDesc, "struct variant InlineKind::Unsupported"},
};
constexpr json::UnionDesc kInlineKindUnion{"kind", "internally tagged enum InlineKind", kInlineKinds,
                                           member_variant_ops<&InlineKind::kind>(), json::kNoVariant,
                                           json::IndexTags::BufferedOnly};

// An absent list and an empty one are different values for this member. "revisions" has no such
// distinction: an inline without revisions holds an empty list.
constinit const json::Codec<std::optional<std::vector<FormattingMark>>> kOptionalMarks =
    json::optional_of(kFormattingMarkListJson);
// An empty box means that the inline has no link.
constinit const json::Codec<OwnedBox<Link>> kBoxedLink = json::boxed_optional_of(kLinkJson);

// The last entry is flattened: the keys of the kind stand beside "id" and "anchor" and not in an
// object of their own. A text inline thus has "kind":"text" and "text":"Hi" at the same level as
// its "id". For that reason a key of an inline kind must not be called "id", "anchor", "marks",
// "link" or "revisions". The anchor has a "kind" too, but it lies one level deeper and does not
// clash.
constexpr json::FieldDesc kInlineFields[] = {
    json::field<&Inline::id>("id", json::kString),
    json::field<&Inline::anchor>("anchor", kAnchorJson),
    json::field<&Inline::marks>("marks", kOptionalMarks, Presence::Optional),
    json::field<&Inline::link>("link", kBoxedLink, Presence::Optional),
    json::field<&Inline::revisions>("revisions", kRevisionListJson),
    json::flatten<&Inline::kind>(kInlineKindJson),
};
constexpr json::RecordDesc kInlineDesc{"struct Inline", kInlineFields};

// ---- tables

constexpr std::string_view kVerticalMergeNames[] = {"none", "restart", "continue"};
// The names go by position, so they must keep the order of the VerticalMerge enumerators.
constexpr json::EnumDesc kVerticalMergeEnum{kVerticalMergeNames};
constinit const json::Codec<VerticalMerge> kVerticalMergeJson =
    json::enum_codec<VerticalMerge>(kVerticalMergeEnum);

constexpr json::FieldDesc kCellPositionFields[] = {
    json::field<&CellPosition::row>("row", json::kU32),
    json::field<&CellPosition::column>("column", json::kU32),
};
constexpr json::RecordDesc kCellPositionDesc{"struct CellPosition", kCellPositionFields};
// Used by the optional codec below and nowhere else, so it stays local to this file.
constinit const json::Codec<CellPosition> kCellPositionJson =
    json::record_codec<CellPosition>(kCellPositionDesc);
// For a cell that has an origin the key holds a small object, such as {"row":0,"column":2}.
constinit const json::Codec<std::optional<CellPosition>> kOptionalCellPosition =
    json::optional_of(kCellPositionJson);

// "blocks" closes a cycle: a cell holds blocks, and one of these can be a table with cells of its
// own. Both "story" and "mergeOrigin" may be absent, while the column and the two spans are always
// given.
constexpr json::FieldDesc kCellFields[] = {
    json::field<&TableCell::anchor>("anchor", kAnchorJson),
    json::field<&TableCell::story>("story", kOptionalStringJson, Presence::Optional),
    json::field<&TableCell::column>("column", json::kU32),
    json::field<&TableCell::grid_span>("gridSpan", json::kU32),
    json::field<&TableCell::row_span>("rowSpan", json::kU32),
    json::field<&TableCell::vertical_merge>("verticalMerge", kVerticalMergeJson),
    json::field<&TableCell::merge_origin>("mergeOrigin", kOptionalCellPosition, Presence::Optional),
    json::field<&TableCell::blocks>("blocks", kBlockListJson),
};
constexpr json::RecordDesc kCellDesc{"struct TableCell", kCellFields};
// Refers to kTableCellJson, which is defined below; the declaration in codecs.h is enough to take
// its address.
constinit const json::Codec<std::vector<TableCell>> kCellListJson = json::list_of(kTableCellJson);

// The grid columns skipped before and after the cells are numbers on the row, not empty entries in
// "cells".
constexpr json::FieldDesc kRowFields[] = {
    json::field<&TableRow::header>("header", json::kBool),
    json::field<&TableRow::grid_before>("gridBefore", json::kU32),
    json::field<&TableRow::grid_after>("gridAfter", json::kU32),
    json::field<&TableRow::cells>("cells", kCellListJson),
};
constexpr json::RecordDesc kRowDesc{"struct TableRow", kRowFields};
constinit const json::Codec<std::vector<TableRow>> kRowListJson = json::list_of(kTableRowJson);

// The number of grid columns is stated on the table itself, so a reader has it even when "rows" is
// empty.
constexpr json::FieldDesc kTableDataFields[] = {
    json::field<&TableData::grid_columns>("gridColumns", json::kU32),
    json::field<&TableData::rows>("rows", kRowListJson),
};
constexpr json::RecordDesc kTableDataDesc{"struct TableData", kTableDataFields};

// ---- blocks

constexpr json::FieldDesc kParagraphDataFields[] = {
    json::field<&ParagraphData::style_id>("styleId", kOptionalStringJson, Presence::Optional),
    json::field<&ParagraphData::inlines>("inlines", kInlineListJson),
};
// Paragraphs, headings and list items all nest this record under "paragraph", so a key added here
// appears in all three kinds.
constexpr json::RecordDesc kParagraphDataDesc{"struct ParagraphData", kParagraphDataFields};

// In the order of the SectionBreakKind enumerators: NextColumn has the value 2 and takes
// "nextColumn". A value inserted in the middle of the enum needs its name at the same place here.
constexpr std::string_view kSectionBreakNames[] = {"continuous", "nextPage", "nextColumn", "oddPage",
                                                   "evenPage"};
constexpr json::EnumDesc kSectionBreakEnum{kSectionBreakNames};
constinit const json::Codec<SectionBreakKind> kSectionBreakJson =
    json::enum_codec<SectionBreakKind>(kSectionBreakEnum);

// For list items that may or may not be headings as well. A heading block uses kHeadingInfoJson
// directly, as its heading is always there.
constinit const json::Codec<std::optional<HeadingInfo>> kOptionalHeading =
    json::optional_of(kHeadingInfoJson);

constexpr json::FieldDesc kParagraphBlockFields[] = {
    json::field<&ParagraphBlock::paragraph>("paragraph", kParagraphDataJson),
};
constexpr json::RecordDesc kParagraphBlockDesc{"struct variant BlockKind::Paragraph", kParagraphBlockFields};
constexpr json::FieldDesc kHeadingBlockFields[] = {
    json::field<&HeadingBlock::paragraph>("paragraph", kParagraphDataJson),
    json::field<&HeadingBlock::heading>("heading", kHeadingInfoJson),
};
constexpr json::RecordDesc kHeadingBlockDesc{"struct variant BlockKind::Heading", kHeadingBlockFields};
// The box is never empty, as ListItemBlock starts with a default ListInfo in it. That is why this
// is boxed_of and not the optional form.
constinit const json::Codec<OwnedBox<ListInfo>> kBoxedListInfo = json::boxed_of(kListInfoJson);
constexpr json::FieldDesc kListItemFields[] = {
    json::field<&ListItemBlock::paragraph>("paragraph", kParagraphDataJson),
    json::field<&ListItemBlock::list>("list", kBoxedListInfo),
    json::field<&ListItemBlock::heading>("heading", kOptionalHeading, Presence::Optional),
};
// A numbered heading is a list item with "heading" filled in, and so keeps both its numbering and
// its heading data in one block.
constexpr json::RecordDesc kListItemDesc{"struct variant BlockKind::ListItem", kListItemFields};
constexpr json::FieldDesc kTableBlockFields[] = {
    json::field<&TableBlock::table>("table", kTableDataJson),
};
constexpr json::RecordDesc kTableBlockDesc{"struct variant BlockKind::Table", kTableBlockFields};
// The content is a list of blocks, which may include further controls. "story" may be absent, as
// ControlBlock allows.
constexpr json::FieldDesc kControlBlockFields[] = {
    json::field<&ControlBlock::control>("control", kBoxedControlMetadata),
    json::field<&ControlBlock::story>("story", kOptionalStringJson, Presence::Optional),
    json::field<&ControlBlock::blocks>("blocks", kBlockListJson),
};
constexpr json::RecordDesc kControlBlockDesc{"struct variant BlockKind::ContentControl", kControlBlockFields};
// The key "breakType" also occurs in the kind "break", there with the names of BreakKind. Which
// set of names applies depends on the block's "kind".
constexpr json::FieldDesc kSectionBreakFields[] = {
    json::field<&SectionBreakBlock::section_index>("sectionIndex", json::kU32),
    json::field<&SectionBreakBlock::break_type>("breakType", kSectionBreakJson),
};
constexpr json::RecordDesc kSectionBreakDesc{"struct variant BlockKind::SectionBreak", kSectionBreakFields};
constexpr json::FieldDesc kBreakBlockFields[] = {
    json::field<&BreakBlock::break_type>("breakType", kBreakKindJson),
};
constexpr json::RecordDesc kBreakBlockDesc{"struct variant BlockKind::Break", kBreakBlockFields};
constexpr json::FieldDesc kUnsupportedBlockFields[] = {
    json::field<&UnsupportedBlock::element>("element", json::kString),
};
constexpr json::RecordDesc kUnsupportedBlockDesc{"struct variant BlockKind::Unsupported",
                                                 kUnsupportedBlockFields};

// Must follow the alternatives of BlockKind::Kind one for one: ParagraphBlock is alternative 0 and
// "paragraph" entry 0, SectionBreakBlock is alternative 5 and "sectionBreak" entry 5. An entry out
// of place would join a name to the record of another type.
constexpr json::VariantDesc kBlockKinds[] = {
    {"paragraph", &kParagraphBlockDesc, "struct variant BlockKind::Paragraph"},
    {"heading", &kHeadingBlockDesc, "struct variant BlockKind::Heading"},
    {"listItem", &kListItemDesc, "struct variant BlockKind::ListItem"},
    {"table", &kTableBlockDesc, "struct variant BlockKind::Table"},
    {"contentControl", &kControlBlockDesc, "struct variant BlockKind::ContentControl"},
    {"sectionBreak", &kSectionBreakDesc, "struct variant BlockKind::SectionBreak"},
    {"break", &kBreakBlockDesc, "struct variant BlockKind::Break"},
    {"unsupported", &kUnsupportedBlockDesc, "struct variant BlockKind::Unsupported"},
};
// When a block is read from text, its kind and the keys of that kind are buffered first. Values
// nested in them, such as the anchor of an inline in a paragraph, are therefore read from buffered
// content, where a position is accepted as the kind. The block's own anchor is read straight from
// the text and needs a name.
constexpr json::UnionDesc kBlockKindUnion{"kind", "internally tagged enum BlockKind", kBlockKinds,
                                          member_variant_ops<&BlockKind::kind>(), json::kNoVariant,
                                          json::IndexTags::BufferedOnly};
// Local to this file, since only the block record below flattens it.
constinit const json::Codec<BlockKind> kBlockKindJson = json::union_codec<BlockKind>(kBlockKindUnion);

// The kind is flattened as in an Inline, so no block kind may have a key called "id" or "anchor".
// A section break reads
// {"id":"b1","anchor":{...},"kind":"sectionBreak","sectionIndex":1,"breakType":"nextPage"}.
constexpr json::FieldDesc kBlockFields[] = {
    json::field<&Block::id>("id", json::kString),
    json::field<&Block::anchor>("anchor", kAnchorJson),
    json::flatten<&Block::kind>(kBlockKindJson),
};
constexpr json::RecordDesc kBlockDesc{"struct Block", kBlockFields};

}  // namespace

// The definitions come after all tables because each needs its descriptor, while the descriptors
// get by with the addresses declared in codecs.h. That order closes the cycle between tables and
// codecs. With constinit, a definition that could not be initialized at compile time would fail to
// build.
constinit const json::Codec<ParagraphData> kParagraphDataJson =
    json::record_codec<ParagraphData>(kParagraphDataDesc);
constinit const json::Codec<CachedResult> kCachedResultJson =
    json::union_codec<CachedResult>(kCachedResultUnion);
constinit const json::Codec<InlineKind> kInlineKindJson = json::union_codec<InlineKind>(kInlineKindUnion);
constinit const json::Codec<Inline> kInlineJson = json::record_codec<Inline>(kInlineDesc);
// Used for paragraphs, inline controls and inline cached results alike.
constinit const json::Codec<std::vector<Inline>> kInlineListJson = json::list_of(kInlineJson);
constinit const json::Codec<TableCell> kTableCellJson = json::record_codec<TableCell>(kCellDesc);
constinit const json::Codec<TableRow> kTableRowJson = json::record_codec<TableRow>(kRowDesc);
constinit const json::Codec<TableData> kTableDataJson = json::record_codec<TableData>(kTableDataDesc);
constinit const json::Codec<Block> kBlockJson = json::record_codec<Block>(kBlockDesc);
// Used for cells, control blocks and cached results, and as the top level for read_block_list.
constinit const json::Codec<std::vector<Block>> kBlockListJson = json::list_of(kBlockJson);

// Blocks and inlines hold one another through vectors, so these comparisons are defined where
// both types are complete.
bool operator==(const InlineResult& a, const InlineResult& b) { return a.inlines == b.inlines; }
bool operator==(const BlocksResult& a, const BlocksResult& b) { return a.blocks == b.blocks; }
bool operator==(const ControlInline& a, const ControlInline& b) {
  return a.control == b.control && a.inlines == b.inlines;
}
// Written out member by member, so a new member of TableCell must be added here by hand, or cells
// that differ only in it would compare equal. The blocks come last: nested content is compared
// only when everything else matches.
bool operator==(const TableCell& a, const TableCell& b) {
  return a.anchor == b.anchor && a.story == b.story && a.column == b.column && a.grid_span == b.grid_span &&
         a.row_span == b.row_span && a.vertical_merge == b.vertical_merge &&
         a.merge_origin == b.merge_origin && a.blocks == b.blocks;
}
// As with cells, a member added to ControlBlock has to be added here too, and the nested blocks
// are compared last.
bool operator==(const ControlBlock& a, const ControlBlock& b) {
  return a.control == b.control && a.story == b.story && a.blocks == b.blocks;
}

void CachedResult::serialize(json::Emitter& out) const { json::write_to(out, *this, kCachedResultJson); }
std::uint64_t CachedResult::json_len() const { return json::text_length(*this, kCachedResultJson); }
json::Result<CachedResult> CachedResult::deserialize(const json::Content& value) {
  return json::read_content(value, kCachedResultJson);
}

// Reads the kind on its own, from an object that holds "kind" and the keys of that kind. Within an
// Inline the same codec does this work as the flattened last field.
json::Result<InlineKind> InlineKind::deserialize(const json::Content& value) {
  return json::read_content(value, kInlineKindJson);
}

void Inline::serialize(json::Emitter& out) const { json::write_to(out, *this, kInlineJson); }
std::uint64_t Inline::json_len() const { return json::text_length(*this, kInlineJson); }
// The whole inline comes from buffered content, so the kind of its anchor may be a position as
// well as a name.
json::Result<Inline> Inline::deserialize(const json::Content& value) {
  return json::read_content(value, kInlineJson);
}

// Writes the cell with all blocks below it, nested tables included. Cells, rows and tables each go
// through their own codec, so a cell written alone has the same form as within its table.
void TableCell::serialize(json::Emitter& out) const { json::write_to(out, *this, kTableCellJson); }
std::uint64_t TableCell::json_len() const { return json::text_length(*this, kTableCellJson); }
void TableRow::serialize(json::Emitter& out) const { json::write_to(out, *this, kTableRowJson); }
std::uint64_t TableRow::json_len() const { return json::text_length(*this, kTableRowJson); }
void TableData::serialize(json::Emitter& out) const { json::write_to(out, *this, kTableDataJson); }
std::uint64_t TableData::json_len() const { return json::text_length(*this, kTableDataJson); }
json::Result<TableData> TableData::deserialize(const json::Content& value) {
  return json::read_content(value, kTableDataJson);
}

void Block::serialize(json::Emitter& out) const { json::write_to(out, *this, kBlockJson); }
std::uint64_t Block::json_len() const { return json::text_length(*this, kBlockJson); }
// Takes one block object. An array of blocks goes to read_block_list.
json::Result<Block> Block::deserialize(std::string_view text) { return json::read_text(text, kBlockJson); }

// The text must be an array, and "[]" gives an empty vector. As in Block::deserialize, the anchor
// of a block directly in this array needs a name for its kind.
json::Result<std::vector<Block>> read_block_list(std::string_view text) {
  return json::read_text(text, kBlockListJson);
}
// Here everything is already buffered, so the anchors of the outermost blocks may give their kind
// as a position too.
json::Result<std::vector<Block>> read_block_list(const json::Content& value) {
  return json::read_content(value, kBlockListJson);
}

}  // namespace qo::structured
