/*
 * Builds the editing document and serves lookups on it. The constructor declares the root maps and
 * attaches observers that count changes and record paragraph identities as transactions commit.
 * Stories are then created in one write transaction, and an index of each is built on demand and
 * reused while the revision stands still. The free functions at the end read stories and embed
 * maps and build the revision marks that inserted content carries.
 */
#include "edit/core/editing_doc.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "edit/core/paragraph_identities.h"
#include "edit/core/story_index.h"

namespace qo::edit {
namespace {

// One generator per thread, seeded once from the clock and the thread's identity.
std::mt19937_64& guid_generator() {
  thread_local std::mt19937_64 generator([] {
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    // Each 64-bit value is split in two because a seed sequence keeps only 32 bits of each
    // element.
    std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                       static_cast<std::uint32_t>(thread), static_cast<std::uint32_t>(thread >> 32)};
    return std::mt19937_64(seed);
  }());
  return generator;
}

// A random version-4 UUID in its 36-character lower-case text form.
std::string random_guid() {
  std::uint8_t bytes[16];
  auto& generator = guid_generator();
  for (int i = 0; i < 16; i += 8) {
    const std::uint64_t word = generator();
    // Two draws fill the 16 bytes, the low byte of each word first.
    for (int j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  // The high half of byte 6 becomes the version digit: 0xAB turns into 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  // The top two bits of byte 8 become 10, the variant: 0xFF turns into 0xBF.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 group the 32 digits as 8-4-4-4-12.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

// These names are repeated as literals where the roots are looked up, so a rename has to reach
// both places.
const std::vector<std::string>& root_names() {
  static const std::vector<std::string> names = {"stories", "comments", "paragraphIds",
                                                 "sourceParagraphIds", "session"};
  return names;
}

// A missing root, a missing name and a value that is not a text all end in the same error.
std::expected<crdt::TextRef, EditingDocError> find_story(const crdt::Txn& txn,
                                                         std::string_view name) {
  if (auto stories = txn.root_map("stories")) {
    if (auto value = stories->get(txn, name)) {
      if (const auto* text = std::get_if<crdt::TextRef>(&*value)) return *text;
    }
  }
  return std::unexpected(EditingDocError{doc_error::StoryNotFound{std::string(name)}});
}

}  // namespace

// The counter and the identity slot are created before the body runs, because the observers copy
// their shared handles. They capture those handles rather than `this`, so a callback does not
// reach into the object.
EditingDoc::EditingDoc()
    : doc_(kEditingClientId, random_guid(), root_names()),
      revision_(std::make_shared<std::atomic<std::uint64_t>>(0)),
      seen_identities_(std::make_shared<IdentityRecordSlot>()) {
  revision_subscription_ = doc_.observe_after_transaction(
      [revision = revision_](const crdt::WriteTxn& txn) {
        // Formatting counts as a change too, so a cached index never outlives one.
        if (txn.changed()) revision->fetch_add(1);
      });
  auto txn = doc_.read();
  auto observe = [&](const char* root, crdt::MapObserver observer) {
    if (auto map = txn.root_map(root)) root_subscriptions_.push_back(map->observe(txn, std::move(observer)));
  };
  // The three identity observers write to one slot. This one also passes the transaction on, as
  // the recording of stories takes it besides the event.
  observe("stories", [slot = seen_identities_](const crdt::Txn& t, const crdt::MapEvent& event) {
    record_story_identities(*slot, event, t);
  });
  observe("paragraphIds", [slot = seen_identities_](const crdt::Txn&, const crdt::MapEvent& event) {
    record_paragraph_id_keys(*slot, event);
  });
  observe("sourceParagraphIds",
          [slot = seen_identities_](const crdt::Txn&, const crdt::MapEvent& event) {
            record_source_paragraph_ids(*slot, event);
          });
}

EditingDoc::~EditingDoc() = default;

std::string EditingDoc::local_id() {
  // `fetch_add` returns the value before the increment, so the first id is "1:0". Every document
  // starts there with the same client number, so ids are unique only within one document.
  return std::to_string(kEditingClientId) + ":" + std::to_string(id_counter_.fetch_add(1));
}

std::expected<void, EditingDocError> EditingDoc::insert_stories(std::span<const std::string> names,
                                                                StoryStart start) {
  // Returns before a write transaction is opened.
  if (names.empty()) return {};
  auto txn = doc_.write(local_origin());
  auto stories = *txn.root_map("stories");
  const crdt::AnyMap unmarked = revision_mark_attributes(std::nullopt, std::nullopt);
  for (const auto& name : names) {
    // Drawn before the name is checked, so a refused name still uses up an id: creating "a" twice
    // in a new document takes "1:0" and "1:1", then fails.
    const std::string para_id = start == StoryStart::EmptyParagraph ? local_id() : std::string();
    if (stories.contains(txn, name)) {
      return std::unexpected(EditingDocError{doc_error::StoryExists{name}});
    }
    auto text = stories.set_text(txn, name);
    if (start == StoryStart::Empty) continue;
    // The pilcrow is the story's only item, at position 0, with both revision marks null.
    auto pilcrow = text.insert_embed_map(txn, 0, unmarked);
    // `story_offset_position` recognizes a paragraph end by this value.
    pilcrow.set(txn, "_kind", crdt::Any::text("pilcrow"));
    pilcrow.set(txn, "paraId", crdt::Any::text(para_id));
    pilcrow.set(txn, "pStyle", crdt::Any::text("Normal"));
    pilcrow.set(txn, "alignment", crdt::Any::text("left"));
  }
  return {};
}

std::shared_ptr<const StoryIndex> EditingDoc::story_index(std::string_view name,
                                                          const crdt::TextRef& text,
                                                          const crdt::Txn& txn) {
  // Read before the index is built, so a change counted meanwhile leaves the entry with an older
  // number and the next call rebuilds it.
  const std::uint64_t revision = revision_->load();
  auto cached = story_index_cache_.with([&](auto& cache) -> std::shared_ptr<const StoryIndex> {
    auto found = cache.find(name);
    if (found != cache.end() && found->second.first == revision) return found->second.second;
    return nullptr;
  });
  if (cached) return cached;
  // Built outside the cache lock, so other stories' lookups need not wait. Two callers may build
  // the same index; the later insert stays cached.
  auto index = std::make_shared<const StoryIndex>(build_story_index(txn, text));
  auto stories = txn.root_map("stories");
  story_index_cache_.with([&](auto& cache) {
    // Dropping the entries of removed stories visits the whole cache, so it runs only once the
    // cache has doubled since the last visit: indexing n stories stays near linear. A stale entry
    // is never served meanwhile, as every change moves the revision on.
    if (stories && cache.size() >= story_index_prune_size_) {
      std::erase_if(cache, [&](const auto& entry) {
        // The requested name is spared the lookup, as its entry is replaced just below.
        return entry.first != name && !stories->contains(txn, entry.first);
      });
      // Measured after the erase: 50 entries left set the next visit at 100, while 20 left keep it
      // at 64.
      story_index_prune_size_ = std::max(kMinStoryIndexPruneSize, 2 * cache.size());
    }
    cache.insert_or_assign(std::string(name), CachedIndex{revision, index});
  });
  return index;
}

void EditingDoc::forget_story_index(std::string_view name) {
  story_index_cache_.with([&](auto& cache) {
    // Erases only the cache's handle; a reader still holding the shared index keeps it.
    if (auto found = cache.find(name); found != cache.end()) cache.erase(found);
  });
}

std::expected<crdt::TextRef, EditingDocError> story_map(const crdt::Txn& txn, std::string_view name) {
  return find_story(txn, name);
}

std::expected<crdt::TextRef, EditingDocError> story_text(const crdt::WriteTxn& txn,
                                                         std::string_view name) {
  return find_story(txn, name);
}

std::optional<std::string> map_string(const crdt::Txn& txn, const crdt::MapRef& map,
                                      std::string_view key) {
  auto value = map.get(txn, key);
  if (!value) return std::nullopt;
  const auto* plain = std::get_if<crdt::Any>(&*value);
  // An empty text passes this test and comes back as an empty string, which callers can tell from
  // an absent key.
  if (plain == nullptr || plain->if_text() == nullptr) return std::nullopt;
  return plain->if_text()->str();
}

std::vector<std::string> keys_except_kind(const crdt::Txn& txn, const crdt::MapRef& map) {
  std::vector<std::string> keys;
  for (auto& entry : map.entries(txn)) {
    if (entry.first != "_kind") keys.push_back(std::move(entry.first));
  }
  return keys;
}

std::optional<std::pair<std::string, crdt::Any>> attrs_without_kind_and_para_id(std::string_view key,
                                                                               const crdt::Out& value) {
  if (key == "_kind" || key == "paraId") return std::nullopt;
  const auto* plain = std::get_if<crdt::Any>(&value);
  if (plain == nullptr) return std::nullopt;
  // A plain null is returned as a pair, not dropped.
  return std::pair{std::string(key), *plain};
}

crdt::AnyMap revision_mark_attributes(std::optional<crdt::Any> insertion,
                                      std::optional<crdt::Any> deletion) {
  crdt::AnyMap attributes;
  // A mark not given is written as null rather than left out: an insertion alone yields both keys,
  // with `del` null.
  attributes.set("ins", insertion ? std::move(*insertion) : crdt::Any());
  attributes.set("del", deletion ? std::move(*deletion) : crdt::Any());
  return attributes;
}

}  // namespace qo::edit
