/*
 * Keeps account of how many field records the written form repeats, and refuses content whose
 * repeats outgrow an allowance. Weights are stored by record address when a field closes and
 * looked up when a field around it is counted, so inner fields must be noted before outer ones.
 * This way counting stops at a nested field instead of walking its contents again.
 */
#include "package/reader/fields/field_copies.h"

#include <string>

#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "package/parse_error.h"
#include "package/reader/fields/field_expansion.h"

namespace qo::reader {
namespace {

std::uint64_t recorded_field_weight(const void* field, const package::ParseBudget& budget) {
  auto found = budget.field_weights.find(field);
  // A field missing from the map weighs 1, which fits note_field_records: it stores no weight for
  // a field that repeats nothing.
  return found == budget.field_weights.end() ? 1 : found->second;
}

std::uint64_t written_by_node(const model::InlineNode& node, const package::ParseBudget& budget) {
  if (const auto* field = node.get_if<model::SimpleField>()) return recorded_field_weight(field, budget);
  if (const auto* field = node.get_if<model::ComplexField>()) return recorded_field_weight(field, budget);
  if (const auto* link = node.get_if<model::Hyperlink>()) {
    // The link adds nothing for itself, because only field records are counted here.
    std::uint64_t weight = written_field_records(link->children, budget);
    if (link->structured_children)
      weight = saturating_add(weight, written_field_records(*link->structured_children, budget));
    return weight;
  }
  if (const auto* control = node.get_if<model::InlineSdt>()) return written_field_records(control->content, budget);
  return 0;
}

}  // namespace

std::uint64_t written_field_records(std::span<const model::InlineNode> items,
                                    const package::ParseBudget& budget) {
  std::uint64_t weight = 0;
  for (const model::InlineNode& node : items) weight = saturating_add(weight, written_by_node(node, budget));
  return weight;
}

package::ParseResult note_field_records(const void* field, std::uint64_t written, std::uint64_t repeated,
                                        package::ParseBudget& budget, std::string_view part) {
  ++budget.field_records;
  if (repeated == 0) return {};
  budget.repeated_field_records = saturating_add(budget.repeated_field_records, repeated);
  // The allowance grows with the number of fields noted so far, this one included; reaching it
  // exactly still passes.
  const std::uint64_t allowed =
      saturating_add(kRepeatedFieldRecordsAllowed, budget.field_records * kRepeatedFieldRecordsPerField);
  if (budget.repeated_field_records > allowed)
    return std::unexpected(package::resource_limit_error("fieldDepth", std::string(part)));
  budget.field_weights[field] = written;
  return {};
}

}  // namespace qo::reader
