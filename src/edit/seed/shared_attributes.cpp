/*
 * Converts an item's JSON attributes into document values, reusing a recent conversion when it
 * can. A lookup compares the format itself first, then the attribute contents, and converts only
 * when both fail. Results borrow the entries of a map kept in `maps_`, so they depend on that map
 * staying there.
 */
#include "edit/seed/shared_attributes.h"

#include <utility>

namespace qo::seed {
namespace {

crdt::AnyMap borrowing(const crdt::Any& held) {
  const auto entries = held.as_map().entries();
  return crdt::AnyMap::over(
      json::List<crdt::AnyMap::Entry>::borrowed(const_cast<crdt::AnyMap::Entry*>(entries.data()), entries.size()));
}

}  // namespace

std::expected<crdt::AnyMap, edit::UnholdableNumberError> converted_attributes(const json::Object& attributes) {
  crdt::AnyMap out;
  out.reserve(attributes.size());
  for (const auto& [key, value] : attributes) {
    auto converted = edit::json_to_any(value);
    // The first refused number ends the conversion, and the caller then stores nothing for this
    // item.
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
  crdt::Any held = crdt::Any::map(std::move(*converted));
  values_.hold(held);
  maps_.push_back(std::move(held));
  // The slots are reused in turn. Only the slot is overwritten; the older map stays in `maps_` for
  // results that borrow from it.
  recent_[next_] = Recent{item.format, maps_.size() - 1};
  next_ = (next_ + 1) % kKept;
  return borrowing(maps_.back());
}

}  // namespace qo::seed
