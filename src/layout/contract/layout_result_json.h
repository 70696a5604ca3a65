#pragma once
// JSON form of the layout result: compact text (the text of the layout the caller gets back) and
// value trees (the display-list bridge). Neither fails; both run on the emitter, so the text can
// also be counted.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/fwd.h"
#include "common/json/object.h"
#include "common/json/value.h"
#include "layout/contract/layout_result.h"

namespace qo::layout {

extern const json::Codec<Fragment> kFragmentJson;
extern const json::Codec<NoteItem> kNoteItemJson;
extern const json::Codec<NoteArea> kNoteAreaJson;
extern const json::Codec<HeaderFooterLayout> kHeaderFooterLayoutJson;
extern const json::Codec<LayoutPage> kLayoutPageJson;
extern const json::Codec<LayoutResult> kLayoutResultJson;

// Compact text.
void write_layout_result(json::Emitter& out, const LayoutResult& result);
std::string layout_result_text(const LayoutResult& result);
void write_layout_page(json::Emitter& out, const LayoutPage& page);
// The member `key` ("headers" or "footers"): one member per entry, in byte order of the keys.
void write_header_footer_map_entry(json::Emitter& out, std::string_view key, const HeaderFooterMap& map);
void write_header_footer_layout(json::Emitter& out, const HeaderFooterLayout& layout);
void write_note_area(json::Emitter& out, const NoteArea& area);
void write_note_item(json::Emitter& out, const NoteItem& item);
// The member "fragments".
void write_fragments_entry(json::Emitter& out, const std::vector<Fragment>& fragments);
void write_fragment(json::Emitter& out, const Fragment& fragment);

// Value trees.
json::Value to_json_value(const LayoutResult& result);
json::Value to_json_value(const LayoutPage& page);
json::Value to_json_value(const NoteItem& item);
// Entries of the object being built: "fragments", "resolvedLines", "noteAreas", and `key`
// ("headers" or "footers").
void fragments_to_value(json::Object& holder, const std::vector<Fragment>& fragments);
void resolved_lines_to_value(json::Object& holder, const std::vector<ResolvedLine>& lines);
void note_areas_to_value(json::Object& holder, const std::vector<NoteArea>& areas);
void header_footer_layout_to_value(json::Object& holder, std::string_view key, const HeaderFooterMap& map);

}  // namespace qo::layout
