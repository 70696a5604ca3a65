/*
 * Builds, at compile time, the tables and codecs that turn a JSON value tree into page records,
 * then wraps them in small read and match functions. The codecs are layered from the leaves up:
 * sizes, margins, column layouts and note areas feed the page, and a list of pages feeds the
 * layout. Each record repeats one pattern of field table, descriptor and record codec, with
 * optional or list codecs derived where an outer table or a reader needs them. The readers pass
 * their value and one codec to json::read_value and hand back its result, errors included. The
 * tables and codecs are constant, so the readers share no mutable state.
 */
#include "layout/build_input/page_in_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/build_input/fragment_in_json.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/measure_in_json.h"
#include "layout/display_list/codec_fields.h"
#include "layout/input/field_index.h"
#include "layout/input/page_geometry_json.h"

namespace qo::build_input {

// Tables have internal linkage; the record codecs the header names are the exported ones.
using display::defaulted_field;
using display::kOptionalBool;
using display::kOptionalF64;
using display::kOptionalI64;
using display::kOptionalString;
using display::kOptionalU64;
using display::optional_field;

// Row order is part of the input format, because a record may also come as an array of its values:
// `[10, 20]` gives w 10 and h 20, and swapping the rows would swap them.
constexpr json::FieldDesc kSizeInFields[] = {
    defaulted_field<&SizeIn::w>("w", json::kF64),
    defaulted_field<&SizeIn::h>("h", json::kF64),
};
constexpr json::RecordDesc kSizeInDesc{"struct SizeIn", kSizeInFields};
// constinit makes the build fail if this codec would need run-time initialization, so readers
// called during the start-up of other translation units already find it complete.
constinit const json::Codec<SizeIn> kSizeInJson = json::record_codec<SizeIn>(kSizeInDesc);

// In array form the sides run clockwise from the top: `[1, 2, 3, 4]` sets top 1, right 2, bottom 3
// and left 4, and stops before header and footer, which stay none.
constexpr json::FieldDesc kMarginsInFields[] = {
    defaulted_field<&MarginsIn::top>("top", json::kF64),
    defaulted_field<&MarginsIn::right>("right", json::kF64),
    defaulted_field<&MarginsIn::bottom>("bottom", json::kF64),
    defaulted_field<&MarginsIn::left>("left", json::kF64),
    optional_field<&MarginsIn::header>("header", kOptionalF64),
    optional_field<&MarginsIn::footer>("footer", kOptionalF64),
};
constexpr json::RecordDesc kMarginsInDesc{"struct MarginsIn", kMarginsInFields};
constinit const json::Codec<MarginsIn> kMarginsInJson = json::record_codec<MarginsIn>(kMarginsInDesc);

constexpr json::FieldDesc kHeaderFooterRefsInFields[] = {
    optional_field<&PageHeaderFooterRefsIn::header_default>("headerDefault", kOptionalString),
    optional_field<&PageHeaderFooterRefsIn::header_first>("headerFirst", kOptionalString),
    optional_field<&PageHeaderFooterRefsIn::header_even>("headerEven", kOptionalString),
    optional_field<&PageHeaderFooterRefsIn::footer_default>("footerDefault", kOptionalString),
    optional_field<&PageHeaderFooterRefsIn::footer_first>("footerFirst", kOptionalString),
    optional_field<&PageHeaderFooterRefsIn::footer_even>("footerEven", kOptionalString),
};
constexpr json::RecordDesc kHeaderFooterRefsInDesc{"struct PageHeaderFooterRefsIn", kHeaderFooterRefsInFields};
constinit const json::Codec<PageHeaderFooterRefsIn> kHeaderFooterRefsInJson =
    json::record_codec<PageHeaderFooterRefsIn>(kHeaderFooterRefsInDesc);
// The page table and read_page_header_footer_refs_in both use this optional form, so null and a
// missing set of references end up as the same empty optional.
constinit const json::Codec<std::optional<PageHeaderFooterRefsIn>> kOptionalHeaderFooterRefsInJson =
    json::optional_of(kHeaderFooterRefsInJson);

// Both measures are optional, so a column that omits its width stays distinct from one that gives
// 0.
constexpr json::FieldDesc kColumnSpecInFields[] = {
    optional_field<&ColumnSpecIn::width>("width", kOptionalF64),
    optional_field<&ColumnSpecIn::space>("space", kOptionalF64),
};
constexpr json::RecordDesc kColumnSpecInDesc{"struct ColumnSpecIn", kColumnSpecInFields};
constinit const json::Codec<ColumnSpecIn> kColumnSpecInJson = json::record_codec<ColumnSpecIn>(kColumnSpecInDesc);
constinit const json::Codec<std::vector<ColumnSpecIn>> kColumnSpecInListJson = json::list_of(kColumnSpecInJson);

// `columns` takes the list codec above, so that codec has to be declared first. `count` is read on
// its own and is not derived from the length of that list.
constexpr json::FieldDesc kColumnLayoutInFields[] = {
    defaulted_field<&ColumnLayoutIn::count>("count", json::kUsize),
    defaulted_field<&ColumnLayoutIn::gap>("gap", json::kF64),
    optional_field<&ColumnLayoutIn::equal_width>("equalWidth", kOptionalBool),
    optional_field<&ColumnLayoutIn::separator>("separator", kOptionalBool),
    defaulted_field<&ColumnLayoutIn::columns>("columns", kColumnSpecInListJson),
};
constexpr json::RecordDesc kColumnLayoutInDesc{"struct ColumnLayoutIn", kColumnLayoutInFields};
constinit const json::Codec<ColumnLayoutIn> kColumnLayoutInJson =
    json::record_codec<ColumnLayoutIn>(kColumnLayoutInDesc);

constinit const json::Codec<std::optional<ColumnLayoutIn>> kOptionalColumnLayoutInJson =
    json::optional_of(kColumnLayoutInJson);

// Blocks and measures are read as two independent lists; this table does not relate their lengths.
// The id and both anchors use a signed codec, unlike the page numbers and indexes further down.
constexpr json::FieldDesc kNoteItemInFields[] = {
    optional_field<&NoteItemIn::id>("id", kOptionalI64),
    defaulted_field<&NoteItemIn::blocks>("blocks", kBlockInListJson),
    defaulted_field<&NoteItemIn::measures>("measures", kMeasureInListJson),
    optional_field<&NoteItemIn::height>("height", kOptionalF64),
    optional_field<&NoteItemIn::anchor_doc_start>("anchorDocStart", kOptionalI64),
    optional_field<&NoteItemIn::anchor_doc_end>("anchorDocEnd", kOptionalI64),
    optional_field<&NoteItemIn::display_label>("displayLabel", kOptionalString),
};
constexpr json::RecordDesc kNoteItemInDesc{"struct NoteItemIn", kNoteItemInFields};
constinit const json::Codec<NoteItemIn> kNoteItemInJson = json::record_codec<NoteItemIn>(kNoteItemInDesc);

// Two forms of the same item codec serve the note area: the optional one for its single separator,
// the list for its notes. A field added to the item table therefore reaches both.
constinit const json::Codec<std::optional<NoteItemIn>> kOptionalNoteItemInJson = json::optional_of(kNoteItemInJson);
constinit const json::Codec<std::vector<NoteItemIn>> kNoteItemInListJson = json::list_of(kNoteItemInJson);

// Two keys differ in type from their namesakes in a column layout: `columns` is a plain number
// here, not a list, and `separator` is a whole note item, not a flag.
constexpr json::FieldDesc kNoteAreaInFields[] = {
    optional_field<&NoteAreaIn::kind>("kind", kOptionalString),
    optional_field<&NoteAreaIn::y>("y", kOptionalF64),
    optional_field<&NoteAreaIn::height>("height", kOptionalF64),
    optional_field<&NoteAreaIn::columns>("columns", kOptionalU64),
    optional_field<&NoteAreaIn::section_id>("sectionId", kOptionalString),
    optional_field<&NoteAreaIn::separator>("separator", kOptionalNoteItemInJson),
    defaulted_field<&NoteAreaIn::notes>("notes", kNoteItemInListJson),
};
constexpr json::RecordDesc kNoteAreaInDesc{"struct NoteAreaIn", kNoteAreaInFields};
constinit const json::Codec<NoteAreaIn> kNoteAreaInJson = json::record_codec<NoteAreaIn>(kNoteAreaInDesc);

constinit const json::Codec<std::vector<NoteAreaIn>> kNoteAreaInListJson = json::list_of(kNoteAreaInJson);

// The fragment codec comes from its own header; only the list around it is made here, for the page
// table's last field.
constinit const json::Codec<std::vector<FragmentIn>> kFragmentInListJson = json::list_of(kFragmentInJson);

// A new field belongs at the end: inserting one earlier shifts the array form of a page and the
// indexes that match_page_field returns. The nested codecs are not constexpr, so this constexpr
// table can refer to them but cannot copy their contents.
constexpr json::FieldDesc kPageInFields[] = {
    defaulted_field<&PageIn::size>("size", kSizeInJson),
    defaulted_field<&PageIn::margins>("margins", kMarginsInJson),
    optional_field<&PageIn::number>("number", kOptionalU64),
    optional_field<&PageIn::page_label>("pageLabel", kOptionalString),
    optional_field<&PageIn::section_id>("sectionId", kOptionalString),
    optional_field<&PageIn::section_index>("sectionIndex", kOptionalU64),
    optional_field<&PageIn::section_page_index>("sectionPageIndex", kOptionalU64),
    optional_field<&PageIn::section_page_number>("sectionPageNumber", kOptionalU64),
    optional_field<&PageIn::header_footer_refs>("headerFooterRefs", kOptionalHeaderFooterRefsInJson),
    optional_field<&PageIn::parity_filler>("parityFiller", kOptionalBool),
    optional_field<&PageIn::background>("background", kOptionalString),
    optional_field<&PageIn::columns>("columns", kOptionalColumnLayoutInJson),
    defaulted_field<&PageIn::note_areas>("noteAreas", kNoteAreaInListJson),
    defaulted_field<&PageIn::fragments>("fragments", kFragmentInListJson),
};
constexpr json::RecordDesc kPageInDesc{"struct PageIn", kPageInFields};
constinit const json::Codec<PageIn> kPageInJson = json::record_codec<PageIn>(kPageInDesc);

constinit const json::Codec<std::vector<PageIn>> kPageInListJson = json::list_of(kPageInJson);

// With a single field, the array form of a layout is an array whose first element is the array of
// pages.
constexpr json::FieldDesc kLayoutInFields[] = {
    defaulted_field<&LayoutIn::pages>("pages", kPageInListJson),
};
constexpr json::RecordDesc kLayoutInDesc{"struct LayoutIn", kLayoutInFields};
constinit const json::Codec<LayoutIn> kLayoutInJson = json::record_codec<LayoutIn>(kLayoutInDesc);

json::Result<LayoutIn> read_layout_in(const json::Value& value) { return json::read_value(value, kLayoutInJson); }

// Takes the bare array of pages and gives an empty vector for an empty array. The same array
// handed to read_layout_in would be taken as the array form of a layout, with its first page
// standing where the list of pages belongs.
json::Result<std::vector<PageIn>> read_page_in(const json::Value& value) {
  return json::read_value(value, kPageInListJson);
}

json::Result<SizeIn> read_size_in(const json::Value& value) { return json::read_value(value, kSizeInJson); }

json::Result<MarginsIn> read_margins_in(const json::Value& value) { return json::read_value(value, kMarginsInJson); }

json::Result<std::optional<PageHeaderFooterRefsIn>> read_page_header_footer_refs_in(const json::Value& value) {
  return json::read_value(value, kOptionalHeaderFooterRefsInJson);
}

json::Result<std::optional<ColumnLayoutIn>> read_column_layout_in(const json::Value& value) {
  return json::read_value(value, kOptionalColumnLayoutInJson);
}

json::Result<std::vector<ColumnSpecIn>> read_column_spec_in(const json::Value& value) {
  return json::read_value(value, kColumnSpecInListJson);
}

json::Result<std::vector<NoteAreaIn>> read_note_area_in(const json::Value& value) {
  return json::read_value(value, kNoteAreaInListJson);
}

// Reads one item and not a list; it uses the plain codec, whereas a note area's separator goes
// through the optional one.
json::Result<NoteItemIn> read_note_item_in(const json::Value& value) {
  return json::read_value(value, kNoteItemInJson);
}

// The index is the row in kPageInFields: "size" gives 0, "fragments" 13, and an unknown key 14,
// the field count. Callers have to test for that last value before using the result as an index.
std::size_t match_page_field(std::string_view key) { return layout::field_index(kPageInFields, key); }
// The index comes from the layout input's table, so it fits kMarginsInFields only while both list
// the same keys in the same order. The `layout::` qualifier matters: without it the function would
// call itself.
std::size_t match_margins_field(std::string_view key) { return layout::match_margins_field(key); }
std::size_t match_header_footer_refs_field(std::string_view key) {
  return layout::field_index(kHeaderFooterRefsInFields, key);
}
// Delegates as the margins matcher does, so a key added to kColumnLayoutInFields alone would not
// be found here.
std::size_t match_column_layout_field(std::string_view key) { return layout::match_column_layout_field(key); }
std::size_t match_note_area_field(std::string_view key) { return layout::field_index(kNoteAreaInFields, key); }
std::size_t match_note_item_field(std::string_view key) { return layout::field_index(kNoteItemInFields, key); }

}  // namespace qo::build_input
