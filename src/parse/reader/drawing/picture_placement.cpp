/*
 * Reads how a picture sits in its document from the frame element into a PicturePlacement. Size
 * and effect extent are read alike for each frame; a wp:inline frame then gets its own distances
 * and returns early, while any other frame goes on to wrapping, cell and overlap flags and
 * position. Integer measures come through leading_int_attr, so kDrawingNumberLimit does not apply
 * to them. Absence stays distinct from zero in the wrap distances, whereas size, effect extent and
 * axis offset fall back to 0.
 */
#include "parse/reader/drawing/picture_placement.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/white_space.h"
#include "parse/reader/drawing/drawing_number.h"
#include "parse/reader/number_text.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

// ---- stand-ins for the shared anchor readers, until those are available to this reader

struct WrapDistances {
  // Nullopt marks a distance that could not be read, which lets read_wrap tell it from an explicit
  // 0.
  std::optional<double> top, bottom, left, right;
};

// The values are matched to the fields by position, so reordering WrapDistances would swap
// distances without a compile error.
WrapDistances distances_of(const xml::XmlElement& element) {
  return {leading_int_attr(element, "distT"), leading_int_attr(element, "distB"),
          leading_int_attr(element, "distL"), leading_int_attr(element, "distR")};
}

// Compares the qualified name, prefix included; read_wrap later looks at the local name alone.
bool is_wrap_element(std::string_view name) {
  return name == "wp:wrapNone" || name == "wp:wrapSquare" || name == "wp:wrapTight" ||
         name == "wp:wrapThrough" || name == "wp:wrapTopAndBottom";
}

std::optional<std::vector<drawingml::ImageWrapPoint>> read_wrap_polygon(const xml::XmlElement& polygon) {
  constexpr std::size_t kMaxCandidates = 2048;
  std::vector<const xml::XmlElement*> candidates;
  // Two passes put each start point ahead of the lineTo points, whatever their order among the
  // children.
  for (std::string_view wanted : {"start", "lineTo"}) {
    for (const xml::XmlNode& node : polygon.children) {
      const xml::XmlElement* child = node.as_element();
      if (child && xml::local_name(child->name) == wanted) candidates.push_back(child);
    }
  }
  // The cap applies before coordinates are checked, so unusable candidates take up places too: of
  // 3000 candidates the last 952 are dropped even if some of the first 2048 are then skipped.
  if (candidates.size() > kMaxCandidates) candidates.resize(kMaxCandidates);
  std::vector<drawingml::ImageWrapPoint> points;
  for (const xml::XmlElement* candidate : candidates) {
    const auto x = leading_int_attr(*candidate, "x");
    const auto y = leading_int_attr(*candidate, "y");
    // A point with a missing or out-of-range coordinate is left out alone and the rest of the
    // polygon is kept; exactly 1e9 is still accepted.
    if (!x || !y || *x < -1e9 || *x > 1e9 || *y < -1e9 || *y > 1e9) continue;
    points.push_back({x, y});
  }
  // Counts the points that survived the checks, so a polygon with many children can still come out
  // as absent.
  if (points.size() < 2) return std::nullopt;
  return points;
}

