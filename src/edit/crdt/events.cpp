#include <algorithm>

#include "edit/crdt/doc_state.h"

namespace qo::crdt::detail {

namespace {

std::optional<std::vector<PathSegment>> path_below(const DocState& state, std::uint32_t type,
                                                   std::uint32_t observed) {
  std::vector<PathSegment> path;
  while (type != observed) {
    const TypeRecord& record = state.types[type];
    if (record.attach == TypeRecord::Attach::MapEntry && !record.entry_removed) {
      path.emplace_back(record.name.str());
    } else if (record.attach == TypeRecord::Attach::Embed && !state.nodes[record.embed_node].removed) {
      path.emplace_back(state.position_of(record.embed_node));
    } else {
      return std::nullopt;  // a root other than the observed map, or no longer attached
    }
    type = record.parent;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// Whether `type` is `observed` or held below it, as `path_below` finds it.
bool is_below(const DocState& state, std::uint32_t type, std::uint32_t observed) {
  while (type != observed) {
    const TypeRecord& record = state.types[type];
    const bool attached = (record.attach == TypeRecord::Attach::MapEntry && !record.entry_removed) ||
                          (record.attach == TypeRecord::Attach::Embed && !state.nodes[record.embed_node].removed);
    if (!attached) return false;
    type = record.parent;
  }
  return true;
}

// Whether an observer receives the changes of `type`: a shallow one of that map, or a deep one of
// it or of a map holding it. The changes nobody receives are not gathered.
bool is_received(const DocState& state, const std::vector<ObserverEntry>& observers, std::uint32_t type, bool map) {
  for (const ObserverEntry& entry : observers) {
    if (map && entry.shallow && entry.type == type) return true;
    if (entry.deep && is_below(state, type, entry.type)) return true;
  }
  return false;
}

std::vector<KeyChange> key_changes(const DocState& state, std::uint32_t map,
                                   const std::map<std::string, std::optional<Stored>, std::less<>>& keys) {
  std::vector<KeyChange> changes;
  const auto& entries = state.types[map].entries;
  for (const auto& [key, before] : keys) {
    const MapEntry* now = entries.find(key);
    KeyChange change;
    change.key = key;
    if (now == nullptr) {
      if (!before) continue;  // set and removed again
      change.kind = KeyChange::Kind::Removed;
      change.old_value = state.out_of(*before);
    } else {
      change.kind = before ? KeyChange::Kind::Updated : KeyChange::Kind::Inserted;
      if (before) change.old_value = state.out_of(*before);
      change.new_value = state.out_of(now->stored);
    }
    changes.push_back(std::move(change));
  }
  return changes;
}

}  // namespace

// Runs the observers of the committing transaction: shallow map observers, then deep ones, then
// after-transaction ones, each kind in registration order. Types created by the transaction report
// no events of their own; their creation is a change of the type holding them.
void DocState::dispatch(const WriteTxn& txn) {
  const std::vector<ObserverEntry> registered = observers;
  std::map<std::uint32_t, MapEvent> map_events;
  for (const auto& [map, keys] : log.map_keys) {
    if (created_in_txn(map) || !is_received(*this, registered, map, true)) continue;
    std::vector<KeyChange> changes = key_changes(*this, map, keys);
    if (!changes.empty()) map_events.emplace(map, MapEvent{map_ref(map), std::move(changes)});
  }
  std::sort(log.texts.begin(), log.texts.end());
  log.texts.erase(std::unique(log.texts.begin(), log.texts.end()), log.texts.end());
  std::vector<std::uint32_t> changed_texts;
  for (std::uint32_t text : log.texts) {
    if (!created_in_txn(text) && is_received(*this, registered, text, false)) changed_texts.push_back(text);
  }

  for (const ObserverEntry& entry : registered) {
    if (!entry.shallow) continue;
    if (auto event = map_events.find(entry.type); event != map_events.end()) (*entry.shallow)(txn, event->second);
  }
  for (const ObserverEntry& entry : registered) {
    if (!entry.deep) continue;
    std::vector<DeepEvent> events;
    for (const auto& [map, event] : map_events) {
      if (auto path = path_below(*this, map, entry.type)) {
        events.push_back(DeepEvent{std::move(*path), event.target, event.keys});
      }
    }
    for (std::uint32_t text : changed_texts) {
      if (auto path = path_below(*this, text, entry.type)) {
        events.push_back(DeepEvent{std::move(*path), text_ref(text), {}});
      }
    }
    if (events.empty()) continue;
    std::sort(events.begin(), events.end(),
              [](const DeepEvent& a, const DeepEvent& b) { return a.path < b.path; });
    (*entry.deep)(txn, events);
  }
  for (const ObserverEntry& entry : registered) {
    if (entry.after) (*entry.after)(txn);
  }
}

}  // namespace qo::crdt::detail
