/*
 * Converts border colours, single borders and whole border sets to and from JSON, with each
 * level's codec nested in the next. The read and write functions are thin wrappers that apply
 * those codecs to a value tree, buffered content or an emitter. The field tables also drive the
 * key matchers, so a member's table position, its match index and its place in the array form stay
 * the same number.
 */
#include "model/json/formatting/borders_json.h"

#include <iterator>
#include <string>

#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "model/json/support/codec_helpers.h"
#include "model/json/support/field_match.h"
#include "model/json/support/member_json.h"

namespace qo::model {

namespace {

using json::OnWrite;
using json::Presence;

// Declared constexpr so that the tables below can refer to them while they are themselves
// constants.
constexpr auto kBordersOptionalF64 = json::optional_of(json::kF64);
constexpr auto kBordersOptionalBool = json::optional_of(json::kBool);
constexpr auto kBordersOptionalText = json::optional_of(json::kString);

// The keys and places of the colour record's first five members, so a border's colour reads and
// writes as the colour record does (in the array form, the modifiers are left off the end).
constexpr json::FieldDesc kBorderColorFields[] = {
    json::field<&BorderColor::rgb>("rgb", kBordersOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&BorderColor::theme_color>("themeColor", kBordersOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&BorderColor::theme_tint>("themeTint", kBordersOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&BorderColor::theme_shade>("themeShade", kBordersOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&BorderColor::auto_color>("auto", kBordersOptionalBool, Presence::Optional, OnWrite::OmitIfAbsent),
};
// Named as the colour record, so a message about a malformed border colour reads the same.
constexpr json::RecordDesc kBorderColorRecord{"struct ColorValue", kBorderColorFields};

}  // namespace

// Defined between two unnamed namespaces because it is exported and the border table needs it
// wrapped as an optional.
constinit const json::Codec<BorderColor> kBorderColorJson = json::record_codec<BorderColor>(kBorderColorRecord);

namespace {

constexpr auto kBordersOptionalColor = json::optional_of(kBorderColorJson);

// A border must have a style; the rest may be absent. The style is read as plain text, so unknown
// style names pass through unchanged.
constexpr json::FieldDesc kSpecFields[] = {
    json::field<&BorderSpec::style>("style", json::kString),
    optional_field<&BorderSpec::color>("color", kBordersOptionalColor),
    optional_field<&BorderSpec::size>("size", kBordersOptionalF64),
    optional_field<&BorderSpec::space>("space", kBordersOptionalF64),
    optional_field<&BorderSpec::shadow>("shadow", kBordersOptionalBool),
    optional_field<&BorderSpec::frame>("frame", kBordersOptionalBool),
};

// Ties the table to the header's constant: adding a field without raising kBorderSpecNoField stops
// the build, instead of letting a real member's index equal the "no member" result.
static_assert(std::size(kSpecFields) == kBorderSpecNoField);

constexpr json::RecordDesc kSpecRecord{"struct BorderSpec", kSpecFields};

}  // namespace

constinit const json::Codec<BorderSpec> kBorderSpecJson = json::record_codec<BorderSpec>(kSpecRecord);

namespace {

// Sides use the owned optional holder instead of std::optional, so the codec has to come from
// codecs::owned_optional_of to match the member type.
constexpr auto kBordersSide = codecs::owned_optional_of(kBorderSpecJson);

// Fixes the codec so that the side table lists just members and keys.
template <auto Member>
constexpr json::FieldDesc side(std::string_view key) {
  return optional_field<Member>(key, kBordersSide);
}

// Left and right are separate members from start and end, and a set may carry both pairs; nothing
// here maps one onto the other. The order is also the match index, so "left" gives 2 and "tr2bl"
// gives 11.
constexpr json::FieldDesc kSideFields[] = {
    side<&Borders::top>("top"),
    side<&Borders::bottom>("bottom"),
    side<&Borders::left>("left"),
    side<&Borders::right>("right"),
    side<&Borders::inside_h>("insideH"),
    side<&Borders::inside_v>("insideV"),
    side<&Borders::between>("between"),
    side<&Borders::bar>("bar"),
    side<&Borders::start>("start"),
    side<&Borders::end>("end"),
    side<&Borders::tl2br>("tl2br"),
    side<&Borders::tr2bl>("tr2bl"),
};
// The same guard for the twelve sides.
static_assert(std::size(kSideFields) == kBordersNoField);

constexpr json::RecordDesc kBordersRecord{"struct Borders", kSideFields};

}  // namespace

constinit const json::Codec<Borders> kBordersJson = json::record_codec<Borders>(kBordersRecord);

// Searches the table the codec reads from, so matching and reading cannot disagree on a key:
// "color" gives 1 and an unknown key gives 6.
std::size_t match_border_spec_field(std::string_view key) { return field_index(kSpecFields, key); }
std::size_t match_borders_field(std::string_view key) { return field_index(kSideFields, key); }

// The value and content readers share one codec, so both sources follow the same rules and differ
// in where the data comes from.
json::Result<BorderSpec> read_border_spec_from_value(const json::Value& value) {
  return json::read_value(value, kBorderSpecJson);
}
json::Result<BorderSpec> read_border_spec_from_content(const json::Content& content) {
  return json::read_content(content, kBorderSpecJson);
}
json::Result<Borders> read_borders_from_value(const json::Value& value) {
  return json::read_value(value, kBordersJson);
}
json::Result<Borders> read_borders_from_content(const json::Content& content) {
  return json::read_content(content, kBordersJson);
}

// insert_or_assign replaces a member already stored under the key, so calling this twice for one
// side keeps the later border.
void border_spec_to_value(json::Object& holder, std::string_view key, const BorderSpec& border_spec) {
  holder.insert_or_assign(std::string(key), json::write_value(border_spec, kBorderSpecJson));
}

void borders_to_value(json::Object& holder, const Borders& borders) {
  holder.insert_or_assign("borders", json::write_value(borders, kBordersJson));
}

// Must be called while an object is open, and the key has to go out before its value. Nothing is
// skipped here, so the caller decides whether the border should be written at all.
void write_border_spec_json(json::Emitter& out, std::string_view key, const BorderSpec& border_spec) {
  out.key(key);
  json::write_to(out, border_spec, kBorderSpecJson);
}

// Writes the key even for a set without sides, so leaving "borders" out is the caller's decision.
void write_borders_json(json::Emitter& out, const Borders& borders) {
  out.key("borders");
  json::write_to(out, borders, kBordersJson);
}

}  // namespace qo::model
