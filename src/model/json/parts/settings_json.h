#pragma once
// JSON form of the document settings (written only).
#include <string>

#include "common/json/codec.h"
#include "model/settings.h"

namespace qo::model {

extern const json::Codec<DocumentSettings> kDocumentSettingsJson;

json::Value settings_to_json_value(const DocumentSettings& settings);
json::Value revision_view_to_json_value(const RevisionViewSettings& view);
void write_settings_json(const DocumentSettings& settings, std::string& out);

}  // namespace qo::model
