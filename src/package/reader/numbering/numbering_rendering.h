#pragma once
// Read-only queries over the numbering definitions: the list level that applies to a numbering
// instance, and the list marker inputs of a numbered paragraph. Nothing here counts list items;
// markers keep their "%1" placeholders.
#include <optional>
#include <string>

#include "model/list_rendering.h"
#include "model/numbering.h"
#include "model/text_formatting.h"
#include "package/reader/numbering/numbering_lookup.h"

namespace qo::reader {

// The level of instance `num_id` at `ilvl`, with the instance's overrides and a numbering-style
// link applied; an independent copy, or none.
std::optional<model::ListLevel> resolve_level(const NumberingLookup& numbering, double num_id,
                                              double ilvl);
// The same for a single query; repeated queries should share one lookup.
std::optional<model::ListLevel> resolve_level(const model::NumberingDefinitions& numbering,
                                              double num_id, double ilvl);

// None without a usable numId or level index (a whole number 0 to 8), or when the level does
// not resolve. The three indentation fields stay unset.
std::optional<model::ListRendering> compute_list_rendering(std::optional<double> num_id,
                                                           std::optional<double> ilvl,
                                                           const NumberingLookup& numbering);
std::optional<model::ListRendering> compute_list_rendering(
    std::optional<double> num_id, std::optional<double> ilvl,
    const model::NumberingDefinitions& numbering);

// The ascii font slot, else hAnsi, when not empty.
std::optional<std::string> marker_font_family(const model::TextFormatting& run_properties);

}  // namespace qo::reader
