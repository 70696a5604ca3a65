/*
 * Provides the affine arithmetic that carries child coordinates of nested groups into root space,
 * along with the xfrm and reference lookups that go with it. find_transform_element picks the
 * xfrm, and read_group_transform turns it into a local matrix and composes it with the parent's.
 * Its result then serves as the parent for the next level down. Scale, angle and mirroring can be
 * read back from the composed matrix.
 */
#include "package/reader/drawing/anchors/scene_matrix.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "package/reader/drawing/support/bounded_number.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

constexpr std::uint32_t kMaxReferenceDepth = 33;

double to_radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

const XmlElement* first_child(const XmlElement& element, std::string_view local) {
  return xml::find_child_by_local_name(element, local);
}

double number_or(const XmlElement* element, std::string_view attribute, double fallback) {
  return bounded_number(element, attribute).value_or(fallback);
}

// Depth-first below `element` (its children are level 1), at most 33 levels.
const XmlElement* find_below(const XmlElement& element, std::string_view local,
                             std::uint32_t level) {
  // The level is that of the element being scanned, so its direct children are looked at on level
  // 0 and the last scan is at level 32. This also bounds the recursion.
  if (level >= kMaxReferenceDepth) return nullptr;
  for (const xml::XmlNode& node : element.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    // A child is tested before its own descendants, and those before its next sibling, so the
    // first match in document order wins.
    if (xml::local_name(child->name) == local) return child;
    if (const XmlElement* found = find_below(*child, local, level + 1)) return found;
  }
  return nullptr;
}

std::optional<std::string> reference_of(const XmlElement& element) {
  for (const auto& [prefix, local] : {std::pair{"r", "id"}, std::pair{"r", "embed"}}) {
    if (auto value = element.attr(prefix, local)) return std::string(*value);
  }
  for (const char* plain : {"id", "embed"}) {
    if (auto value = element.attr(std::nullopt, plain)) return std::string(*value);
  }
  return std::nullopt;
}

}  // namespace

ScenePoint SceneMatrix::apply(double x, double y) const {
  return {m0 * x + m2 * y + m4, m1 * x + m3 * y + m5};
}

// The length of the transformed unit x vector. It is never negative, so a flip shows up only in
// angle_degrees and mirrors.
double SceneMatrix::x_scale() const { return std::hypot(m0, m1); }
double SceneMatrix::y_scale() const { return std::hypot(m2, m3); }
// The direction of the transformed x axis. A horizontal flip turns that axis round and reads as
// half a turn, so the angle has to be taken together with mirrors().
double SceneMatrix::angle_degrees() const { return std::atan2(m1, m0) * 180.0 / std::numbers::pi; }
// True for a negative determinant. Flips on both axes cancel out and give false, as does a matrix
// that collapses an axis.
bool SceneMatrix::mirrors() const { return m0 * m3 < m1 * m2; }

// The order matters. With this matrix scaling by 2 and moving x by 10, and a local move of 5, m4
// is 5 * 2 + 10 = 20; the other way round it would be 15.
SceneMatrix SceneMatrix::after(const SceneMatrix& l) const {
  return {l.m0 * m0 + l.m1 * m2, l.m0 * m1 + l.m1 * m3, l.m2 * m0 + l.m3 * m2,
          l.m2 * m1 + l.m3 * m3, l.m4 * m0 + l.m5 * m2 + m4, l.m4 * m1 + l.m5 * m3 + m5};
}

const XmlElement* find_transform_element(std::span<const xml::XmlNode> children) {
  const XmlElement* group_properties = nullptr;
  const XmlElement* shape_properties = nullptr;
  const XmlElement* direct = nullptr;
  for (const xml::XmlNode& node : children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    const std::string_view local = xml::local_name(child->name);
    if (local == "grpSpPr" && group_properties == nullptr) group_properties = child;
    if (local == "spPr" && shape_properties == nullptr) shape_properties = child;
    if (local == "xfrm" && direct == nullptr) direct = child;
  }
  // Decided only after the whole scan, so a grpSpPr wins even when it follows an spPr or a direct
  // xfrm.
  if (group_properties != nullptr) return first_child(*group_properties, "xfrm");
  if (shape_properties != nullptr) return first_child(*shape_properties, "xfrm");
  return direct;
}

