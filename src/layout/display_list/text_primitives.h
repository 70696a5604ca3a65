#pragma once
// Text on the page: a run the painter shapes itself from a CSS font shorthand, and a run
// already shaped with one face, each glyph placed on the page. Members most runs lack are boxed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/owned_box.h"
#include "layout/display_list/clip_metadata.h"
#include "layout/display_list/display_number.h"
#include "layout/display_list/primitive_metadata.h"

namespace qo::display {

struct TextRunPrimitive {
  std::string text;
  DisplayNumber x;
  DisplayNumber baseline_y;
  DisplayNumber width;
  OwnedBox<ClipRect> paint_clip;  // only x and w are painted
  std::string font;
  std::string color;
  OwnedBox<DisplayNumber> letter_spacing;
  OwnedBox<DisplayNumber> word_spacing;
  std::optional<bool> rtl;
  std::optional<DisplayNumber> opacity;  // also written for a metadata opacity
  OwnedBox<DisplayNumber> rotation_deg;
  OwnedBox<DisplayNumber> horizontal_scale;
  bool all_caps = false;
  bool small_caps = false;
  bool hidden = false;
  OwnedBox<std::string> text_shadow;
  bool text_outline = false;
  OwnedBox<std::string> emphasis_mark;
  OwnedBox<std::string> text_effect;
  Metadata metadata;

  bool operator==(const TextRunPrimitive&) const = default;
};

// Doubles here are finite: JSON has no other, and producers must not store one.
struct PlacedGlyph {
  std::uint32_t id = 0;
  double x = 0;
  double y = 0;
  std::uint32_t cluster = 0;  // byte offset into the run's text
  double advance = 0;
  std::optional<std::uint64_t> logical_order;
  std::optional<std::uint8_t> bidi_level;

  bool operator==(const PlacedGlyph&) const = default;
};

struct GlyphRunPrimitive {
  std::uint32_t font_id = 0;
  double size = 0;
  std::string color;
  std::string text;
  std::vector<PlacedGlyph> glyphs;
  OwnedBox<ClipRect> paint_clip;
  OwnedBox<DisplayNumber> word_spacing;
  std::optional<bool> rtl;
  std::optional<DisplayNumber> opacity;  // also written for a metadata opacity
  OwnedBox<DisplayNumber> rotation_deg;
  OwnedBox<DisplayNumber> horizontal_scale;
  bool all_caps = false;
  bool small_caps = false;
  bool hidden = false;
  OwnedBox<std::string> text_shadow;
  bool text_outline = false;
  OwnedBox<std::string> emphasis_mark;
  OwnedBox<std::string> text_effect;
  Metadata metadata;

  bool operator==(const GlyphRunPrimitive&) const = default;
};

}  // namespace qo::display
