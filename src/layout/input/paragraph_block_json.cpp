/*
 * Reads and writes whole paragraph blocks through a single seven-row table. The reader, the text
 * writer and the value writer all use kParagraphBlockJson, so a changed row reaches them together.
 * Attributes, runs, ids and content-control groups are handed to their own codecs, and the record
 * is shared beyond this source as the body of a layout block.
 */
#include "layout/input/paragraph_block_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value.h"
#include "layout/input/block_id_json.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/paragraph_attrs_json.h"
#include "layout/input/run_json.h"
#include "layout/input/sdt_group_json.h"

namespace qo::layout {

namespace {

constexpr auto kBoxedParagraphSdtGroups = json::boxed_optional_of(kSdtGroupListJson);
constexpr auto kBoxedAttrs = json::boxed_optional_of(kParagraphAttrsJson);

// `id` and `runs` have no absent state in the struct and so take their codecs unwrapped; the other
// five members are optionals or boxes.
constexpr json::FieldDesc kParagraphBlockFields[] = {
    optional_field<&ParagraphBlock::sdt_groups>("sdtGroups", kBoxedParagraphSdtGroups),
    json::field<&ParagraphBlock::id>("id", kBlockIdJson),
    optional_field<&ParagraphBlock::para_id>("paraId", kBoxedString),
    json::field<&ParagraphBlock::runs>("runs", kRunListJson),
    optional_field<&ParagraphBlock::attrs>("attrs", kBoxedAttrs),
    optional_field<&ParagraphBlock::pm_start>("pmStart", kOptionalF64),
    optional_field<&ParagraphBlock::pm_end>("pmEnd", kOptionalF64),
};
}  // namespace

// Stands outside the unnamed namespace to match the header's extern declaration, which gives it
// external linkage; a constexpr at namespace scope would otherwise be local to this source.
constexpr json::RecordDesc kParagraphBlockRecord{"struct ParagraphBlock", kParagraphBlockFields};
constinit const json::Codec<ParagraphBlock> kParagraphBlockJson =
    json::record_codec<ParagraphBlock>(kParagraphBlockRecord);

json::Result<ParagraphBlock> read_paragraph_block(const json::Content& content) {
  return json::read_content(content, kParagraphBlockJson);
}

std::size_t match_paragraph_block_field(std::string_view key) { return field_index(kParagraphBlockFields, key); }

void write_paragraph_block(json::Emitter& out, const ParagraphBlock& block) {
  json::write_to(out, block, kParagraphBlockJson);
}

// Keeps the order of `blocks`: three blocks reserve three places and give three objects. An empty
// span gives an empty array.
json::Value paragraph_block_to_value(std::span<const ParagraphBlock> blocks) {
  json::Array items;
  items.reserve(blocks.size());
  for (const ParagraphBlock& block : blocks) items.push_back(json::write_value(block, kParagraphBlockJson));
  return json::Value(std::move(items));
}

// Uses the same list codec as the "runs" row, so runs written alone have the form they have inside
// a block. An empty vector still sets the entry.
void paragraph_runs_to_value(json::Object& holder, const std::vector<Run>& runs) {
  holder.insert_or_assign("runs", json::write_value(runs, kRunListJson));
}

}  // namespace qo::layout
