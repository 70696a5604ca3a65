/*
 * Fits a cell's painted content to the page in two separate ways: it drops what lies outside the
 * visible band, and it gives the content of a turned cell a quarter turn. Both work on the tail of
 * the shared primitive list from `start`, so the caller has to note the list's size before
 * painting the cell. Clipping keeps or removes whole primitives by their vertical extent and never
 * trims one. Turning maps coordinates that count from the content's own origin into the cell's
 * place on the page.
 */
#include "layout/display_list/builder/table/cell_clipping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "common/json/number_text.h"
#include "common/utf8.h"
#include "common/white_space.h"

namespace qo::display_builder {

namespace {

using display::DisplayNumber;
using display::round_display_number;

// Text is taken to reach from 16 above its baseline to 4 below it, whatever its font size: a
// baseline at 100 covers 84 to 104.
constexpr double kTextAbove = 16;
constexpr double kTextBelow = 4;
// The default run size (11pt in pixels) times the share of the size between centre and baseline.
constexpr double kDefaultCentreDrop = 2.9333333333333336;
// For text of 20 px the centre is taken 4 px above the baseline.
constexpr double kCentreShare = 0.2;

double cell_clip_num(const DisplayNumber& n) { return n.as_f64(); }

// The lowest baseline of the run, as y grows downwards. NaN positions are skipped, and a run with
// no usable glyph or an infinite result gives 0.
double largest_glyph_y(const display::GlyphRunPrimitive& run) {
  double largest = -std::numeric_limits<double>::infinity();
  bool any = false;
  for (const auto& glyph : run.glyphs) {
    if (std::isnan(glyph.y)) continue;
    largest = any ? std::max(largest, glyph.y) : glyph.y;
    any = true;
  }
  return any && std::isfinite(largest) ? largest : 0;
}

// An end that is NaN takes the value of the other. With both NaN the extent is NaN too, its
// comparisons with the band are false, and clipping keeps the line.
VerticalExtent line_extent(double y1, double y2) {
  if (std::isnan(y1)) y1 = y2;
  if (std::isnan(y2)) y2 = y1;
  return {std::min(y1, y2), std::max(y1, y2)};
}

display::PrimitiveMetadata& cell_clip_metadata(display::Primitive& primitive) {
  return std::visit([](auto& p) -> display::PrimitiveMetadata& { return p.metadata.edit(); }, primitive);
}

// Maps a point of the unturned content to the page, by the sign of the angle alone. For a cell at
// (100, 50), 40 wide and 80 high, the point (10, 5) goes to (105, 120) with a negative angle and
// to (135, 60) otherwise. It holds the cell by reference and must not outlive it.
struct CellPointMap {
  const TurnedCell& cell;
  std::pair<double, double> operator()(double u, double v) const {
    if (cell.angle < 0) return {cell.x + v, cell.y + cell.height - u};
    return {cell.x + cell.width - v, cell.y + u};
  }
  void map(DisplayNumber& x, DisplayNumber& y) const {
    // Both coordinates are read before either is written, because each new one depends on the
    // other old one.
    const auto [px, py] = (*this)(x.as_f64(), y.as_f64());
    x = round_display_number(px);
    y = round_display_number(py);
  }
};

// Control points are turned along with the end points; a close has no point to turn.
void turn_path(display::ShapePrimitive& shape, const CellPointMap& map) {
  for (auto& command : shape.geometry_path) {
    std::visit(
        [&](auto& c) {
          using C = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<C, display::shape_path::Move> || std::is_same_v<C, display::shape_path::Line>) {
            map.map(c.x, c.y);
          } else if constexpr (std::is_same_v<C, display::shape_path::Quad>) {
            map.map(c.cpx, c.cpy);
            map.map(c.x, c.y);
          } else if constexpr (std::is_same_v<C, display::shape_path::Cubic>) {
            map.map(c.cp1x, c.cp1y);
            map.map(c.cp2x, c.cp2y);
            map.map(c.x, c.y);
          }
        },
        command);
  }
}

// Boxes swap their sides, and lines and paths are mapped point by point. Images and text keep
// their unturned layout: only their centre moves, and the turn is recorded in `rotation_deg`.
void turn_one(display::Primitive& primitive, const TurnedCell& cell) {
  const CellPointMap map{cell};
  const DisplayNumber angle = round_display_number(cell.angle);
  std::visit(
      [&](auto& p) {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, display::RectPrimitive> || std::is_same_v<P, display::DecorationPrimitive>) {
          rotateCellPrimitiveBox(cell, p.x, p.y, p.w, p.h);
        } else if constexpr (std::is_same_v<P, display::LinePrimitive>) {
          map.map(p.x1, p.y1);
          map.map(p.x2, p.y2);
        } else if constexpr (std::is_same_v<P, display::ShapePrimitive>) {
          turn_path(p, map);
          rotateCellPrimitiveBox(cell, p.x, p.y, p.w, p.h);
        } else if constexpr (std::is_same_v<P, display::ImagePrimitive>) {
          const double w = p.w.as_f64(), h = p.h.as_f64();
          const auto [cx, cy] = map(p.x.as_f64() + w / 2, p.y.as_f64() + h / 2);
          p.x = round_display_number(cx - w / 2);
          p.y = round_display_number(cy - h / 2);
          // The cell's angle is added to the image's own rotation, so an image at 90 in a cell at
          // -90 ends at 0.
          const double own = p.rotation_deg ? p.rotation_deg->as_f64() : 0;
          p.rotation_deg = round_display_number(own + cell.angle);
        } else if constexpr (std::is_same_v<P, display::TextRunPrimitive>) {
          const auto size = fontPixelSize(p.font);
          // The run moves by its centre, which lies k above the baseline, so the new baseline is
          // set k below the mapped centre.
          const double k = size ? kCentreShare * *size : kDefaultCentreDrop;
          const double width = p.width.as_f64();
          const auto [cx, cy] = map(p.x.as_f64() + width / 2, p.baseline_y.as_f64() - k);
          p.x = round_display_number(cx - width / 2);
          p.baseline_y = round_display_number(cy + k);
          p.rotation_deg = angle;
          // The clip is not mapped, so it is dropped; kept, it would still cover the place where
          // the text stood before the turn.
          p.paint_clip.reset();
        } else if constexpr (std::is_same_v<P, display::GlyphRunPrimitive>) {
          // The lines below read the first glyph, so an empty run has to leave here.
          if (p.glyphs.empty()) return;
          double left = p.glyphs.front().x, right = p.glyphs.front().x + p.glyphs.front().advance;
          // All glyphs are searched for the outer edges, so the order in which they are stored
          // does not matter.
          for (const auto& g : p.glyphs) {
            left = std::min(left, g.x);
            right = std::max(right, g.x + g.advance);
          }
          const double cx = (left + right) / 2, cy = p.glyphs.front().y - kCentreShare * p.size;
          const auto [px, py] = map(cx, cy);
          // One shift for all glyphs keeps their distances to each other.
          for (auto& g : p.glyphs) {
            g.x += px - cx;
            g.y += py - cy;
          }
          p.rotation_deg = angle;
          p.paint_clip.reset();
        }
      },
      primitive);
}

}  // namespace

