#pragma once
// A picture placed in a box, and a coloured mark over a stretch of text.
#include <cstdint>
#include <optional>
#include <string>

#include "common/owned_box.h"
#include "layout/display_list/display_number.h"
#include "layout/display_list/primitive_metadata.h"

namespace qo::display {

// Fractions of the picture cut away from each edge before it fills the box.
struct Crop {
  DisplayNumber top;
  DisplayNumber right;
  DisplayNumber bottom;
  DisplayNumber left;

  bool operator==(const Crop&) const = default;
};

struct ImagePrimitive {
  std::string rel_id;  // a relationship id or a data URL
  DisplayNumber x;
  DisplayNumber y;
  DisplayNumber w;
  DisplayNumber h;
  OwnedBox<DisplayNumber> rotation_deg;
  std::optional<DisplayNumber> opacity;  // also written for a metadata opacity
  OwnedBox<std::string> filter;
  bool decorative = false;  // also written for a metadata flag
  OwnedBox<Crop> crop;
  OwnedBox<std::string> alt_text;
  Metadata metadata;

  bool operator==(const ImagePrimitive&) const = default;
};

enum class DecorationKind : std::uint8_t { Underline, Strike, Highlight, CommentRange, Spell };

struct DecorationPrimitive {
  DecorationKind deco = DecorationKind::Underline;
  DisplayNumber x;
  DisplayNumber y;
  DisplayNumber w;
  DisplayNumber h;
  std::string color;
  bool dashed = false;
  bool dotted = false;
  Metadata metadata;

  bool operator==(const DecorationPrimitive&) const = default;
};

}  // namespace qo::display
