#pragma once
// JSON form of a paragraph's tab stops: a JSON array of {"position", "alignment", "leader"}
// objects; position and alignment are required.
#include <optional>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/tab_stop.h"

namespace qo::model {

extern const json::Codec<TabStop> kTabStopJson;
extern const json::Codec<std::vector<TabStop>> kTabStopsJson;

json::Result<std::vector<TabStop>> read_tab_stops_from_value(const json::Value& value);
json::Result<std::vector<TabStop>> read_tab_stops_from_content(const json::Content& content);
// Inserts "tabs" into `holder`: the array of tab stops, or null when the list is absent.
void tab_stops_to_value(json::Object& holder, const std::optional<std::vector<TabStop>>& tabs);
void write_tab_stop_json(json::Emitter& out, const TabStop& tab);

}  // namespace qo::model
