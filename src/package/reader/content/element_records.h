#pragma once
// Content records built straight from a part's elements by the readers of block and paragraph
// content.
#include <optional>

#include "model/bookmark.h"
#include "model/raw_inline_xml.h"
#include "xml/xml_node.h"

namespace qo::model {

// An element of a prefix the readers do not model, kept as its markup with no source ordinal;
// none for an element of a modelled prefix.
std::optional<RawInlineXml> capture_foreign_element(const xml::XmlElement& element);

// A w:bookmarkEnd: the leading integer of w:id (0 when absent or without digits), no position.
BookmarkEnd read_bookmark_end(const xml::XmlElement& element);

}  // namespace qo::model
