#pragma once
// The text forms of JSON values that seeding and its readers compare: canonical texts (one
// deterministic text per value, numbers as ECMAScript writes them), the compact text that keys
// the table of interned canonical texts, and the removal of source ordinals before comparing.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/json/content.h"
#include "common/json/value.h"
#include "edit/seed/seed_mark.h"

namespace qo::seed {

// Compact JSON text of a value to its canonical text; filled by the source view, read by the
// seeding, shared by every nested seeding of one run.
using CanonicalTexts = std::map<std::string, std::string, std::less<>>;
using SharedCanonicalTexts = std::shared_ptr<const CanonicalTexts>;

// A text in double quotes with \" \\ \b \t \n \f \r, \u00xx for other control characters, and
// every other character as its own bytes.
void append_string_literal(std::string& out, std::string_view text);

// Objects in key order (value tree) or stored order (ordered tree); no white space.
std::string canonical_value_text(const json::Value& value);
std::string canonical_tree_text(const json::Content& tree);
// The object the pairs describe, in the given order.
std::string canonical_entries_text(std::span<const MarkAttribute> entries);
// The same appended to `out`.
void append_canonical_entries_text(std::string& out, std::span<const MarkAttribute> entries);
// One member: the key as a string literal, ":" and the value's canonical text.
std::string canonical_member_text(std::string_view key, const json::Value& value);

// The compact text of seeding's lookups: keys in byte order, floats in the JSON number display.
std::string seed_compact_text(const json::Value& value);

// Removes every `sourceOrdinal` member at any depth.
void strip_source_ordinals(json::Value& value);

// The canonical text of `value` without its source ordinals, taken from `table` when the table
// holds the value's compact text.
std::string interned_canonical_text(const json::Value& value, const CanonicalTexts& table);
// Enters an ordered tree under its compact text, with its canonical text in stored order; a key
// already held is kept.
void intern_json_value(const json::Content& tree, CanonicalTexts& table);

}  // namespace qo::seed
