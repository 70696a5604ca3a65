#pragma once
// Simple fields (w:fldSimple): the instruction in an attribute, the result as content.
#include <cstdint>
#include <expected>

#include "model/field.h"
#include "package/reader/content/read_context.h"
#include "package/parse_budget.h"
#include "xml/xml_node.h"

namespace qo::reader {

// `depth` is the caller's depth plus one. The field is built in its own allocation, shared as the
// inline node that holds it is. In a deleted context its content's deleted text reads as text.
std::expected<model::Shared<model::SimpleField>, package::DocxParseError> read_simple_field(
    const ReadContext& context, const xml::XmlElement& field, std::uint64_t depth,
    bool deleted_context = false);

// Simple fields nested below a hyperlink: more than 32 levels fail with "fieldDepth", more than
// the nesting limit with "nestingDepth".
package::ParseResult check_simple_field_depth(const xml::XmlElement& field, const ReadContext& context,
                                              std::uint64_t depth);

}  // namespace qo::reader
