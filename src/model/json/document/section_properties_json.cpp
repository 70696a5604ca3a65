/*
 * Converts a whole section's properties between the struct and JSON through one table of 33
 * fields. Scalars use optional codecs defined here, while columns, references, notes and page
 * parts bring codecs from their own headers, wrapped to fit the member. The table feeds one record
 * codec, and both readers and both writers pass through it, so the tree, buffered and emitted
 * forms cannot differ in their fields. The key matcher uses the table too, which makes its order
 * part of the format.
 */
#include "model/json/document/section_properties_json.h"

#include "common/json/codec_impl.h"
#include "model/json/support/codec_helpers.h"
#include "model/json/support/field_match.h"
#include "model/json/support/member_json.h"
#include "model/json/stories/note_properties_json.h"
#include "model/json/document/section_column_json.h"
#include "model/json/document/section_page_parts_json.h"
#include "model/json/document/story_reference_json.h"

namespace qo::model {

namespace {

using S = SectionProperties;

constexpr auto kF64 = json::optional_of(json::kF64);
constexpr auto kSectionPropertiesText = json::optional_of(json::kString);
constexpr auto kSectionPropertiesFlag = json::optional_of(json::kBool);
// Built in two layers, the list inside and the optional outside, so an absent list and an empty
// one remain different values in the struct.
constexpr auto kSectionPropertiesColumnList = json::list_of(kColumnJson);
constexpr auto kColumns = json::optional_of(kSectionPropertiesColumnList);
// Header and footer references have the same shape, so both members use this one list codec.
constexpr auto kSectionPropertiesReferenceList = json::list_of(kStoryReferenceJson);
constexpr auto kReferences = json::optional_of(kSectionPropertiesReferenceList);
// The nested records below use owned_optional_of where scalars and lists use optional_of. A new
// member needs the wrapper that fits the way the struct holds it.
constexpr auto kLineNumbering = codecs::owned_optional_of(kLineNumberingJson);
constexpr auto kPageNumbering = codecs::owned_optional_of(kPageNumberingPropertiesJson);
constexpr auto kPageBorders = codecs::owned_optional_of(kPageBordersJson);
constexpr auto kBackground = codecs::owned_optional_of(kSectionBackgroundJson);
// Serves both footnotePr and endnotePr; a change to the note codec affects the two alike.
constexpr auto kNote = codecs::owned_optional_of(kNotePropertiesJson);
constexpr auto kGrid = codecs::owned_optional_of(kDocumentGridJson);

// An entry's index is its element in the array form and the matcher's result: "sectionId" is 0,
// "columns" 15, "docGrid" 30 and "paperSrcOther" 32. Inserting a field in the middle shifts each
// later one, so arrays laid out in the former order would be read into the wrong members.
constexpr json::FieldDesc kSectionPropertiesFields[] = {
    optional_field<&S::section_id>("sectionId", kSectionPropertiesText),
    optional_field<&S::page_width>("pageWidth", kF64),
    optional_field<&S::page_height>("pageHeight", kF64),
    optional_field<&S::orientation>("orientation", kSectionPropertiesText),
    optional_field<&S::margin_top>("marginTop", kF64),
    optional_field<&S::margin_bottom>("marginBottom", kF64),
    optional_field<&S::margin_left>("marginLeft", kF64),
    optional_field<&S::margin_right>("marginRight", kF64),
    optional_field<&S::header_distance>("headerDistance", kF64),
    optional_field<&S::footer_distance>("footerDistance", kF64),
    optional_field<&S::gutter>("gutter", kF64),
    optional_field<&S::column_count>("columnCount", kF64),
    optional_field<&S::column_space>("columnSpace", kF64),
    optional_field<&S::equal_width>("equalWidth", kSectionPropertiesFlag),
    optional_field<&S::separator>("separator", kSectionPropertiesFlag),
    optional_field<&S::columns>("columns", kColumns),
    optional_field<&S::footnote_columns>("footnoteColumns", kF64),
    optional_field<&S::section_start>("sectionStart", kSectionPropertiesText),
    optional_field<&S::vertical_align>("verticalAlign", kSectionPropertiesText),
    optional_field<&S::bidi>("bidi", kSectionPropertiesFlag),
    optional_field<&S::header_references>("headerReferences", kReferences),
    optional_field<&S::footer_references>("footerReferences", kReferences),
    optional_field<&S::title_pg>("titlePg", kSectionPropertiesFlag),
    optional_field<&S::even_and_odd_headers>("evenAndOddHeaders", kSectionPropertiesFlag),
    optional_field<&S::line_numbers>("lineNumbers", kLineNumbering),
    optional_field<&S::page_numbering>("pageNumbering", kPageNumbering),
    optional_field<&S::page_borders>("pageBorders", kPageBorders),
    optional_field<&S::background>("background", kBackground),
    optional_field<&S::footnote_pr>("footnotePr", kNote),
    optional_field<&S::endnote_pr>("endnotePr", kNote),
    optional_field<&S::doc_grid>("docGrid", kGrid),
    optional_field<&S::paper_src_first>("paperSrcFirst", kF64),
    optional_field<&S::paper_src_other>("paperSrcOther", kF64),
};
// Stops the build when an entry is added or dropped without a decision about the array length,
// which is fixed at 33. It does not notice two entries that have changed places.
static_assert(std::size(kSectionPropertiesFields) == 33);

constexpr json::RecordDesc kSectionPropertiesRecord{"struct SectionProperties", kSectionPropertiesFields};

}  // namespace

// Constant initialization lets other files' codecs refer to this one without depending on which
// file is initialized first.
constinit const json::Codec<SectionProperties> kSectionPropertiesJson =
    json::record_codec<SectionProperties>(kSectionPropertiesRecord);

// Uses the bare record codec, unlike the document grid reader, which wraps its codec in an
// optional. A failure comes back in the Result.
json::Result<SectionProperties> read_section_properties_from_value(const json::Value& value) {
  return json::read_value(value, kSectionPropertiesJson);
}

// Same codec over buffered content instead of a finished Value tree, so the accepted fields are
// the same.
json::Result<SectionProperties> read_section_properties_from_content(const json::Content& content) {
  return json::read_content(content, kSectionPropertiesJson);
}

std::size_t match_section_properties_field(std::string_view key) { return field_index(kSectionPropertiesFields, key); }

json::Value section_properties_to_value(const SectionProperties& section) {
  return json::write_value(section, kSectionPropertiesJson);
}

// Hands the record straight to the emitter, so no Value tree is built here as it is in
// section_properties_to_value.
void write_section_properties_json(json::Emitter& out, const SectionProperties& section) {
  json::write_to(out, section, kSectionPropertiesJson);
}

}  // namespace qo::model
