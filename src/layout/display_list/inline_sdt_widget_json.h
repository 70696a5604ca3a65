#pragma once
// The JSON form of the inline content-control widget and its list entries, one for the display
// list's metadata and the display-list build input's run formatting alike.
#include <cstddef>
#include <string_view>

#include "common/json/fwd.h"
#include "layout/display_list/sdt_metadata.h"

namespace qo::display {

extern const json::Codec<InlineSdtListItemAttrs> kInlineSdtListItemJson;
extern const json::Codec<InlineSdtWidgetAttrs> kInlineSdtWidgetJson;

// The index of the member a key names ("kind" 0 … "locked" 13), or the member count when the
// key is none of them (compared by length and bytes, case-sensitively).
std::size_t match_inline_sdt_widget_field(std::string_view key);
// "displayText" 0, "value" 1, any other key 2.
std::size_t match_inline_sdt_list_item_field(std::string_view key);

}  // namespace qo::display
