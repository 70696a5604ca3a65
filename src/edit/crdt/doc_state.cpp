/*
 * Holds one document's types, runs, units and embeds in growing arrays that refer to each other by
 * 32-bit index, with kNone for no link. A text run sits in two treaps over the same node array:
 * one per text ordered by position, whose sums of live units turn an index into a run, and one for
 * the whole document ordered by clock. Inserting takes one clock per unit and links the new run
 * into both; removing only marks runs, so their clocks can still be looked up. Writes to maps and
 * texts also record in the log what changed since start_log. The writing methods do not call
 * check_handle, check_writable or check_range themselves, so their callers have to.
 */
#include "edit/crdt/doc_state.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>

#include "common/internal_fault.h"
#include "common/utf8.h"

namespace qo::crdt::detail {

namespace {

// Handles carry the serial instead of an address, so one that outlives its document cannot match a
// later document placed in the same memory. It is atomic because documents may be created on
// several threads.
std::atomic<std::uint64_t> next_serial{1};

}  // namespace

// A root name given twice yields one map, since the second is found and skipped. AttributeSets
// keeps a reference to values, so a copied or moved state would still point at the arena of the
// old one.
DocState::DocState(std::uint64_t client, std::string doc_guid, const std::vector<std::string>& root_names)
    : serial(next_serial.fetch_add(1)), client_id(client), guid(std::move(doc_guid)), attribute_sets(values) {
  for (const std::string& name : root_names) {
    if (find_root(name) != kNone) continue;
    const std::uint32_t type = new_type(TypeRecord::Kind::Map, TypeRecord::Attach::Root, kNone, 0, name);
    roots.emplace_back(name, type);
  }
}

std::uint32_t DocState::find_root(std::string_view name) const {
  for (const auto& [root_name, type] : roots) {
    if (root_name == name) return type;
  }
  return kNone;
}

// Relies on type_by_clock being sorted by clock. The search stops at the first entry not below the
// clock, which may be a later one, hence the test for equality.
std::uint32_t DocState::type_at_clock(std::uint32_t clock) const {
  auto found = std::lower_bound(type_by_clock.begin(), type_by_clock.end(), clock,
                                [](const auto& entry, std::uint32_t c) { return entry.first < c; });
  return found != type_by_clock.end() && found->first == clock ? found->second : kNone;
}

void DocState::start_log() {
  log = TxnLog{};
  // Types are only appended, so an index at or past this mark belongs to a type made after the log
  // was started.
  log.first_new_type = static_cast<std::uint32_t>(types.size());
}

// Only the most recent text is compared, which makes a run of edits to one text cheap. Edits to
// texts A, B and A again list A twice, so readers of the list must cope with repeats.
void DocState::note_text_changed(std::uint32_t text) {
  if (log.last_text == text) return;
  log.texts.push_back(text);
  log.last_text = text;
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

// Hands out `count` consecutive clocks and returns the first. Subtracting from the limit keeps a
// huge count from wrapping round the check: with next_clock at 0xFFFFFFFE a count of 2 passes and
// a count of 3 throws.
std::uint32_t DocState::take_clocks(std::uint64_t count) {
  if (count > 0x100000000ull - next_clock) throw InternalFault("the editing document ran out of clocks");
  const auto clock = static_cast<std::uint32_t>(next_clock);
  next_clock += count;
  return clock;
}

std::uint32_t DocState::new_type(TypeRecord::Kind kind, TypeRecord::Attach attach, std::uint32_t parent,
                                 std::uint32_t clock, std::string_view name) {
  // kNone means no type wherever an index is stored, so it must never become the index of a real
  // one.
  if (types.size() >= kNone) throw InternalFault("too many shared types in one editing document");
  const auto type = static_cast<std::uint32_t>(types.size());
  TypeRecord record;
  record.kind = kind;
  record.attach = attach;
  record.parent = parent;
  record.clock = clock;
  record.name = values.key(name);
  // This may move the whole array, so no reference into types may be kept across a call of
  // new_type.
  types.push_back(std::move(record));
  if (attach == TypeRecord::Attach::MapEntry || attach == TypeRecord::Attach::Embed) {
    // Clocks grow, so a new type normally goes at the end. An older clock is inserted at its
    // sorted place, as type_at_clock searches by halving.
    if (type_by_clock.empty() || type_by_clock.back().first < clock) {
      type_by_clock.emplace_back(clock, type);
    } else {
      auto at = std::lower_bound(type_by_clock.begin(), type_by_clock.end(), clock,
                                 [](const auto& entry, std::uint32_t c) { return entry.first < c; });
      // A clock names one item, so it never repeats; keep the first type made for it all the same.
      if (at == type_by_clock.end() || at->first != clock) type_by_clock.emplace(at, clock, type);
    }
  }
  if (writing && attach != TypeRecord::Attach::Detached) log.changed = true;
  return type;
}

// Climbs from the type to its root and fails at the first link that was cut. Removing a map entry
// or an embed therefore flags just that one link, and everything nested below it counts as gone
// without being visited.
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
        // An embed is one unit long and so is never cut in two; embed_node keeps naming the same
        // run.
        if (nodes[record.embed_node].removed) return false;
        break;
    }
    type = record.parent;
  }
}

