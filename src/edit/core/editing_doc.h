#pragma once
// The short-lived editing document of one engine call: a replicated document with the roots
// `stories`, `comments`, `paragraphIds`, `sourceParagraphIds` and `session`, a revision counter,
// local ids, and four slots each guarded by its own mutex.
//
// A story is a shared text in which every paragraph is its text followed by a pilcrow embed (a
// shared map whose `_kind` is "pilcrow" holding the paragraph's properties); the last item of a
// story is its final pilcrow. Nothing here is stored or sent: the document is dropped when the
// call that made it returns.
#include <atomic>
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "edit/core/edit_errors.h"
#include "edit/core/edit_origin.h"
#include "edit/crdt/doc.h"

namespace qo::source {
// What exports and content-control reads know of the opened package; defined with the source
// view, held here only through a shared handle.
struct SourceRecord;
}  // namespace qo::source

namespace qo::edit {

struct SeenIdentities;
struct PackageIdScan;
struct StoryIndex;

// A value guarded by its own mutex, held only to read or replace it.
template <class T>
class Guarded {
 public:
  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }
  // Runs `f` on the value under the lock; `f` must not fail or commit.
  template <class F>
  decltype(auto) with(F&& f) {
    std::lock_guard lock(mutex_);
    return f(value_);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

using IdentityRecordSlot = Guarded<std::optional<SeenIdentities>>;

// Package bytes still to be scanned for paragraph ids, or the finished scan.
using PackageIdentities =
    std::variant<std::monostate, std::shared_ptr<const std::vector<std::uint8_t>>,
                 std::shared_ptr<const PackageIdScan>>;

class EditingDoc {
 public:
  EditingDoc();
  EditingDoc(const EditingDoc&) = delete;
  EditingDoc& operator=(const EditingDoc&) = delete;
  ~EditingDoc();

  crdt::Doc& doc() { return doc_; }
  const crdt::Doc& doc() const { return doc_; }
  std::uint64_t client_id() const { return kEditingClientId; }
  const std::string& guid() const { return doc_.guid(); }

  // Committed transactions that changed the document.
  std::uint64_t revision() const { return revision_->load(); }
  std::uint64_t id_counter() const { return id_counter_.load(); }
  // "{client}:{n}", n read and incremented in one step.
  std::string local_id();

  // How a created story starts: as one empty paragraph, or empty, for a writer that puts the
  // whole story with its own paragraph marks (seeding).
  enum class StoryStart : std::uint8_t { EmptyParagraph, Empty };
  // Creates each story as `start` says. A name already present fails; the stories made for the
  // names before it stay.
  std::expected<void, EditingDocError> insert_stories(std::span<const std::string> names,
                                                      StoryStart start = StoryStart::EmptyParagraph);

  // The index of a story at the current revision, cached per story.
  std::shared_ptr<const StoryIndex> story_index(std::string_view name, const crdt::TextRef& text,
                                                const crdt::Txn& txn);
  // Drops the cached index of a story a reader is done with; a later call builds it again.
  void forget_story_index(std::string_view name);

  std::shared_ptr<source::SourceRecord> source_snapshot() const { return source_.get(); }
  void set_source(std::shared_ptr<source::SourceRecord> source) { source_.set(std::move(source)); }

  // Paragraph identities seen in the document; absent until first needed.
  const std::shared_ptr<IdentityRecordSlot>& seen_identities() const { return seen_identities_; }
  Guarded<PackageIdentities>& package_identities() { return package_identities_; }

 private:
  using CachedIndex = std::pair<std::uint64_t, std::shared_ptr<const StoryIndex>>;
  // Looks a story's name up without making a string of it.
  struct StoryNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };

  crdt::Doc doc_;
  std::atomic<std::uint64_t> id_counter_{0};
  std::shared_ptr<std::atomic<std::uint64_t>> revision_;
  std::shared_ptr<IdentityRecordSlot> seen_identities_;
  Guarded<std::shared_ptr<source::SourceRecord>> source_;
  Guarded<std::unordered_map<std::string, CachedIndex, StoryNameHash, std::equal_to<>>> story_index_cache_;
  // The cache size at which removed stories are next dropped from it; read under its lock.
  static constexpr std::size_t kMinStoryIndexPruneSize = 64;
  std::size_t story_index_prune_size_ = kMinStoryIndexPruneSize;
  Guarded<PackageIdentities> package_identities_;
  crdt::Subscription revision_subscription_;
  std::vector<crdt::Subscription> root_subscriptions_;
};

// The story's text, or StoryNotFound when `stories` lacks it or holds no text under the name.
std::expected<crdt::TextRef, EditingDocError> story_map(const crdt::Txn& txn, std::string_view name);
// The same lookup inside the write transaction.
std::expected<crdt::TextRef, EditingDocError> story_text(const crdt::WriteTxn& txn,
                                                         std::string_view name);

// The text under `key`, nothing when absent or of another kind.
std::optional<std::string> map_string(const crdt::Txn& txn, const crdt::MapRef& map,
                                      std::string_view key);

// The map's keys in its own order, without `_kind`.
std::vector<std::string> keys_except_kind(const crdt::Txn& txn, const crdt::MapRef& map);

// The entry as (key, plain value) unless its key is `_kind` or `paraId` or it holds a shared
// map or text.
std::optional<std::pair<std::string, crdt::Any>> attrs_without_kind_and_para_id(std::string_view key,
                                                                               const crdt::Out& value);

// {ins: insertion or null, del: deletion or null}: content inserted with it carries exactly the
// marks given.
crdt::AnyMap revision_mark_attributes(std::optional<crdt::Any> insertion,
                                      std::optional<crdt::Any> deletion);

}  // namespace qo::edit