// Without a wrap element the result is the same type that wrapNone gives, with the fallback
// distances.
drawingml::ImageWrap read_wrap(const xml::XmlElement* element, bool behind_doc,
                               const std::optional<WrapDistances>& fallback) {
  drawingml::ImageWrap wrap;
  // A named object, because fallen is a reference that must stay valid until the function returns.
  const WrapDistances none;
  const WrapDistances& fallen = fallback ? *fallback : none;
  if (!element) {
    wrap.type = behind_doc ? "behind" : "inFront";
    wrap.dist_t = fallen.top;
    wrap.dist_b = fallen.bottom;
    wrap.dist_l = fallen.left;
    wrap.dist_r = fallen.right;
    return wrap;
  }
  const std::string_view kind = xml::local_name(element->name);
  // The last branch takes wrapSquare and also any local name not listed above it.
  wrap.type = kind == "wrapNone"           ? (behind_doc ? "behind" : "inFront")
              : kind == "wrapTight"        ? "tight"
              : kind == "wrapThrough"      ? "through"
              : kind == "wrapTopAndBottom" ? "topAndBottom"
                                           : "square";
  if (const auto text = element->attr(std::nullopt, "wrapText")) wrap.wrap_text = std::string(*text);
  const WrapDistances own = distances_of(*element);
  // Each side falls back on its own, and by presence rather than value: with distT="0" here and
  // distT="114300" on the anchor the top distance is 0, while a missing distB takes the anchor's.
  wrap.dist_t = own.top ? own.top : fallen.top;
  wrap.dist_b = own.bottom ? own.bottom : fallen.bottom;
  wrap.dist_l = own.left ? own.left : fallen.left;
  wrap.dist_r = own.right ? own.right : fallen.right;
  if (const xml::XmlElement* polygon = xml::find_child_by_qname(*element, "wp:wrapPolygon")) {
    wrap.polygon = read_wrap_polygon(*polygon);
  }
  return wrap;
}

std::optional<drawingml::PositionAxis> read_position_axis(const xml::XmlElement* element,
                                                          std::string_view default_relative_to) {
  if (!element) return std::nullopt;
  drawingml::PositionAxis axis;
  axis.relative_to =
      std::string(element->attr(std::nullopt, "relativeFrom").value_or(default_relative_to));
  // Alignment wins when both children exist, and the offset is then not looked at. With neither
  // child the axis carries just its reference; a posOffset without a readable integer becomes 0.
  if (const xml::XmlElement* align = xml::find_child_by_qname(*element, "wp:align")) {
    std::string text;
    align->append_all_text(text);
    axis.alignment = std::move(text);
  } else if (const xml::XmlElement* offset = xml::find_child_by_qname(*element, "wp:posOffset")) {
    std::string text;
    offset->append_all_text(text);
    axis.pos_offset = xml::parse_leading_int(text).value_or(0.0);
  }
  return axis;
}

std::optional<model::ImagePadding> read_effect_extent(const xml::XmlElement* element) {
  if (!element) return std::nullopt;
  const double left = leading_int_attr(*element, "l").value_or(0.0);
  const double top = leading_int_attr(*element, "t").value_or(0.0);
  const double right = leading_int_attr(*element, "r").value_or(0.0);
  const double bottom = leading_int_attr(*element, "b").value_or(0.0);
  // Four zeros count as no effect extent, so an element with no readable sides gives the same
  // result as a missing one. A single non-zero side keeps all four.
  if (left == 0.0 && top == 0.0 && right == 0.0 && bottom == 0.0) return std::nullopt;
  // The initialiser goes top, bottom, left, right, which is not the order in which the sides are
  // read above.
  return model::ImagePadding{top, bottom, left, right};
}

// ---- the picture's own rules

// Trimmed decimal float; blank text reads 0.
std::optional<double> decimal_float(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = trim_white_space(*text);
  if (trimmed.empty()) return 0.0;
  return parse_decimal_literal(trimmed);
}

// Absent without the attribute, true for exactly "1", false for anything else.
std::optional<bool> one_or_false(const xml::XmlElement& anchor, std::string_view name) {
  const auto value = anchor.attr(std::nullopt, name);
  if (!value) return std::nullopt;
  return *value == "1";
}

// Unlike one_or_false, this folds a missing attribute into false, since an empty optional never
// equals "1".
bool is_one(const xml::XmlElement& anchor, std::string_view name) {
  return anchor.attr(std::nullopt, name) == "1";
}

