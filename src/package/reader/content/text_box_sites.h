#pragma once
// The drawings of a paragraph's top-level runs that may hold text boxes, each with the place in
// the paragraph's content where the text box's shape belongs.
#include <cstddef>
#include <vector>

#include "model/paragraph.h"
#include "package/reader/content/paragraph_content_reader.h"
#include "xml/xml_node.h"

namespace qo::reader {

struct TextBoxSite {
  const xml::XmlElement* drawing = nullptr;
  // The Run item read from the drawing's w:r; the content's length when that run went into a
  // field (the text box then joins the paragraph's last run).
  std::size_t content_index = 0;
};

// w:drawing children of the top-level runs (`placements`, as the paragraph's read gave them), and
// those of the first mc:Choice (else mc:Fallback) of an mc:AlternateContent child, in document
// order.
std::vector<TextBoxSite> find_text_box_sites(const std::vector<RunPlacement>& placements,
                                             std::size_t content_length);

}  // namespace qo::reader
