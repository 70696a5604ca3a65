#pragma once
// Readers of the laid-out pages from the build input's value tree: one field table per record,
// keys met in byte order, undeclared keys skipped unread, and a record also given as the array
// of its values in declaration order (which may stop early).
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/page_in.h"

namespace qo::build_input {

extern const json::Codec<LayoutIn> kLayoutInJson;
extern const json::Codec<PageIn> kPageInJson;
extern const json::Codec<SizeIn> kSizeInJson;
extern const json::Codec<MarginsIn> kMarginsInJson;
extern const json::Codec<ColumnLayoutIn> kColumnLayoutInJson;
extern const json::Codec<NoteAreaIn> kNoteAreaInJson;
extern const json::Codec<NoteItemIn> kNoteItemInJson;

json::Result<LayoutIn> read_layout_in(const json::Value& value);
// The value of `pages`: an array of pages.
json::Result<std::vector<PageIn>> read_page_in(const json::Value& value);
json::Result<SizeIn> read_size_in(const json::Value& value);
json::Result<MarginsIn> read_margins_in(const json::Value& value);
// Null gives none.
json::Result<std::optional<PageHeaderFooterRefsIn>> read_page_header_footer_refs_in(const json::Value& value);
json::Result<std::optional<ColumnLayoutIn>> read_column_layout_in(const json::Value& value);
// The value of a column layout's `columns`: an array of columns.
json::Result<std::vector<ColumnSpecIn>> read_column_spec_in(const json::Value& value);
// The value of `noteAreas`: an array of note areas.
json::Result<std::vector<NoteAreaIn>> read_note_area_in(const json::Value& value);
json::Result<NoteItemIn> read_note_item_in(const json::Value& value);

// A key's index in its record's field table; any other key gives the field count. Margins and
// column layouts share their keys, and so their matchers, with the layout input's records.
std::size_t match_page_field(std::string_view key);
std::size_t match_margins_field(std::string_view key);
std::size_t match_header_footer_refs_field(std::string_view key);
std::size_t match_column_layout_field(std::string_view key);
std::size_t match_note_area_field(std::string_view key);
std::size_t match_note_item_field(std::string_view key);

}  // namespace qo::build_input
