#pragma once
// Laying formatting layers over each other (document defaults, a cell's paragraph formatting,
// the paragraph style, a character style, a run's own formatting), removing null members, and
// resolving a paragraph style. Every function reads its arguments and returns new values; an
// absent value (nullopt) is different from a JSON null.
#include <optional>
#include <string_view>

#include "common/json/value.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/style_context.h"

namespace qo::seed {

using OptValue = std::optional<json::Value>;

// A shallow overlay: the overlay's members over the base's (both taken only as objects).
OptValue merge_json_objects(const json::Value* base, const json::Value* overlay);
// Run formatting: colours replace whole unless the overlay is only `auto`, font slots replace
// by script, other objects overlay one level deep, everything else replaces.
OptValue merge_formatting(const json::Value* base, const json::Value* overlay);
// Paragraph formatting: the first-line pair travels together, `runProperties` merges as run
// formatting, `numPr`, `borders` and `frame` overlay one level deep.
OptValue merge_paragraph_formatting(const json::Value* base, const json::Value* overlay);
// The same, reusing the nodes of a base the caller gives up.
OptValue merge_paragraph_formatting(OptValue&& base, const json::Value* overlay);

inline const json::Value* opt_ptr(const OptValue& value) { return value ? &*value : nullptr; }

// Drops null members of objects at every depth; null array elements stay.
json::Value strip_json_nulls(const json::Value& value);
json::Value strip_json_nulls(json::Value&& value);
// strip_json_nulls of an object as its members; an empty object for any other kind.
json::Object json_map_without_nulls(const json::Value& value);
json::Object json_map_without_nulls(json::Value&& value);

// Stores `value` under `key` without its nested nulls; a null value is not stored. Building a
// map this way gives what json_map_without_nulls gives of the map with the nulls stored.
void put_without_nulls(json::Object& map, std::string_view key, json::Value value);

struct StyleFormatting {
  OptValue paragraph;
  OptValue run;
};

// The paragraph and run formatting of the document defaults, the cell overlay and the chosen
// style (the given id, else the default paragraph style); the style's `basedOn` is not followed.
StyleFormatting resolve_style_formatting(const SeedStyleContext& context, const std::string_view* style_id);
inline StyleFormatting resolve_style_formatting(const SeedStyleContext& context,
                                                std::optional<std::string_view> style_id) {
  return resolve_style_formatting(context, style_id ? &*style_id : nullptr);
}

// True when the two styles give equal bold, italic, underline, strike, vertAlign and hidden.
bool same_basic_run_formatting(const SeedStyleContext& context, std::optional<std::string_view> first,
                               std::optional<std::string_view> second);

}  // namespace qo::seed
