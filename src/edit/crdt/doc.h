#pragma once
// The editing document: root maps declared by name, shared maps and texts nested in them, text
// with embeds and formatting attributes, transactions with origins, observers and sticky
// positions. It is single-threaded and local: nothing is encoded, merged or sent.
//
// Positions and lengths are UTF-16 code units; an embed counts 1. Every read goes through a
// transaction, every write through the one write transaction, which commits when it ends and is
// never rolled back. Misuse (an index past the end, a handle of another document, writing or
// registering inside an observer, a second write transaction) throws the internal-fault exception.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "edit/crdt/any.h"
#include "edit/crdt/ids.h"
#include "edit/crdt/sticky_position.h"

namespace qo::crdt {

namespace detail {
struct DocState;
}

class ValueArena;

class Txn;
class ReadTxn;
class WriteTxn;
class Subscription;
struct MapEvent;
struct DeepEvent;
struct Chunk;

using MapObserver = std::function<void(const Txn&, const MapEvent&)>;
using DeepObserver = std::function<void(const Txn&, const std::vector<DeepEvent>&)>;
using AfterTransactionObserver = std::function<void(const WriteTxn&)>;

class MapRef;
class TextRef;

// What a map entry or an embed holds: a plain value, a shared map or a shared text.
using Out = std::variant<Any, MapRef, TextRef>;

// A handle to a shared map. It stays valid as long as its document; a map removed from the
// document stays readable (its last content) and ignores writes.
class MapRef {
 public:
  std::optional<Out> get(const Txn& txn, std::string_view key) const;
  // The plain value under the key, borrowed from the document; null when absent or a shared type.
  const Any* find_plain(const Txn& txn, std::string_view key) const;
  bool contains(const Txn& txn, std::string_view key) const;
  std::uint32_t len(const Txn& txn) const;
  // Entries in ascending byte order of the keys.
  std::vector<std::pair<std::string, Out>> entries(const Txn& txn) const;
  // The entries holding plain values, in the same order, borrowed rather than copied: valid
  // until the map is next written.
  std::vector<std::pair<std::string_view, const Any*>> plain_entries(const Txn& txn) const;
  TypeIdentity identity(const Txn& txn) const;

  void set(WriteTxn& txn, std::string_view key, Any value) const;
  // Sets every entry in order, as one `set` each would; the values are moved out.
  void set_each(WriteTxn& txn, std::span<std::pair<AnyText, Any>> entries) const;
  // Room for `count` entries in all: a map filled in one go then takes one array of its size.
  void reserve(WriteTxn& txn, std::uint32_t count) const;
  MapRef set_map(WriteTxn& txn, std::string_view key) const;
  TextRef set_text(WriteTxn& txn, std::string_view key) const;
  // False when the key was absent.
  bool remove(WriteTxn& txn, std::string_view key) const;

  // Runs after every committed write transaction that changed this map's own entries.
  Subscription observe(const Txn& txn, MapObserver observer) const;
  // Runs after every committed write transaction that changed this map or a map or text inside
  // it. A later registration under the same key on this map replaces the observer.
  void observe_deep(const Txn& txn, std::string key, DeepObserver observer) const;

  friend bool operator==(const MapRef&, const MapRef&) = default;

 private:
  friend struct detail::DocState;
  MapRef(std::uint64_t doc, std::uint32_t type) : doc_(doc), type_(type) {}
  std::uint64_t doc_;
  std::uint32_t type_;
};

// One step of a delta applied to a text from its start.
struct DeltaStep {
  enum class Kind : std::uint8_t { Retain, Format, InsertText, InsertMap };
  Kind kind = Kind::Retain;
  std::uint32_t length = 0;  // Retain, Format
  AnyMap attributes;         // Format: null removes an attribute
  std::string text;          // InsertText, carrying no attributes

  static DeltaStep retain(std::uint32_t length) { return {Kind::Retain, length, {}, {}}; }
  static DeltaStep format(std::uint32_t length, AnyMap attributes) {
    return {Kind::Format, length, std::move(attributes), {}};
  }
  static DeltaStep insert_text(std::string text) { return {Kind::InsertText, 0, {}, std::move(text)}; }
  static DeltaStep insert_map() { return {Kind::InsertMap, 0, {}, {}}; }
};

// A handle to a shared text. Inserted content carries exactly the given attributes (a null value
// means the attribute is absent); nothing is taken over from the content around it.
class TextRef {
 public:
  std::uint32_t len(const Txn& txn) const;
  std::vector<Chunk> chunks(const Txn& txn) const;
  // False inside a surrogate pair and past the end.
  bool is_char_boundary(const Txn& txn, std::uint32_t index) const;
  // None past the end.
  std::optional<StickyPosition> sticky_at(const Txn& txn, std::uint32_t index,
                                          Association association) const;
  TypeIdentity identity(const Txn& txn) const;

