/*
 * Writes a canonical value as text by recursive descent, appending to one string. write_value()
 * chooses the form by kind and hands Objects and Maps to their own writers, which call it again
 * for each nested value. Equal values must give equal bytes, so Object members are sorted while
 * Maps keep their built order. An error ends the descent at once and leaves whatever was already
 * appended in the output.
 */
#include "package/canonical_json.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/base64.h"
#include "common/json/emit.h"
#include "common/json/number_text.h"

namespace qo::model {
namespace {

using Status = std::expected<void, CanonicalEncodingError>;

Status fail(CanonicalErrorKind kind, std::string payload = {}) {
  return std::unexpected(CanonicalEncodingError{kind, std::move(payload)});
}

// Strings use the escape table of every JSON writer of the engine.
void append_string(std::string& out, std::string_view text) {
  auto sink = qo::json::Sink::text(out);
  qo::json::Emitter emitter(sink);
  emitter.string(text);
}

// The first key met a second time, in member order, or null.
const std::string* first_repeated_key(const std::vector<CanonicalMember>& members) {
  // The views point into the members' own keys, so the vector must not change during the scan. For
  // the keys a, b, b, a the result is b, the first to be met again.
  std::unordered_set<std::string_view> seen;
  seen.reserve(members.size());
  for (const auto& member : members) {
    if (!seen.insert(member.key).second) return &member.key;
  }
  return nullptr;
}

// Compares layout only: a digit wherever the shape has D, and the exact character elsewhere. Month
// or hour ranges are not examined, and a text without milliseconds fails on its length.
bool is_utc_millisecond_date(std::string_view text) {
  if (text.size() != 24) return false;
  static constexpr std::string_view kShape = "DDDD-DD-DDTDD:DD:DD.DDDZ";
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const char c = text[i];
    if (kShape[i] == 'D' ? (c < '0' || c > '9') : c != kShape[i]) return false;
  }
  return true;
}

Status write_value(const CanonicalValue& value, std::string& out);

// Sorts pointers, leaving the value untouched and copying no subtree. The caller has already ruled
// out repeated keys, so the order is total and the unstable sort cannot vary the text. Byte order
// puts "Z" (0x5A) before "a" (0x61).
Status write_members_sorted(const std::vector<CanonicalMember>& members, std::string& out) {
  std::vector<const CanonicalMember*> order;
  order.reserve(members.size());
  for (const auto& member : members) order.push_back(&member);
  // std::string compares with char_traits<char>, which orders as unsigned bytes.
  std::sort(order.begin(), order.end(),
            [](const CanonicalMember* a, const CanonicalMember* b) { return a->key < b->key; });
  out.push_back('{');
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0) out.push_back(',');
    append_string(out, order[i]->key);
    out.push_back(':');
    // The closing brace is skipped on failure, so the output is then no longer valid JSON.
    if (auto written = write_value(order[i]->value, out); !written) return written;
  }
  out.push_back('}');
  return {};
}

Status write_map(const std::vector<CanonicalMember>& entries, std::string& out) {
  out += "{\"$map\":[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out.push_back(',');
    out.push_back('[');
    append_string(out, entries[i].key);
    out.push_back(',');
    if (auto written = write_value(entries[i].value, out); !written) return written;
    out.push_back(']');
  }
  out += "]}";
  return {};
}

Status write_value(const CanonicalValue& value, std::string& out) {
  switch (value.kind) {
    case CanonicalKind::Null: out += "null"; return {};
    case CanonicalKind::Bool: out += value.flag ? "true" : "false"; return {};
    case CanonicalKind::String: append_string(out, value.text); return {};
    case CanonicalKind::Number:
      // JSON has no form for NaN or infinity, so they are refused before anything is appended for
      // this number.
      if (!std::isfinite(value.number)) return fail(CanonicalErrorKind::NonFiniteNumber);
      qo::json::append_ecma_number_text(out, value.number);
      return {};
    case CanonicalKind::Array:
      out.push_back('[');
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) out.push_back(',');
        if (auto written = write_value(value.items[i], out); !written) return written;
      }
      out.push_back(']');
      return {};
    case CanonicalKind::Object:
      // Checked before sorting, so the key reported depends on member order and nothing of this
      // object has been written yet.
      if (const auto* key = first_repeated_key(value.members)) {
        return fail(CanonicalErrorKind::DuplicateObjectKey, *key);
      }
      return write_members_sorted(value.members, out);
    case CanonicalKind::Map:
      if (const auto* key = first_repeated_key(value.members)) {
        return fail(CanonicalErrorKind::DuplicateMapKey, *key);
      }
      return write_map(value.members, out);
    case CanonicalKind::Binary:
      out += "{\"$binary\":{\"base64\":";
      append_string(out, qo::base64_encode(value.bytes));
      // The length counts the raw bytes, not the base64 characters: three bytes encode to four
      // characters but give 3.
      out += ",\"byteLength\":" + std::to_string(value.bytes.size()) + "}}";
      return {};
    case CanonicalKind::Date:
      if (!is_utc_millisecond_date(value.text)) {
        return fail(CanonicalErrorKind::DateNotUtc, value.text);
      }
      out += "{\"$date\":";
      append_string(out, value.text);
      out.push_back('}');
      return {};
  }
  // Each case above returns, so this is reached only by a kind the switch doesn't list, and it
  // appends nothing.
  return {};
}

}  // namespace

std::expected<void, CanonicalEncodingError> write_canonical_json(const CanonicalValue& value,
                                                                 std::string& out) {
  return write_value(value, out);
}

}  // namespace qo::model
