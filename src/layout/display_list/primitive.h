#pragma once
// Everything a display page draws: seven kinds of primitive, each carrying its metadata.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "layout/display_list/border_line_style.h"
#include "layout/display_list/boxed.h"
#include "layout/display_list/display_number.h"
#include "layout/display_list/primitive_metadata.h"

namespace qo::display {

using Metadata = Boxed<PrimitiveMetadata>;

// An axis-aligned rectangle filled with one colour, without outline.
struct RectPrimitive {
  DisplayNumber x;
  DisplayNumber y;
  DisplayNumber w;
  DisplayNumber h;
  std::string fill;
  Metadata metadata;

  bool operator==(const RectPrimitive&) const = default;
};

enum class LineRole : std::uint8_t { Border, TableBorder, TableCut, Separator };
enum class BorderOwner : std::uint8_t { Cell, Fragment, Paragraph, TextBox };

// A straight stroked segment.
struct LinePrimitive {
  DisplayNumber x1;
  DisplayNumber y1;
  DisplayNumber x2;
  DisplayNumber y2;
  DisplayNumber stroke_width;
  std::string color;
  std::optional<std::vector<DisplayNumber>> dash;  // drawn and skipped lengths, alternately
  std::optional<LineRole> role;
  std::optional<BorderLineStyle> border_style;
  std::optional<std::string> secondary_color;
  std::optional<DisplayNumber> opacity;  // also written for a metadata opacity
  std::optional<BorderOwner> border_owner;
  Metadata metadata;

  bool operator==(const LinePrimitive&) const = default;
};

// The other kinds, holding their metadata only until their own fields are built.
struct TextRunPrimitive {
  Metadata metadata;
  bool operator==(const TextRunPrimitive&) const = default;
};
struct GlyphRunPrimitive {
  Metadata metadata;
  bool operator==(const GlyphRunPrimitive&) const = default;
};
struct ImagePrimitive {
  Metadata metadata;
  bool operator==(const ImagePrimitive&) const = default;
};
struct ShapePrimitive {
  Metadata metadata;
  bool operator==(const ShapePrimitive&) const = default;
};
struct DecorationPrimitive {
  Metadata metadata;
  bool operator==(const DecorationPrimitive&) const = default;
};

// In `kind` order: text, glyphRun, rect, line, image, shape, decoration.
using Primitive = std::variant<TextRunPrimitive, GlyphRunPrimitive, RectPrimitive, LinePrimitive,
                               ImagePrimitive, ShapePrimitive, DecorationPrimitive>;

}  // namespace qo::display