VerticalExtent primitiveVerticalExtent(const display::Primitive& primitive) {
  return std::visit(
      [](const auto& p) -> VerticalExtent {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, display::TextRunPrimitive>) {
          const double base = cell_clip_num(p.baseline_y);
          return {base - kTextAbove, base + kTextBelow};
        } else if constexpr (std::is_same_v<P, display::GlyphRunPrimitive>) {
          const double base = largest_glyph_y(p);
          return {base - kTextAbove, base + kTextBelow};
        } else if constexpr (std::is_same_v<P, display::LinePrimitive>) {
          return line_extent(cell_clip_num(p.y1), cell_clip_num(p.y2));
        } else {
          const double top = cell_clip_num(p.y);
          return {top, top + cell_clip_num(p.h)};
        }
      },
      primitive);
}

// Compacts the tail in place: `kept` is the next free slot, survivors move down to it in their old
// order, and the rest is erased at the end.
void clipCellPrimitives(PrimitiveList& primitives, std::size_t start, double band_top, double band_bottom,
                        bool own_row, const std::optional<display::TableCellRef>& cell_ref) {
  auto& items = primitives.items();
  std::size_t kept = std::min(start, items.size());
  for (std::size_t i = kept; i < items.size(); ++i) {
    const VerticalExtent extent = primitiveVerticalExtent(items[i]);
    // Touching the band is enough to stay. With a band from 100 to 200, text on baseline 96
    // reaches 100 and is kept, while on baseline 95 it ends at 99 and is dropped.
    if (band_top > extent.bottom || extent.top > band_bottom) continue;
    // Lines keep the metadata they came with. Everything else loses its document range and
    // paragraph id when it is not in its own row, and takes the given cell.
    if (!std::holds_alternative<display::LinePrimitive>(items[i])) {
      if (!own_row) {
        auto& metadata = cell_clip_metadata(items[i]);
        metadata.doc_start.reset();
        metadata.doc_end.reset();
        metadata.para_id.reset();
      }
      if (cell_ref) cell_clip_metadata(items[i]).cell = *cell_ref;
    }
    // Skips moving an element onto itself, which could leave it emptied.
    if (kept != i) items[kept] = std::move(items[i]);
    ++kept;
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
}

// Turns the box about its mapped centre and swaps its sides. In a cell at (100, 50) of 40 by 80
// with a negative angle, a box at (10, 5) of 20 by 6 has its centre at (20, 8), which maps to
// (108, 110); the result is a box at (105, 100) of 6 by 20.
void rotateCellPrimitiveBox(const TurnedCell& cell, DisplayNumber& x, DisplayNumber& y, DisplayNumber& w,
                            DisplayNumber& h) {
  const double bw = w.as_f64(), bh = h.as_f64();
  const double cx = x.as_f64() + bw / 2, cy = y.as_f64() + bh / 2;
  const double nx = cell.angle < 0 ? cell.x + cy : cell.x + cell.width - cy;
  const double ny = cell.angle < 0 ? cell.y + cell.height - cx : cell.y + cx;
  x = round_display_number(nx - bh / 2);
  y = round_display_number(ny - bw / 2);
  w = round_display_number(bh);
  h = round_display_number(bw);
}

void turnCellContent(PrimitiveList& primitives, std::size_t start, const TurnedCell& cell) {
  for (auto& primitive : primitives.from(std::min(start, primitives.size()))) turn_one(primitive, cell);
}

// Takes the first token between white space that ends in "px" and has a readable number before it:
// "bold 12px Arial" gives 12. A token such as "12px/1.5" does not match, and a font without a
// match gives none.
std::optional<double> fontPixelSize(std::string_view font) {
  std::size_t at = 0, token_start = 0;
  const auto size_token = [&](std::size_t token_end) -> std::optional<double> {
    const std::string_view token = font.substr(token_start, token_end - token_start);
    if (token.size() < 2 || !token.ends_with("px")) return std::nullopt;
    return json::parse_float_literal(token.substr(0, token.size() - 2));
  };
  while (at < font.size()) {
    // Decoding moves `at` past the character, so the token ends at `here` and the next one starts
    // at `at`.
    const std::size_t here = at;
    const std::int32_t c = next_utf8_code_point(font, at);
    if (c < 0 || !is_white_space(static_cast<char32_t>(c))) continue;
    if (auto size = size_token(here)) return size;
    token_start = at;
  }
  // The last token has no white space after it and is checked here.
  return size_token(font.size());
}

}  // namespace qo::display_builder
