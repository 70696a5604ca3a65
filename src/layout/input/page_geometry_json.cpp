/*
 * Converts page sizes, margins, column layouts and section break types between structs and JSON.
 * Field tables and a name table define the codecs, built from the inside out: column definitions
 * come before the layout that contains them. Readers from text wrap those codecs in optional ones
 * so that null means no value, while readers from buffered content use the plain codecs. Writers
 * either emit into an object already being written or store an entry in a JSON object.
 */
#include "layout/input/page_geometry_json.h"

#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

// Both keys are required. Row order is also the order of the positional form, so [816, 1056] reads
// as w 816 and h 1056.
constexpr json::FieldDesc kSizeFields[] = {
    json::field<&Size::w>("w", json::kF64),
    json::field<&Size::h>("h", json::kF64),
};
constexpr json::RecordDesc kSizeRecord{"struct Size", kSizeFields};

// header and footer may be null but not left off the positional form.
constexpr json::FieldDesc kMarginFields[] = {
    json::field<&PageMargins::top>("top", json::kF64),
    json::field<&PageMargins::right>("right", json::kF64),
    json::field<&PageMargins::bottom>("bottom", json::kF64),
    json::field<&PageMargins::left>("left", json::kF64),
    optional_field<&PageMargins::header>("header", kOptionalF64),
    optional_field<&PageMargins::footer>("footer", kOptionalF64),
};
constexpr json::RecordDesc kMarginsRecord{"struct PageMargins", kMarginFields};

// A column may be given as an array of none, one or two values.
constexpr json::FieldDesc kColumnFields[] = {
    optional_field<&ColumnDefinition::width>("width", kOptionalF64, true),
    optional_field<&ColumnDefinition::space>("space", kOptionalF64, true),
};
constexpr json::RecordDesc kColumnRecord{"struct ColumnDefinition", kColumnFields};

}  // namespace

// These have external linkage to match the header, so they sit between the unnamed namespaces; the
// optional and list codecs further down refer to them.
constinit const json::Codec<Size> kSizeJson = json::record_codec<Size>(kSizeRecord);
constinit const json::Codec<PageMargins> kPageMarginsJson = json::record_codec<PageMargins>(kMarginsRecord);
constinit const json::Codec<ColumnDefinition> kColumnDefinitionJson =
    json::record_codec<ColumnDefinition>(kColumnRecord);

namespace {

// Kept in both forms: the plain list serves buffered content, and the optional one serves the text
// reader and the columns member of a layout.
constexpr auto kColumnList = json::list_of(kColumnDefinitionJson);
constexpr auto kOptionalColumnList = json::optional_of(kColumnList);

// Only the column list may be left off the positional form.
constexpr json::FieldDesc kLayoutFields[] = {
    json::field<&ColumnLayout::count>("count", json::kF64),
    json::field<&ColumnLayout::gap>("gap", json::kF64),
    optional_field<&ColumnLayout::equal_width>("equalWidth", kOptionalBool),
    optional_field<&ColumnLayout::separator>("separator", kOptionalBool),
    optional_field<&ColumnLayout::columns>("columns", kOptionalColumnList, true),
};
constexpr json::RecordDesc kLayoutRecord{"struct ColumnLayout", kLayoutFields};

// The order must match the enumerators of SectionBreakType, because a name's index is cast
// straight to the enum. For example, "evenPage" is at index 2, which is EvenPage. Reordering one
// list alone would silently change meanings.
constexpr std::string_view kBreakNames[] = {"continuous", "nextPage", "evenPage", "oddPage", "nextColumn"};
constexpr json::EnumDesc kBreakEnum{kBreakNames};

}  // namespace

constinit const json::Codec<ColumnLayout> kColumnLayoutJson = json::record_codec<ColumnLayout>(kLayoutRecord);
constinit const json::Codec<SectionBreakType> kSectionBreakTypeJson =
    json::enum_codec<SectionBreakType>(kBreakEnum);

