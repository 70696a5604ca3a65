/*
 * Counts the records that inline content takes when written out, and charges such a count to the
 * parse budget. The counting functions call one another: a list sums its nodes, a node adds one
 * for itself and whatever it holds, and a field adds its tree, which counts the same code and
 * result again. Sums saturate, so deeply nested input ends at the maximum instead of wrapping to a
 * small number.
 */
#include "package/reader/field_expansion.h"

#include <limits>

#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"

namespace qo::reader {
namespace {

std::uint64_t content_size(const std::optional<model::StructuredFieldContent>& content) {
  if (!content || !content->inline_nodes) return 0;
  return expanded_size(*content->inline_nodes);
}

std::uint64_t tree_size(const std::optional<model::StructuredFieldTree>& tree) {
  return tree ? expanded_size(*tree) : 0;
}

}  // namespace

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  // Comparing with max - b avoids forming a sum that could wrap.
  return a > max - b ? max : a + b;
}

std::uint64_t expanded_size(const std::vector<model::InlineNode>& nodes) {
  std::uint64_t total = 0;
  for (const model::InlineNode& node : nodes) total = saturating_add(total, expanded_size(node));
  return total;
}

std::uint64_t expanded_size(const model::StructuredFieldTree& tree) {
  // The tree itself is the 1; a tree with one run in its result and no children gives 1 + 0 + 1 =
  // 2.
  std::uint64_t total = saturating_add(1, content_size(tree.code));
  total = saturating_add(total, content_size(tree.result));
  if (tree.children) {
    for (const model::StructuredFieldTree& child : *tree.children) {
      total = saturating_add(total, expanded_size(child));
    }
  }
  return total;
}

std::uint64_t expanded_size(const model::InlineNode& node) {
  if (const auto* link = node.get_if<model::Hyperlink>()) {
    // Direct children count one each by number alone; the structured children are a second list
    // and are walked in full.
    std::uint64_t total = saturating_add(1, link->children.size());
    if (link->structured_children) {
      total = saturating_add(total, expanded_size(*link->structured_children));
    }
    return total;
  }
  if (const auto* field = node.get_if<model::SimpleField>()) {
    std::uint64_t total = saturating_add(1, field->content.size());
    total = saturating_add(total, content_size(field->structured_result));
    return saturating_add(total, tree_size(field->field_tree));
  }
  if (const auto* field = node.get_if<model::ComplexField>()) {
    // Each stored form is counted separately. With one code run and one result run, repeated in
    // the structured contents and the tree, the total is 1 + 2 + 1 + 1 + 3 = 8.
    std::uint64_t total = saturating_add(1, field->field_code.size() + field->field_result.size());
    total = saturating_add(total, content_size(field->structured_code));
    total = saturating_add(total, content_size(field->structured_result));
    return saturating_add(total, tree_size(field->field_tree));
  }
  if (const auto* control = node.get_if<model::InlineSdt>()) {
    return saturating_add(1, expanded_size(control->content));
  }
  return 1;
}

bool holds_field(const std::vector<model::InlineNode>& nodes) {
  for (const model::InlineNode& node : nodes) {
    if (node.get_if<model::SimpleField>() || node.get_if<model::ComplexField>()) return true;
    if (const auto* link = node.get_if<model::Hyperlink>()) {
      if (link->structured_children && holds_field(*link->structured_children)) return true;
    }
    if (const auto* control = node.get_if<model::InlineSdt>()) {
      if (holds_field(control->content)) return true;
    }
  }
  return false;
}

xml::ParseResult charge_field_expansion(xml::ParseBudget& budget, std::string_view part,
                                        std::uint64_t size) {
  return xml::charge_bytes(budget.leafValues, size, budget.limits.leafValues, "leafValues", part);
}

}  // namespace qo::reader