TypeIdentity DocState::identity(std::uint32_t type) const {
  const TypeRecord& record = types[type];
  if (record.attach == TypeRecord::Attach::Root) return record.name.str();
  return ItemId{client_id, record.clock};
}

// --- maps

void DocState::note_map_key(std::uint32_t map, std::string_view key, const MapEntry* before) {
  if (created_in_txn(map)) return;  // a new map reports no events of its own
  auto& keys = log.map_keys[map];
  auto slot = keys.lower_bound(key);
  if (slot != keys.end() && slot->first == key) return;
  keys.emplace_hint(slot, std::string(key), before != nullptr ? std::optional<Stored>(before->stored) : std::nullopt);
}

// A replaced or removed map or text loses its link to the document here, after which in_document
// is false for it and for whatever is nested in it.
void DocState::detach_entry(const MapEntry& entry) {
  if (entry.stored.type != kNone) types[entry.stored.type].entry_removed = true;
}

bool DocState::map_put(std::uint32_t map, std::string_view key, Stored stored) {
  if (!in_document(map)) return false;
  put_entry(map, key, std::move(stored));
  return true;
}

// Writes into a map never take it out of the document, so one check serves every entry.
void DocState::map_put_each(std::uint32_t map, std::span<std::pair<AnyText, Any>> entries) {
  if (!in_document(map)) return;
  for (auto& [key, value] : entries) put_entry(map, key.view(), Stored{std::move(value), kNone});
}

void DocState::put_entry(std::uint32_t map, std::string_view key, Stored stored) {
  // Taken first because it can throw: when the clocks run out, the map and the log are still
  // untouched.
  const std::uint32_t clock = take_clocks(1);
  values.hold(stored.value);
  auto [entry, added] = types[map].entries.find_or_add(key, values.arena());
  note_map_key(map, key, added ? nullptr : entry);
  if (!added) detach_entry(*entry);
  log.changed = true;
  *entry = MapEntry{clock, std::move(stored)};
}

bool DocState::map_remove(std::uint32_t map, std::string_view key) {
  if (!in_document(map)) return false;
  const MapEntry* entry = types[map].entries.find(key);
  if (entry == nullptr) return false;
  // The entry is read for the log and for detaching before the erase, which ends the life of what
  // `entry` points to.
  note_map_key(map, key, entry);
  detach_entry(*entry);
  types[map].entries.erase(key);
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

// Joins two treaps where everything in `a` comes before everything in `b`. The higher priority
// stays on top, and the other tree goes down the side facing it, which keeps both the order and
// the balance.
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
    // With 4 live units before a run of 5, a count of 6 cuts after 2: this node keeps 2 and the
    // tail takes 3. The tail has a priority of its own, so it is merged with the old right subtree
    // rather than set above it.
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
  // Adding the tail may have moved the array and left `head` dangling, so both nodes are reached
  // by index from here on.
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
  // A xorshift step supplies the priority. It maps zero to zero, so `random` must start nonzero,
  // or all priorities would be equal and the treaps could degrade into lists.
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
      // With 3 live units to the left and 2 in this run, index 4 is offset 1 here, while index 6
      // goes on to the right as index 1. A removed run has no live units and never matches.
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

// Clocks below `clock` go left, the rest right. Only the clock links change, so the position treap
// over the same nodes is not disturbed.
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

}  // namespace

