/*
 * Describes the layout result to the JSON library as constant tables and turns results into text
 * or value trees with them. The tables are built from the inside out: a field table goes into a
 * record descriptor, the record into a codec, and list, optional or map wrappers around that codec
 * serve the field table of the next larger struct. Fragments add a union step that picks the
 * record by a tag. The functions at the end choose a codec and pass it to the emitter or the tree
 * builder, so both forms come from one set of tables. A definition can only use codecs defined
 * above it.
 */
#include "layout/contract/layout_result_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "layout/input/block_id_json.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/page_geometry_json.h"
#include "layout/input/run_json.h"

namespace qo::layout {

namespace {

// Reads into a local Run first and assigns to dst only after success, so a failed read returns its
// status and leaves dst as it was. dst must already point at a live SegmentRun, because it is
// assigned to and not constructed.
json::Status read_segment_run(const json::TypeCodec&, json::Input& in, void* dst) {
  Run run;
  if (auto read = kRunJson.read(kRunJson, in, &run); !read) return read;
  *static_cast<SegmentRun*>(dst) = SegmentRun(std::move(run));
  return json::ok();
}
// Unwraps the SegmentRun with get() and hands over the address of the Run inside, so a segment's
// run has exactly the form kRunJson gives it, with no extra object around it.
void write_segment_run(const json::TypeCodec&, json::Emitter& out, const void* src) {
  kRunJson.write(kRunJson, out, &static_cast<const SegmentRun*>(src)->get());
}
// The tree form unwraps the same way as write_segment_run; a change to one of the two has to be
// made in the other, or text and tree drift apart.
json::Value segment_run_to_value(const json::TypeCodec&, const void* src) {
  return kRunJson.to_value(kRunJson, &static_cast<const SegmentRun*>(src)->get());
}
// The three functions above take untyped pointers and cast them to SegmentRun. The type argument
// here is what ties them to that type, so they must not be reused in a codec for another one.
constexpr json::Codec<SegmentRun> kSegmentRunCodec{json::TypeCodec{
    "internally tagged enum Run", &read_segment_run, &write_segment_run, &segment_run_to_value}};

constexpr json::FieldDesc kResolvedSegmentFields[] = {
    json::field<&ResolvedSegment::run>("run", kSegmentRunCodec),
    json::field<&ResolvedSegment::text>("text", json::kString),
};
constexpr json::RecordDesc kResolvedSegmentRecord{"struct ResolvedSegment", kResolvedSegmentFields};
constexpr auto kResolvedSegmentCodec = json::record_codec<ResolvedSegment>(kResolvedSegmentRecord);
// Each level is wrapped for the level above: segments become a list here, that list is the only
// member of a line, and lines become a list in turn.
constexpr auto kResolvedSegmentList = json::list_of(kResolvedSegmentCodec);

constexpr json::FieldDesc kResolvedLineFields[] = {
    json::field<&ResolvedLine::segments>("segments", kResolvedSegmentList),
};
constexpr json::RecordDesc kResolvedLineRecord{"struct ResolvedLine", kResolvedLineFields};
constexpr auto kResolvedLineCodec = json::record_codec<ResolvedLine>(kResolvedLineRecord);
// Has two uses: wrapped as optional for the member of ParagraphFragment, and bare in
// resolved_lines_to_value, which is given a plain vector.
constexpr auto kResolvedLineList = json::list_of(kResolvedLineCodec);
constexpr auto kOptionalResolvedLines = json::optional_of(kResolvedLineList);

// The five members every fragment starts with.
template <class F>
constexpr json::FieldDesc kFragmentHead[] = {
    json::field<&F::block_id>("blockId", kBlockIdJson),
    json::field<&F::x>("x", json::kF64),
    json::field<&F::y>("y", json::kF64),
    json::field<&F::width>("width", json::kF64),
    optional_field<&F::pm_start>("pmStart", kOptionalF64),
    optional_field<&F::pm_end>("pmEnd", kOptionalF64),
};
// An array can't be spliced into the initializer of another, so the shared entries are named one
// by one, indexes 0 to 5. A member added to kFragmentHead also needs its index here; without it
// the code still compiles, but the member is absent from all fragment tables. The head is a
// template because member pointers differ for each fragment type.
#define QO_FRAGMENT_HEAD(F)                                                                                   \
  kFragmentHead<F>[0], kFragmentHead<F>[1], kFragmentHead<F>[2], kFragmentHead<F>[3], kFragmentHead<F>[4], \
      kFragmentHead<F>[5]

// Twelve entries: the six shared ones and six of its own. Plain members use json::field with a
// plain codec, optional ones use optional_field with a codec for the optional type; the two must
// be changed together when a member becomes optional.
constexpr json::FieldDesc kParagraphFragmentFields[] = {
    QO_FRAGMENT_HEAD(ParagraphFragment),
    json::field<&ParagraphFragment::from_line>("fromLine", json::kU64),
    json::field<&ParagraphFragment::to_line>("toLine", json::kU64),
    json::field<&ParagraphFragment::height>("height", json::kF64),
    optional_field<&ParagraphFragment::carried_from_prev>("carriedFromPrev", kOptionalBool),
    optional_field<&ParagraphFragment::carried_to_next>("carriedToNext", kOptionalBool),
    optional_field<&ParagraphFragment::resolved_lines>("resolvedLines", kOptionalResolvedLines),
};
// The row bounds go through the unsigned 64-bit codec, while headerRowCount goes through the
// optional double codec, so the codec can't be inferred from the fact that a member counts rows.
constexpr json::FieldDesc kTableFragmentFields[] = {
    QO_FRAGMENT_HEAD(TableFragment),
    json::field<&TableFragment::row_start>("rowStart", json::kU64),
    json::field<&TableFragment::row_end>("rowEnd", json::kU64),
    json::field<&TableFragment::height>("height", json::kF64),
    optional_field<&TableFragment::is_floating>("isFloating", kOptionalBool),
    optional_field<&TableFragment::carried_from_prev>("carriedFromPrev", kOptionalBool),
    optional_field<&TableFragment::carried_to_next>("carriedToNext", kOptionalBool),
    optional_field<&TableFragment::header_row_count>("headerRowCount", kOptionalF64),
    optional_field<&TableFragment::clip_top>("clipTop", kOptionalF64),
    optional_field<&TableFragment::clip_bottom>("clipBottom", kOptionalF64),
};
constexpr json::FieldDesc kImageFragmentFields[] = {
    QO_FRAGMENT_HEAD(ImageFragment),
    json::field<&ImageFragment::height>("height", json::kF64),
    optional_field<&ImageFragment::is_anchored>("isAnchored", kOptionalBool),
    optional_field<&ImageFragment::z_index>("zIndex", kOptionalF64),
};
// One table serves both ShapeFragment and ChartFragment, so the two types must have all these
// members under the same names. A member that only one of them has would need a separate table.
// docStart and docEnd come in addition to pmStart and pmEnd from the shared head.
template <class F>
constexpr json::FieldDesc kDrawingFragmentFields[] = {
    QO_FRAGMENT_HEAD(F),
    json::field<&F::height>("height", json::kF64),
    optional_field<&F::doc_start>("docStart", kOptionalF64),
    optional_field<&F::doc_end>("docEnd", kOptionalF64),
    optional_field<&F::is_anchored>("isAnchored", kOptionalBool),
    optional_field<&F::z_index>("zIndex", kOptionalF64),
};
// Differs from the drawing table in having isFloating in place of isAnchored and no docStart or
// docEnd.
constexpr json::FieldDesc kTextBoxFragmentFields[] = {
    QO_FRAGMENT_HEAD(TextBoxFragment),
    json::field<&TextBoxFragment::height>("height", json::kF64),
    optional_field<&TextBoxFragment::is_floating>("isFloating", kOptionalBool),
    optional_field<&TextBoxFragment::z_index>("zIndex", kOptionalF64),
};
#undef QO_FRAGMENT_HEAD

constexpr json::RecordDesc kParagraphFragmentRecord{"struct ParagraphFragment", kParagraphFragmentFields};
constexpr json::RecordDesc kTableFragmentRecord{"struct TableFragment", kTableFragmentFields};
constexpr json::RecordDesc kImageFragmentRecord{"struct ImageFragment", kImageFragmentFields};
// Shape and chart differ only in the record name and in the type the table is instantiated for;
// their JSON members are identical, so the tag alone tells them apart.
constexpr json::RecordDesc kShapeFragmentRecord{"struct ShapeFragment", kDrawingFragmentFields<ShapeFragment>};
constexpr json::RecordDesc kChartFragmentRecord{"struct ChartFragment", kDrawingFragmentFields<ChartFragment>};
constexpr json::RecordDesc kTextBoxFragmentRecord{"struct TextBoxFragment", kTextBoxFragmentFields};

// Pairs each tag with the record that describes the rest of the object: for a tag of "table", the
// members are those of kTableFragmentRecord. A new fragment kind needs a field table, a record and
// an entry here.
constexpr json::VariantDesc kFragmentVariants[] = {
    {"paragraph", &kParagraphFragmentRecord, "struct ParagraphFragment"},
    {"table", &kTableFragmentRecord, "struct TableFragment"},
    {"image", &kImageFragmentRecord, "struct ImageFragment"},
    {"shape", &kShapeFragmentRecord, "struct ShapeFragment"},
    {"chart", &kChartFragmentRecord, "struct ChartFragment"},
    {"textBox", &kTextBoxFragmentRecord, "struct TextBoxFragment"},
};
// Internally tagged means that "kind" stands in the same object as the fragment's own members, not
// around them. No record listed in kFragmentVariants may therefore have a member called "kind"
// itself.
constexpr json::UnionDesc kFragmentUnion{"kind", "internally tagged enum Fragment", kFragmentVariants,
                                         json::variant_ops<Fragment>()};

}  // namespace

// Defined outside the unnamed namespace because the header declares it extern; the namespace is
// closed and reopened around each such codec. constinit makes the compiler reject any initializer
// that would run at startup, so other source files can use the codec during their own static
// initialization.
constinit const json::Codec<Fragment> kFragmentJson = json::union_codec<Fragment>(kFragmentUnion);

namespace {

constexpr auto kFragmentList = json::list_of(kFragmentJson);
// The elements are arbitrary JSON values, so the blocks and measures of a note are carried as
// generic values and not described by a record here.
constexpr auto kPassedValues = json::list_of(json::kAnyValue);
constexpr auto kOptionalPassedValues = json::optional_of(kPassedValues);
constexpr auto kResultOptionalI64 = kOptionalI64;

// All nine members are optional, unlike those of a fragment. The id and the anchor positions use
// the signed 64-bit integer codec, whereas the pmStart and pmEnd of a fragment are doubles.
constexpr json::FieldDesc kNoteItemFields[] = {
    optional_field<&NoteItem::kind>("kind", kOptionalString),
    optional_field<&NoteItem::id>("id", kResultOptionalI64),
    optional_field<&NoteItem::display_label>("displayLabel", kOptionalString),
    optional_field<&NoteItem::blocks>("blocks", kOptionalPassedValues),
    optional_field<&NoteItem::measures>("measures", kOptionalPassedValues),
    optional_field<&NoteItem::height>("height", kOptionalF64),
    optional_field<&NoteItem::anchor_doc_start>("anchorDocStart", kResultOptionalI64),
    optional_field<&NoteItem::anchor_doc_end>("anchorDocEnd", kResultOptionalI64),
    optional_field<&NoteItem::custom_mark_follows>("customMarkFollows", kOptionalBool),
};
constexpr json::RecordDesc kNoteItemRecord{"struct NoteItem", kNoteItemFields};

}  // namespace

constinit const json::Codec<NoteItem> kNoteItemJson = json::record_codec<NoteItem>(kNoteItemRecord);

namespace {

// The separator of a note area is described as a NoteItem, the same record as the entries of its
// notes list, so a member added to NoteItem appears in both places.
constexpr auto kOptionalNoteItem = json::optional_of(kNoteItemJson);
constexpr auto kNoteItemList = json::list_of(kNoteItemJson);
constexpr auto kOptionalNoteItems = json::optional_of(kNoteItemList);

constexpr json::FieldDesc kNoteAreaFields[] = {
    optional_field<&NoteArea::page_index>("pageIndex", kOptionalU64),
    optional_field<&NoteArea::section_id>("sectionId", kOptionalString),
    optional_field<&NoteArea::kind>("kind", kOptionalString),
    optional_field<&NoteArea::placement>("placement", kOptionalString),
    optional_field<&NoteArea::y>("y", kOptionalF64),
    optional_field<&NoteArea::height>("height", kOptionalF64),
    optional_field<&NoteArea::columns>("columns", kOptionalU64),
    optional_field<&NoteArea::separator>("separator", kOptionalNoteItem),
    optional_field<&NoteArea::notes>("notes", kOptionalNoteItems),
};
constexpr json::RecordDesc kNoteAreaRecord{"struct NoteArea", kNoteAreaFields};

// Uses the same fragment list as a page, so a header or footer can hold every fragment kind that a
// page can.
constexpr json::FieldDesc kHeaderFooterFields[] = {
    json::field<&HeaderFooterLayout::height>("height", json::kF64),
    json::field<&HeaderFooterLayout::fragments>("fragments", kFragmentList),
};
constexpr json::RecordDesc kHeaderFooterRecord{"struct HeaderFooterLayout", kHeaderFooterFields};

using Refs = PageHeaderFooterRefs;
constexpr json::FieldDesc kRefsFields[] = {
    optional_field<&Refs::header_default>("headerDefault", kOptionalString),
    optional_field<&Refs::header_first>("headerFirst", kOptionalString),
    optional_field<&Refs::header_even>("headerEven", kOptionalString),
    optional_field<&Refs::footer_default>("footerDefault", kOptionalString),
    optional_field<&Refs::footer_first>("footerFirst", kOptionalString),
    optional_field<&Refs::footer_even>("footerEven", kOptionalString),
};
constexpr json::RecordDesc kRefsRecord{"struct PageHeaderFooterRefs", kRefsFields};
constexpr auto kRefsCodec = json::record_codec<PageHeaderFooterRefs>(kRefsRecord);

}  // namespace

constinit const json::Codec<NoteArea> kNoteAreaJson = json::record_codec<NoteArea>(kNoteAreaRecord);
constinit const json::Codec<HeaderFooterLayout> kHeaderFooterLayoutJson =
    json::record_codec<HeaderFooterLayout>(kHeaderFooterRecord);

namespace {

constexpr auto kNoteAreaList = json::list_of(kNoteAreaJson);
constexpr auto kOptionalNoteAreas = json::optional_of(kNoteAreaList);
constexpr auto kOptionalRefs = json::optional_of(kRefsCodec);
// Footnote ids on a page go through the double codec, while the id of a NoteItem is a signed
// 64-bit integer; code that matches one with the other has to convert.
constexpr auto kFootnoteIds = json::list_of(json::kF64);
constexpr auto kOptionalFootnoteIds = json::optional_of(kFootnoteIds);
constexpr auto kPageColumns = json::optional_of(kColumnLayoutJson);

// The first four members are plain and the remaining nineteen optional. pageNumbering, pageBorders
// and watermark use kOptionalValue, so their inner structure is not described here. number is
// 32-bit unsigned, while the section indexes and the section page number are 64-bit.
constexpr json::FieldDesc kPageFields[] = {
    json::field<&LayoutPage::number>("number", json::kU32),
    json::field<&LayoutPage::fragments>("fragments", kFragmentList),
    json::field<&LayoutPage::margins>("margins", kPageMarginsJson),
    json::field<&LayoutPage::size>("size", kSizeJson),
    optional_field<&LayoutPage::orientation>("orientation", kOptionalString),
    optional_field<&LayoutPage::section_index>("sectionIndex", kOptionalU64),
    optional_field<&LayoutPage::header_footer_refs>("headerFooterRefs", kOptionalRefs),
    optional_field<&LayoutPage::footnote_ids>("footnoteIds", kOptionalFootnoteIds),
    optional_field<&LayoutPage::footnote_reserved_height>("footnoteReservedHeight", kOptionalF64),
    optional_field<&LayoutPage::footnote_columns>("footnoteColumns", kOptionalF64),
    optional_field<&LayoutPage::columns>("columns", kPageColumns),
    optional_field<&LayoutPage::section_id>("sectionId", kOptionalString),
    optional_field<&LayoutPage::section_page_index>("sectionPageIndex", kOptionalU64),
    optional_field<&LayoutPage::section_page_number>("sectionPageNumber", kOptionalU64),
    optional_field<&LayoutPage::page_label>("pageLabel", kOptionalString),
    optional_field<&LayoutPage::page_numbering>("pageNumbering", kOptionalValue),
    optional_field<&LayoutPage::header_distance>("headerDistance", kOptionalF64),
    optional_field<&LayoutPage::footer_distance>("footerDistance", kOptionalF64),
    optional_field<&LayoutPage::page_borders>("pageBorders", kOptionalValue),
    optional_field<&LayoutPage::watermark>("watermark", kOptionalValue),
    optional_field<&LayoutPage::vertical_align>("verticalAlign", kOptionalString),
    optional_field<&LayoutPage::note_areas>("noteAreas", kOptionalNoteAreas),
    optional_field<&LayoutPage::parity_filler>("parityFiller", kOptionalBool),
};
constexpr json::RecordDesc kPageRecord{"struct LayoutPage", kPageFields};

}  // namespace

constinit const json::Codec<LayoutPage> kLayoutPageJson = json::record_codec<LayoutPage>(kPageRecord);

namespace {

constexpr auto kPageList = json::list_of(kLayoutPageJson);
// One map codec serves both headers and footers, in the result table as well as in the functions
// below that are given a key.
constexpr auto kHeaderFooterMap = json::map_of(kHeaderFooterLayoutJson);
constexpr auto kOptionalHeaderFooterMap = json::optional_of(kHeaderFooterMap);
constexpr auto kResultColumns = json::optional_of(kColumnLayoutJson);

constexpr json::FieldDesc kResultFields[] = {
    json::field<&LayoutResult::page_size>("pageSize", kSizeJson),
    json::field<&LayoutResult::pages>("pages", kPageList),
    optional_field<&LayoutResult::columns>("columns", kResultColumns),
    optional_field<&LayoutResult::headers>("headers", kOptionalHeaderFooterMap),
    optional_field<&LayoutResult::footers>("footers", kOptionalHeaderFooterMap),
    optional_field<&LayoutResult::page_gap>("pageGap", kOptionalF64),
};
constexpr json::RecordDesc kResultRecord{"struct LayoutResult", kResultFields};

}  // namespace

constinit const json::Codec<LayoutResult> kLayoutResultJson = json::record_codec<LayoutResult>(kResultRecord);

// Writes to an emitter that the caller supplies, so the result can be part of a longer output;
// layout_result_text is the variant that returns a string.
void write_layout_result(json::Emitter& out, const LayoutResult& result) {
  json::write_to(out, result, kLayoutResultJson);
}
// A layout result is large: its text is written once, into a string of its final size.
std::string layout_result_text(const LayoutResult& result) {
  return json::write_text_sized(result, kLayoutResultJson);
}
void write_layout_page(json::Emitter& out, const LayoutPage& page) { json::write_to(out, page, kLayoutPageJson); }
void write_header_footer_map_entry(json::Emitter& out, std::string_view key, const HeaderFooterMap& map) {
  // The key is written without a condition, so an empty map still produces a member. The caller
  // must be inside an open object, since a key followed by a value is not valid JSON anywhere
  // else.
  out.key(key);
  json::write_to(out, map, kHeaderFooterMap);
}
// Writes a bare value without a key, as the page, note area, note item and single fragment writers
// do; inside an object the caller has to write the key first.
void write_header_footer_layout(json::Emitter& out, const HeaderFooterLayout& layout) {
  json::write_to(out, layout, kHeaderFooterLayoutJson);
}
void write_note_area(json::Emitter& out, const NoteArea& area) { json::write_to(out, area, kNoteAreaJson); }
void write_note_item(json::Emitter& out, const NoteItem& item) { json::write_to(out, item, kNoteItemJson); }
void write_fragments_entry(json::Emitter& out, const std::vector<Fragment>& fragments) {
  // As with the header and footer entry, the key comes first and is written even when the vector
  // is empty.
  out.key("fragments");
  json::write_to(out, fragments, kFragmentList);
}
// Goes through the union codec and not through the record of one kind, so the "kind" tag is part
// of the output.
void write_fragment(json::Emitter& out, const Fragment& fragment) { json::write_to(out, fragment, kFragmentJson); }

// The overloads use the same codecs as the text writers, so a member added to a field table
// reaches both forms without a change here.
json::Value to_json_value(const LayoutResult& result) { return json::write_value(result, kLayoutResultJson); }
json::Value to_json_value(const LayoutPage& page) { return json::write_value(page, kLayoutPageJson); }
json::Value to_json_value(const NoteItem& item) { return json::write_value(item, kNoteItemJson); }

// Sets one entry of an object that the caller is building; insert_or_assign replaces an earlier
// "fragments" entry instead of keeping it.
void fragments_to_value(json::Object& holder, const std::vector<Fragment>& fragments) {
  holder.insert_or_assign("fragments", json::write_value(fragments, kFragmentList));
}
// Uses the bare list codec, not the optional one in the paragraph table. Whether the entry should
// exist is thus the caller's decision: calling this with an empty vector still adds it.
void resolved_lines_to_value(json::Object& holder, const std::vector<ResolvedLine>& lines) {
  holder.insert_or_assign("resolvedLines", json::write_value(lines, kResolvedLineList));
}
void note_areas_to_value(json::Object& holder, const std::vector<NoteArea>& areas) {
  holder.insert_or_assign("noteAreas", json::write_value(areas, kNoteAreaList));
}
// Converts a whole HeaderFooterMap, not a single layout, and stores it under the caller's key, so
// headers and footers need one call each.
void header_footer_layout_to_value(json::Object& holder, std::string_view key, const HeaderFooterMap& map) {
  holder.insert_or_assign(key, json::write_value(map, kHeaderFooterMap));
}

}  // namespace qo::layout
