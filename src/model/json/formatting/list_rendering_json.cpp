/*
 * Converts a ListRendering to and from JSON through one table of eighteen members. The table pairs
 * a member with its key and value codec, the record descriptor wraps the table, and the exported
 * codec is built from that descriptor. The two readers and two writers pass this one codec to the
 * shared json routines, so an edit to the table changes reading and writing together.
 */
#include "model/json/formatting/list_rendering_json.h"

#include "common/json/codec_impl.h"
#include "model/json/formatting/color_value_json.h"
#include "model/json/support/member_json.h"

namespace qo::model {

namespace {

using L = ListRendering;

constexpr auto kListRenderingText = json::optional_of(json::kString);
// An optional flag has three states: true, false and absent. A markerBold of false is therefore
// not the same as a record without markerBold.
constexpr auto kListRenderingFlag = json::optional_of(json::kBool);
constexpr auto kListRenderingNumber = json::optional_of(json::kF64);
constexpr auto kColor = json::optional_of(kColorValueJson);
// There is no optional wrapper here because levelNumFmts has no absent state: an empty list is
// still a member that gets written.
constexpr auto kListRenderingTextList = json::list_of(json::kString);

// Required members are always written, a non-finite level or numId as null (which no reader
// takes back).
constexpr json::FieldDesc kListRenderingFields[] = {
    json::field<&L::marker>("marker", json::kString),
    json::field<&L::level>("level", json::kF64),
    json::field<&L::num_id>("numId", json::kF64),
    json::field<&L::is_bullet>("isBullet", json::kBool),
    json::field<&L::num_fmt>("numFmt", json::kString),
    optional_field<&L::marker_hidden>("markerHidden", kListRenderingFlag),
    optional_field<&L::marker_font_family>("markerFontFamily", kListRenderingText),
    optional_field<&L::marker_font_size>("markerFontSize", kListRenderingNumber),
    optional_field<&L::marker_bold>("markerBold", kListRenderingFlag),
    optional_field<&L::marker_italic>("markerItalic", kListRenderingFlag),
    optional_field<&L::marker_color>("markerColor", kColor),
    optional_field<&L::marker_suffix>("markerSuffix", kListRenderingText),
    json::field<&L::level_num_fmts>("levelNumFmts", kListRenderingTextList),
    optional_field<&L::abstract_num_id>("abstractNumId", kListRenderingNumber),
    optional_field<&L::start_override>("startOverride", kListRenderingNumber),
    optional_field<&L::indent_left>("indentLeft", kListRenderingNumber),
    optional_field<&L::indent_first_line>("indentFirstLine", kListRenderingNumber),
    optional_field<&L::hanging_indent>("hangingIndent", kListRenderingFlag),
};

constexpr json::RecordDesc kRecord{"struct ListRendering", kListRenderingFields};

}  // namespace

// With constinit the build fails if the codec cannot be initialized at compile time, so static
// objects in other files can refer to it whatever order they are initialized in.
constinit const json::Codec<ListRendering> kListRenderingJson = json::record_codec<ListRendering>(kRecord);

json::Result<ListRendering> read_list_rendering_from_value(const json::Value& value) {
  return json::read_value(value, kListRenderingJson);
}

json::Result<ListRendering> read_list_rendering_from_content(const json::Content& content) {
  return json::read_content(content, kListRenderingJson);
}

json::Value list_rendering_to_value(const ListRendering& rendering) {
  return json::write_value(rendering, kListRenderingJson);
}

// Hands the record straight to the emitter, with no value tree built here first.
void write_list_rendering_json(json::Emitter& out, const ListRendering& rendering) {
  json::write_to(out, rendering, kListRenderingJson);
}

}  // namespace qo::model