// Walks down to the node's place by priority and splits only the subtree found there; a run of
// new clocks, the usual case, walks the right spine and splits nothing.
void DocState::clock_insert(std::uint32_t node) {
  const std::uint32_t clock = nodes[node].clock;
  const std::uint32_t priority = nodes[node].priority;
  // Points at the slot to be filled, either the root or a child link inside the node array. It
  // stays valid because nothing adds a node before the final store.
  std::uint32_t* link = &clock_root;
  while (*link != kNone && nodes[*link].priority > priority) {
    TextNode& above = nodes[*link];
    link = above.clock < clock ? &above.clock_right : &above.clock_left;
  }
  auto [left, right] = clock_split(nodes, *link, clock);
  nodes[node].clock_left = left;
  nodes[node].clock_right = right;
  *link = node;
}

// Finds the run that covers a clock, removed or not, and gives kNone for a clock that belongs to
// no run, such as that of a map entry. Subtracting avoids an overflow of clock plus length: in a
// run with clock 10 and length 5, clock 14 is at distance 4 and found, 15 lies to the right.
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

namespace {

// A byte is ASCII when its top bit is clear, and the mask tests all eight top bits together
// whatever the byte order. The copy allows any alignment, but eight bytes must be readable.
bool eight_ascii_bytes(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return (word & 0x8080808080808080ull) == 0;
}

}  // namespace

