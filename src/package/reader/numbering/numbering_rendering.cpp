/*
 * Resolves the level that applies to a list instance and gathers from it what is needed to draw a
 * marker. resolve_level tries the instance's override first, then the abstract definition, then a
 * definition borrowed through a style link. compute_list_rendering calls it for the paragraph's
 * level and for the levels from 0 up to it, then copies marker text, format and run properties
 * into the result.
 */
#include "package/reader/numbering/numbering_rendering.h"

#include <cmath>

namespace qo::reader {
namespace {

// A definition that only links to a numbering style and has no levels of its own borrows the
// levels of the definition whose style link names that style, when there is one.
const model::AbstractNumbering* follow_style_link(const NumberingLookup& numbering,
                                                  const model::AbstractNumbering& definition) {
  // Own levels take precedence over the link. Only one link is followed, which is enough because
  // style_link_target returns just definitions that have levels.
  if (!definition.num_style_link || definition.num_style_link->empty() ||
      !definition.levels.empty()) {
    return &definition;
  }
  const model::AbstractNumbering* target = numbering.style_link_target(*definition.num_style_link);
  return target != nullptr ? target : &definition;
}

}  // namespace

std::optional<model::ListLevel> resolve_level(const NumberingLookup& numbering, double num_id,
                                              double ilvl) {
  const model::NumberingInstance* instance = numbering.instance(num_id);
  if (instance == nullptr) return std::nullopt;
  if (const model::LevelOverride* override_entry = numbering.level_override(*instance, ilvl)) {
    // A replacement level is used whole; a start override beside it is not merged into it.
    if (override_entry->lvl) return *override_entry->lvl;
    if (override_entry->start_override) {
      // The start value is applied to the level of the instance's own definition. When there is no
      // such level, control falls through to the general path below.
      const model::AbstractNumbering* definition = numbering.definition(instance->abstract_num_id);
      const model::ListLevel* level = definition ? numbering.level(*definition, ilvl) : nullptr;
      if (level != nullptr) {
        // The change is made on a copy because other instances may refer to the same definition.
        model::ListLevel copy = *level;
        copy.start = override_entry->start_override;
        return copy;
      }
    }
  }
  const model::AbstractNumbering* definition = numbering.definition(instance->abstract_num_id);
  if (definition == nullptr) return std::nullopt;
  definition = follow_style_link(numbering, *definition);
  const model::ListLevel* level = numbering.level(*definition, ilvl);
  if (level == nullptr) return std::nullopt;
  return *level;
}

std::optional<model::ListLevel> resolve_level(const model::NumberingDefinitions& numbering,
                                              double num_id, double ilvl) {
  // The temporary lookup lasts until the call returns, and the result is a copy, so nothing points
  // into it afterwards. Its indexes are built anew on each call.
  return resolve_level(NumberingLookup(numbering), num_id, ilvl);
}

std::optional<model::ListRendering> compute_list_rendering(std::optional<double> num_id,
                                                           std::optional<double> ilvl,
                                                           const NumberingLookup& numbering) {
  // In WordprocessingML a numId of 0 means that the paragraph has no numbering.
  if (!num_id || *num_id == 0) return std::nullopt;
  const double index = ilvl.value_or(0.0);
  // This must come before the cast and the loop below. A missing ilvl has become 0 and passes;
  // 1.5, -1, 9 and NaN are rejected.
  if (index != std::floor(index) || index < 0 || index > 8) return std::nullopt;
  const auto level = resolve_level(numbering, *num_id, index);
  if (!level) return std::nullopt;

  model::ListRendering rendering;
  // Collects a format for each level down to this one, so a marker can show its parent numbers.
  // For index 2 that is three entries, for levels 0, 1 and 2; a parent that does not resolve still
  // gets "decimal", which keeps positions equal to level indexes.
  for (int k = 0; k <= static_cast<int>(index); ++k) {
    const auto resolved = resolve_level(numbering, *num_id, k);
    rendering.level_num_fmts.push_back(resolved ? resolved->num_fmt : "decimal");
  }
  // Not null here, since the level above resolved through the same instance.
  const model::NumberingInstance* instance = numbering.instance(*num_id);
  // This is the id the instance names, even when the level was borrowed through a style link.
  rendering.abstract_num_id = instance->abstract_num_id;
  // Reported from the override itself, so it is also present when a replacement level was used.
  if (const model::LevelOverride* override_entry = numbering.level_override(*instance, index)) {
    rendering.start_override = override_entry->start_override;
  }
  if (level->r_pr) {
    const model::TextFormatting& rpr = *level->r_pr;
    rendering.marker_font_family = marker_font_family(rpr);
    // w:sz counts half-points: a stored 21 becomes 10.5 points. A size of 0 leaves the marker size
    // unset.
    if (rpr.font_size && *rpr.font_size != 0) rendering.marker_font_size = *rpr.font_size * 0.5;
    if (rpr.hidden == true) rendering.marker_hidden = true;
    rendering.marker_bold = rpr.bold;
    rendering.marker_italic = rpr.italic;
    rendering.marker_color = rpr.color;
  }
  rendering.marker = level->lvl_text;
  rendering.num_fmt = level->num_fmt;
  rendering.is_bullet = level->num_fmt == "bullet";
  rendering.marker_suffix = level->suffix;
  rendering.level = index;
  rendering.num_id = *num_id;
  return rendering;
}

std::optional<model::ListRendering> compute_list_rendering(
    std::optional<double> num_id, std::optional<double> ilvl,
    const model::NumberingDefinitions& numbering) {
  // The temporary lookup is needed only during the call; the rendering holds no pointers into it.
  return compute_list_rendering(num_id, ilvl, NumberingLookup(numbering));
}

std::optional<std::string> marker_font_family(const model::TextFormatting& run_properties) {
  if (!run_properties.font_family) return std::nullopt;
  const model::FontFamily& fonts = *run_properties.font_family;
  // An empty ascii name counts as missing, so the hAnsi slot still gets its turn.
  if (fonts.ascii && !fonts.ascii->empty()) return fonts.ascii;
  if (fonts.h_ansi && !fonts.h_ansi->empty()) return fonts.h_ansi;
  return std::nullopt;
}

}  // namespace qo::reader
