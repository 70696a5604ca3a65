#pragma once
// JSON form of RunPropertyChange: {"type":"runPropertyChange","info":{...}} with the previous
// and current formatting when present, or an array of exactly four values; and of a run's list
// of them.
#include <string>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "model/run_property_change.h"

namespace qo::model {

extern const json::Codec<RunPropertyChange> kRunPropertyChangeJson;
// The run's "propertyChanges": an array only; the first failing element fails the list.
extern const json::Codec<std::vector<RunPropertyChange>> kRunPropertyChangeListJson;

// Reads the list of a run's property changes.
json::Result<std::vector<RunPropertyChange>> read_run_property_change_from_content(const json::Content& content);
json::Result<RunPropertyChange> read_one_run_property_change_from_content(const json::Content& content);
json::Value run_property_change_to_value(const RunPropertyChange& change);
void write_run_property_change_json(const RunPropertyChange& change, std::string& out);

}  // namespace qo::model
