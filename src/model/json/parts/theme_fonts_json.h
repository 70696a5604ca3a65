#pragma once
// JSON writers of the theme font collections and of insertion-ordered string maps. The text
// form keeps the map's order; a value tree orders the keys by their bytes.
#include <string>
#include <string_view>

#include "common/json/fwd.h"
#include "common/json/value.h"  // json::Object
#include "model/theme_fonts.h"

namespace qo::model {

extern const json::Codec<OrderedStringMap> kOrderedStringMapJson;
extern const json::Codec<ThemeFonts> kThemeFontsJson;

// Inserts the collection's object under `key` ("majorFont" or "minorFont") into the theme's
// font scheme object being built.
void theme_font_collection_to_value(std::string_view key, const ThemeFonts& fonts, json::Object& scheme);
// Appends a comma unless the collection is the scheme's first member, then the quoted key, a
// colon and the collection's object.
void write_theme_font_collection_json(std::string_view key, const ThemeFonts& fonts, bool first, std::string& out);
json::Value string_map_to_value(const OrderedStringMap& map);

}  // namespace qo::model