// The first match in document order decides; later wrap elements are ignored.
const xml::XmlElement* first_wrap_element(const xml::XmlElement& anchor) {
  for (const xml::XmlNode& node : anchor.children) {
    const xml::XmlElement* child = node.as_element();
    if (child && is_wrap_element(child->name)) return child;
  }
  return nullptr;
}

drawingml::ImageSize read_frame_size(const xml::XmlElement& frame) {
  const xml::XmlElement* extent = xml::find_child_by_qname(frame, "wp:extent");
  if (!extent) return {};
  return {leading_int_attr(*extent, "cx").value_or(0.0), leading_int_attr(*extent, "cy").value_or(0.0)};
}

std::optional<drawingml::ImagePosition> read_anchor_position(const xml::XmlElement& anchor,
                                                             bool doc_pr_hidden) {
  const xml::XmlElement* horizontal = xml::find_child_by_qname(anchor, "wp:positionH");
  const xml::XmlElement* vertical = xml::find_child_by_qname(anchor, "wp:positionV");
  const xml::XmlElement* simple = xml::find_child_by_qname(anchor, "wp:simplePos");
  const auto relative_height = decimal_float(anchor.attr(std::nullopt, "relativeHeight"));
  const bool use_simple = is_one(anchor, "simplePos");
  const bool hidden = is_one(anchor, "hidden") || doc_pr_hidden;
  const bool locked = xml::find_child_by_qname(anchor, "a:graphicFrameLocks") != nullptr;
  // Tests whether relativeHeight is present, not its value, so "0" is enough to produce a
  // position. A simplePos child or behindDoc="1" alone is not; read_wrap sees behindDoc
  // separately.
  if (!horizontal && !vertical && !relative_height && !use_simple && !hidden && !locked) {
    return std::nullopt;
  }
  drawingml::ImagePosition position;
  // Once a position exists both axes are filled: a missing one gets its default reference and
  // neither alignment nor offset.
  position.horizontal = read_position_axis(horizontal, "column")
                            .value_or(drawingml::PositionAxis{.relative_to = "column"});
  position.vertical = read_position_axis(vertical, "paragraph")
                          .value_or(drawingml::PositionAxis{.relative_to = "paragraph"});
  if (simple) {
    // The point is stored whether or not the simplePos attribute selects it; use_simple_pos
    // carries that choice.
    position.simple_pos = drawingml::OptionalPoint{leading_int_attr(*simple, "x"),
                                                   leading_int_attr(*simple, "y")};
  }
  if (use_simple) position.use_simple_pos = true;
  position.relative_height = relative_height;
  if (is_one(anchor, "behindDoc")) position.behind_doc = true;
  if (hidden) position.hidden = true;
  if (locked) position.locked = true;
  return position;
}

}  // namespace

PicturePlacement read_picture_placement(const xml::XmlElement& frame, bool doc_pr_hidden) {
  PicturePlacement placement;
  placement.size = read_frame_size(frame);
  placement.effect_extent = read_effect_extent(xml::find_child_by_qname(frame, "wp:effectExtent"));
  // Returning here leaves position, layout_in_cell and allow_overlap as PicturePlacement
  // initialises them, and doc_pr_hidden has no effect on an inline frame.
  if (frame.name == "wp:inline") {
    const WrapDistances distances = distances_of(frame);
    placement.wrap.type = "inline";
    placement.wrap.dist_t = distances.top;
    placement.wrap.dist_b = distances.bottom;
    placement.wrap.dist_l = distances.left;
    placement.wrap.dist_r = distances.right;
    return placement;
  }
  // The anchor's own distances serve as the fallback for sides the wrap element does not give.
  placement.wrap = read_wrap(first_wrap_element(frame), is_one(frame, "behindDoc"), distances_of(frame));
  placement.layout_in_cell = one_or_false(frame, "layoutInCell");
  placement.allow_overlap = one_or_false(frame, "allowOverlap");
  placement.position = read_anchor_position(frame, doc_pr_hidden);
  return placement;
}

}  // namespace qo::reader
