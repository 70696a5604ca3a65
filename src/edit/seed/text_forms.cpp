/*
 * Writes JSON trees as deterministic text and keeps a table that maps a value's compact text to
 * its canonical text. One recursive writer serves both the sorted value tree and the ordered
 * content tree, and the public functions wrap it for whole values, attribute pairs or single
 * members. Interning and lookup meet through the compact text: one side enters ordered trees under
 * it, the other strips source ordinals from a copy and looks that copy up.
 */
#include "edit/seed/text_forms.h"

#include "common/json/emit.h"
#include "common/json/number_text.h"

namespace qo::seed {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Declared without a definition, so using the writer on a tree type that has no specialization
// fails to compile.
template <class Tree>
struct Members;

template <>
struct Members<json::Value> {
  static const json::Object& of(const json::Value& v) { return v.as_object(); }
  static std::string_view key(const json::Object::const_reference& m) { return m.first.view(); }
  static const json::Value& value(const json::Object::const_reference& m) { return m.second; }
};

template <>
struct Members<json::Content> {
  static const json::Entries& of(const json::Content& v) { return v.as_object(); }
  static std::string_view key(const json::Entry& e) { return e.key.view(); }
  static const json::Content& value(const json::Entry& e) { return e.value; }
};

// Never sorts: member order is whatever iterating the tree gives. Numbers pass through a double,
// so an integer 1 and a float 1.0 both come out as 1.
template <class Tree>
void append_canonical(std::string& out, const Tree& value) {
  switch (value.kind()) {
    case json::Kind::Null: out += "null"; return;
    case json::Kind::Bool: out += value.as_bool() ? "true" : "false"; return;
    case json::Kind::Number: json::append_ecma_number_text(out, value.as_number().as_f64()); return;
    case json::Kind::String: append_string_literal(out, value.as_string()); return;
    case json::Kind::Array: {
      out.push_back('[');
      bool first = true;
      for (const Tree& item : value.as_array()) {
        if (!first) out.push_back(',');
        first = false;
        append_canonical(out, item);
      }
      out.push_back(']');
      return;
    }
    case json::Kind::Object: {
      out.push_back('{');
      bool first = true;
      for (const auto& m : Members<Tree>::of(value)) {
        if (!first) out.push_back(',');
        first = false;
        append_string_literal(out, Members<Tree>::key(m));
        out.push_back(':');
        append_canonical(out, Members<Tree>::value(m));
      }
      out.push_back('}');
      return;
    }
  }
}

}  // namespace

void append_string_literal(std::string& out, std::string_view text) {
  out.push_back('"');
  // Bytes that need no escape, nearly all of them, are appended a run at a time.
  std::size_t plain = 0;
  // plain marks the start of the run not yet written. For a"b the quote at index 1 flushes a,
  // plain becomes 2, and the append after the loop writes b.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // As a signed char, a UTF-8 byte of 0x80 or above would compare below 0x20 and be escaped.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    switch (byte) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\t': out += "\\t"; continue;
      case '\n': out += "\\n"; continue;
      case '\f': out += "\\f"; continue;
      case '\r': out += "\\r"; continue;
      default: break;
    }
    out += "\\u00";
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0xF]);
  }
  out.append(text.data() + plain, text.size() - plain);
  out.push_back('"');
}

std::string canonical_value_text(const json::Value& value) {
  std::string out;
  append_canonical(out, value);
  return out;
}

std::string canonical_tree_text(const json::Content& tree) {
  std::string out;
  append_canonical(out, tree);
  return out;
}

// Neither sorts nor merges the pairs: a repeated key is written twice, and no pairs give {}.
void append_canonical_entries_text(std::string& out, std::span<const MarkAttribute> entries) {
  out.push_back('{');
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out.push_back(',');
    append_string_literal(out, entries[i].first);
    out.push_back(':');
    append_canonical(out, entries[i].second);
  }
  out.push_back('}');
}

std::string canonical_entries_text(std::span<const MarkAttribute> entries) {
  std::string out;
  append_canonical_entries_text(out, entries);
  return out;
}

// Has no braces, so members joined by commas inside braces read the same as the canonical text of
// the whole object.
std::string canonical_member_text(std::string_view key, const json::Value& value) {
  std::string out;
  append_string_literal(out, key);
  out.push_back(':');
  append_canonical(out, value);
  return out;
}

std::string seed_compact_text(const json::Value& value) { return json::to_display_text(value); }

void strip_source_ordinals(json::Value& value) {
  if (value.is_array()) {
    for (json::Value& item : value.as_array()) strip_source_ordinals(item);
  } else if (value.is_object()) {
    // Erased before the loop, so iteration never runs over a changing object and the removed value
    // is not descended into.
    value.as_object().erase("sourceOrdinal");
    for (auto&& [key, item] : value.as_object()) strip_source_ordinals(item);
  }
}

std::string interned_canonical_text(const json::Value& value, const CanonicalTexts& table) {
  json::Value copy = value;
  strip_source_ordinals(copy);
  // An empty table saves building the lookup key.
  if (!table.empty()) {
    const auto held = table.find(seed_compact_text(copy));
    if (held != table.end()) return held->second;
  }
  return canonical_value_text(copy);
}

// The key comes from the sorted value tree but the held text from the ordered one, so trees
// differing only in member order share an entry and the first one's order wins. Ordinals are not
// stripped here: a tree still carrying them gets a key that the stripped lookup cannot match.
void intern_json_value(const json::Content& tree, CanonicalTexts& table) {
  std::string key = seed_compact_text(json::to_value(tree));
  if (table.contains(key)) return;
  table.emplace(std::move(key), canonical_tree_text(tree));
}

}  // namespace qo::seed
