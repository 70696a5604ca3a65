#pragma once
// JSON form of ParagraphFrame: nine optional keys, width, height, hAnchor, vAnchor, x, y,
// xAlign, yAlign, wrap.
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/paragraph_frame.h"

namespace qo::model {

extern const json::Codec<ParagraphFrame> kParagraphFrameJson;

// The member index 0 to 8 of a key in declaration order, 9 for a key of no member.
inline constexpr std::size_t kParagraphFrameNoField = 9;
std::size_t match_paragraph_frame_key(std::string_view key);

json::Result<ParagraphFrame> read_paragraph_frame_from_value(const json::Value& value);
json::Result<ParagraphFrame> read_paragraph_frame_from_content(const json::Content& content);
// Inserts "frame" into `holder`: the record's object, or null when absent.
void paragraph_frame_to_value(json::Object& holder, const std::optional<ParagraphFrame>& frame);

}  // namespace qo::model
