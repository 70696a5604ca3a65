#pragma once
// JSON form of the theme (written only).
#include <string>

#include "common/json/codec.h"
#include "model/theme.h"

namespace qo::model {

extern const json::Codec<Theme> kThemeJson;

json::Value theme_to_json_value(const Theme& theme);
void write_theme_json(const Theme& theme, std::string& out);

}  // namespace qo::model
