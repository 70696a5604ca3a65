/*
 * Turns a shape block into display primitives: one shape primitive whose path is in page
 * coordinates, then its paragraphs, then its child shapes by recursion. The fragment gives the box
 * on the page and the block gives the content, and a child's fragment is worked out from its
 * parent's just before it is painted. An anchored shape first has its position resolved and then
 * takes the same path as any other. The recursion depends on a nesting counter shared through the
 * page context, and on stamping content controls only after everything below a shape has been
 * appended.
 */
#include "layout/display_list/builder/shape_paint.h"

#include <algorithm>
#include <string_view>

#include "common/json/object.h"
#include "common/json/value_ops.h"
#include "layout/display_list/builder/content_control_stamp.h"
#include "layout/display_list/builder/shape_fill_stroke.h"
#include "layout/display_list/builder/text_runs/output_charge.h"
#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

using build_input::ShapeBlockIn;
using build_input::ShapeFragmentIn;
using display::round_display_number;

double number_of(const json::Number& n) { return n.as_f64(); }

display::DisplayNumber along(double origin, double extent, const json::Number& c) {
  return round_display_number(origin + number_of(c) * extent);
}

// A path command of the unit box, scaled into the box at (x, y) of size w by h.
display::ShapePathCommand scaled(const build_input::ShapePathCommand& command, double x, double y, double w,
                                 double h) {
  namespace in = build_input::shape_path;
  namespace out = display::shape_path;
  // Each x is scaled by the width and each y by the height. Control points go through the same
  // mapping as end points, which keeps a curve's form relative to the box.
  if (const auto* m = std::get_if<in::Move>(&command)) return out::Move{along(x, w, m->x), along(y, h, m->y)};
  if (const auto* l = std::get_if<in::Line>(&command)) return out::Line{along(x, w, l->x), along(y, h, l->y)};
  if (const auto* q = std::get_if<in::Quad>(&command))
    return out::Quad{along(x, w, q->cpx), along(y, h, q->cpy), along(x, w, q->x), along(y, h, q->y)};
  if (const auto* c = std::get_if<in::Cubic>(&command))
    return out::Cubic{along(x, w, c->cp1x), along(y, h, c->cp1y), along(x, w, c->cp2x),
                      along(y, h, c->cp2y), along(x, w, c->x),    along(y, h, c->y)};
  // Whatever is none of the four kinds above ends up here, so a new kind of path command needs its
  // own branch or it would be written as a close.
  return out::Close{};
}

// Presence decides, not the value: with `a` empty and `b` holding 0, the result is 0 and `c` and
// `d` are not looked at.
template <class T>
std::optional<T> first_of(const std::optional<T>& a, const std::optional<T>& b, const std::optional<T>& c,
                          const std::optional<T>& d) {
  return a ? a : b ? b : c ? c : d;
}

// A numeric id and a string id go to different fields; an id of another kind leaves both unset.
void set_block_id(display::PrimitiveMetadata& metadata, const json::Value& id) {
  if (id.is_number()) metadata.block_id = id.as_number();
  if (id.is_string()) metadata.block_key = std::string(id.as_string());
}

display::PrimitiveMetadata shape_metadata(const ShapeFragmentIn& fragment, const ShapeBlockIn& block) {
  display::PrimitiveMetadata m;
  // The fragment's range goes before the block's, and within each the doc position before the pm
  // one. A fragment with only pm_start 5 therefore beats a block whose doc_start is 3. Start and
  // end are chosen independently.
  m.doc_start = first_of(fragment.doc_start, fragment.pm_start, block.doc_start, block.pm_start);
  m.doc_end = first_of(fragment.doc_end, fragment.pm_end, block.doc_end, block.pm_end);
  set_block_id(m, fragment.block_id);
  // The check protects back(), which must not be called on an empty list. The last group is the
  // one handed over as the innermost, so the order of `sdt_groups` matters.
  if (!block.sdt_groups.empty()) {
    m.sdt = innermostSdtAttrs(block.sdt_groups.back(), block.sdt_groups.size());
    m.sdt_path = sdtPathOf(block.sdt_groups);
  }
  m.aria_label = block.title;
  m.aria_description = block.description;
  if (block.hidden.value_or(false)) m.hidden_object = true;
  m.logical_order = block.relative_height;
  // The group id comes from the root of the scene and is set only when it is a string; a missing
  // or numeric id leaves it unset.
  if (block.scene) {
    const json::Value* id = json::json_pointer(*block.scene, "/root/id");
    if (id && id->is_string()) m.group_id = std::string(id->as_string());
  }
  m.fill_paint = shapeFillPaint(block.fill ? &*block.fill : nullptr);
  m.stroke_paint = shapeStrokePaint(block.stroke ? &*block.stroke : nullptr);
  // The block's effects (shadows, glows, soft edges) are not carried: the rasterizer paints none.
  m.effect_extent = block.effect_extent;
  m.drawing_scene = block.scene;
  m.text_body_properties = block.text_body_properties;
  return m;
}

