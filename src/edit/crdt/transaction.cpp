/*
 * Opens transactions on an editing document, registers its observers and turns sticky positions
 * back into indexes. Doc and its transactions share one DocState, while a Subscription only
 * watches it and does not keep it alive. A write transaction raises `writing` and starts a log;
 * its commit lowers the flag, hands the log to the observers and then empties it. Only one write
 * transaction may be open at a time.
 */
#include <algorithm>
#include <exception>

#include "common/internal_fault.h"
#include "edit/crdt/doc_state.h"

namespace qo::crdt {

using detail::DocState;
using detail::kNone;
using detail::ObserverEntry;
using detail::TypeRecord;

Doc::Doc(std::uint64_t client_id, std::string guid, const std::vector<std::string>& root_names)
    : state_(std::make_shared<DocState>(client_id, std::move(guid), root_names)) {}

Doc::~Doc() = default;

const std::string& Doc::guid() const { return state_->guid; }

ReadTxn Doc::read() const { return ReadTxn(state_); }

WriteTxn Doc::write(std::vector<std::uint8_t> origin) {
  state_->check_not_observing();
  // The flag is raised by the WriteTxn constructor and lowered by commit, so this holds from one
  // to the other.
  if (state_->writing) throw InternalFault("a second write transaction on one editing document");
  return WriteTxn(state_, std::move(origin));
}

Subscription Doc::observe_after_transaction(AfterTransactionObserver observer) {
  DocState& state = *state_;
  state.check_not_observing();
  ObserverEntry entry;
  // Ids only count up. Entries shift in the list when another is erased, so a subscription finds
  // its own by id and not by place.
  entry.id = state.next_observer_id++;
  entry.after = std::make_shared<AfterTransactionObserver>(std::move(observer));
  state.observers.push_back(std::move(entry));
  return state.subscription(state_, state.observers.back().id);
}

ValueArena& Doc::value_arena() { return state_->values; }

namespace {

// Room for `more` elements; past the capacity it at least doubles, so many small writes in a row
// still grow the storage geometrically.
template <class Container>
void reserve_more(Container& container, std::size_t more) {
  // With size 90 and capacity 100, 5 more change nothing, while 20 more want 110 and reserve 200.
  const std::size_t wanted = container.size() + more;
  if (wanted > container.capacity()) container.reserve(std::max(wanted, container.capacity() * 2));
}

}  // namespace

void Doc::reserve(std::size_t units, std::size_t runs, std::size_t embeds) {
  DocState& state = *state_;
  reserve_more(state.units, units);
  reserve_more(state.nodes, runs);
  reserve_more(state.embeds, embeds);
  // An embedded map brings a type record besides its embed entry, so the embed count sizes the
  // type tables too.
  reserve_more(state.types, embeds);
  reserve_more(state.type_by_clock, embeds);
}

Subscription MapRef::observe(const Txn& txn, MapObserver observer) const {
  DocState& state = txn.state();
  state.check_handle(doc_);
  state.check_not_observing();
  ObserverEntry entry;
  entry.id = state.next_observer_id++;
  entry.type = type_;
  entry.shallow = std::make_shared<MapObserver>(std::move(observer));
  state.observers.push_back(std::move(entry));
  // The transaction shares the document's state, so the subscription can watch it expire.
  return state.subscription(txn.shared_state(), state.observers.back().id);
}

void MapRef::observe_deep(const Txn& txn, std::string key, DeepObserver observer) const {
  DocState& state = txn.state();
  state.check_handle(doc_);
  state.check_not_observing();
  auto shared = std::make_shared<DeepObserver>(std::move(observer));
  // One deep observer is kept for each map and key: a second registration replaces the callback
  // and keeps the entry's id and place. Testing `entry.deep` passes over the other sorts of
  // observer on the same map. No subscription is returned.
  for (ObserverEntry& entry : state.observers) {
    if (entry.deep && entry.type == type_ && entry.key == key) {
      entry.deep = std::move(shared);
      return;
    }
  }
  ObserverEntry entry;
  entry.id = state.next_observer_id++;
  entry.type = type_;
  entry.key = std::move(key);
  entry.deep = std::move(shared);
  state.observers.push_back(std::move(entry));
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The old observer is removed first, as nothing could remove it once `doc_` and `id_` are
    // overwritten. The moved-from subscription is left without a document, so its destructor
    // erases nothing.
    reset();
    doc_ = std::move(other.doc_);
    id_ = other.id_;
  }
  return *this;
}