bool xfrm_flag(const XmlElement* xfrm, std::string_view attribute) {
  if (xfrm == nullptr) return false;
  const auto value = xfrm->attr(std::nullopt, attribute);
  return value && *value == "1";
}

std::optional<double> xfrm_rotation_degrees(const XmlElement* xfrm) {
  if (xfrm == nullptr) return std::nullopt;
  const auto text = xfrm->attr(std::nullopt, "rot");
  if (!text || text->empty()) return std::nullopt;
  const auto value = xml::parse_leading_int(*text);
  if (!value) return std::nullopt;
  // DrawingML states angles in 60000ths of a degree: rot="5400000" is 90.
  return *value / 60000.0;
}

SceneMatrix read_group_transform(const SceneMatrix& parent, const XmlElement* xfrm) {
  if (xfrm == nullptr) return parent;
  const XmlElement* off = first_child(*xfrm, "off");
  const XmlElement* ext = first_child(*xfrm, "ext");
  const XmlElement* ch_off = first_child(*xfrm, "chOff");
  const XmlElement* ch_ext = first_child(*xfrm, "chExt");
  const double ox = number_or(off, "x", 0.0), oy = number_or(off, "y", 0.0);
  const double ex = number_or(ext, "cx", 1.0), ey = number_or(ext, "cy", 1.0);
  const double cox = number_or(ch_off, "x", 0.0), coy = number_or(ch_off, "y", 0.0);
  // Without a child extent the children are taken to be in the group's own units, which makes the
  // scale 1. The zero checks below keep the division for sx and sy defined.
  double cex = number_or(ch_ext, "cx", ex), cey = number_or(ch_ext, "cy", ey);
  if (cex == 0.0) cex = 1.0;
  if (cey == 0.0) cey = 1.0;
  const double theta = to_radians(xfrm_rotation_degrees(xfrm).value_or(0.0));
  const double fx = xfrm_flag(xfrm, "flipH") ? -1.0 : 1.0;
  const double fy = xfrm_flag(xfrm, "flipV") ? -1.0 : 1.0;
  const double sx = ex / cex, sy = ey / cey;
  const double cos_t = std::cos(theta), sin_t = std::sin(theta);
  // The child box is scaled and moved so that its centre lies on the origin, then flipped. Flip
  // and rotation thus turn about the centre, and the last two matrix terms move it back to the
  // centre of the placed box.
  const double u = fx * (-cox * sx - ex * 0.5);
  const double v = fy * (-coy * sy - ey * 0.5);
  // With x offset 100, width 200, child offset 0, child width 400 and no rotation, m0 is 0.5 and
  // m4 is -100 + 100 + 100 = 100, so child x 400 lands on 300, the right edge. With flipH, m0 is
  // -0.5 and m4 is 300, so it lands on 100.
  const SceneMatrix local{cos_t * fx * sx,
                          sin_t * fx * sx,
                          -sin_t * fy * sy,
                          cos_t * fy * sy,
                          cos_t * u - sin_t * v + ox + ex * 0.5,
                          sin_t * u + cos_t * v + oy + ey * 0.5};
  return parent.after(local);
}

std::optional<std::string> read_drawing_reference(const XmlElement& element) {
  for (const char* local : {"chart", "blip", "contentPart"}) {
    // The whole subtree is searched for one name before the next is tried, so a chart wins over an
    // earlier blip. A chart without any reference ends the search with none.
    if (const XmlElement* found = find_below(element, local, 0)) return reference_of(*found);
  }
  return std::nullopt;
}

}  // namespace qo::reader
