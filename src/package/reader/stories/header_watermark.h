#pragma once
// The watermark a header draws with a VML text path or image shape.
#include <optional>

#include "model/watermark.h"
#include "package/reader/parts/image_parts.h"
#include "package/reader/parts/relationship_map.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The first qualifying VML shape of the header part describes the watermark; never fails.
std::optional<model::Watermark> detect_header_watermark(const xml::XmlElement& root,
                                                        const RelationshipMap& relationships,
                                                        const ImagePartTable& media);

}  // namespace qo::reader
