#include "model/json/parts/theme_fonts_json.h"

#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

const OrderedStringMap& map_at(const void* src) { return *static_cast<const OrderedStringMap*>(src); }

// Read back as an object of strings; a repeated key keeps its first place and its last value.
json::Status read_map(const json::TypeCodec&, json::Input& in, void* dst) {
  auto& map = *static_cast<OrderedStringMap*>(dst);
  map = {};
  auto slot = [](void* target, std::string_view key) -> void* {
    return &static_cast<OrderedStringMap*>(target)->set(std::string(key), {});
  };
  return json::read_map(in, json::kString, &map, slot);
}

void write_map(const json::TypeCodec&, json::Emitter& out, const void* src) {
  out.begin_object();
  for (const auto& [key, value] : map_at(src).entries()) {
    out.key(key);
    out.string(value);
  }
  out.end_object();
}

json::Value map_to_value(const json::TypeCodec&, const void* src) { return string_map_to_value(map_at(src)); }

bool map_is_empty(const void* src) { return map_at(src).empty(); }

// "latin", "ea", "cs" and "fonts" are always written, empty texts and an empty map included.
constexpr json::FieldDesc kThemeFontsFields[] = {
    json::field<&ThemeFonts::latin>("latin", json::kString),
    json::field<&ThemeFonts::ea>("ea", json::kString),
    json::field<&ThemeFonts::cs>("cs", json::kString),
    json::field<&ThemeFonts::fonts>("fonts", kOrderedStringMapJson),
};
constexpr json::RecordDesc kThemeFontsDesc{"struct ThemeFonts", kThemeFontsFields};

}  // namespace

constinit const json::Codec<OrderedStringMap> kOrderedStringMapJson{
    json::TypeCodec{"a map", &read_map, &write_map, &map_to_value, &map_is_empty}};
constinit const json::Codec<ThemeFonts> kThemeFontsJson = json::record_codec<ThemeFonts>(kThemeFontsDesc);

void theme_font_collection_to_value(std::string_view key, const ThemeFonts& fonts, json::Object& scheme) {
  scheme.insert_or_assign(std::string(key), json::write_value(fonts, kThemeFontsJson));
}

void write_theme_font_collection_json(std::string_view key, const ThemeFonts& fonts, bool first, std::string& out) {
  if (!first) out += ',';
  {
    json::Sink sink = json::Sink::text(out);
    json::Emitter quoted_key(sink);
    quoted_key.string(key);
  }
  out += ':';
  append_record_text(out, fonts, kThemeFontsJson);
}

json::Value string_map_to_value(const OrderedStringMap& map) {
  // The keys come in the theme's order, which a file chooses; the object is built in one sort.
  std::vector<json::Object::Member> members;
  members.reserve(map.size());
  for (const auto& [key, value] : map.entries()) members.push_back({key, json::Value(value)});
  return json::Value(json::Object::from_members(members));
}

}  // namespace qo::model
