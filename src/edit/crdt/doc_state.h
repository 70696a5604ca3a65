#pragma once
// Inner state of an editing document, shared by the handle, transaction and observer code.
//
// Texts are sequences of runs (consecutive units from one insertion, all alive or all removed,
// with one attribute set). Runs of every text live in one node pool and form, per text, a treap
// ordered by position whose nodes sum their live UTF-16 units, so positions are found in
// logarithmic time; every node also sits in one treap ordered by clock, so an item id is found in
// logarithmic time too. Removed runs stay as tombstones. Text units live in one append-only
// UTF-16 buffer; a run is a slice of it, so cutting a run copies nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "edit/crdt/any.h"
#include "edit/crdt/attribute_sets.h"
#include "edit/crdt/doc.h"
#include "edit/crdt/map_entries.h"
#include "edit/crdt/value_arena.h"

namespace qo::crdt::detail {

struct TextNode {
  std::uint32_t left = kNone, right = kNone, parent = kNone;  // position treap
  std::uint32_t clock_left = kNone, clock_right = kNone;      // clock treap
  std::uint32_t priority = 0;
  std::uint32_t subtree_live = 0;  // live units in this node's position subtree
  std::uint32_t clock = 0;         // clock of the first unit
  std::uint32_t length = 0;        // units; 1 for an embed
  std::uint32_t content = 0;       // offset in the unit buffer, or the embed's index
  std::uint32_t attributes = 0;    // attribute set id
  std::uint32_t text = 0;          // type index of the text holding the run
  bool embed = false;
  bool removed = false;

  std::uint32_t live() const { return removed ? 0 : length; }
};

struct TypeRecord {
  enum class Kind : std::uint8_t { Map, Text };
  enum class Attach : std::uint8_t { Root, MapEntry, Embed, Detached };
  Kind kind = Kind::Map;
  Attach attach = Attach::Detached;
  std::uint32_t parent = kNone;
  std::uint32_t clock = 0;             // creating item (map entry or embed unit)
  AnyText name;                        // root name, or the key in the parent map
  bool entry_removed = false;          // map entry replaced or removed
  std::uint32_t embed_node = kNone;    // node of the embed unit
  MapEntries entries;                  // maps
  std::uint32_t root = kNone;          // texts: position treap
};

// What the open write transaction changed, for its events and `changed()`.
struct TxnLog {
  bool changed = false;
  // Map type -> key -> the value before the transaction (none: absent).
  std::map<std::uint32_t, std::map<std::string, std::optional<Stored>, std::less<>>> map_keys;
  // The changed texts, appended as they change (a text again only after another one); the
  // commit sorts them and drops the repeats, which costs less than keeping them in a set.
  std::vector<std::uint32_t> texts;
  std::uint32_t last_text = kNone;  // the text last added to `texts`: repeated writes skip it
  // Types from this index on were made by the transaction; those attached to the document count
  // as created by it.
  std::uint32_t first_new_type = kNone;
};

struct ObserverEntry {
  std::uint64_t id = 0;
  std::uint32_t type = kNone;  // observed map (none for after-transaction observers)
  std::string key;             // deep observers
  std::shared_ptr<MapObserver> shallow;
  std::shared_ptr<DeepObserver> deep;
  std::shared_ptr<AfterTransactionObserver> after;
};

struct DocState {
  DocState(std::uint64_t client_id, std::string guid, const std::vector<std::string>& roots);

  std::uint64_t serial;  // tells this document's handles from every other's
  std::uint64_t client_id;
  std::string guid;
  std::uint64_t next_clock = 0;
  std::uint32_t random = 0x9E3779B9u;

  // Map keys and entry arrays, type names and every plain value the document holds; declared
  // before what points into it, so it goes last, in one piece.
  ValueArena values;
  std::vector<TypeRecord> types;
  std::vector<std::pair<std::string, std::uint32_t>> roots;  // by name, in declaration order
  // (creating clock, type) of the nested types. Types are created in clock order, so it is
  // appended in order.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> type_by_clock;
  std::vector<TextNode> nodes;
  std::uint32_t clock_root = kNone;
  std::u16string units;
  std::vector<Stored> embeds;
  AttributeSets attribute_sets;

  bool writing = false;
  bool in_observers = false;
  TxnLog log;
  std::uint64_t next_observer_id = 1;
  std::vector<ObserverEntry> observers;

  // --- checks and handles
  void check_handle(std::uint64_t doc) const;
  void check_writable(const WriteTxn& txn) const;
  void check_not_observing() const;
  MapRef map_ref(std::uint32_t type) const { return MapRef(serial, type); }
  TextRef text_ref(std::uint32_t type) const { return TextRef(serial, type); }
  static std::uint32_t type_of(const MapRef& ref) { return ref.type_; }
  static std::uint32_t type_of(const TextRef& ref) { return ref.type_; }
  static std::uint64_t doc_of(const MapRef& ref) { return ref.doc_; }
  static std::uint64_t doc_of(const TextRef& ref) { return ref.doc_; }
  Out out_of(const Stored& stored) const;
  Subscription subscription(std::weak_ptr<DocState> self, std::uint64_t id) const {
    return Subscription(std::move(self), id);
  }

