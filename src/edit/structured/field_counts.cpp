// The member counters are the records' writers run over a counting sink; nothing here counts
// bytes of its own.
#include "edit/structured/field_counts.h"

#include "common/json/codec.h"
#include "common/json/emit.h"
#include "edit/structured/codecs.h"

namespace qo::structured {

void story_category_json_len(json::Emitter& out, StoryCategory category) {
  json::write_to(out, category, kStoryCategoryJson);
}
void json_len_text_position_field(json::Emitter& out, std::string_view key, const TextPosition& position) {
  out.key(key);
  json::write_to(out, position, kTextPositionJson);
}
void json_len_heading_field(json::Emitter& out, const HeadingInfo& heading) {
  out.key("heading");
  heading.serialize(out);
}
void json_len_opt_heading_field(json::Emitter& out, const std::optional<HeadingInfo>& heading) {
  if (heading) return json_len_heading_field(out, *heading);
  out.key("heading");
  out.null();
}
void json_len_list_field(json::Emitter& out, const ListInfo& list) { list.serialize(out); }
void json_len_break_type_field(json::Emitter& out, BreakKind kind) {
  out.key("breakType");
  json::write_to(out, kind, kBreakKindJson);
}
void json_len_str_field(json::Emitter& out, std::string_view key, std::string_view value) {
  out.key(key);
  out.string(value);
}
void json_len_opt_str_field(json::Emitter& out, std::string_view key, const std::optional<std::string>& value) {
  out.key(key);
  if (value) out.string(*value);
  else out.null();
}
void json_len_bool_field(json::Emitter& out, std::string_view key, bool value) {
  out.key(key);
  out.boolean(value);
}
void json_len_u8_field(json::Emitter& out, std::string_view key, std::uint8_t value) {
  out.key(key);
  out.u64(value);
}
void json_len_u32_field(json::Emitter& out, std::string_view key, std::uint32_t value) {
  out.key(key);
  out.u64(value);
}

json::Status json_len_limited_str(json::Emitter& out, std::string_view text) {
  out.string(text);
  return out.status();
}
json::Status json_len_limited_path_field(json::Emitter& out, std::span<const std::uint32_t> path) {
  out.key("path");
  out.begin_array();
  for (std::uint32_t index : path) out.u64(index);
  out.end_array();
  return out.status();
}
json::Status json_len_limited_controls_field(json::Emitter& out, const std::vector<ControlSnapshot>& controls) {
  out.key("controls");
  out.begin_array();
  for (const ControlSnapshot& snapshot : controls) {
    if (out.failed()) break;  // counting stops at the first piece past the bound
    snapshot.serialize(out);
  }
  out.end_array();
  return out.status();
}
json::Status json_len_limited_included_stories_field(json::Emitter& out,
                                                     const std::vector<StoryCategory>& categories) {
  out.key("includedStories");
  json::write_to(out, categories, kStoryCategoryListJson);
  return out.status();
}
json::Status json_len_limited_diagnostics_field(json::Emitter& out, const std::vector<Diagnostic>& diagnostics) {
  out.key("diagnostics");
  out.begin_array();
  for (const Diagnostic& diagnostic : diagnostics) {
    if (out.failed()) break;
    diagnostic.serialize(out);
  }
  out.end_array();
  return out.status();
}
json::Status json_len_limited_control_value_field(json::Emitter& out, const ControlValue& value) {
  out.key("value");
  json::write_to(out, value, kControlValueJson);
  return out.status();
}
json::Status json_len_limited_effective_lock_field(json::Emitter& out, const EffectiveLock& lock) {
  out.key("effectiveLock");
  json::write_to(out, lock, kEffectiveLockJson);
  return out.status();
}
json::Status json_len_limited_multi_line_field(json::Emitter& out, std::optional<bool> multi_line) {
  out.key("multiLine");
  if (multi_line) out.boolean(*multi_line);
  else out.null();
  return out.status();
}
json::Status json_len_limited_tag_field(json::Emitter& out, std::string_view key, std::string_view tag) {
  return json_len_limited_str_field(out, key, tag);
}
json::Status json_len_limited_str_field(json::Emitter& out, std::string_view key, std::string_view value) {
  json_len_str_field(out, key, value);
  return out.status();
}
json::Status json_len_limited_bool_field(json::Emitter& out, std::string_view key, bool value) {
  json_len_bool_field(out, key, value);
  return out.status();
}

}  // namespace qo::structured
