/*
 * Converts run property changes to and from JSON, either singly or as a list. The member table
 * joins a fixed kind tag, the property change info and two optional formatting snapshots, and the
 * list codec is layered on the resulting record codec. Readers take buffered content only, while
 * the writers turn one change into a value or text.
 */
#include "model/json/formatting/run_property_change_json.h"

#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/support/record_text.h"
#include "model/json/formatting/revision_info_json.h"
#include "model/json/formatting/text_formatting_json.h"

namespace qo::model {
namespace {

using json::OnWrite;
using json::Presence;

// The one-value kind tag: "runPropertyChange" or {"runPropertyChange": null}; an empty object
// in place of that null is refused.
constexpr std::string_view kTypeNames[] = {"runPropertyChange"};
constexpr json::EnumDesc kTypeEnum{kTypeNames, /*buffered_accepts_empty_object=*/false};
constinit const json::Codec<RunPropertyChangeType> kType = json::enum_codec<RunPropertyChangeType>(kTypeEnum);

// Used for both snapshots, which are independent of each other: a change may carry one, both or
// neither.
constinit const json::Codec<std::optional<TextFormatting>> kOptionalFormatting =
    json::optional_of(kTextFormattingJson);

// The entry order is also the order of the four-value array: type, info, previous formatting,
// current formatting. The first two must be present, and an absent snapshot is left out of the
// object when writing. The info codec is the one with the optional rsid.
constexpr json::FieldDesc kRunPropertyChangeFields[] = {
    json::field<&RunPropertyChange::type>("type", kType),
    json::field<&RunPropertyChange::info>("info", kPropertyChangeInfoJson),
    json::field<&RunPropertyChange::previous_formatting>("previousFormatting", kOptionalFormatting,
                                                         Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&RunPropertyChange::current_formatting>("currentFormatting", kOptionalFormatting,
                                                        Presence::Optional, OnWrite::OmitIfAbsent),
};
constexpr json::RecordDesc kDesc{"struct RunPropertyChange", kRunPropertyChangeFields};

}  // namespace

constinit const json::Codec<RunPropertyChange> kRunPropertyChangeJson = json::record_codec<RunPropertyChange>(kDesc);
// Holds on to the record codec above by reference, which is valid because both have static
// storage.
constinit const json::Codec<std::vector<RunPropertyChange>> kRunPropertyChangeListJson =
    json::list_of(kRunPropertyChangeJson);

// Reads the whole list despite its singular name; the function below reads a single change.
json::Result<std::vector<RunPropertyChange>> read_run_property_change_from_content(const json::Content& content) {
  return json::read_content(content, kRunPropertyChangeListJson);
}

json::Result<RunPropertyChange> read_one_run_property_change_from_content(const json::Content& content) {
  return json::read_content(content, kRunPropertyChangeJson);
}

json::Value run_property_change_to_value(const RunPropertyChange& change) {
  return json::write_value(change, kRunPropertyChangeJson);
}

void write_run_property_change_json(const RunPropertyChange& change, std::string& out) {
  append_record_text(out, change, kRunPropertyChangeJson);
}

}  // namespace qo::model
