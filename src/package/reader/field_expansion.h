#pragma once
// What nested fields cost once written out. A field keeps its inner fields twice (among its
// items and again in its field tree), so each level of nesting multiplies the written size; the
// readers charge that size to the leafValues budget before they build the copies.
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/inline_node.h"
#include "model/structured_field.h"
#include "xml/parse_budget.h"

namespace qo::reader {

// Records written for a node or tree (every run, mark, field, link and tree counts one, nested
// ones included), saturating.
std::uint64_t expanded_size(const model::InlineNode& node);
std::uint64_t expanded_size(const std::vector<model::InlineNode>& nodes);
std::uint64_t expanded_size(const model::StructuredFieldTree& tree);

// True when a simple or complex field stands among the nodes at any depth.
bool holds_field(const std::vector<model::InlineNode>& nodes);

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b);

// Adds `size` to the leafValues counter; past the limit: "resource limit leafValues exceeded".
xml::ParseResult charge_field_expansion(xml::ParseBudget& budget, std::string_view part,
                                        std::uint64_t size);

}  // namespace qo::reader