  // --- types
  std::uint32_t take_clocks(std::uint64_t count);
  std::uint32_t new_type(TypeRecord::Kind kind, TypeRecord::Attach attach, std::uint32_t parent,
                         std::uint32_t clock, std::string_view name);
  bool in_document(std::uint32_t type) const;
  // Whether the open write transaction created the type.
  bool created_in_txn(std::uint32_t type) const {
    return type >= log.first_new_type && types[type].attach != TypeRecord::Attach::Detached;
  }
  std::uint32_t find_root(std::string_view name) const;
  std::uint32_t type_at_clock(std::uint32_t clock) const;
  // Clears the log for a new write transaction.
  void start_log();
  void note_text_changed(std::uint32_t text);
  TypeIdentity identity(std::uint32_t type) const;

  // --- maps
  // Logs the key's first change in the transaction; `before` is its entry then, none when absent.
  void note_map_key(std::uint32_t map, std::string_view key, const MapEntry* before);
  // Puts `stored` under the key (creating the type for a nested map or text); false when the map
  // is no longer in the document and the write is ignored.
  bool map_put(std::uint32_t map, std::string_view key, Stored stored);
  // The same for each entry, in order.
  void map_put_each(std::uint32_t map, std::span<std::pair<AnyText, Any>> entries);
  // `map_put` for a map known to be in the document.
  void put_entry(std::uint32_t map, std::string_view key, Stored stored);
  bool map_remove(std::uint32_t map, std::string_view key);
  void detach_entry(const MapEntry& entry);

  // --- position treap
  std::uint32_t live(std::uint32_t node) const { return node == kNone ? 0 : nodes[node].subtree_live; }
  void update(std::uint32_t node);
  std::uint32_t merge(std::uint32_t a, std::uint32_t b);
  std::pair<std::uint32_t, std::uint32_t> split(std::uint32_t tree, std::uint32_t count);
  std::uint32_t cut_node(std::uint32_t node, std::uint32_t offset);
  std::pair<std::uint32_t, std::uint32_t> find_unit(std::uint32_t tree, std::uint32_t index) const;
  std::uint32_t position_of(std::uint32_t node) const;
  std::uint32_t new_node(std::uint32_t text, std::uint32_t length, bool embed, std::uint32_t content,
                         std::uint32_t attributes);
  template <class Visit>
  void for_each_live(std::uint32_t tree, Visit visit) const;

  // --- clock treap
  void clock_insert(std::uint32_t node);
  std::uint32_t clock_find(std::uint32_t clock) const;

  // --- texts
  std::uint32_t text_len(std::uint32_t text) const { return live(types[text].root); }
  void check_range(std::uint32_t text, std::uint32_t index, std::uint32_t length) const;
  std::uint32_t insert_run(std::uint32_t text, std::uint32_t index, std::u16string_view units,
                           bool embed, Stored stored, std::uint32_t attributes);
  // The same for text given as UTF-8, decoded straight into the unit buffer.
  std::uint32_t insert_utf8_run(std::uint32_t text, std::uint32_t index, std::string_view utf8,
                                std::uint32_t attributes);
  std::uint32_t place_run(std::uint32_t text, std::uint32_t index, std::uint32_t length, bool embed,
                          std::uint32_t content, std::uint32_t attributes);
  void link_run(std::uint32_t text, std::uint32_t index, std::uint32_t node);
  void remove_units(std::uint32_t text, std::uint32_t index, std::uint32_t length);
  void format_units(std::uint32_t text, std::uint32_t index, std::uint32_t length,
                    const AnyMap& changes);
  char16_t unit_at(std::uint32_t text, std::uint32_t index) const;

  // --- commit
  void dispatch(const WriteTxn& txn);
};

// Appends the UTF-16 units of UTF-8 text; each ill-formed subsequence becomes U+FFFD.
void append_utf16(std::u16string& out, std::string_view utf8);

template <class Visit>
void DocState::for_each_live(std::uint32_t tree, Visit visit) const {
  // In order, skipping subtrees without live units.
  std::vector<std::uint32_t> stack;
  std::uint32_t node = tree;
  while (node != kNone || !stack.empty()) {
    while (node != kNone && nodes[node].subtree_live > 0) {
      stack.push_back(node);
      node = nodes[node].left;
    }
    if (stack.empty()) break;
    node = stack.back();
    stack.pop_back();
    if (!nodes[node].removed) visit(node);
    node = nodes[node].right;
  }
}

}  // namespace qo::crdt::detail
