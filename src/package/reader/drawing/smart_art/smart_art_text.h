#pragma once
// The text of a SmartArt drawing shape as paragraphs of the document model: alignment, runs,
// line breaks and the run formatting a diagram's text bodies carry.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "xml/xml_node.h"

namespace qo::reader {

// One paragraph per p child of the text body that holds a run; empty without a body.
std::vector<model::BlockContent> read_smart_art_text_body(const xml::XmlElement* text_body);

// The paragraph of a p element's children; none when they hold no run with text.
std::optional<model::BlockContent> smart_art_paragraph_block(std::span<const xml::XmlNode> children);

// The whole text of every t element down to 33 levels below `run`, in document order. A t element
// is taken whole, however deep its own content goes.
std::string collect_run_text(const xml::XmlElement& run);

}  // namespace qo::reader
