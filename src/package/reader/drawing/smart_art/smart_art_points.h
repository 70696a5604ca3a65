#pragma once
// The texts of a SmartArt data part: one point per pt element with visible text.
#include <string>
#include <vector>

#include "xml/xml_node.h"

namespace qo::reader {

struct SmartArtPoint {
  std::string key;  // the modelId, or the point's position in the list as decimal text
  std::string text;

  bool operator==(const SmartArtPoint&) const = default;
};

// Points in document order, at most 4096, none deeper than 32 levels below the root; document
// points and points without text are left out.
std::vector<SmartArtPoint> collect_smart_art_points(const xml::XmlElement& root);

// The texts of the t elements without element children, in document order, down to 32 levels
// below the element.
std::string collect_point_text(const xml::XmlElement& element);

}  // namespace qo::reader
