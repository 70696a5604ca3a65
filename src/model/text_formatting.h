#pragma once
// The run properties of WordprocessingML (what a w:rPr says). Every member is optional: a member
// not set is inherited from the style chain, while an explicit false switches a style's setting
// off. Measures are the document's own units, unconverted (font sizes in half-points). The large
// members (underline, colour, shading, fonts, language, modern effects) are boxed, so a run that
// sets only a few switches stays small.
#include <optional>
#include <string>

#include "model/color_value.h"
#include "model/font_family.h"
#include "model/shading.h"
#include "model/shared_handle.h"
#include "model/text_effects.h"
#include "model/underline_value.h"

namespace qo::model {

struct TextFormatting {
  std::optional<bool> bold;
  std::optional<bool> bold_cs;
  std::optional<bool> italic;
  std::optional<bool> italic_cs;
  OwnedOptional<UnderlineValue> underline;
  std::optional<bool> strike;
  std::optional<bool> double_strike;
  std::optional<std::string> vert_align;
  std::optional<bool> small_caps;
  std::optional<bool> all_caps;
  std::optional<bool> hidden;
  OwnedOptional<ColorValue> color;
  std::optional<std::string> highlight;
  OwnedOptional<ShadingProperties> shading;
  std::optional<double> font_size;      // half-points
  std::optional<double> font_size_cs;   // half-points
  OwnedOptional<FontFamily> font_family;
  OwnedOptional<RunLanguage> language;
  std::optional<double> spacing;        // twentieths of a point
  std::optional<double> position;       // half-points
  std::optional<double> scale;          // percent
  std::optional<double> kerning;        // half-points
  std::optional<std::string> effect;
  std::optional<std::string> emphasis_mark;
  std::optional<bool> emboss;
  std::optional<bool> imprint;
  std::optional<bool> outline;
  std::optional<bool> shadow;
  OwnedOptional<TextModernEffects> modern_effects;
  std::optional<bool> rtl;
  std::optional<bool> cs;
  std::optional<bool> snap_to_grid;
  std::optional<std::string> style_id;  // the run's character style

  bool operator==(const TextFormatting&) const = default;
};

}  // namespace qo::model
