#pragma once
// Reading the editing side's JSON text of a parsed document back into an ordered tree (objects
// keep their members in text order, repeated keys included) without any "sourceOrdinal" member.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/json/content.h"
#include "common/json/error.h"

namespace qo::model {

// One value and the offset where reading stopped; the caller checks what follows it.
// `depth_allowance` is the text reader's (json::TextReader::kDepthAllowance by default: 127
// levels pass, the 128th fails).
qo::json::Result<std::pair<qo::json::ContentTree, std::size_t>> read_json_dropping_source_ordinals(
    std::string_view text, std::uint32_t depth_allowance = 128);

}  // namespace qo::model
