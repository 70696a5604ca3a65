/*
 * Builds a tree of scene nodes from nested DrawingML groups, shapes, pictures and frames. One
 * dispatcher picks the node kind by local name, and groups call back into it for each child
 * element. A matrix travels down the recursion: each group combines its own transform with its
 * parent's, so shapes at any level come out in the outermost coordinates. The element budget is
 * shared by reference across the whole tree, while the depth is passed by value and grows by one
 * per group.
 */
#include "package/reader/drawing/shapes/group_reader.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "model/shape.h"
#include "package/reader/drawing/support/bounded_number.h"
#include "package/reader/drawing/shapes/shape_reader.h"
#include "package/reader/drawing/paint/fill_paint.h"
#include "package/reader/drawing/paint/shape_effects.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using model::DrawingSceneNode;
using model::SceneTransform;

constexpr std::uint32_t kMaxPropertySearchLevels = 33;

bool is_one_of(std::string_view local, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (local == name) return true;
  }
  return false;
}

// Pre-order below `element` (children are level 1), at most 33 levels.
const XmlElement* find_local_below(const XmlElement& element, std::string_view local,
                                   std::uint32_t level) {
  // The first call passes 0 for the direct children, so levels 0 to 32 are searched and anything
  // deeper is reported as not found.
  if (level >= kMaxPropertySearchLevels) return nullptr;
  for (const xml::XmlNode& node : element.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    if (xml::local_name(child->name) == local) return child;
    // A child's whole subtree is searched before its next sibling, so the first match in document
    // order wins.
    if (const XmlElement* found = find_local_below(*child, local, level + 1)) return found;
  }
  return nullptr;
}

// The properties may sit directly on the element or inside a non-visual wrapper. Only the first
// wrapper found is searched; if it holds no cNvPr the result is null, even when another wrapper
// follows.
const XmlElement* find_non_visual_properties(const XmlElement& element) {
  if (const XmlElement* direct = xml::find_child_by_local_name(element, "cNvPr")) return direct;
  for (const xml::XmlNode& node : element.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    if (is_one_of(xml::local_name(child->name), {"nvSpPr", "cNvSpPr", "nvPicPr", "nvGrpSpPr",
                                                 "cNvGrpSpPr", "nvGraphicFramePr"})) {
      return find_local_below(*child, "cNvPr", 0);
    }
  }
  return nullptr;
}

std::optional<std::string> group_reader_text_of(const XmlElement* element, std::string_view attribute) {
  if (element == nullptr) return std::nullopt;
  const auto value = element->attr(std::nullopt, attribute);
  if (!value) return std::nullopt;
  return std::string(*value);
}

double degrees_to_radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The shape's box mirrored and rotated about its centre, then placed at `off`.
SceneMatrix shape_local_matrix(const model::Shape& shape, ScenePoint off) {
  const auto& transform = shape.transform;
  const double theta =
      degrees_to_radians(transform && transform->rotation ? *transform->rotation : 0.0);
  const double fx = transform && transform->flip_h == true ? -1.0 : 1.0;
  const double fy = transform && transform->flip_v == true ? -1.0 : 1.0;
  const double cx = shape.size.width / 2.0, cy = shape.size.height / 2.0;
  const double cos_t = std::cos(theta), sin_t = std::sin(theta);
  // Mirroring applies first and rotation second. The members are used column by column: x becomes
  // m0·x + m2·y + m4, and y becomes m1·x + m3·y + m5.
  SceneMatrix local{cos_t * fx, sin_t * fx, -sin_t * fy, cos_t * fy, 0.0, 0.0};
  // Chooses the shift that keeps the box's centre where the unturned box has it. A 100 by 50 shape
  // at (10, 20) turned 90 degrees has m4 = 10 + 50 + 25 = 85 and m5 = 20 + 25 - 50 = -5, so its
  // own corner lands at (85, -5) and its centre stays at (60, 45).
  local.m4 = off.x + cx - (local.m0 * cx + local.m2 * cy);
  local.m5 = off.y + cy - (local.m1 * cx + local.m3 * cy);
  return local;
}

