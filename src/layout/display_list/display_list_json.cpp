/*
 * Builds the JSON form of a whole display list from constant tables, smallest record first: bounds
 * go into pages, and pages into the list. Each table row ties a struct member to its key and to
 * the codec of its value. One table serves both directions, so a change to a row alters what is
 * read and what is written together. The two public functions at the end only hand the finished
 * list codec to the JSON library.
 */
#include "layout/display_list/display_list_json.h"

#include "common/json/emit.h"
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"

namespace qo::display {

namespace {

// A rectangle needs all four keys; one without its height is refused rather than given a default.
constexpr json::FieldDesc kBoundsFields[] = {
    required_field<&DisplayBounds::x>("x", json::kDisplayNumber),
    required_field<&DisplayBounds::y>("y", json::kDisplayNumber),
    required_field<&DisplayBounds::width>("width", json::kDisplayNumber),
    required_field<&DisplayBounds::height>("height", json::kDisplayNumber),
};
constexpr json::RecordDesc kBoundsRecord{"struct DisplayBounds", kBoundsFields};
constinit const auto kBounds = json::record_codec<DisplayBounds>(kBoundsRecord);
constinit const auto kOptionalBounds = json::optional_of(kBounds);
constinit const auto kBoundsList = json::list_of(kBounds);
// This and the next two wrap codecs that other source files define. Being constinit, they can hold
// no more than a reference to them, so the order in which source files are initialised does not
// matter.
constinit const auto kOptionalHf = json::optional_of(kHfRegionJson);
constinit const auto kBorders = json::list_of(kPageBorderJson);
constinit const auto kNoteAreas = json::list_of(kNoteRegionJson);

// `primitives` is required: the positional form may not end before it.
constexpr json::FieldDesc kPageFields[] = {
    required_field<&DisplayPage::page_index>("pageIndex", json::kU64),
    required_field<&DisplayPage::width>("width", json::kDisplayNumber),
    required_field<&DisplayPage::height>("height", json::kDisplayNumber),
    optional_field<&DisplayPage::content_bounds>("contentBounds", kOptionalBounds),
    list_field<&DisplayPage::column_bounds>("columnBounds", kBoundsList),
    optional_field<&DisplayPage::section_id>("sectionId", kOptionalString),
    optional_field<&DisplayPage::section_index>("sectionIndex", kOptionalU64),
    optional_field<&DisplayPage::section_page_index>("sectionPageIndex", kOptionalU64),
    optional_field<&DisplayPage::section_page_number>("sectionPageNumber", kOptionalU64),
    optional_field<&DisplayPage::page_label>("pageLabel", kOptionalString),
    required_field<&DisplayPage::primitives>("primitives", kPrimitiveListJson),
    optional_field<&DisplayPage::background>("background", kOptionalString),
    list_field<&DisplayPage::page_borders>("pageBorders", kBorders),
    optional_field<&DisplayPage::header>("header", kOptionalHf),
    optional_field<&DisplayPage::footer>("footer", kOptionalHf),
    list_field<&DisplayPage::note_areas>("noteAreas", kNoteAreas),
};
constexpr json::RecordDesc kPageRecord{"struct DisplayPage", kPageFields};
constinit const auto kPage = json::record_codec<DisplayPage>(kPageRecord);
// Refers to kPage, which refers to kPageRecord and its table, so these objects must live as long
// as the program does.
constinit const auto kPages = json::list_of(kPage);

// The version may be missing, but the pages key may not, even for a list that has no pages.
constexpr json::FieldDesc kListFields[] = {
    optional_field<&DisplayList::contract_version>("contractVersion", kOptionalU32),
    required_field<&DisplayList::pages>("pages", kPages),
};
constexpr json::RecordDesc kListRecord{"struct DisplayList", kListFields};

}  // namespace

constinit const json::Codec<DisplayList> kDisplayListJson = json::record_codec<DisplayList>(kListRecord);

json::Result<DisplayList> read_display_list(std::string_view text) { return json::read_text(text, kDisplayListJson); }

std::string write_display_list(const DisplayList& display_list) {
  // A display list is large and lives on beside its text: the text is not gathered twice.
  return json::write_text_sized(display_list, kDisplayListJson);
}

}  // namespace qo::display
