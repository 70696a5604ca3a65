/*
 * Keeps a record of the paragraph ids in use in an editing document and draws new ones that avoid
 * both that record and the ids of the source package. collect_seen_identities builds the record
 * from the whole document on first need; from then on the record_* functions add what map events
 * bring. IdAllocator makes sure the record and the package scan are ready before allocate draws an
 * id. publish_synthetic_paragraphs uses it to give paragraphs marked synthetic an id of their own.
 * Ids are added to the record and not taken out, so one whose paragraph is gone stays reserved.
 */
#include "edit/core/paragraph_identities.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "common/internal_fault.h"

namespace qo::edit {
namespace {

std::optional<std::uint32_t> valid_id(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return reader::parse_para_id(*text);
}

// Passes the text on unchanged when it parses, so its original spelling is kept; an unparsable id
// becomes none.
std::optional<std::string> valid_id_text(std::optional<std::string> text) {
  if (!valid_id(text)) return std::nullopt;
  return text;
}

const crdt::MapRef* as_map(const crdt::Out& out) { return std::get_if<crdt::MapRef>(&out); }
const crdt::TextRef* as_text(const crdt::Out& out) { return std::get_if<crdt::TextRef>(&out); }
const crdt::Any* as_plain(const crdt::Out& out) { return std::get_if<crdt::Any>(&out); }

// The pilcrow maps of one story, in story order.
void record_story(SeenIdentities& record, const std::string& story, const crdt::TextRef& text,
                  const crdt::Txn& txn) {
  for (const auto& chunk : text.chunks(txn)) {
    const auto* embedded = std::get_if<crdt::Out>(&chunk.content);
    // Plain text chunks carry no paragraph; only embedded maps of the pilcrow kind do.
    if (embedded == nullptr) continue;
    const auto* map = as_map(*embedded);
    if (map == nullptr || map_string(txn, *map, "_kind") != "pilcrow") continue;
    record.record(read_paragraph_identity(story, *map, txn));
  }
}

// The id before the first slash of a `paragraphIds` key.
std::optional<std::uint32_t> paragraph_ids_key_id(std::string_view key) {
  // Splits at the first slash because the seed behind it may contain more: "0000001A/p/3" yields
  // "0000001A". A key without a slash has no id.
  const auto slash = key.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return reader::parse_para_id(key.substr(0, slash));
}

std::optional<std::uint32_t> source_value_id(const std::optional<crdt::Out>& value) {
  if (!value) return std::nullopt;
  const auto* plain = as_plain(*value);
  if (plain == nullptr || plain->if_text() == nullptr) return std::nullopt;
  return reader::parse_para_id(*plain->if_text());
}

bool in_use(const SeenIdentities& record, const PackageIdScan* scan, std::uint32_t id) {
  if (!record.ids.empty() && record.ids.contains(id)) return true;
  return scan != nullptr && scan->used_para_ids.contains(id);
}

// Resumes where the last search ended, since everything below was in use then and ids are not
// released. A different scan may leave lower ids free, so the search starts again at 1. The id
// found is not reserved here; allocate adds it to the record.
std::uint32_t first_free_id(SeenIdentities& record, const PackageIdScan* scan) {
  if (record.search_scan != scan) {
    record.search_scan = scan;
    record.search_from = 1;
  }
  for (std::uint32_t id = record.search_from; id <= reader::kLargestDrawnParaId; ++id) {
    if (!in_use(record, scan, id)) {
      record.search_from = id;
      return id;
    }
  }
  throw InternalFault("the paragraph ID space outnumbers every document's paragraphs");
}

// Does nothing while no record exists: the later full collection reads the document as it is by
// then, so the event need not be kept.
template <class F>
void with_present_record(IdentityRecordSlot& slot, F&& f) {
  slot.with([&](std::optional<SeenIdentities>& record) {
    if (record) f(*record);
  });
}

}  // namespace

std::size_t TypeIdentityHash::operator()(const crdt::TypeIdentity& identity) const {
  if (const auto* item = std::get_if<crdt::ItemId>(&identity)) {
    // Multiplying the client before mixing in the clock keeps small client and clock numbers from
    // cancelling out, as a bare xor would when both are equal.
    return std::hash<std::uint64_t>{}(item->client * 0x9E3779B97F4A7C15ull ^ item->clock);
  }
  return std::hash<std::string>{}(std::get<std::string>(identity));
}

// Eight upper-case hex digits with leading zeros: 26 becomes "0000001A".
std::string para_id_text(std::uint32_t id) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(id));
  return buffer;
}

