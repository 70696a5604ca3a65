/*
 * Turns the XML of word/numbering.xml into abstract definitions and the instances that point at
 * them. load_numbering finds and parses the part, then read_definitions walks the root's
 * w:abstractNum and w:num children and passes them to readers that give back an error, an empty
 * optional for an element to skip, or a record. One parse budget travels down through these
 * readers, and a failed charge ends the whole load.
 */
#include "package/reader/numbering/numbering_loader.h"

#include <algorithm>
#include <string_view>

#include "package/reader/numbering/list_level_reader.h"
#include "package/reader/parts/text_part.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using Error = package::DocxParseError;

constexpr std::string_view kNumberingPart = "word/numbering.xml";

// Only the first child of that name is looked at. A missing child and a child without w:val both
// give none.
std::optional<std::string> child_val(const XmlElement& element, std::string_view local) {
  const XmlElement* found = xml::find_child(element, "w", local);
  if (found == nullptr) return std::nullopt;
  const auto value = found->attr("w", "val");
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// An empty optional compares unequal to a literal, so a missing value and an unknown one both end
// as none.
std::optional<std::string> multi_level_type(const XmlElement& element) {
  auto value = child_val(element, "multiLevelType");
  if (value == "singleLevel" || value == "multilevel" || value == "hybridMultilevel") return value;
  return std::nullopt;
}

// The two layers of the result mean different things: the outer error must stop the load, while an
// empty inner optional marks a definition without a numeric w:abstractNumId, which the caller
// skips.
std::expected<std::optional<model::AbstractNumbering>, Error> read_abstract_numbering(
    const XmlElement& element, package::ParseBudget& budget) {
  // Charged before the id is checked, so skipped elements count against the budget too.
  if (auto charged = budget.count_leaf_value(kNumberingPart); !charged) {
    return std::unexpected(std::move(charged.error()));
  }
  const auto id = element.attr_number("w", "abstractNumId");
  if (!id) return std::nullopt;
  model::AbstractNumbering definition;
  definition.abstract_num_id = *id;
  definition.multi_level_type = multi_level_type(element);
  const auto lvls = xml::collect_children_named(element, "w", "lvl");
  definition.levels.reserve(lvls.size());
  for (const XmlElement* lvl : lvls) {
    // Charged for each w:lvl whether or not it is kept: a definition with nine of them costs ten
    // charges, its own included.
    if (auto charged = budget.count_leaf_value(kNumberingPart); !charged) {
      return std::unexpected(std::move(charged.error()));
    }
    // A level is read where it is kept: the record is large and a part has many levels.
    if (const auto ilvl = list_level_index(*lvl)) {
      // The slot is added only once the index is known to be usable, so a rejected w:lvl leaves no
      // default-made level behind.
      read_list_level_into(*lvl, *ilvl, definition.levels.emplace_back());
    }
  }
  const auto by_level = [](const model::ListLevel& a, const model::ListLevel& b) {
    return a.ilvl < b.ilvl;
  };
  // Levels are nearly always written in order; a stable sort of sorted levels would change nothing.
  if (!std::is_sorted(definition.levels.begin(), definition.levels.end(), by_level)) {
    // Levels that share an ilvl must keep their document order, because look-ups take the first
    // match. Levels written as 1, 0, 1 become 0 followed by the two 1s in their written order.
    std::stable_sort(definition.levels.begin(), definition.levels.end(), by_level);
  }
  definition.num_style_link = child_val(element, "numStyleLink");
  definition.style_link = child_val(element, "styleLink");
  definition.name = child_val(element, "name");
  return definition;
}

// Keeps an override with a numeric w:ilvl even when it holds neither a start value nor a level.
// The range of the index is not checked here, unlike that of a w:lvl.
std::expected<std::optional<model::LevelOverride>, Error> read_level_override(
    const XmlElement& element, package::ParseBudget& budget) {
  if (auto charged = budget.count_leaf_value(kNumberingPart); !charged) {
    return std::unexpected(std::move(charged.error()));
  }
  const auto ilvl = element.attr_number("w", "ilvl");
  if (!ilvl) return std::nullopt;
  model::LevelOverride entry;
  entry.ilvl = *ilvl;
  if (const XmlElement* start = xml::find_child(element, "w", "startOverride")) {
    entry.start_override = start->attr_number("w", "val");
  }
  // The replacement level is not charged.
  if (const XmlElement* lvl = xml::find_child(element, "w", "lvl")) {
    // The nested w:lvl needs a valid w:ilvl of its own; without one, lvl stays empty.
    entry.lvl = read_numbering_part(*lvl);
  }
  return entry;
}

// An instance needs a numeric w:numId and a w:abstractNumId child with a numeric w:val, or it is
// skipped. Whether a definition with that id exists is not checked here.
std::expected<std::optional<model::NumberingInstance>, Error> read_instance(
    const XmlElement& element, package::ParseBudget& budget) {
  if (auto charged = budget.count_leaf_value(kNumberingPart); !charged) {
    return std::unexpected(std::move(charged.error()));
  }
  const auto num_id = element.attr_number("w", "numId");
  const XmlElement* abstract = xml::find_child(element, "w", "abstractNumId");
  if (!num_id || abstract == nullptr) return std::nullopt;
  const auto abstract_id = abstract->attr_number("w", "val");
  if (!abstract_id) return std::nullopt;
  model::NumberingInstance instance{*num_id, *abstract_id, std::nullopt};
  const auto overrides = xml::collect_children_named(element, "w", "lvlOverride");
  // Without overrides the list stays unset. Once there is a w:lvlOverride the list is set, though
  // it can still end up empty when its entries are skipped.
  if (overrides.empty()) return instance;
  instance.level_overrides.emplace();
  for (const XmlElement* override_element : overrides) {
    auto entry = read_level_override(*override_element, budget);
    if (!entry) return std::unexpected(std::move(entry.error()));
    if (*entry) instance.level_overrides->push_back(std::move(**entry));
  }
  return instance;
}

std::expected<model::NumberingDefinitions, Error> read_definitions(const XmlElement& root,
                                                                   package::ParseBudget& budget) {
  model::NumberingDefinitions numbering;
  for (const XmlElement* element : xml::collect_children_named(root, "w", "abstractNum")) {
    auto definition = read_abstract_numbering(*element, budget);
    if (!definition) return std::unexpected(std::move(definition.error()));
    if (*definition) numbering.abstract_nums.push_back(std::move(**definition));
  }
  for (const XmlElement* element : xml::collect_children_named(root, "w", "num")) {
    auto instance = read_instance(*element, budget);
    if (!instance) return std::unexpected(std::move(instance.error()));
    if (*instance) numbering.nums.push_back(std::move(**instance));
  }
  return numbering;
}

}  // namespace

std::expected<model::NumberingDefinitions, Error> load_numbering(const PackageEntryTable& entries,
                                                                 const model::Theme&,
                                                                 package::ParseBudget& budget) {
  const PackageEntry* entry = find_package_entry(entries, kNumberingPart);
  if (entry == nullptr) return model::NumberingDefinitions{};
  auto nodes = parse_text_part(*entry, kNumberingPart, budget);
  // An empty outer value gives empty definitions, while an error held inside it goes back to the
  // caller.
  if (!nodes) return model::NumberingDefinitions{};
  if (!*nodes) return std::unexpected(std::move(nodes->error()));
  const XmlElement* root = root_element(**nodes);
  if (root == nullptr) return model::NumberingDefinitions{};
  return read_definitions(*root, budget);
}

}  // namespace qo::reader
