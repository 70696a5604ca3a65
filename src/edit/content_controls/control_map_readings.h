#pragma once
// What a content control's property map and its content items say, read the same way by the
// content-control read and the structured export.
#include <string>

#include "edit/content_controls/plain_values.h"
#include "edit/structured/control_metadata.h"

namespace qo::structured {

// The metadata of a control with the given id from its property map: "id" as `ooxmlId`,
// "sdtType" as the type ("richText" when it gives no text), "tag", "alias" and "lock" as texts,
// a boolean "showingPlaceholder", and `dataBound` when "dataBinding" is present.
ControlMetadata control_metadata_from_map(std::string control_id, const PlainValues& map);

// True when the item's "attrs" map holds a present "ins" or "del": a tracked insertion or
// deletion.
bool item_is_tracked(const crdt::AnyMap& item);

}  // namespace qo::structured
