#pragma once
// The run properties of WordprocessingML (what a w:rPr says). Every member is optional: a member
// not set is inherited from the style chain, while an explicit false switches a style's setting
// off. Measures are the document's own units, unconverted (font sizes in half-points). The large
// members (underline, colour, shading, fonts, language, modern effects) and the ones runs seldom
// set are boxed, so a run that sets only a few switches stays small; the switches are kept
// together, where they pack without padding. The fonts are shared: a style sheet names a few font
// sets over and over.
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
  OwnedOptional<UnderlineValue> underline;
  OwnedOptional<std::string> vert_align;
  OwnedOptional<ColorValue> color;
  OwnedOptional<std::string> highlight;
  OwnedOptional<ShadingProperties> shading;
  std::optional<double> font_size;      // half-points
  std::optional<double> font_size_cs;   // half-points
  SharedOptional<FontFamily> font_family;
  OwnedOptional<RunLanguage> language;
  OwnedOptional<double> spacing;        // twentieths of a point
  OwnedOptional<double> position;       // half-points
  OwnedOptional<double> scale;          // percent
  OwnedOptional<double> kerning;        // half-points
  OwnedOptional<std::string> effect;
  OwnedOptional<std::string> emphasis_mark;
  OwnedOptional<TextModernEffects> modern_effects;
  std::optional<std::string> style_id;  // the run's character style
  std::optional<bool> bold;
  std::optional<bool> bold_cs;
  std::optional<bool> italic;
  std::optional<bool> italic_cs;
  std::optional<bool> strike;
  std::optional<bool> double_strike;
  std::optional<bool> small_caps;
  std::optional<bool> all_caps;
  std::optional<bool> hidden;
  std::optional<bool> emboss;
  std::optional<bool> imprint;
  std::optional<bool> outline;
  std::optional<bool> shadow;
  std::optional<bool> rtl;
  std::optional<bool> cs;
  std::optional<bool> snap_to_grid;

  bool operator==(const TextFormatting&) const = default;
};

}  // namespace qo::model