void SeenIdentities::record(const ParagraphIdentity& identity) {
  if (auto id = valid_id(identity.ooxml_id)) ids.insert(*id);
  if (auto id = valid_id(identity.source_id)) ids.insert(*id);
  // The same map can be recorded again when its story is reported anew, so its identity decides
  // whether it joins the synthetic list.
  if (identity.synthetic && synthetic_maps.insert(identity.identity).second) {
    synthetic.emplace_back(identity.story, identity.paragraph);
  }
}

ParagraphIdentity read_paragraph_identity(std::string story, const crdt::MapRef& paragraph,
                                          const crdt::Txn& txn) {
  return {std::move(story),
          map_string(txn, paragraph, "paraId").value_or(""),
          valid_id_text(map_string(txn, paragraph, "ooxmlParaId")),
          valid_id_text(map_string(txn, paragraph, "sourceParaId")),
          paragraph,
          paragraph.identity(txn),
          map_string(txn, paragraph, "paraOrigin") == "synthetic"};
}

// Gathers ids from three roots, any of which may be absent: the paragraphs of the stories, the
// keys of paragraphIds and the values of sourceParagraphIds.
SeenIdentities collect_seen_identities(const crdt::Txn& txn) {
  SeenIdentities record;
  if (auto stories = txn.root_map("stories")) {
    // Entries come in ascending byte order of their names.
    for (const auto& [name, value] : stories->entries(txn)) {
      if (const auto* text = as_text(value)) record_story(record, name, *text, txn);
    }
  }
  if (auto paragraph_ids = txn.root_map("paragraphIds")) {
    for (const auto& [key, value] : paragraph_ids->entries(txn)) {
      const auto* plain = as_plain(value);
      // An entry counts only when its value is a plain map, the form publish_synthetic_paragraphs
      // writes.
      if (plain == nullptr || plain->if_map() == nullptr) continue;
      if (auto id = paragraph_ids_key_id(key)) record.ids.insert(*id);
    }
  }
  if (auto source_ids = txn.root_map("sourceParagraphIds")) {
    for (auto& [key, value] : source_ids->entries(txn)) {
      if (auto id = source_value_id(std::move(value))) record.ids.insert(*id);
    }
  }
  return record;
}

// The first allocator replaces the package bytes with their scan, and later ones share that
// object. This saves rescanning and keeps the pointer first_free_id compares unchanged, so its
// search position survives.
IdAllocator::IdAllocator(EditingDoc& doc, const crdt::Txn& txn) : record_(doc.seen_identities()) {
  record_->with([&](std::optional<SeenIdentities>& record) {
    if (!record) record = collect_seen_identities(txn);
  });
  doc.package_identities().with([&](PackageIdentities& slot) {
    if (auto* bytes = std::get_if<std::shared_ptr<const std::vector<std::uint8_t>>>(&slot)) {
      auto scan = scan_paragraph_identities(**bytes);
      if (scan) {
        scan_ = std::make_shared<const PackageIdScan>(std::move(*scan));
        slot = scan_;
      } else {
        // A package that cannot be scanned is not tried again; ids are then checked against the
        // record alone.
        slot = std::monostate{};
      }
    } else if (auto* scanned = std::get_if<std::shared_ptr<const PackageIdScan>>(&slot)) {
      scan_ = *scanned;
    }
  });
}

