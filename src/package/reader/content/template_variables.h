#pragma once
// The template variable names, such as {name}, used in the body's text.
#include <string>
#include <string_view>
#include <vector>

#include "model/block_content.h"

namespace qo::reader {

// Distinct names in order of first appearance over the body's paragraphs and table cells at any
// depth; block content controls and raw XML blocks are not scanned.
std::vector<std::string> collect_template_variables(const std::vector<model::BlockContent>& blocks);

// False when no text read from the part's XML can hold a "{": the XML holds neither the
// character nor a character reference (the predefined entities stand for other characters), so
// its paragraphs name no variable and need no scan.
bool may_name_template_variables(std::string_view part_xml);

// Distinct placeholder names of one text, in order: a name starts with an ASCII letter or "_"
// and goes on with letters, digits, "_", "-" or "."; an unclosed "{" ends the scan.
std::vector<std::string> extract_placeholders(std::string_view text);

}  // namespace qo::reader