// Reads the shape in its own coordinates, then rewrites its offset, size and transform with the
// values placed by the parent, so the shape and its node agree.
DrawingSceneNode shape_node(const XmlElement& element, const SceneMatrix& parent) {
  model::Shape shape = read_drawingml_shape(element);
  const XmlElement* xfrm = find_transform_element(element.children);
  const XmlElement* off = xfrm ? xml::find_child_by_local_name(*xfrm, "off") : nullptr;
  const ScenePoint offset{bounded_number(off, "x").value_or(0.0),
                          bounded_number(off, "y").value_or(0.0)};
  const SceneMatrix placed = parent.after(shape_local_matrix(shape, offset));
  // The stored offset is where the shape's own (0, 0) corner ends up, so turning or mirroring the
  // shape moves it.
  const ScenePoint corner = placed.apply(0.0, 0.0);
  const bool own_flip_h = shape.transform && shape.transform->flip_h == true;
  const double own_rotation =
      shape.transform && shape.transform->rotation ? *shape.transform->rotation : 0.0;

  SceneTransform transform;
  transform.offset_x = finite_or_none(corner.x);
  transform.offset_y = finite_or_none(corner.y);
  // Scales the shape's size as read; this has to happen before shape.size is overwritten below.
  transform.width = finite_or_none(std::fabs(placed.x_scale() * shape.size.width));
  transform.height = finite_or_none(std::fabs(placed.y_scale() * shape.size.height));
  transform.rotation = finite_or_none(parent.angle_degrees() + own_rotation);
  // Two mirrorings cancel: a flipped shape in a mirrored parent gets no flip_h. Mirroring by the
  // parent is expressed through flip_h alone, and flip_v comes from the shape itself.
  if (parent.mirrors() != own_flip_h) transform.flip_h = true;
  if (shape.transform && shape.transform->flip_v == true) transform.flip_v = true;

  // The shape's offset and size need plain numbers, so a value that was not finite becomes 0 here,
  // while the node's transform keeps it absent.
  shape.offset = model::ShapeOffset{transform.offset_x.value_or(0.0), transform.offset_y.value_or(0.0)};
  shape.size = {transform.width.value_or(0.0), transform.height.value_or(0.0)};
  shape.transform = model::Transform2D{transform.rotation, transform.flip_h, transform.flip_v};

  DrawingSceneNode node;
  node.kind = "shape";
  node.shape = model::Owned<model::Shape>(std::move(shape));
  node.transform = transform;
  return node;
}

// Describes the group's box as seen through its parent, so it takes the parent's matrix and not
// the one its children use. Without an xfrm the parent's placement is passed on and no size is
// set.
SceneTransform group_transform(const XmlElement* xfrm, const SceneMatrix& parent) {
  SceneTransform transform;
  if (xfrm == nullptr) {
    transform.offset_x = finite_or_none(parent.m4);
    transform.offset_y = finite_or_none(parent.m5);
    transform.rotation = finite_or_none(parent.angle_degrees());
    if (parent.mirrors()) transform.flip_h = true;
    return transform;
  }
  const XmlElement* off = xml::find_child_by_local_name(*xfrm, "off");
  const XmlElement* ext = xml::find_child_by_local_name(*xfrm, "ext");
  const XmlElement* ch_off = xml::find_child_by_local_name(*xfrm, "chOff");
  const XmlElement* ch_ext = xml::find_child_by_local_name(*xfrm, "chExt");
  const ScenePoint corner = parent.apply(bounded_number(off, "x").value_or(0.0),
                                         bounded_number(off, "y").value_or(0.0));
  transform.offset_x = finite_or_none(corner.x);
  transform.offset_y = finite_or_none(corner.y);
  // With a parent scale of 2, a cx of 300 gives a width of 600. A missing extent leaves the side
  // absent instead of 0.
  if (auto cx = bounded_number(ext, "cx")) transform.width = finite_or_none(parent.x_scale() * *cx);
  if (auto cy = bounded_number(ext, "cy")) transform.height = finite_or_none(parent.y_scale() * *cy);
  // The child space stays in the group's own units, unscaled, because it describes the coordinates
  // its children are written in.
  transform.child_offset_x = bounded_number(ch_off, "x");
  transform.child_offset_y = bounded_number(ch_off, "y");
  transform.child_width = bounded_number(ch_ext, "cx");
  transform.child_height = bounded_number(ch_ext, "cy");
  transform.rotation =
      finite_or_none(parent.angle_degrees() + xfrm_rotation_degrees(xfrm).value_or(0.0));
  if (parent.mirrors() != xfrm_flag(xfrm, "flipH")) transform.flip_h = true;
  if (xfrm_flag(xfrm, "flipV")) transform.flip_v = true;
  return transform;
}

