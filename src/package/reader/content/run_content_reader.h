#pragma once
// The content items of one run: text, tabs, breaks, symbols, note and comment references, field
// characters with their form-field data, field instructions, hyphens, and drawing objects kept
// as XML text.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/run_content.h"
#include "xml/xml_node.h"

namespace qo::reader {

// One item per recognised element child, in document order; an mc:AlternateContent without a
// drawing object below it yields nothing.
model::RunContentList read_run_content(std::span<const xml::XmlNode> children);
// The same appended to `items`, so that a run's list is filled where it is kept.
void read_run_content_into(std::span<const xml::XmlNode> children, model::RunContentList& items);

// The w:val texts of at most `limit` children named `local` (any prefix), each cut to 255
// characters; a child without w:val gives the empty text.
std::vector<std::string> collect_child_vals(std::span<const xml::XmlNode> children,
                                            std::string_view prefix, std::string_view local,
                                            std::size_t limit);

}  // namespace qo::reader
