/*
 * Turns a control's property map into a metadata record, and tells from an item's attributes
 * whether it is a tracked change; a missing entry leaves its field empty, default or false.
 */
#include "edit/content_controls/control_map_readings.h"

namespace qo::structured {

ControlMetadata control_metadata_from_map(std::string control_id, const PlainValues& map) {
  ControlMetadata meta;
  meta.control_id = std::move(control_id);
  meta.ooxml_id = any_as_text(find_plain_value(map, "id"));
  // Assigned only when there is a text, so that the record's default type survives.
  if (auto type = any_as_text(find_plain_value(map, "sdtType"))) meta.control_type = std::move(*type);
  meta.tag = any_as_text(find_plain_value(map, "tag"));
  meta.alias = any_as_text(find_plain_value(map, "alias"));
  meta.lock = any_as_text(find_plain_value(map, "lock"));
  const auto* placeholder = find_plain_value(map, "showingPlaceholder");
  // Only a real boolean counts; the kind is tested before as_boolean reads it.
  meta.showing_placeholder = placeholder != nullptr && placeholder->is(crdt::Any::Kind::Boolean) &&
                             placeholder->as_boolean();
  meta.data_bound = is_present(find_plain_value(map, "dataBinding"));
  return meta;
}

bool item_is_tracked(const crdt::AnyMap& item) {
  const auto* attrs_value = item.find("attrs");
  const auto* attrs = attrs_value != nullptr ? attrs_value->if_map() : nullptr;
  // An item without an attribute map counts as untracked.
  if (attrs == nullptr) return false;
  return is_present(attrs->find("ins")) || is_present(attrs->find("del"));
}

}  // namespace qo::structured