Subscription::~Subscription() { reset(); }

// If the document is already gone there is nothing to erase. Dropping `doc_` makes a second call
// do nothing.
void Subscription::reset() noexcept {
  if (auto state = doc_.lock()) {
    std::erase_if(state->observers, [this](const ObserverEntry& entry) { return entry.id == id_; });
  }
  doc_.reset();
}

std::optional<MapRef> Txn::root_map(std::string_view name) const {
  const std::uint32_t root = state_->find_root(name);
  if (root == kNone) return std::nullopt;
  return state_->map_ref(root);
}

// The way back from TextRef::sticky_at. Gives nothing for another client's ids, an unknown clock
// or root name, or a text no longer in the document.
std::optional<std::pair<TextRef, std::uint32_t>> Txn::resolve_sticky(const StickyPosition& position) const {
  const DocState& state = *state_;
  const bool after = position.association == Association::After;
  if (const auto* item = std::get_if<ItemId>(&position.scope)) {
    if (item->client != state.client_id) return std::nullopt;
    const std::uint32_t node = state.clock_find(item->clock);
    if (node == kNone || !state.in_document(state.nodes[node].text)) return std::nullopt;
    const detail::TextNode& run = state.nodes[node];
    std::uint32_t index = state.position_of(node);
    // For a live run with clock 40 at index 10, item 42 gives 12 for after and 13 for before. A
    // removed run takes no room, so its position is the answer for each of its units.
    if (!run.removed) index += item->clock - run.clock + (after ? 0 : 1);
    return std::pair{state.text_ref(run.text), index};
  }
  std::uint32_t type = kNone;
  if (const auto* root = std::get_if<RootScope>(&position.scope)) {
    type = state.find_root(root->name);
  } else {
    const ItemId& id = std::get<NestedScope>(position.scope).type;
    if (id.client != state.client_id) return std::nullopt;
    type = state.type_at_clock(id.clock);
  }
  // kNone is tested first because it is no index into `types`. The kind test is needed since a
  // root name or a clock can also belong to a map.
  if (type == kNone || state.types[type].kind != TypeRecord::Kind::Text || !state.in_document(type)) {
    return std::nullopt;
  }
  return std::pair{state.text_ref(type), after ? state.text_len(type) : 0u};
}

WriteTxn::WriteTxn(std::shared_ptr<DocState> state, std::vector<std::uint8_t> origin)
    : Txn(std::move(state)), origin_(std::move(origin)), unwinding_at_start_(std::uncaught_exceptions()) {
  state_->writing = true;
  state_->start_log();
}

WriteTxn::WriteTxn(WriteTxn&& other) noexcept
    : Txn(other.state_), origin_(std::move(other.origin_)), open_(other.open_),
      unwinding_at_start_(other.unwinding_at_start_) {
  // Only one of the two may commit, so the moved-from transaction is closed.
  other.open_ = false;
}

WriteTxn::~WriteTxn() noexcept(false) {
  if (!open_) return;
  // Compared with the count at the start, not with zero: a transaction opened while an exception
  // is already unwinding still commits normally and can report an observer's failure. Both paths
  // commit, so leaving by an exception does not undo the writes.
  if (std::uncaught_exceptions() > unwinding_at_start_) {
    try {
      commit();
    } catch (...) {
      // An exception is already on its way; an observer's failure cannot be reported too.
    }
    return;
  }
  commit();
}

// Commit empties the log, so the answer is kept aside for later calls.
bool WriteTxn::changed() const { return open_ ? state_->log.changed : committed_changed_; }

void WriteTxn::commit() {
  if (!open_) throw InternalFault("a write transaction committed twice");
  // Closed before the observers run; if one throws, the destructor then does not commit again.
  open_ = false;
  committed_changed_ = state_->log.changed;
  state_->writing = false;
  state_->in_observers = true;
  try {
    state_->dispatch(*this);
  } catch (...) {
    // The same cleanup as on success, so a throwing observer does not leave the document marked as
    // observing or with an old log.
    state_->in_observers = false;
    state_->log = detail::TxnLog{};
    throw;
  }
  state_->in_observers = false;
  state_->log = detail::TxnLog{};
}

}  // namespace qo::crdt
