#pragma once
// JSON form of page geometry: readers from JSON text (the layout options) and from buffered
// content (section break blocks), the compact writers of the layout result and the value
// writers of the display-list bridge.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "common/json/value.h"
#include "layout/input/page_geometry.h"

namespace qo::layout {

extern const json::Codec<Size> kSizeJson;
extern const json::Codec<PageMargins> kPageMarginsJson;
extern const json::Codec<ColumnDefinition> kColumnDefinitionJson;
extern const json::Codec<ColumnLayout> kColumnLayoutJson;
// A name, or an object whose only key is the name and whose value is null (from buffered
// content also an empty object).
extern const json::Codec<SectionBreakType> kSectionBreakTypeJson;

// From a whole JSON text; null gives no value.
json::Result<std::optional<Size>> read_size(std::string_view text);
json::Result<std::optional<PageMargins>> read_page_margins(std::string_view text);
json::Result<std::optional<ColumnLayout>> read_column_layout(std::string_view text);
json::Result<std::optional<std::vector<ColumnDefinition>>> read_column_definitions(std::string_view text);
json::Result<std::optional<SectionBreakType>> read_section_break_type(std::string_view text);

// From buffered content that is not null.
json::Result<Size> read_size_from_content(const json::Content& content);
json::Result<PageMargins> read_page_margins_from_content(const json::Content& content);
json::Result<ColumnLayout> read_column_layout_from_content(const json::Content& content);
json::Result<std::vector<ColumnDefinition>> read_column_definitions_from_content(const json::Content& content);
json::Result<SectionBreakType> read_section_break_type_from_content(const json::Content& content);

// "top" 0 … "footer" 5, any other key 6; "count" 0 … "columns" 4, any other key 5.
std::size_t match_margins_field(std::string_view key);
std::size_t match_column_layout_field(std::string_view key);
// The value a name gives, or "unknown variant" listing the five names.
json::Result<SectionBreakType> match_section_break_type(std::string_view name);

// The member `key` (a size) or "columns" (a column layout) of the object being written.
void write_size(json::Emitter& out, std::string_view key, const Size& size);
void write_column_layout(json::Emitter& out, const ColumnLayout& columns);

json::Value to_json_value(const Size& size);
json::Value to_json_value(const PageMargins& margins);
// The entry "columns" of `holder`: the layout, or null when there is none.
void column_layout_to_value(json::Object& holder, const std::optional<ColumnLayout>& columns);
// The entry `key` of `holder`: the type's name, or null when there is none.
void section_break_type_to_value(json::Object& holder, std::string_view key,
                                 const std::optional<SectionBreakType>& type);

}  // namespace qo::layout
