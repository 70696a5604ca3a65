#include "edit/core/content_control_block.h"

#include "common/json/text_reader.h"
#include "edit/core/editing_doc.h"
#include "edit/core/paragraph_identities.h"
#include "package/writer/serialize/sdt_properties_writer.h"

namespace qo::edit {
namespace {

constexpr std::size_t kPropertiesJsonLimit = 1000000;

const crdt::AnyText* text_entry(const crdt::AnyMap& record, std::string_view key) {
  const auto* value = record.find(key);
  return value != nullptr ? value->if_text() : nullptr;
}

bool is_text_control_type(std::string_view type) { return type == "richText" || type == "plainText"; }

// What the check reads of an inserted embed.
crdt::AnyMap embed_record(const RawOp::InsertEmbed& embed) {
  crdt::AnyMap record;
  for (const auto& [key, value] : embed.entries) {
    if (key == "propertiesJson" || key == "sdtType" || key == "content" || key == "value" ||
        key == "_kind") {
      record.set(key, value);
    }
  }
  record.set("_kind", crdt::Any::text(embed.kind));
  return record;
}

// Whether a new embed gives a text control a value: itself, or one nested in its `content`.
bool gives_text_control_value(const RawOp::InsertEmbed& embed) {
  static const crdt::AnyMap empty;
  if (embed.kind == "blockSdt" || embed.kind == "sdt") return !preserves_text_control_values(empty, embed_record(embed));
  // Other kinds are no text control themselves: only their content counts, read in place.
  const crdt::Any* content = nullptr;
  for (const auto& [key, value] : embed.entries) {
    if (key == "content") content = &value;  // a repeated key keeps its later value
  }
  return !collect_valued_text_controls(content).empty();
}

// The payload of a nested item that counts: a non-empty map whose `payload` is a map.
const crdt::AnyMap* nested_payload(const crdt::Any& item) {
  const auto* element = item.if_map();
  if (element == nullptr || element->empty()) return nullptr;
  const auto* payload = element->find("payload");
  return payload != nullptr ? payload->if_map() : nullptr;
}

// The record of a nested item: its payload with `_kind` from the item's `kind`.
crdt::AnyMap nested_record(const crdt::Any& item, const crdt::AnyMap& payload) {
  crdt::AnyMap record = payload;
  if (const auto* kind = item.if_map()->find("kind")) record.set("_kind", *kind);
  return record;
}

// What the stories' insertions take of the document's storage, so that it is sized up front:
// seeding writes a whole document at once, and storage doubled as it fills leaves the heap holes
// it cannot reuse. Read in the one pass that refuses an embed giving a text control a value, as
// the insertions of a whole document are many.
struct InsertionSizes {
  std::size_t units = 0;
  std::size_t runs = 0;
  std::size_t embeds = 0;
};

std::expected<InsertionSizes, EditOpError> checked_sizes(const std::vector<std::pair<std::string, ChunkList>>& stories) {
  InsertionSizes sizes;
  for (const auto& [story, ops] : stories)
    for (const RawOp& op : ops) {
      if (const auto* insert = std::get_if<RawOp::InsertText>(&op.value)) {
        sizes.units += insert_units(*insert);
        ++sizes.runs;
      } else if (const auto* embed = std::get_if<RawOp::InsertEmbed>(&op.value)) {
        if (gives_text_control_value(*embed)) return std::unexpected(EditOpError{op_error::TextControlContent{}});
        ++sizes.runs;
        ++sizes.embeds;
      }
    }
  return sizes;
}

}  // namespace

std::expected<void, EditOpError> write_content_control_block(
    EditingDoc& doc, std::vector<std::pair<std::string, ChunkList>> stories, EditOrigin origin) {
  const auto sizes = checked_sizes(stories);
  if (!sizes) return std::unexpected(sizes.error());
  doc.doc().reserve(sizes->units, sizes->runs, sizes->embeds);
  {
    auto txn = doc.doc().write(origin_bytes(origin));
    for (auto& [story, ops] : stories) {
      // A failure commits what was written so far: the document has no rollback.
      if (auto written = write_raw_block(txn, story, std::move(ops)); !written) return written;
    }
  }
  // Only after the commit, whose observers take the same lock.
  doc.seen_identities()->set(std::nullopt);
  return {};
}

bool preserves_text_control_values(const crdt::AnyMap& before, const crdt::AnyMap& after) {
  if (is_valued_text_control(after)) {
    if (!is_valued_text_control(before)) return false;
    if (!(*before.find("value") == *after.find("value"))) return false;
    if (*text_entry(before, "_kind") != *text_entry(after, "_kind")) return false;
    if (content_control_type(before) != content_control_type(after)) return false;
  }
  const auto after_controls = collect_valued_text_controls(after.find("content"));
  if (after_controls.empty()) return true;
  std::map<std::vector<std::uint32_t>, const crdt::Any*> before_by_path;
  const auto before_controls = collect_valued_text_controls(before.find("content"));
  for (const auto& control : before_controls) before_by_path.emplace(control.path, &control.pair);
  for (const auto& control : after_controls) {
    auto partner = before_by_path.find(control.path);
    if (partner == before_by_path.end() || !(*partner->second == control.pair)) return false;
  }
  return true;
}

std::string content_control_type(const crdt::AnyMap& record) {
  const auto* kind = text_entry(record, "_kind");
  const auto* properties = text_entry(record, "propertiesJson");
  if (kind != nullptr && *kind == "sdt" && properties != nullptr &&
      properties->size() <= kPropertiesJsonLimit) {
    if (auto parsed = json::parse_value(*properties); parsed && parsed->root().is_object()) {
      const auto* type = parsed->root().find("sdtType");
      if (type != nullptr && type->is_string()) return std::string(type->as_string());
    }
  }
  if (const auto* type = text_entry(record, "sdtType")) return type->str();
  return "richText";
}

bool is_valued_text_control(const crdt::AnyMap& record) {
  const auto* kind = text_entry(record, "_kind");
  if (kind == nullptr || (*kind != "blockSdt" && *kind != "sdt")) return false;
  const auto* value = record.find("value");
  if (value == nullptr || value->is(crdt::Any::Kind::Null) || value->is(crdt::Any::Kind::Undefined)) {
    return false;
  }
  return is_text_control_type(content_control_type(record));
}

std::vector<ValuedTextControl> collect_valued_text_controls(const crdt::Any* content) {
  std::vector<ValuedTextControl> result;
  if (content == nullptr || content->if_array() == nullptr) return result;
  // One frame per open `content` array; frame i is reached through path[0..i).
  struct Frame {
    const crdt::AnyArray* items;
    std::uint32_t next = 0;
  };
  std::vector<Frame> stack{{content->if_array()}};
  std::vector<std::uint32_t> path;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.items->size()) {
      stack.pop_back();
      if (!path.empty()) path.pop_back();
      continue;
    }
    const std::uint32_t index = top.next++;
    const crdt::Any& item = (*top.items)[index];
    const auto* payload = nested_payload(item);
    if (payload == nullptr) continue;
    path.push_back(index);
    const crdt::AnyMap record = nested_record(item, *payload);
    if (is_valued_text_control(record)) {
      result.push_back({path, crdt::Any::array({*record.find("value"),
                                                crdt::Any::text(content_control_type(record))})});
    }
    const auto* nested = payload->find("content");
    if (nested != nullptr && nested->if_array() != nullptr) {
      stack.push_back({nested->if_array()});  // its end pops the index just pushed
    } else {
      path.pop_back();
    }
  }
  return result;
}

std::string normalize_sdt_properties_xml(std::optional<std::string_view> properties_xml) {
  if (!properties_xml) return {};
  auto canonical = writer::canonicalize_sdt_properties_xml(*properties_xml);
  if (canonical && *canonical) return std::move(**canonical);
  return std::string(*properties_xml);
}

void count_control_properties(const json::Value* raw_properties_xml, std::string_view part,
                              ControlCounts& counts) {
  std::optional<std::string_view> xml;
  if (raw_properties_xml != nullptr && raw_properties_xml->is_string()) {
    xml = raw_properties_xml->as_string();
  }
  ++counts[{std::string(part), normalize_sdt_properties_xml(xml)}];
}

}  // namespace qo::edit
