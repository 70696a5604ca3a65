#pragma once
// JSON form of BorderSpec ("style" required, then color, size, space, shadow, frame), of its
// colour (the colour record's form) and of Borders (twelve optional sides, top to tr2bl).
#include <cstddef>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/borders.h"

namespace qo::model {

extern const json::Codec<BorderColor> kBorderColorJson;
extern const json::Codec<BorderSpec> kBorderSpecJson;
extern const json::Codec<Borders> kBordersJson;

// Member index of a key in declaration order; the field count (6, 12) for a key of no member.
inline constexpr std::size_t kBorderSpecNoField = 6;
inline constexpr std::size_t kBordersNoField = 12;
std::size_t match_border_spec_field(std::string_view key);
std::size_t match_borders_field(std::string_view key);

json::Result<BorderSpec> read_border_spec_from_value(const json::Value& value);
json::Result<BorderSpec> read_border_spec_from_content(const json::Content& content);
json::Result<Borders> read_borders_from_value(const json::Value& value);
json::Result<Borders> read_borders_from_content(const json::Content& content);

// Adds `key` (a side name) holding the border to a value-tree object.
void border_spec_to_value(json::Object& holder, std::string_view key, const BorderSpec& border_spec);
// Adds "borders" holding the set to a value-tree object.
void borders_to_value(json::Object& holder, const Borders& borders);
// The same as members of an object being written as text (the emitter places the comma).
void write_border_spec_json(json::Emitter& out, std::string_view key, const BorderSpec& border_spec);
void write_borders_json(json::Emitter& out, const Borders& borders);

}  // namespace qo::model
