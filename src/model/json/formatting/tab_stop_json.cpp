/*
 * Maps TabStop to and from JSON through one field table, which the codec for a single stop and the
 * codec for a list both rest on. Reading hands back a whole list, while writing takes either an
 * optional list stored under "tabs" or one stop sent to an emitter.
 */
#include "model/json/formatting/tab_stop_json.h"

#include "common/json/codec_impl.h"
#include "model/json/support/member_json.h"

namespace qo::model {

namespace {

constexpr auto kTabStopOptionalString = json::optional_of(json::kString);

constexpr json::FieldDesc kTabStopFields[] = {
    json::field<&TabStop::position>("position", json::kF64),
    json::field<&TabStop::alignment>("alignment", json::kString),
    optional_field<&TabStop::leader>("leader", kTabStopOptionalString),
};

constexpr json::RecordDesc kTabStopRecord{"struct TabStop", kTabStopFields};

}  // namespace

constinit const json::Codec<TabStop> kTabStopJson = json::record_codec<TabStop>(kTabStopRecord);
// Has to follow kTabStopJson and refer to it in place: the value of a constinit const object
// cannot be read in a constant expression, only its address can be taken.
constinit const json::Codec<std::vector<TabStop>> kTabStopsJson = json::list_of(kTabStopJson);

json::Result<std::vector<TabStop>> read_tab_stops_from_value(const json::Value& value) {
  return json::read_value(value, kTabStopsJson);
}

json::Result<std::vector<TabStop>> read_tab_stops_from_content(const json::Content& content) {
  return json::read_content(content, kTabStopsJson);
}

void tab_stops_to_value(json::Object& holder, const std::optional<std::vector<TabStop>>& tabs) {
  insert_optional_member(holder, "tabs", tabs, kTabStopsJson);
}

void write_tab_stop_json(json::Emitter& out, const TabStop& tab) { json::write_to(out, tab, kTabStopJson); }

}  // namespace qo::model
