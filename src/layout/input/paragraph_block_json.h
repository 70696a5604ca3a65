#pragma once
// JSON form of paragraph blocks: the reader of buffered content, the compact text writer and the
// value writers. No writer fails.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/paragraph_block.h"

namespace qo::layout {

// Also the body of the "paragraph" kind of layout blocks.
extern const json::RecordDesc kParagraphBlockRecord;
extern const json::Codec<ParagraphBlock> kParagraphBlockJson;

// An object or an array of exactly seven values.
json::Result<ParagraphBlock> read_paragraph_block(const json::Content& content);

// "sdtGroups" 0, "id" 1, "paraId" 2, "runs" 3, "attrs" 4, "pmStart" 5, "pmEnd" 6, any other 7.
std::size_t match_paragraph_block_field(std::string_view key);

// One block as a compact object, no `kind`.
void write_paragraph_block(json::Emitter& out, const ParagraphBlock& block);
// An array with one object per block, no `kind`.
json::Value paragraph_block_to_value(std::span<const ParagraphBlock> blocks);
// The entry "runs" of `holder`.
void paragraph_runs_to_value(json::Object& holder, const std::vector<Run>& runs);

}  // namespace qo::layout
