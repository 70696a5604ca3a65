#include "edit/crdt/doc_state.h"

#include <atomic>

#include "common/internal_fault.h"

namespace qo::crdt::detail {

namespace {

std::atomic<std::uint64_t> next_serial{1};

}  // namespace

DocState::DocState(std::uint64_t client, std::string doc_guid, const std::vector<std::string>& root_names)
    : serial(next_serial.fetch_add(1)), client_id(client), guid(std::move(doc_guid)) {
  for (const std::string& name : root_names) {
    if (roots.contains(name)) continue;
    const std::uint32_t type = new_type(TypeRecord::Kind::Map, TypeRecord::Attach::Root, kNone, 0, name);
    roots.emplace(name, type);
  }
}

void DocState::check_handle(std::uint64_t doc) const {
  if (doc != serial) throw InternalFault("a handle of another editing document was used");
}

void DocState::check_writable(const WriteTxn& txn) const {
  if (&txn.state() != this) throw InternalFault("a transaction of another editing document was used");
  check_not_observing();
  if (!txn.open_) throw InternalFault("a write into a committed transaction");
}

void DocState::check_not_observing() const {
  if (in_observers) throw InternalFault("an observer tried to change the editing document");
}

Out DocState::out_of(const Stored& stored) const {
  if (stored.type == kNone) return stored.value;
  if (types[stored.type].kind == TypeRecord::Kind::Map) return map_ref(stored.type);
  return text_ref(stored.type);
}

std::uint32_t DocState::take_clocks(std::uint64_t count) {
  if (count > 0x100000000ull - next_clock) throw InternalFault("the editing document ran out of clocks");
  const auto clock = static_cast<std::uint32_t>(next_clock);
  next_clock += count;
  return clock;
}

std::uint32_t DocState::new_type(TypeRecord::Kind kind, TypeRecord::Attach attach, std::uint32_t parent,
                                 std::uint32_t clock, std::string name) {
  if (types.size() >= kNone) throw InternalFault("too many shared types in one editing document");
  const auto type = static_cast<std::uint32_t>(types.size());
  TypeRecord record;
  record.kind = kind;
  record.attach = attach;
  record.parent = parent;
  record.clock = clock;
  record.name = std::move(name);
  types.push_back(std::move(record));
  if (attach == TypeRecord::Attach::MapEntry || attach == TypeRecord::Attach::Embed) {
    type_by_clock.emplace(clock, type);
  }
  if (writing && attach != TypeRecord::Attach::Detached) {
    log.created.insert(type);
    log.changed = true;
  }
  return type;
}

bool DocState::in_document(std::uint32_t type) const {
  while (true) {
    const TypeRecord& record = types[type];
    switch (record.attach) {
      case TypeRecord::Attach::Root:
        return true;
      case TypeRecord::Attach::Detached:
        return false;
      case TypeRecord::Attach::MapEntry:
        if (record.entry_removed) return false;
        break;
      case TypeRecord::Attach::Embed:
        if (nodes[record.embed_node].removed) return false;
        break;
    }
    type = record.parent;
  }
}

TypeIdentity DocState::identity(std::uint32_t type) const {
  const TypeRecord& record = types[type];
  if (record.attach == TypeRecord::Attach::Root) return record.name;
  return ItemId{client_id, record.clock};
}

// --- maps

void DocState::note_map_key(std::uint32_t map, std::string_view key) {
  if (log.created.contains(map)) return;  // a new map reports no events of its own
  auto& keys = log.map_keys[map];
  if (keys.find(key) != keys.end()) return;
  const auto& entries = types[map].entries;
  auto entry = entries.find(key);
  std::optional<Stored> before;
  if (entry != entries.end()) before = entry->second.stored;
  keys.emplace(std::string(key), std::move(before));
}

void DocState::detach_entry(const MapEntry& entry) {
  if (entry.stored.type != kNone) types[entry.stored.type].entry_removed = true;
}

bool DocState::map_put(std::uint32_t map, std::string key, Stored stored) {
  if (!in_document(map)) return false;
  note_map_key(map, key);
  const std::uint32_t clock = take_clocks(1);
  auto& entries = types[map].entries;
  if (auto old = entries.find(key); old != entries.end()) detach_entry(old->second);
  log.changed = true;
  types[map].entries.insert_or_assign(std::move(key), MapEntry{clock, std::move(stored)});
  return true;
}

bool DocState::map_remove(std::uint32_t map, std::string_view key) {
  if (!in_document(map)) return false;
  auto& entries = types[map].entries;
  auto entry = entries.find(key);
  if (entry == entries.end()) return false;
  note_map_key(map, key);
  detach_entry(entry->second);
  types[map].entries.erase(types[map].entries.find(key));
  log.changed = true;
  return true;
}

// --- position treap

void DocState::update(std::uint32_t node) {
  TextNode& n = nodes[node];
  n.subtree_live = live(n.left) + n.live() + live(n.right);
  if (n.left != kNone) nodes[n.left].parent = node;
  if (n.right != kNone) nodes[n.right].parent = node;
}

std::uint32_t DocState::merge(std::uint32_t a, std::uint32_t b) {
  if (a == kNone) return b;
  if (b == kNone) return a;
  if (nodes[a].priority > nodes[b].priority) {
    const std::uint32_t right = merge(nodes[a].right, b);
    nodes[a].right = right;
    update(a);
    return a;
  }
  const std::uint32_t left = merge(a, nodes[b].left);
  nodes[b].left = left;
  update(b);
  return b;
}

// Splits into the runs before the first `count` live units end and the rest. Removed runs at the
// boundary go to the right, so content inserted at a position lands right after the live unit
// before it. A run that straddles the boundary is cut in two.
std::pair<std::uint32_t, std::uint32_t> DocState::split(std::uint32_t tree, std::uint32_t count) {
  if (tree == kNone) return {kNone, kNone};
  const std::uint32_t before = live(nodes[tree].left);
  const std::uint32_t own = nodes[tree].live();
  if (count <= before) {
    auto [left, right] = split(nodes[tree].left, count);
    nodes[tree].left = right;
    update(tree);
    return {left, tree};
  }
  if (count < before + own) {
    const std::uint32_t tail = cut_node(tree, count - before);
    const std::uint32_t right = merge(tail, nodes[tree].right);
    nodes[tree].right = kNone;
    update(tree);
    return {tree, right};
  }
  auto [left, right] = split(nodes[tree].right, count - before - own);
  nodes[tree].right = left;
  update(tree);
  return {tree, right};
}

// Cuts `node` after `offset` units; the new node holds the rest and is linked into no position
// treap yet.
std::uint32_t DocState::cut_node(std::uint32_t node, std::uint32_t offset) {
  const TextNode& head = nodes[node];
  const std::uint32_t tail = new_node(head.text, head.length - offset, head.embed, head.content + offset,
                                      head.attributes);
  nodes[tail].clock = nodes[node].clock + offset;
  nodes[tail].removed = nodes[node].removed;
  nodes[tail].subtree_live = nodes[tail].live();
  nodes[node].length = offset;
  clock_insert(tail);
  return tail;
}

std::uint32_t DocState::new_node(std::uint32_t text, std::uint32_t length, bool embed, std::uint32_t content,
                                 std::uint32_t attributes) {
  if (nodes.size() >= kNone) throw InternalFault("too many runs in one editing document");
  random ^= random << 13;
  random ^= random >> 17;
  random ^= random << 5;
  TextNode node;
  node.priority = random;
  node.length = length;
  node.subtree_live = length;
  node.embed = embed;
  node.content = content;
  node.attributes = attributes;
  node.text = text;
  nodes.push_back(node);
  return static_cast<std::uint32_t>(nodes.size() - 1);
}

// The node holding live unit `index` (below the tree's live length) and the offset in it.
std::pair<std::uint32_t, std::uint32_t> DocState::find_unit(std::uint32_t tree, std::uint32_t index) const {
  std::uint32_t node = tree;
  while (true) {
    const TextNode& n = nodes[node];
    const std::uint32_t before = live(n.left);
    if (index < before) {
      node = n.left;
    } else if (index < before + n.live()) {
      return {node, index - before};
    } else {
      index -= before + n.live();
      node = n.right;
    }
  }
}

// Live units of the node's text before the node.
std::uint32_t DocState::position_of(std::uint32_t node) const {
  std::uint32_t position = live(nodes[node].left);
  for (std::uint32_t child = node, parent = nodes[node].parent; parent != kNone;
       child = parent, parent = nodes[parent].parent) {
    if (nodes[parent].right == child) position += live(nodes[parent].left) + nodes[parent].live();
  }
  return position;
}

// --- clock treap

namespace {

std::pair<std::uint32_t, std::uint32_t> clock_split(std::vector<TextNode>& nodes, std::uint32_t tree,
                                                    std::uint32_t clock) {
  if (tree == kNone) return {kNone, kNone};
  if (nodes[tree].clock < clock) {
    auto [left, right] = clock_split(nodes, nodes[tree].clock_right, clock);
    nodes[tree].clock_right = left;
    return {tree, right};
  }
  auto [left, right] = clock_split(nodes, nodes[tree].clock_left, clock);
  nodes[tree].clock_left = right;
  return {left, tree};
}

std::uint32_t clock_merge(std::vector<TextNode>& nodes, std::uint32_t a, std::uint32_t b) {
  if (a == kNone) return b;
  if (b == kNone) return a;
  if (nodes[a].priority > nodes[b].priority) {
    nodes[a].clock_right = clock_merge(nodes, nodes[a].clock_right, b);
    return a;
  }
  nodes[b].clock_left = clock_merge(nodes, a, nodes[b].clock_left);
  return b;
}

}  // namespace

void DocState::clock_insert(std::uint32_t node) {
  auto [left, right] = clock_split(nodes, clock_root, nodes[node].clock);
  clock_root = clock_merge(nodes, clock_merge(nodes, left, node), right);
}

std::uint32_t DocState::clock_find(std::uint32_t clock) const {
  std::uint32_t node = clock_root;
  while (node != kNone) {
    const TextNode& n = nodes[node];
    if (clock < n.clock) {
      node = n.clock_left;
    } else if (clock - n.clock >= n.length) {
      node = n.clock_right;
    } else {
      return node;
    }
  }
  return kNone;
}

// --- texts

void DocState::check_range(std::uint32_t text, std::uint32_t index, std::uint32_t length) const {
  const std::uint32_t len = text_len(text);
  if (index > len || length > len - index) {
    throw InternalFault("a text range past the end of the text");
  }
}

std::uint32_t DocState::insert_run(std::uint32_t text, std::uint32_t index, std::u16string_view run_units,
                                   bool embed, Stored stored, std::uint32_t attributes) {
  const std::uint64_t length = embed ? 1 : run_units.size();
  if (length > kNone - units.size() || length > kNone - text_len(text)) {
    throw InternalFault("an editing document text grew past its limit");
  }
  std::uint32_t content = 0;
  if (embed) {
    content = static_cast<std::uint32_t>(embeds.size());
    embeds.push_back(std::move(stored));
  } else {
    content = static_cast<std::uint32_t>(units.size());
    units.append(run_units);
  }
  const std::uint32_t clock = take_clocks(length);
  const std::uint32_t node = new_node(text, static_cast<std::uint32_t>(length), embed, content, attributes);
  nodes[node].clock = clock;
  clock_insert(node);
  auto [left, right] = split(types[text].root, index);
  types[text].root = merge(merge(left, node), right);
  nodes[types[text].root].parent = kNone;
  log.texts.insert(text);
  log.changed = true;
  return node;
}

namespace {

// Marks every live run of the tree removed, fixing the sums on the way back up.
void remove_tree(std::vector<TextNode>& nodes, std::uint32_t tree) {
  if (tree == kNone || nodes[tree].subtree_live == 0) return;
  remove_tree(nodes, nodes[tree].left);
  remove_tree(nodes, nodes[tree].right);
  nodes[tree].removed = true;
  nodes[tree].subtree_live = 0;
}

}  // namespace

void DocState::remove_units(std::uint32_t text, std::uint32_t index, std::uint32_t length) {
  if (length == 0) return;
  auto [left, rest] = split(types[text].root, index);
  auto [middle, right] = split(rest, length);
  remove_tree(nodes, middle);
  types[text].root = merge(merge(left, middle), right);
  nodes[types[text].root].parent = kNone;
  log.texts.insert(text);
  log.changed = true;
}

void DocState::format_units(std::uint32_t text, std::uint32_t index, std::uint32_t length,
                            const AnyMap& changes) {
  if (length == 0) return;
  auto [left, rest] = split(types[text].root, index);
  auto [middle, right] = split(rest, length);
  std::unordered_map<std::uint32_t, std::uint32_t> applied;
  for_each_live(middle, [&](std::uint32_t node) {
    const std::uint32_t before = nodes[node].attributes;
    auto found = applied.find(before);
    if (found == applied.end()) found = applied.emplace(before, attribute_sets.apply(before, changes)).first;
    nodes[node].attributes = found->second;
  });
  types[text].root = merge(merge(left, middle), right);
  nodes[types[text].root].parent = kNone;
  log.texts.insert(text);
  log.changed = true;
}

char16_t DocState::unit_at(std::uint32_t text, std::uint32_t index) const {
  auto [node, offset] = find_unit(types[text].root, index);
  if (nodes[node].embed) return 0;
  return units[nodes[node].content + offset];
}

}  // namespace qo::crdt::detail
