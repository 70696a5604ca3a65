/*
 * Visits each value of a JSON tree and uses the "sourceOrdinal" found on an object to put
 * paragraph ids back in place. Paragraph objects are restamped from the index directly; other
 * objects with an ordinal go to the caller's raw XML callback, if there is one.
 */
#include "model/json/document/source_ordinal_walk.h"

#include <optional>
#include <vector>

#include "common/json/value.h"

namespace qo::model {
namespace {

std::optional<std::uint32_t> source_ordinal_of(const qo::json::Value& object) {
  const auto* ordinal = object.find("sourceOrdinal");
  if (ordinal == nullptr || !ordinal->is_number()) return std::nullopt;
  const auto& number = ordinal->as_number();
  // Only unsigned integers up to 4294967295 count as ordinals. Without the range test the cast
  // would turn 4294967296 into 0 and pick another paragraph's id.
  if (number.kind != qo::json::Number::Kind::U64 || number.u > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(number.u);
}

bool is_paragraph_object(const qo::json::Value& object) {
  const auto* type = object.find("type");
  return type != nullptr && type->is_string() && type->as_string() == "paragraph";
}

void restamp_paragraph(qo::json::Value& object, std::uint32_t ordinal,
                       const SourceParagraphIndex& index) {
  // An ordinal the index lacks leaves the object as it was, including any "repeatedParaId".
  const auto found = index.find(ordinal);
  if (found == index.end()) return;
  auto& members = object.as_object();
  members.insert_or_assign("paraId", qo::json::Value(found->second));
  members.erase("repeatedParaId");
}

}  // namespace

void walk_json_source_ordinals(qo::json::Value& tree, const SourceParagraphIndex& index,
                               RawXmlStamper stamp_raw_xml) {
  // An explicit stack: stories nest as deep as the readers allow.
  std::vector<qo::json::Value*> pending{&tree};
  while (!pending.empty()) {
    qo::json::Value* value = pending.back();
    pending.pop_back();
    if (value->is_array()) {
      for (auto& item : value->as_array()) pending.push_back(&item);
    } else if (value->is_object()) {
      if (const auto ordinal = source_ordinal_of(*value)) {
        if (is_paragraph_object(*value)) {
          restamp_paragraph(*value, *ordinal, index);
        } else if (stamp_raw_xml != nullptr) {
          stamp_raw_xml(*value, *ordinal, index);
        }
      }
      // Children are queued only after stamping, because inserting or erasing members could
      // invalidate pointers taken to them earlier.
      for (auto&& [key, member] : value->as_object()) pending.push_back(&member);
    }
  }
}

}  // namespace qo::model
