#include "edit/seed/shared_attributes.h"

#include <utility>

namespace qo::seed {
namespace {

crdt::AnyMap borrowing(const crdt::AnyMap& map) {
  const auto entries = map.entries();
  return crdt::AnyMap::over(
      json::List<crdt::AnyMap::Entry>::borrowed(const_cast<crdt::AnyMap::Entry*>(entries.data()), entries.size()));
}

}  // namespace

std::expected<crdt::AnyMap, edit::UnholdableNumberError> converted_attributes(const json::Object& attributes) {
  crdt::AnyMap out;
  out.reserve(attributes.size());
  for (const auto& [key, value] : attributes) {
    auto converted = edit::json_to_any(value);
    if (!converted) return std::unexpected(std::move(converted.error()));
    out.set(key.view(), std::move(*converted));
  }
  return out;
}

std::expected<crdt::AnyMap, edit::UnholdableNumberError> SharedAttributes::of(const StoryItem& item) {
  if (!item.format || item.attributes().empty()) return crdt::AnyMap();
  for (const Recent& recent : recent_) {
    if (recent.format == item.format) return borrowing(maps_[recent.map]);
  }
  for (const Recent& recent : recent_) {
    if (recent.format && recent.format->attributes == item.attributes()) return borrowing(maps_[recent.map]);
  }
  auto converted = converted_attributes(item.attributes());
  if (!converted) return std::unexpected(std::move(converted.error()));
  maps_.push_back(std::move(*converted));
  recent_[next_] = Recent{item.format, maps_.size() - 1};
  next_ = (next_ + 1) % kKept;
  return borrowing(maps_.back());
}

}  // namespace qo::seed
