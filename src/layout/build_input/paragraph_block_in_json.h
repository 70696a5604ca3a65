#pragma once
// Readers of paragraph blocks and their attributes on both roads: straight from the value tree
// (a paragraph a painter reads from a value) and from buffered content (a paragraph inside the
// block union). The over-long positional form is the one message that differs.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/json/codec.h"
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/paragraph_block_in.h"

namespace qo::build_input {

extern const json::RecordDesc kParagraphBlockInDesc;
extern const json::Codec<ParagraphBlockIn> kParagraphBlockInJson;
extern const json::Codec<std::vector<ParagraphBlockIn>> kParagraphBlockInListJson;
extern const json::Codec<ParaAttrsIn> kParaAttrsInJson;
extern const json::Codec<std::optional<BorderEdgeIn>> kOptionalBorderEdgeInJson;
extern const json::Codec<RevisionInfoIn> kRevisionInfoInJson;
extern const json::Codec<std::optional<RevisionInfoIn>> kOptionalRevisionInfoInJson;

json::Result<ParagraphBlockIn> read_paragraph_block_in_from_value(const json::Value& value);
json::Result<ParagraphBlockIn> read_paragraph_block_in_from_entries(const json::Content& content);
// "ins" or "del"; any other name fails listing the two.
json::Result<ListMarkerRevisionIn> revision_kind_from_str(std::string_view name);

// Key indexes in declaration order; any other key gives the field count. Paragraph blocks,
// paragraph borders and horizontal rules share their keys with the layout input's records.
std::size_t match_paragraph_block_field(std::string_view key);
std::size_t match_para_attrs_field(std::string_view key);
std::size_t match_paragraph_borders_field(std::string_view key);
std::size_t match_horizontal_rule_field(std::string_view key);

}  // namespace qo::build_input