// Tries a fixed number of candidates derived from the seed, then falls back to the lowest free id.
std::uint32_t IdAllocator::allocate(std::string_view seed) {
  const std::span<const std::uint8_t> seed_bytes(reinterpret_cast<const std::uint8_t*>(seed.data()),
                                                 seed.size());
  return record_->with([&](std::optional<SeenIdentities>& record) {
    if (!record) throw InternalFault("paragraph id allocation without an identity record");
    std::optional<std::uint32_t> taken;
    for (std::uint32_t attempt = 0; attempt < reader::kHashedParaIdAttempts && !taken; ++attempt) {
      const auto candidate = reader::hashed_para_id_candidate(seed_bytes, attempt);
      if (!in_use(*record, scan_.get(), candidate)) taken = candidate;
    }
    if (!taken) taken = first_free_id(*record, scan_.get());
    // Reserved before returning, so a second call cannot draw the same id even if the caller has
    // not written it yet.
    record->ids.insert(*taken);
    return *taken;
  });
}

void publish_synthetic_paragraphs(EditingDoc& doc, crdt::WriteTxn& txn, std::string_view story,
                                  std::uint32_t story_length, std::uint32_t start) {
  // Acts only when `start` is the last position of the story, such as 11 in a story of length 12.
  // The 64-bit sum keeps the largest start from wrapping to 0.
  if (start + 1ull != story_length) return;
  // The maps are copied out first because the loop below enters the same record again through
  // IdAllocator.
  std::vector<crdt::MapRef> maps;
  doc.seen_identities()->with([&](std::optional<SeenIdentities>& record) {
    if (!record) record = collect_seen_identities(txn);
    for (const auto& [name, map] : record->synthetic) {
      if (name == story) maps.push_back(map);
    }
  });
  auto paragraph_ids = txn.root_map("paragraphIds");
  if (!paragraph_ids) throw InternalFault("an editing document without its paragraphIds root");
  for (const auto& map : maps) {
    // The record keeps maps that were published earlier; their mark is gone, and this test skips
    // them so they do not get a second id.
    if (map_string(txn, map, "paraOrigin") != "synthetic") continue;
    map.remove(txn, "paraOrigin");
    const std::string seed = map_string(txn, map, "paraId").value_or("");
    const std::string id = para_id_text(IdAllocator(doc, txn).allocate(seed));
    // The id goes before the slash, where paragraph_ids_key_id looks for it.
    paragraph_ids->set(txn, id + "/" + seed,
                       crdt::Any::map({{"origin", crdt::Any::text("authored")},
                                       {"published", crdt::Any::boolean(false)}}));
    map.set(txn, "ooxmlParaId", crdt::Any::text(id));
  }
}

void record_story_identities(IdentityRecordSlot& slot, const crdt::MapEvent& event,
                             const crdt::Txn& txn) {
  with_present_record(slot, [&](SeenIdentities& record) {
    for (const auto& change : event.keys) {
      // A removed story has no text to read, and the ids it brought stay in the record.
      if (change.kind == crdt::KeyChange::Kind::Removed || !change.new_value) continue;
      if (const auto* text = as_text(*change.new_value)) record_story(record, change.key, *text, txn);
    }
  });
}

// Removed keys are recorded as well, which keeps their ids from being drawn again.
void record_paragraph_id_keys(IdentityRecordSlot& slot, const crdt::MapEvent& event) {
  with_present_record(slot, [&](SeenIdentities& record) {
    for (const auto& change : event.keys) {
      if (auto id = paragraph_ids_key_id(change.key)) record.ids.insert(*id);
    }
  });
}

void record_source_paragraph_ids(IdentityRecordSlot& slot, const crdt::MapEvent& event) {
  with_present_record(slot, [&](SeenIdentities& record) {
    for (const auto& change : event.keys) {
      if (change.kind == crdt::KeyChange::Kind::Removed) continue;
      if (auto id = source_value_id(change.new_value)) record.ids.insert(*id);
    }
  });
}

}  // namespace qo::edit