void append_utf16(std::u16string& out, std::string_view utf8) {
  // UTF-16 never takes more units than UTF-8 takes bytes: write into room for that many.
  const std::size_t start = out.size();
  out.resize(start + utf8.size());
  char16_t* write = out.data() + start;
  for (std::size_t offset = 0; offset < utf8.size();) {
    // Most text is ASCII: eight such bytes are widened at once.
    if (offset + 8 <= utf8.size() && eight_ascii_bytes(utf8.data() + offset)) {
      for (int i = 0; i < 8; ++i) write[i] = static_cast<unsigned char>(utf8[offset + i]);
      write += 8;
      offset += 8;
      continue;
    }
    const auto byte = static_cast<unsigned char>(utf8[offset]);
    if (byte < 0x80) {
      *write++ = byte;
      ++offset;
      continue;
    }
    // The loop ends only if this call moves `offset` on, even for malformed input, whose negative
    // result becomes a single U+FFFD.
    std::int32_t code = next_utf8_code_point(utf8, offset);
    if (code < 0) code = 0xFFFD;
    if (code >= 0x10000) {
      // Splits the code point into a surrogate pair: 0x1F600 leaves 0xF600, which gives 0xD83D and
      // 0xDE00.
      code -= 0x10000;
      *write++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *write++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      *write++ = static_cast<char16_t>(code);
    }
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
}

void DocState::check_range(std::uint32_t text, std::uint32_t index, std::uint32_t length) const {
  const std::uint32_t len = text_len(text);
  // An index equal to the length is allowed with length 0. Comparing with what is left, instead of
  // adding, keeps a huge length from wrapping round.
  if (index > len || length > len - index) {
    throw InternalFault("a text range past the end of the text");
  }
}

std::uint32_t DocState::insert_run(std::uint32_t text, std::uint32_t index, std::u16string_view run_units,
                                   bool embed, Stored stored, std::uint32_t attributes) {
  const std::uint64_t length = embed ? 1 : run_units.size();
  // Contents are addressed by 32-bit offsets into units, which also keeps the text of removed
  // runs, so the store can fill up while the texts themselves are short.
  if (length > kNone - units.size() || length > kNone - text_len(text)) {
    throw InternalFault("an editing document text grew past its limit");
  }
  std::uint32_t content = 0;
  if (embed) {
    content = static_cast<std::uint32_t>(embeds.size());
    values.hold(stored.value);
    embeds.push_back(std::move(stored));
  } else {
    content = static_cast<std::uint32_t>(units.size());
    units.append(run_units);
  }
  return place_run(text, index, static_cast<std::uint32_t>(length), embed, content, attributes);
}

std::uint32_t DocState::insert_utf8_run(std::uint32_t text, std::uint32_t index, std::string_view utf8,
                                        std::uint32_t attributes) {
  const std::size_t start = units.size();
  // The number of UTF-16 units is known only after decoding, so the text is written straight into
  // the store and cut off again if it breaks a limit.
  append_utf16(units, utf8);
  const std::uint64_t length = units.size() - start;
  if (length > kNone - start || length > kNone - text_len(text)) {
    units.resize(start);
    throw InternalFault("an editing document text grew past its limit");
  }
  return place_run(text, index, static_cast<std::uint32_t>(length), false, static_cast<std::uint32_t>(start),
                   attributes);
}

// Makes the run of `length` new clocks and links it into the text before live unit `index`.
std::uint32_t DocState::place_run(std::uint32_t text, std::uint32_t index, std::uint32_t length, bool embed,
                                  std::uint32_t content, std::uint32_t attributes) {
  const std::uint32_t clock = take_clocks(length);
  const std::uint32_t node = new_node(text, length, embed, content, attributes);
  // The clock is the key of the clock treap, so it must be set before clock_insert.
  nodes[node].clock = clock;
  clock_insert(node);
  link_run(text, index, node);
  note_text_changed(text);
  log.changed = true;
  return node;
}

// Puts the unlinked run `node` into the text's position treap where splitting the treap before
// live unit `index` and merging the run in between would: it walks down to the run's place by
// priority and splits only the subtree found there. When the place would cut a run above it, the
// treap is split and merged whole instead.
void DocState::link_run(std::uint32_t text, std::uint32_t index, std::uint32_t node) {
  const std::uint32_t priority = nodes[node].priority;
  std::uint32_t parent = kNone;
  bool right_of_parent = false;
  std::uint32_t current = types[text].root;
  std::uint32_t count = index;
  while (current != kNone && nodes[current].priority > priority) {
    const TextNode& n = nodes[current];
    const std::uint32_t before = live(n.left);
    const std::uint32_t own = n.live();
    // The boundary cases match those in split: at an equal count the walk goes left, so the new
    // run lands before removed runs at that position.
    if (count <= before) {
      parent = current;
      right_of_parent = false;
      current = n.left;
    } else if (count >= before + own) {
      count -= before + own;
      parent = current;
      right_of_parent = true;
      current = n.right;
    } else {
      // The walk has changed nothing so far, so it can start over from the root with the original
      // index.
      auto [left, right] = split(types[text].root, index);
      types[text].root = merge(merge(left, node), right);
      nodes[types[text].root].parent = kNone;
      return;
    }
  }
  // This may cut a run and grow the node array, but the live total below `current` stays the same.
  // The ancestors therefore gain just the length of the new run.
  auto [left, right] = split(current, count);
  nodes[node].left = left;
  nodes[node].right = right;
  update(node);
  nodes[node].parent = parent;
  if (parent == kNone) {
    types[text].root = node;
    return;
  }
  (right_of_parent ? nodes[parent].right : nodes[parent].left) = node;
  const std::uint32_t length = nodes[node].length;
  for (std::uint32_t above = parent; above != kNone; above = nodes[above].parent) nodes[above].subtree_live += length;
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

// The range must lie inside the text. Two splits isolate it as `middle`, which is merged back
// after marking, because removed runs keep their place and their clocks.
void DocState::remove_units(std::uint32_t text, std::uint32_t index, std::uint32_t length) {
  if (length == 0) return;
  auto [left, rest] = split(types[text].root, index);
  auto [middle, right] = split(rest, length);
  remove_tree(nodes, middle);
  types[text].root = merge(merge(left, middle), right);
  nodes[types[text].root].parent = kNone;
  note_text_changed(text);
  log.changed = true;
}

void DocState::format_units(std::uint32_t text, std::uint32_t index, std::uint32_t length,
                            const AnyMap& changes) {
  if (length == 0) return;
  auto [left, rest] = split(types[text].root, index);
  auto [middle, right] = split(rest, length);
  // Remembers the resulting set for each set met, so a hundred runs sharing two sets call apply
  // twice. Removed runs keep the attributes they had.
  std::unordered_map<std::uint32_t, std::uint32_t> applied;
  for_each_live(middle, [&](std::uint32_t node) {
    const std::uint32_t before = nodes[node].attributes;
    auto found = applied.find(before);
    if (found == applied.end()) found = applied.emplace(before, attribute_sets.apply(before, changes)).first;
    nodes[node].attributes = found->second;
  });
  types[text].root = merge(merge(left, middle), right);
  nodes[types[text].root].parent = kNone;
  note_text_changed(text);
  // Counts as a change even when the runs already had these attributes.
  log.changed = true;
}

// The index must be below the live length. An embed gives 0, which is no surrogate but cannot be
// told from a U+0000 in the text.
char16_t DocState::unit_at(std::uint32_t text, std::uint32_t index) const {
  auto [node, offset] = find_unit(types[text].root, index);
  if (nodes[node].embed) return 0;
  return units[nodes[node].content + offset];
}

}  // namespace qo::crdt::detail
