/*
 * Maps five small section records to and from JSON with compile-time tables instead of
 * hand-written parsing. Each table ties a struct member to its key and value codec, a record
 * descriptor adds the type name, and record_codec turns that into the exported codec which the
 * section's own codec wraps as an optional member. The key matchers search the same tables, so a
 * key's position and its place in the record come from one list. Reordering a table therefore
 * changes both the array form and the matcher results.
 */
#include "model/json/document/section_page_parts_json.h"

#include "common/json/codec_impl.h"
#include "model/json/formatting/borders_json.h"
#include "model/json/formatting/color_value_json.h"
#include "model/json/support/field_match.h"
#include "model/json/support/member_json.h"

namespace qo::model {

namespace {

// Counts such as start and countBy share the double codec with the distances, so one wrapper
// covers every numeric member below.
constexpr auto kOptionalF64 = json::optional_of(json::kF64);
constexpr auto kSectionPagePartsOptionalString = json::optional_of(json::kString);
constexpr auto kOptionalBorder = json::optional_of(kBorderSpecJson);
constexpr auto kSectionPagePartsOptionalColor = json::optional_of(kColorValueJson);

// Order matters here: an entry's index is its place in the array form and the matcher's result.
// "start" is 0, "countBy" 1, "distance" 2 and "restart" 3, so 4 stands for an unknown key.
constexpr json::FieldDesc kLineNumberingFields[] = {
    optional_field<&LineNumbering::start>("start", kOptionalF64),
    optional_field<&LineNumbering::count_by>("countBy", kOptionalF64),
    optional_field<&LineNumbering::distance>("distance", kOptionalF64),
    optional_field<&LineNumbering::restart>("restart", kSectionPagePartsOptionalString),
};
constexpr json::RecordDesc kLineNumberingRecord{"struct LineNumbering", kLineNumberingFields};

// chapterStyle is a number while chapterSeparator is text; swapping their codecs would not fit the
// members' types.
constexpr json::FieldDesc kPageNumberingFields[] = {
    optional_field<&PageNumberingProperties::start>("start", kOptionalF64),
    optional_field<&PageNumberingProperties::format>("format", kSectionPagePartsOptionalString),
    optional_field<&PageNumberingProperties::chapter_style>("chapterStyle", kOptionalF64),
    optional_field<&PageNumberingProperties::chapter_separator>("chapterSeparator", kSectionPagePartsOptionalString),
};
constexpr json::RecordDesc kPageNumberingRecord{"struct PageNumberingProperties", kPageNumberingFields};

// The four sides share one border codec. The last three members are plain strings, and this table
// sets no list of permitted words for them.
constexpr json::FieldDesc kPageBordersFields[] = {
    optional_field<&PageBorders::top>("top", kOptionalBorder),
    optional_field<&PageBorders::bottom>("bottom", kOptionalBorder),
    optional_field<&PageBorders::left>("left", kOptionalBorder),
    optional_field<&PageBorders::right>("right", kOptionalBorder),
    optional_field<&PageBorders::display>("display", kSectionPagePartsOptionalString),
    optional_field<&PageBorders::offset_from>("offsetFrom", kSectionPagePartsOptionalString),
    optional_field<&PageBorders::z_order>("zOrder", kSectionPagePartsOptionalString),
};
constexpr json::RecordDesc kPageBordersRecord{"struct PageBorders", kPageBordersFields};

// Only color goes through the color value codec; the theme name, tint and shade stay text and are
// not turned into a color or a number here.
constexpr json::FieldDesc kBackgroundFields[] = {
    optional_field<&SectionBackground::color>("color", kSectionPagePartsOptionalColor),
    optional_field<&SectionBackground::theme_color>("themeColor", kSectionPagePartsOptionalString),
    optional_field<&SectionBackground::theme_tint>("themeTint", kSectionPagePartsOptionalString),
    optional_field<&SectionBackground::theme_shade>("themeShade", kSectionPagePartsOptionalString),
};
constexpr json::RecordDesc kBackgroundRecord{"struct SectionBackground", kBackgroundFields};

constexpr json::FieldDesc kGridFields[] = {
    optional_field<&DocumentGrid::type>("type", kSectionPagePartsOptionalString),
    optional_field<&DocumentGrid::line_pitch>("linePitch", kOptionalF64),
    optional_field<&DocumentGrid::char_space>("charSpace", kOptionalF64),
};
constexpr json::RecordDesc kGridRecord{"struct DocumentGrid", kGridFields};

}  // namespace

// The codecs stand outside the unnamed namespace because the header declares them extern for other
// files. With constinit the build fails if one would need run-time initialization, so no start-up
// order between files has to be kept.
constinit const json::Codec<LineNumbering> kLineNumberingJson =
    json::record_codec<LineNumbering>(kLineNumberingRecord);
constinit const json::Codec<PageNumberingProperties> kPageNumberingPropertiesJson =
    json::record_codec<PageNumberingProperties>(kPageNumberingRecord);
constinit const json::Codec<PageBorders> kPageBordersJson = json::record_codec<PageBorders>(kPageBordersRecord);
constinit const json::Codec<SectionBackground> kSectionBackgroundJson =
    json::record_codec<SectionBackground>(kBackgroundRecord);
constinit const json::Codec<DocumentGrid> kDocumentGridJson = json::record_codec<DocumentGrid>(kGridRecord);

namespace {

constexpr auto kOptionalLineNumbering = json::optional_of(kLineNumberingJson);
constexpr auto kOptionalPageNumbering = json::optional_of(kPageNumberingPropertiesJson);
constexpr auto kOptionalPageBorders = json::optional_of(kPageBordersJson);
constexpr auto kOptionalBackground = json::optional_of(kSectionBackgroundJson);
// Wraps the exported grid codec so that a missing grid is an empty optional and not a grid with no
// members set.
constexpr auto kOptionalGrid = json::optional_of(kDocumentGridJson);

template <class T>
void insert_member(json::Object& holder, std::string_view key, const T& record, const json::Codec<T>& codec) {
  holder.insert_or_assign(std::string(key), json::write_value(record, codec));
}

}  // namespace

// Searches the table the codec is built from, so a field added there is matched without a change
// here, but the "no such key" result grows by one as well.
std::size_t match_line_numbering_field(std::string_view key) { return field_index(kLineNumberingFields, key); }

std::size_t match_page_numbering_field(std::string_view key) { return field_index(kPageNumberingFields, key); }

// "top" gives 0 and "zOrder" gives 6; an unknown key gives 7, the length of the table.
std::size_t match_page_borders_field(std::string_view key) { return field_index(kPageBordersFields, key); }

std::size_t match_section_background_field(std::string_view key) { return field_index(kBackgroundFields, key); }

// Goes through the optional wrapper, not kDocumentGridJson itself: the wrapper accounts for null
// before the record codec sees a value.
json::Result<std::optional<DocumentGrid>> read_document_grid_from_value(const json::Value& value) {
  return json::read_value(value, kOptionalGrid);
}
std::size_t match_document_grid_field(std::string_view key) { return field_index(kGridFields, key); }

}  // namespace qo::model