  void insert(WriteTxn& txn, std::uint32_t index, std::string_view utf8,
              const AnyMap& attributes = {}) const;
  void insert_embed(WriteTxn& txn, std::uint32_t index, Any value, const AnyMap& attributes = {}) const;
  MapRef insert_embed_map(WriteTxn& txn, std::uint32_t index, const AnyMap& attributes = {}) const;
  void remove_range(WriteTxn& txn, std::uint32_t index, std::uint32_t length) const;
  // Sets the non-null attributes and removes the null ones on every unit of the range.
  void format(WriteTxn& txn, std::uint32_t index, std::uint32_t length, const AnyMap& attributes) const;
  void apply_delta(WriteTxn& txn, const std::vector<DeltaStep>& delta) const;

  friend bool operator==(const TextRef&, const TextRef&) = default;

 private:
  friend struct detail::DocState;
  TextRef(std::uint64_t doc, std::uint32_t type) : doc_(doc), type_(type) {}
  std::uint64_t doc_;
  std::uint32_t type_;
};

// One listed stretch of a text: consecutive characters with equal attributes, or one embed.
struct Chunk {
  std::variant<std::string, Out> content;  // UTF-8 text, or the embedded value, map or text
  // Ordered by key bytes; never a null value. It shares the document's own entries, so it is
  // valid while the document is; a copy of it is a map of its own.
  AnyMap attributes;
  std::uint32_t length = 0;  // positions it takes: the text's UTF-16 units, 1 for an embed
};

// The net change of one map key over a transaction.
struct KeyChange {
  enum class Kind : std::uint8_t { Inserted, Updated, Removed };
  std::string key;
  Kind kind = Kind::Inserted;
  std::optional<Out> old_value;  // Updated, Removed
  std::optional<Out> new_value;  // Inserted, Updated
};

struct MapEvent {
  MapRef target;
  std::vector<KeyChange> keys;  // ascending key bytes
};

// A step from the observed map down to a changed type: a map key, or the UTF-16 index of an embed.
using PathSegment = std::variant<std::string, std::uint32_t>;

struct DeepEvent {
  std::vector<PathSegment> path;  // empty for the observed map itself
  std::variant<MapRef, TextRef> target;
  std::vector<KeyChange> keys;  // map events only
};

// Keeps an observer registered; dropping it unregisters the observer (harmless once the document
// is gone).
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription();

 private:
  friend struct detail::DocState;
  Subscription(std::weak_ptr<detail::DocState> doc, std::uint64_t id) : doc_(std::move(doc)), id_(id) {}
  void reset() noexcept;
  std::weak_ptr<detail::DocState> doc_;
  std::uint64_t id_ = 0;
};

class Doc {
 public:
  Doc(std::uint64_t client_id, std::string guid, const std::vector<std::string>& root_names);
  Doc(Doc&&) noexcept = default;
  Doc& operator=(Doc&&) noexcept = default;
  ~Doc();

  const std::string& guid() const;

  ReadTxn read() const;
  WriteTxn write(std::vector<std::uint8_t> origin);
  // Runs after every committed write transaction; read transactions run none.
  Subscription observe_after_transaction(AfterTransactionObserver observer);
  // Where values about to be written into this document can be built, so that it takes them
  // without a copy; they live as long as the document.
  ValueArena& value_arena();
  // Room for `units` more text units and `runs` more runs, of which `embeds` embedded maps, so
  // that a large write fills storage sized once instead of doubling it as it goes.
  void reserve(std::size_t units, std::size_t runs, std::size_t embeds);

 private:
  std::shared_ptr<detail::DocState> state_;
};

// A view of the document for reading. Observers are handed the committing transaction as one.
class Txn {
 public:
  std::optional<MapRef> root_map(std::string_view name) const;
  // The text and the offset in it that the position stands for now, or none.
  std::optional<std::pair<TextRef, std::uint32_t>> resolve_sticky(const StickyPosition& position) const;

  detail::DocState& state() const { return *state_; }
  const std::shared_ptr<detail::DocState>& shared_state() const { return state_; }

 protected:
  explicit Txn(std::shared_ptr<detail::DocState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::DocState> state_;
};

class ReadTxn : public Txn {
 private:
  friend class Doc;
  using Txn::Txn;
};

class WriteTxn : public Txn {
 public:
  WriteTxn(WriteTxn&& other) noexcept;
  WriteTxn& operator=(WriteTxn&&) = delete;
  // Commits if not yet committed; while an exception unwinds, observer failures are dropped.
  ~WriteTxn() noexcept(false);

  const std::vector<std::uint8_t>& origin() const { return origin_; }
  // Whether the transaction inserted, removed or formatted content, created a type, or set or
  // removed a map key.
  bool changed() const;
  // Runs the observers; the transaction takes no writes afterwards.
  void commit();

 private:
  friend class Doc;
  friend struct detail::DocState;
  WriteTxn(std::shared_ptr<detail::DocState> state, std::vector<std::uint8_t> origin);
  std::vector<std::uint8_t> origin_;
  bool open_ = true;
  bool committed_changed_ = false;
  int unwinding_at_start_ = 0;
};

}  // namespace qo::crdt
