#pragma once
// Restoring source paragraph ids in the JSON form of a story before it is read back.
#include <cstdint>
#include <map>
#include <string>

#include "common/json/fwd.h"

namespace qo::model {

// Paragraph ordinal within one source part -> that paragraph's w14:paraId text.
using SourceParagraphIndex = std::map<std::uint32_t, std::string>;

// Sets "paraId" (and drops "repeatedParaId") on every paragraph object whose "sourceOrdinal" the
// index holds, at any depth. Raw XML text ("xml", "verbatimXml") is passed over: its paragraphs
// are not listed here. Nothing else in the tree changes; never fails.
void walk_json_source_ordinals(qo::json::Value& tree, const SourceParagraphIndex& index);

}  // namespace qo::model
