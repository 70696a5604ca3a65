#pragma once
// Paragraph identities of an editing document: which OOXML paragraph ids are in use, which
// paragraphs the editing layer created itself and have no OOXML id yet ("synthetic"), and the
// allocator that draws fresh ids avoiding both the document's ids and its package's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "edit/core/editing_doc.h"
#include "edit/core/package_id_scan.h"
#include "edit/crdt/doc.h"

namespace qo::edit {

// What a pilcrow map says of its identity.
struct ParagraphIdentity {
  std::string story;
  std::string para_id;                     // empty when absent or not a text
  std::optional<std::string> ooxml_id;     // only a valid paragraph id text
  std::optional<std::string> source_id;    // only a valid paragraph id text
  crdt::MapRef paragraph;
  crdt::TypeIdentity identity;             // of `paragraph`
  bool synthetic = false;
};

struct TypeIdentityHash {
  std::size_t operator()(const crdt::TypeIdentity& identity) const;
};

struct SeenIdentities {
  std::vector<std::pair<std::string, crdt::MapRef>> synthetic;
  std::unordered_set<std::uint32_t> ids;
  // The maps listed in `synthetic`, so recording one costs a lookup instead of a search.
  std::unordered_set<crdt::TypeIdentity, TypeIdentityHash> synthetic_maps;
  // Where the upward search for a free id resumes: every id below it is taken, as long as the
  // package scan it was found with stays the same (both sets only grow).
  std::uint32_t search_from = 1;
  const PackageIdScan* search_scan = nullptr;

  void record(const ParagraphIdentity& identity);
};

ParagraphIdentity read_paragraph_identity(std::string story, const crdt::MapRef& paragraph,
                                          const crdt::Txn& txn);

SeenIdentities collect_seen_identities(const crdt::Txn& txn);

class IdAllocator {
 public:
  // Builds the identity record when absent, and scans package bytes waiting in the document's
  // package slot (a failed scan empties the slot).
  IdAllocator(EditingDoc& doc, const crdt::Txn& txn);

  // A free id in 1..=0x7FFFFFFE, recorded as in use.
  std::uint32_t allocate(std::string_view seed);

 private:
  std::shared_ptr<IdentityRecordSlot> record_;
  std::shared_ptr<const PackageIdScan> scan_;
};

// Gives every synthetic paragraph of `story` an OOXML id when the edit starts at the story's
// final pilcrow (start + 1 == story_length); writes into the caller's transaction.
void publish_synthetic_paragraphs(EditingDoc& doc, crdt::WriteTxn& txn, std::string_view story,
                                  std::uint32_t story_length, std::uint32_t start);

// Observers of the three identity roots: they keep a present record current.
void record_story_identities(IdentityRecordSlot& slot, const crdt::MapEvent& event,
                             const crdt::Txn& txn);
void record_paragraph_id_keys(IdentityRecordSlot& slot, const crdt::MapEvent& event);
void record_source_paragraph_ids(IdentityRecordSlot& slot, const crdt::MapEvent& event);

// Eight upper-case hexadecimal digits.
std::string para_id_text(std::uint32_t id);

}  // namespace qo::edit