namespace {

// Each wrapper adds null as an accepted input that yields no value; the wrapped codec still
// handles anything else.
constexpr auto kPageGeometryOptionalSize = json::optional_of(kSizeJson);
constexpr auto kPageGeometryOptionalMargins = json::optional_of(kPageMarginsJson);
constexpr auto kOptionalLayout = json::optional_of(kColumnLayoutJson);
constexpr auto kOptionalBreakType = json::optional_of(kSectionBreakTypeJson);

}  // namespace

json::Result<std::optional<Size>> read_size(std::string_view text) { return json::read_text(text, kPageGeometryOptionalSize); }
json::Result<std::optional<PageMargins>> read_page_margins(std::string_view text) {
  return json::read_text(text, kPageGeometryOptionalMargins);
}
json::Result<std::optional<ColumnLayout>> read_column_layout(std::string_view text) {
  return json::read_text(text, kOptionalLayout);
}
// Null and an empty array differ: null gives no value, while [] gives a present, empty list.
json::Result<std::optional<std::vector<ColumnDefinition>>> read_column_definitions(std::string_view text) {
  return json::read_text(text, kOptionalColumnList);
}
json::Result<std::optional<SectionBreakType>> read_section_break_type(std::string_view text) {
  return json::read_text(text, kOptionalBreakType);
}

// This and the four readers after it return a bare value, with no way to express none, so the
// caller has to deal with null before calling.
json::Result<Size> read_size_from_content(const json::Content& content) {
  return json::read_content(content, kSizeJson);
}
json::Result<PageMargins> read_page_margins_from_content(const json::Content& content) {
  return json::read_content(content, kPageMarginsJson);
}
json::Result<ColumnLayout> read_column_layout_from_content(const json::Content& content) {
  return json::read_content(content, kColumnLayoutJson);
}
json::Result<std::vector<ColumnDefinition>> read_column_definitions_from_content(const json::Content& content) {
  return json::read_content(content, kColumnList);
}
json::Result<SectionBreakType> read_section_break_type_from_content(const json::Content& content) {
  return json::read_content(content, kSectionBreakTypeJson);
}

// Indices come from row positions, so "bottom" gives 2 here and "separator" gives 3 in the layout
// table. Reordering rows changes these results as well as the positional form.
std::size_t match_margins_field(std::string_view key) { return field_index(kMarginFields, key); }
std::size_t match_column_layout_field(std::string_view key) { return field_index(kLayoutFields, key); }

// Compares exactly, including case: "nextPage" gives NextPage, but "NextPage" is an error. The
// error carries the rejected name along with the accepted ones.
json::Result<SectionBreakType> match_section_break_type(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kBreakNames); ++i)
    if (kBreakNames[i] == name) return static_cast<SectionBreakType>(i);
  return std::unexpected(json::unknown_variant(name, kBreakNames));
}

// Writes the key and then its value, so an object must already be open in the emitter; this
// function neither opens nor closes the enclosing one.
void write_size(json::Emitter& out, std::string_view key, const Size& size) {
  out.key(key);
  json::write_to(out, size, kSizeJson);
}

// The key is fixed here, unlike in write_size. Inside the layout, absent optional members are left
// out rather than written as null.
void write_column_layout(json::Emitter& out, const ColumnLayout& columns) {
  out.key("columns");
  json::write_to(out, columns, kColumnLayoutJson);
}

json::Value to_json_value(const Size& size) { return json::write_value(size, kSizeJson); }
json::Value to_json_value(const PageMargins& margins) { return json::write_value(margins, kPageMarginsJson); }

// Passing the whole optional to the codec makes an absent layout an explicit null entry instead of
// a missing key. An existing "columns" entry is replaced in either case.
void column_layout_to_value(json::Object& holder, const std::optional<ColumnLayout>& columns) {
  holder.insert_or_assign("columns", json::write_value(columns, kOptionalLayout));
}

// Follows the same null rule under a key the caller picks: NextPage is stored as "nextPage", and
// no type is stored as null.
void section_break_type_to_value(json::Object& holder, std::string_view key,
                                 const std::optional<SectionBreakType>& type) {
  holder.insert_or_assign(key, json::write_value(type, kOptionalBreakType));
}

}  // namespace qo::layout
