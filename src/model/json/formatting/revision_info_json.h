#pragma once
// JSON form of the revision info records: objects with "id" and "author" required and "date"
// (and for PropertyChangeInfo "rsid") optional, or arrays of exactly three (four) values.
#include <string>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"  // json::Object
#include "model/revision_info.h"

namespace qo::model {

extern const json::Codec<TrackedChangeInfo> kTrackedChangeInfoJson;
extern const json::Codec<PropertyChangeInfo> kPropertyChangeInfoJson;

json::Result<TrackedChangeInfo> read_tracked_change_info_from_value(const json::Value& value);
json::Result<TrackedChangeInfo> read_tracked_change_info_from_content(const json::Content& content);
// Adds the record's object to the holder's object under `key` (the holders use "info").
void tracked_change_info_to_value(json::Object& holder, std::string_view key, const TrackedChangeInfo& info);
void write_tracked_change_info_json(const TrackedChangeInfo& info, std::string& out);

json::Result<PropertyChangeInfo> read_property_change_info_from_content(const json::Content& content);

}  // namespace qo::model
