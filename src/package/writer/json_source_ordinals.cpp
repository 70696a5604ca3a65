/*
 * Writes chosen paragraph ids into the raw XML texts of a JSON object, and gathers the ids already
 * present in a JSON tree into a set. Stamping scans a text to count its paragraphs, cuts the
 * matching range out of the ordinal map and stamps with that. The collectors for bodies, headers
 * and footers, and notes first turn their records into JSON and then share one tree walk.
 */
#include "package/writer/json_source_ordinals.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/json/value.h"
#include "model/json/document/document_body_json.h"
#include "model/json/stories/header_footer_json.h"
#include "model/json/stories/note_json.h"

namespace qo::writer {
namespace {

constexpr std::array<std::string_view, 2> kRawXmlKeys = {"xml", "verbatimXml"};
constexpr std::uint64_t kOrdinalLimit = 0xFFFFFFFFu;

// The map's entries for the `count` paragraphs that start at `first`, renumbered from 0.
IdsByOrdinal ids_in_range(const IdsByOrdinal& ids, std::uint32_t first, std::size_t count) {
  // The sum is taken in 64 bits so it cannot wrap: 0xFFFFFFF0 plus 0x20 is cut to the limit
  // 0xFFFFFFFF.
  const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{first} + count, kOrdinalLimit);
  IdsByOrdinal local;
  // With `first` 5 and `count` 3, entries 5 and 7 become 0 and 2, and entry 8 is left out.
  for (auto it = ids.lower_bound(first); it != ids.end() && it->first < end; ++it) {
    local.emplace_hint(local.end(), it->first - first, it->second);
  }
  return local;
}

void add_id(std::string_view text, reader::ParaIdSet& used) {
  if (const auto id = reader::parse_para_id(text)) used.insert(*id);
}

void add_raw_xml_ids(std::string_view xml, reader::ParaIdSet& used) {
  const auto paragraphs = scan_paragraph_ids(xml);
  if (!paragraphs) return;
  for (const auto& paragraph : *paragraphs) {
    if (paragraph.para_id) add_id(*paragraph.para_id, used);
  }
}

bool is_raw_xml_key(std::string_view key) { return key == kRawXmlKeys[0] || key == kRawXmlKeys[1]; }

}  // namespace

void stamp_raw_xml_paragraphs(json::Value& object, std::uint32_t first, const IdsByOrdinal& ids) {
  // Each text is numbered from the same `first`; the paragraphs of one do not shift the other.
  for (const auto key : kRawXmlKeys) {
    json::Value* text = object.find(key);
    if (text == nullptr || !text->is_string()) continue;
    const auto paragraphs = scan_paragraph_ids(text->as_string());
    if (!paragraphs) continue;
    const IdsByOrdinal local = ids_in_range(ids, first, paragraphs->size());
    if (local.empty()) continue;
    if (auto stamped = stamp_para_ids(text->as_string(), local, false)) {
      *text = json::Value(std::move(*stamped));
    }
  }
}

void collect_para_ids_from_json(const json::Value& tree, reader::ParaIdSet& used) {
  // An explicit stack replaces recursion, so deep nesting does not use up the call stack. Visiting
  // order does not matter, as the ids go into a set.
  std::vector<const json::Value*> pending{&tree};
  while (!pending.empty()) {
    const json::Value* value = pending.back();
    pending.pop_back();
    if (value->is_array()) {
      for (const auto& item : value->as_array()) pending.push_back(&item);
      continue;
    }
    if (!value->is_object()) continue;
    for (const auto& [key, member] : value->as_object()) {
      if (member.is_string() && key.view() == "paraId") {
        add_id(member.as_string(), used);
      } else if (member.is_string() && is_raw_xml_key(key.view())) {
        add_raw_xml_ids(member.as_string(), used);
      } else {
        // Other members are walked further, including a "paraId" that is not a string. Plain
        // strings are dropped when popped.
        pending.push_back(&member);
      }
    }
  }
}

void collect_body_para_ids(const model::DocumentBody& body, reader::ParaIdSet& used) {
  collect_para_ids_from_json(model::document_body_to_json_value(body), used);
}

void collect_header_footer_para_ids(const std::vector<model::HeaderFooterEntry>& entries,
                                    reader::ParaIdSet& used) {
  json::Array list;
  for (const auto& entry : entries) {
    json::Array pair;
    // The entry's key is a bare string inside an array, so the walk does not take it for an id.
    pair.push_back(json::Value(entry.key));
    pair.push_back(model::header_footer_to_json_value(entry.record));
    list.push_back(json::Value(std::move(pair)));
  }
  collect_para_ids_from_json(json::Value(std::move(list)), used);
}

void collect_note_para_ids(const std::vector<model::Note>& notes, reader::ParaIdSet& used) {
  collect_para_ids_from_json(model::notes_to_json_value(notes), used);
}

}  // namespace qo::writer
