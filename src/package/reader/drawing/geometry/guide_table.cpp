/*
 * Connects a table keyed by guide name with the slot-based guide evaluator. Names are interned
 * into slots, known table values are loaded into them, the list is run, and its results go back
 * under their names. The same table can thus be passed through several lists, each seeing the
 * values left by earlier ones.
 */
#include "package/reader/drawing/geometry/guide_table.h"

#include "package/reader/drawing/geometry/guide_program.h"

namespace qo::reader {

GuideTable build_guide_table(double width, double height) {
  GuideTable table;
  const auto& names = builtin_guide_names();
  const auto values = builtin_guide_values(width, height);
  for (std::size_t i = 0; i < names.size(); ++i) table.emplace(names[i], values[i]);
  return table;
}

std::optional<double> resolve_guide_value(std::string_view text, const GuideTable& table) {
  if (const auto literal = guide_literal(text)) return literal;
  const auto found = table.find(text);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

void evaluate_guide_list(std::span<const xml::XmlNode> children, std::string_view list_name,
                         GuideTable& table) {
  GuideSlots slots;
  CompiledGuideList list = compile_guide_list(children, list_name, slots);
  if (list.guides.empty()) return;
  // Must follow compilation, which interns the names and so fixes the slot count.
  index_guide_readers(list, slots.size());
  SlotValues values;
  values.reset(slots.size());
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    const auto found = table.find(slots.name(static_cast<int>(slot)));
    if (found != table.end()) values.set(static_cast<int>(slot), found->second);
  }
  std::vector<char> written(slots.size(), 0);
  run_guide_list(list, values, &written);
  // Slots the run did not write keep their table entry, or stay absent.
  for (std::size_t slot = 0; slot < slots.size(); ++slot)
    if (written[slot]) table.insert_or_assign(slots.name(static_cast<int>(slot)), values.values[slot]);
}

}  // namespace qo::reader
