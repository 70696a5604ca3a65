#pragma once
// JSON form of the run's font slots (FontFamily) and language tags (RunLanguage): objects of
// optional strings, or arrays of exactly nine and three elements.
#include <string>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "model/font_family.h"

namespace qo::model {

extern const json::Codec<FontFamily> kFontFamilyJson;
extern const json::Codec<RunLanguage> kRunLanguageJson;

json::Result<FontFamily> read_font_family_from_value(const json::Value& value);
json::Value font_family_to_value(const FontFamily& fonts);
void write_font_family_json(const FontFamily& fonts, std::string& out);

json::Result<RunLanguage> read_run_language_from_value(const json::Value& value);
json::Value run_language_to_value(const RunLanguage& language);
void write_run_language_json(const RunLanguage& language, std::string& out);

}  // namespace qo::model
