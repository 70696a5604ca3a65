/*
 * Defines the special members of the inline node in a place where the field, hyperlink, inline SDT
 * and run headers are included, so the variant's alternatives can be copied, compared and
 * destroyed here.
 */
#include "parse/model/inline_node.h"

#include "parse/model/field.h"
#include "parse/model/hyperlink.h"
#include "parse/model/inline_sdt.h"
#include "parse/model/run.h"

namespace qo::model {

InlineNode::InlineNode(Alternatives alternative) : value(std::move(alternative)) {}
InlineNode::InlineNode(const InlineNode&) = default;
InlineNode::InlineNode(InlineNode&&) noexcept = default;
InlineNode& InlineNode::operator=(const InlineNode&) = default;
InlineNode& InlineNode::operator=(InlineNode&&) noexcept = default;
InlineNode::~InlineNode() = default;

bool operator==(const InlineNode& a, const InlineNode& b) { return a.value == b.value; }

}  // namespace qo::model
