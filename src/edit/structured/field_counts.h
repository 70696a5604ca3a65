#pragma once
// Named counting entry points for the members of structured-content records, for callers that
// count an object member by member (the export's envelope, the content-control read). Each runs
// the records' own writers over an Emitter whose sink is a JsonByteCounter (unbounded) or a
// ByteLimitSink (bounded); the Emitter keeps the object state, so "," is counted only between
// members. The bounded forms return the sink's "limit" failure once the count passes its bound.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "edit/structured/block.h"
#include "edit/structured/control_read.h"
#include "edit/structured/structured_content.h"

namespace qo::structured {

// ---- unbounded

// A story category's name as a JSON string.
void story_category_json_len(json::Emitter& out, StoryCategory category);
// Members: "," unless first, the key, ":" and the value.
void json_len_text_position_field(json::Emitter& out, std::string_view key, const TextPosition& position);
void json_len_heading_field(json::Emitter& out, const HeadingInfo& heading);
void json_len_opt_heading_field(json::Emitter& out, const std::optional<HeadingInfo>& heading);
void json_len_list_field(json::Emitter& out, const ListInfo& list);
void json_len_break_type_field(json::Emitter& out, BreakKind kind);
void json_len_str_field(json::Emitter& out, std::string_view key, std::string_view value);
void json_len_opt_str_field(json::Emitter& out, std::string_view key, const std::optional<std::string>& value);
void json_len_bool_field(json::Emitter& out, std::string_view key, bool value);
void json_len_u8_field(json::Emitter& out, std::string_view key, std::uint8_t value);
void json_len_u32_field(json::Emitter& out, std::string_view key, std::uint32_t value);

// ---- bounded: the same pieces; the first failure of the sink is returned

json::Status json_len_limited_str(json::Emitter& out, std::string_view text);
json::Status json_len_limited_path_field(json::Emitter& out, std::span<const std::uint32_t> path);
json::Status json_len_limited_controls_field(json::Emitter& out, const std::vector<ControlSnapshot>& controls);
json::Status json_len_limited_included_stories_field(json::Emitter& out,
                                                     const std::vector<StoryCategory>& categories);
json::Status json_len_limited_diagnostics_field(json::Emitter& out, const std::vector<Diagnostic>& diagnostics);
json::Status json_len_limited_control_value_field(json::Emitter& out, const ControlValue& value);
json::Status json_len_limited_effective_lock_field(json::Emitter& out, const EffectiveLock& lock);
json::Status json_len_limited_multi_line_field(json::Emitter& out, std::optional<bool> multi_line);
// The "kind" member of a tagged record; counts as json_len_limited_str_field does.
json::Status json_len_limited_tag_field(json::Emitter& out, std::string_view key, std::string_view tag);
json::Status json_len_limited_str_field(json::Emitter& out, std::string_view key, std::string_view value);
json::Status json_len_limited_bool_field(json::Emitter& out, std::string_view key, bool value);

}  // namespace qo::structured
