#pragma once
// Reading and writing primitives as JSON: the union of the seven kinds, the metadata flattened
// into each primitive's object, and the clip rectangle and line style readers and writers that
// other records reuse.
#include <optional>
#include <string>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/display_list/primitive.h"

namespace qo::display {

// One primitive from a whole JSON text; errors carry the reader's position.
json::Result<Primitive> read_primitive(std::string_view text);
std::string primitive_text(const Primitive& primitive);

// The metadata held by the entries of a primitive's object (other keys are dropped).
json::Result<PrimitiveMetadata> read_primitive_metadata(const json::Content& entries);
// Appends the metadata's keys that hold a value to the object being written.
void write_primitive_metadata(json::Emitter& out, const PrimitiveMetadata& metadata);

json::Result<ClipRect> read_clip_rect(const json::Content& value);
// The member `key` of the object being written: the clip, or null when there is none.
void write_clip_rect(json::Emitter& out, std::string_view key, const std::optional<ClipRect>& clip);

json::Result<BorderLineStyle> read_border_line_style(const json::Content& value);
// The member `key` of the object being written: the style's name, or null.
void write_border_line_style(json::Emitter& out, std::string_view key,
                             const std::optional<BorderLineStyle>& style);

}  // namespace qo::display
