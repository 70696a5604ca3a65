#pragma once
// The affine transforms that place the members of a group or canvas in the coordinate space of
// the drawing's top element, and the reading of a group's or frame's xfrm into one.
#include <optional>
#include <span>
#include <string>

#include "xml/xml_node.h"

namespace qo::reader {

struct ScenePoint {
  double x = 0.0;
  double y = 0.0;
};

// Maps (x, y) to (m0·x + m2·y + m4, m1·x + m3·y + m5).
struct SceneMatrix {
  double m0 = 1.0, m1 = 0.0, m2 = 0.0, m3 = 1.0, m4 = 0.0, m5 = 0.0;

  ScenePoint apply(double x, double y) const;
  double x_scale() const;
  double y_scale() const;
  double angle_degrees() const;
  bool mirrors() const;
  // This matrix after `local`: a point goes through `local` first.
  SceneMatrix after(const SceneMatrix& local) const;
};

// The xfrm of a grpSpPr child, else of an spPr child, else a direct xfrm child; a chosen
// properties element without an xfrm gives none.
const xml::XmlElement* find_transform_element(std::span<const xml::XmlNode> children);

// The matrix mapping the element's child coordinates into root space: its child extent scaled
// onto its extent, mirrored and rotated about the box's centre, placed at its offset. Without
// an xfrm the parent's matrix itself.
SceneMatrix read_group_transform(const SceneMatrix& parent, const xml::XmlElement* xfrm);

// The r:id (else r:embed, id, embed) of the first chart, else blip, else contentPart below the
// element, at most 33 levels down.
std::optional<std::string> read_drawing_reference(const xml::XmlElement& element);

// A flip attribute of an xfrm: set only by the exact text "1".
bool xfrm_flag(const xml::XmlElement* xfrm, std::string_view attribute);

// The rot attribute of an xfrm in degrees, unbounded; none when missing, empty or not a number.
std::optional<double> xfrm_rotation_degrees(const xml::XmlElement* xfrm);

}  // namespace qo::reader
