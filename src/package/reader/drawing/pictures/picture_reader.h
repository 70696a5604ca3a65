#pragma once
// DrawingML pictures (pic:pic in a wp:inline or wp:anchor) as the model's Image record, with the
// two small helpers other drawing readers share: the text-box test and the default picture.
#include <optional>
#include <span>
#include <string>

#include "model/image.h"
#include "package/reader/parts/image_parts.h"
#include "package/reader/parts/relationship_map.h"
#include "xml/xml_node.h"

namespace qo::reader {

// A picture known only by its relationship id: "image", that rId, an inline wrap without
// distances, a size of 0 by 0, nothing else.
model::Image new_inline_image(std::string relationship_id);

// True when the first wp:inline or wp:anchor among the nodes holds, through its first a:graphic
// and that one's first a:graphicData, a first wps:wsp that has a wps:txbx child.
bool has_text_box(std::span<const xml::XmlNode> nodes);

// The picture of the first wp:inline or wp:anchor among the children of a w:drawing, whatever
// its graphic data holds; none for a text box or without a frame. Never fails: what is missing
// stays absent. Without relationships nothing is resolved and no hyperlink is kept.
std::optional<model::Image> read_picture(std::span<const xml::XmlNode> drawing_children,
                                         const RelationshipMap* relationships,
                                         const ImagePartTable& images);

// The relationship id of a blip: r:embed (even when empty), else r:link, else empty.
std::string read_blip_relationship_id(const xml::XmlElement* blip);

}  // namespace qo::reader