DrawingSceneNode group_node(const XmlElement& element, std::string_view local,
                            const SceneMatrix& parent, SceneBudget& budget, std::uint32_t depth) {
  const XmlElement* xfrm = find_transform_element(element.children);
  // This combined matrix is for the children only; the group's own transform below is still
  // computed from the parent's.
  const SceneMatrix inner = read_group_transform(parent, xfrm);
  DrawingSceneNode node;
  node.kind = local == "wpc" ? "canvas" : "group";
  node.transform = group_transform(xfrm, parent);
  const XmlElement* properties = xml::find_child_by_local_name(element, "grpSpPr");
  // The spPr fallback serves groups that carry no grpSpPr; fill and effects both read from
  // whichever was found.
  if (properties == nullptr) properties = xml::find_child_by_local_name(element, "spPr");
  const XmlElement* style = xml::find_child_by_local_name(element, "style");
  node.fill = read_fill_paint(properties, style);
  node.effects = read_effects(properties, style);
  // Makes the list present even when no child gives a node, which sets an empty group apart from
  // nodes that cannot have children.
  node.children.emplace();
  for (const xml::XmlNode& child : element.children) {
    const XmlElement* child_element = child.as_element();
    if (child_element == nullptr) continue;
    // A child of an unknown kind, or one past the limits, is left out and its siblings are still
    // tried.
    if (auto read = read_group_or_frame(*child_element, inner, budget, depth + 1)) {
      node.children->push_back(std::move(*read));
    }
  }
  return node;
}

DrawingSceneNode frame_node(const XmlElement& element, const SceneMatrix& parent) {
  DrawingSceneNode node;
  // A chart is recognised by a "chart" element anywhere within the search depth, and every other
  // frame gets the general kind.
  node.kind = find_local_below(element, "chart", 0) ? "chart" : "graphicFrame";
  node.relationship_id = read_drawing_reference(element);
  // The frame's own xfrm is combined with the parent's the way a group's is, and only position,
  // rotation and mirroring are taken from the result.
  const SceneMatrix placed = read_group_transform(parent, find_transform_element(element.children));
  const ScenePoint corner = placed.apply(0.0, 0.0);
  SceneTransform transform;
  transform.offset_x = finite_or_none(corner.x);
  transform.offset_y = finite_or_none(corner.y);
  transform.rotation = finite_or_none(placed.angle_degrees());
  if (placed.mirrors()) transform.flip_h = true;
  node.transform = transform;
  return node;
}

// A content part's own r:id first, else the reference of what it holds.
std::optional<std::string> content_part_reference(const XmlElement& element) {
  if (auto own = element.attr("r", "id")) return std::string(*own);
  return read_drawing_reference(element);
}

}  // namespace

std::optional<DrawingSceneNode> read_group_or_frame(const XmlElement& element,
                                                    const SceneMatrix& parent, SceneBudget& budget,
                                                    std::uint32_t depth) {
  // Once the element budget is spent, every further element in the tree gives nothing, whereas the
  // depth limit cuts off only the branch that is too deep.
  if (budget.visited >= kMaxSceneElements || depth > kMaxSceneDepth) return std::nullopt;
  // Counted before the kind is known, so unrecognised elements use up the budget too.
  ++budget.visited;
  const XmlElement* c_nv_pr = find_non_visual_properties(element);
  const std::string_view local = xml::local_name(element.name);
  std::optional<DrawingSceneNode> node;
  if (is_one_of(local, {"sp", "wsp", "cxnSp"})) {
    node = shape_node(element, parent);
  } else if (local == "pic") {
    // A picture node carries its kind and reference but no transform, and the parent's matrix is
    // not applied to it.
    node.emplace();
    node->kind = "picture";
    node->relationship_id = read_drawing_reference(element);
  } else if (is_one_of(local, {"grpSp", "spTree", "wgp", "wpc"})) {
    node = group_node(element, local, parent, budget, depth);
  } else if (local == "contentPart") {
    node.emplace();
    node->kind = "contentPart";
    node->relationship_id = content_part_reference(element);
  } else if (local == "graphicFrame") {
    node = frame_node(element, parent);
  } else {
    return std::nullopt;
  }
  // Set here for every kind, since none of the node builders fills them. Both stay absent when no
  // cNvPr was found.
  node->id = group_reader_text_of(c_nv_pr, "id");
  node->name = group_reader_text_of(c_nv_pr, "name");
  return node;
}

}  // namespace qo::reader