// Gives none when the transform would change nothing, which is a missing or zero rotation and no
// flip. The turn is only recorded here: the box and the path of the primitive stay in their
// unrotated position.
std::optional<display::ShapeTransformPrimitive> primitive_transform(const ShapeBlockIn& block) {
  if (!block.transform) return std::nullopt;
  display::ShapeTransformPrimitive out;
  const auto& rotation = block.transform->rotation;
  if (rotation && *rotation != 0) out.rotation = round_display_number(*rotation);
  out.flip_h = block.transform->flip_h.value_or(false);
  out.flip_v = block.transform->flip_v.value_or(false);
  if (!out.rotation && !out.flip_h && !out.flip_v) return std::nullopt;
  return out;
}

display::ShapePrimitive shape_primitive(const ShapeFragmentIn& fragment, const ShapeBlockIn& block) {
  display::ShapePrimitive shape;
  shape.x = round_display_number(fragment.x);
  shape.y = round_display_number(fragment.y);
  shape.w = round_display_number(fragment.width);
  shape.h = round_display_number(fragment.height);
  // The path is scaled from the fragment's unrounded box, not from the rounded x, y, w and h
  // above, so a point is rounded once and not twice.
  for (const auto& command : block.geometry_path)
    shape.geometry_path.push_back(scaled(command, fragment.x, fragment.y, fragment.width, fragment.height));
  shape.fill = shapePlainFill(block.fill ? &*block.fill : nullptr);
  shape.stroke = shapeStroke(block.stroke ? &*block.stroke : nullptr);
  shape.transform = primitive_transform(block);
  // An explicit setting wins, even when it is false. Without one, a shape counts as decorative
  // only when it has no title, no description and no text.
  shape.decorative =
      block.decorative.value_or(!block.title && !block.description && block.inner_text.empty());
  shape.metadata = shape_metadata(fragment, block);
  return shape;
}

// A member of the text body properties' `margins` when it is a number, else 0.
double text_margin(const json::Value* margins, std::string_view side) {
  if (!margins || !margins->is_object()) return 0;
  const auto& members = margins->as_object();
  const auto at = members.find(side);
  return at != members.end() && at->second.is_number() ? at->second.as_number().as_f64() : 0;
}

// Stacks the shape's paragraphs inside its margins. The measured heights are summed first, because
// the vertical anchor needs the height of the whole text before the first paragraph can be placed.
void paint_text_body(Primitives& primitives, const ShapeFragmentIn& fragment,
                     const ShapeBlockIn& block, const PageContext& context) {
  const json::Value* props = block.text_body_properties ? &*block.text_body_properties : nullptr;
  const json::Value* margins = props ? json::json_pointer(*props, "/margins") : nullptr;
  const double left = text_margin(margins, "left"), right = text_margin(margins, "right");
  const double top = text_margin(margins, "top"), bottom = text_margin(margins, "bottom");
  double content_height = 0;
  for (const auto& measure : block.inner_measures) content_height += measure.total_height;
  const double available = std::max(fragment.height - top - bottom, 0.0);
  const json::Value* anchor = props ? json::json_pointer(*props, "/anchor") : nullptr;
  // With a height of 100, margins of 10 above and below and 30 of text, 80 is available: "middle"
  // starts the text 25 lower and "bottom" 50 lower. Other anchors, or none, leave it at the top.
  // Text higher than the available space gets an offset of 0, so it runs out below the box and not
  // above it.
  double offset = 0;
  if (anchor && anchor->is_string() && anchor->as_string() == "middle")
    offset = std::max((available - content_height) * 0.5, 0.0);
  if (anchor && anchor->is_string() && anchor->as_string() == "bottom")
    offset = std::max(available - content_height, 0.0);

  const double x = fragment.x + left;
  const double width = std::max(fragment.width - left - right, 0.0);
  double y = fragment.y + top + offset;
  // Paragraphs and measures are paired by index, so the loop ends with the shorter of the two
  // lists.
  for (std::size_t i = 0; i < block.inner_text.size() && i < block.inner_measures.size(); ++i) {
    const auto& paragraph = block.inner_text[i];
    const auto& measure = block.inner_measures[i];
    build_input::ParagraphFragmentIn line_fragment;
    line_fragment.block_id = paragraph.id;
    line_fragment.x = x;
    line_fragment.y = y;
    line_fragment.width = width;
    line_fragment.height = measure.total_height;
    // The end is the paragraph's full line count, so no line at its end is held back for a later
    // fragment.
    line_fragment.to_line = measure.lines.size();
    line_fragment.pm_start = paragraph.pm_start;
    line_fragment.pm_end = paragraph.pm_end;
    context.painters->paint_paragraph_fragment(primitives, line_fragment, paragraph, measure, context, x, y, nullptr,
                                               nullptr, true);
    y += measure.total_height;
  }
}

