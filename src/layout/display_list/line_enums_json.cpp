/*
 * Gives three line enums their JSON names and offers a reader and a writer for the border line
 * style to records that handle it by hand. Both go through the same codec as the field tables, so
 * the spelling cannot differ between them.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"
#include "layout/display_list/primitive_json.h"

#include "common/json/emit.h"

namespace qo::display {

namespace {

// Position is the value: "dashDot" stands for the enumerator numbered 4. A new style must take the
// same place here as in the enum.
constexpr std::string_view kStyleNames[] = {
    "solid", "double", "dotted", "dashed", "dashDot", "dashDotDot", "triple", "thinThick",
    "thickThin", "wave", "doubleWave", "groove", "ridge", "inset", "outset"};
constexpr json::EnumDesc kStyleEnum{kStyleNames};
constexpr std::string_view kRoleNames[] = {"border", "table-border", "table-cut", "separator"};
constexpr json::EnumDesc kRoleEnum{kRoleNames};
constexpr std::string_view kOwnerNames[] = {"cell", "fragment", "paragraph", "textBox"};
constexpr json::EnumDesc kOwnerEnum{kOwnerNames};

}  // namespace

constinit const json::Codec<BorderLineStyle> kBorderLineStyleJson = json::enum_codec<BorderLineStyle>(kStyleEnum);
constinit const json::Codec<LineRole> kLineRoleJson = json::enum_codec<LineRole>(kRoleEnum);
constinit const json::Codec<BorderOwner> kBorderOwnerJson = json::enum_codec<BorderOwner>(kOwnerEnum);

json::Result<BorderLineStyle> read_border_line_style(const json::Content& value) {
  return json::read_content(value, kBorderLineStyleJson);
}

// The key goes out before the style is looked at, so the member is present either way.
void write_border_line_style(json::Emitter& out, std::string_view key, const std::optional<BorderLineStyle>& style) {
  out.key(key);
  if (style)
    json::write_to(out, *style, kBorderLineStyleJson);
  else
    out.null();
}

}  // namespace qo::display