// A child's position counts from its parent's top left corner, with a missing coordinate as 0: a
// parent at x 100 and a child at 20 give 120, and a grandchild adds its own offset to that. The
// child's size is taken as it is, without scaling to the parent.
ShapeFragmentIn child_fragment(const ShapeFragmentIn& parent, const ShapeBlockIn& child) {
  ShapeFragmentIn fragment;
  fragment.block_id = child.id;
  fragment.x = parent.x + child.x.value_or(0);
  fragment.y = parent.y + child.y.value_or(0);
  fragment.width = child.width;
  fragment.height = child.height;
  fragment.doc_start = child.doc_start ? child.doc_start : child.pm_start;
  fragment.doc_end = child.doc_end ? child.doc_end : child.pm_end;
  fragment.pm_start = child.pm_start;
  fragment.pm_end = child.pm_end;
  return fragment;
}

// A path draws something when it holds a segment; moves and closes alone outline nothing, and
// the shape primitive is left out for them (a group's own empty path among them).
bool draws_outline(const std::vector<build_input::ShapePathCommand>& path) {
  return std::ranges::any_of(path, [](const build_input::ShapePathCommand& command) {
    return !std::holds_alternative<build_input::shape_path::Move>(command) &&
           !std::holds_alternative<build_input::shape_path::Close>(command);
  });
}

// Group shapes nested deeper than the shared counter allows are not painted, so a crafted input
// cannot make the recursion or the output unbounded.
void paint_shape_at(Primitives& primitives, const ShapeFragmentIn& fragment, const ShapeBlockIn& block,
                    const PageContext& context, NestingCounter& nesting) {
  // A refused entry returns without calling leave(), and a granted one must reach the leave() at
  // the end. An early return added in between would use up one level for the shapes that follow.
  if (!nesting.enter()) return;
  const std::size_t start = primitives.size();
  if (draws_outline(block.geometry_path)) appendCharged(primitives, shape_primitive(fragment, block));
  if (!block.inner_text.empty()) paint_text_body(primitives, fragment, block, context);
  for (const ShapeBlockIn& child : block.children)
    paint_shape_at(primitives, child_fragment(fragment, child), child, context, nesting);
  // The range runs from `start` to the end of the list, so it covers the shape, its text and its
  // children. Children have been stamped with their own groups by then, which makes the stamping
  // go from the inside out.
  stampSdtAttrs(primitives.from(start), block.sdt_groups);
  nesting.leave();
}

}  // namespace

void paintShape(Primitives& primitives, const ShapeFragmentIn& fragment,
                const ShapeBlockIn& block, const PageContext& context) {
  // A counter in the context carries on from the depth already reached by the caller; the local
  // one starts afresh and serves only when the context has none.
  NestingCounter own;
  paint_shape_at(primitives, fragment, block, context, context.nesting ? *context.nesting : own);
}

void placeShapeAt(Primitives& primitives, const ShapeBlockIn& block, double width, double height,
                  const PageContext& context, const build_input::PageIn& page, double origin_y) {
  // The region's flow takes the column's place: anchors relative to it start at the left margin
  // and at the flow's y, and the region has no height of its own below it.
  const auto& m = page.margins;
  layout::AnchorContext region;
  region.page_width = page.size.w;
  region.page_height = page.size.h;
  region.margin_left = m.left;
  region.margin_right = m.right;
  region.margin_top = m.top;
  region.margin_bottom = m.bottom;
  region.column_x = m.left;
  region.flow_y = origin_y;
  // A page 800 wide with margins of 100 on each side leaves a column of 600.
  region.column_width = page.size.w - m.left - m.right;
  region.flow_remaining = 0;
  region.odd_page = context.page_number % 2 == 1;
  // Stays empty for a block without a position, and the resolver is called all the same.
  std::optional<build_input::ImageRunPosition> position;
  if (block.position) position = *block.position;
  const layout::PagePoint at = context.painters->resolve_anchor_position(position, width, height, region);

  // The fragment takes the same width and height the resolver was given, so the box that is
  // painted is the one that was positioned. The doc and pm ranges are copied side by side, since
  // the metadata step picks between them.
  ShapeFragmentIn fragment;
  fragment.block_id = block.id;
  fragment.x = at.x;
  fragment.y = at.y;
  fragment.width = width;
  fragment.height = height;
  fragment.doc_start = block.doc_start;
  fragment.doc_end = block.doc_end;
  fragment.pm_start = block.pm_start;
  fragment.pm_end = block.pm_end;
  fragment.is_anchored = block.position.has_value();
  paintShape(primitives, fragment, block, context);
}

}  // namespace qo::display_builder
