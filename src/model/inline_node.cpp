/*
 * Defines the node's constructors, copies, moves, destruction and comparison after including the
 * field, hyperlink and control headers, since the node's own header only declares those types.
 * Each converting constructor selects one variant alternative, boxing a bare bookmark start or
 * equation on the way.
 */
#include "model/inline_node.h"

#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"

namespace qo::model {

// Names BookmarkEnd outright because a default variant would build its first alternative, a Run.
InlineNode::InlineNode() : value(std::in_place_type<BookmarkEnd>) {}
InlineNode::InlineNode(Run&& run) : value(std::move(run)) {}
InlineNode::InlineNode(const Run& run) : value(run) {}
InlineNode::InlineNode(Owned<Hyperlink> hyperlink) : value(std::move(hyperlink)) {}
InlineNode::InlineNode(BookmarkStart start) : value(Owned<BookmarkStart>(std::move(start))) {}
InlineNode::InlineNode(Owned<BookmarkStart> start) : value(std::move(start)) {}
InlineNode::InlineNode(BookmarkEnd end) : value(std::move(end)) {}
InlineNode::InlineNode(Shared<SimpleField> field) : value(std::move(field)) {}
InlineNode::InlineNode(Shared<ComplexField> field) : value(std::move(field)) {}
InlineNode::InlineNode(Owned<InlineSdt> control) : value(std::move(control)) {}
InlineNode::InlineNode(MathEquation equation) : value(Owned<MathEquation>(std::move(equation))) {}
InlineNode::InlineNode(Owned<MathEquation> equation) : value(std::move(equation)) {}
InlineNode::InlineNode(Owned<RawInlineXml> raw) : value(std::move(raw)) {}
InlineNode::InlineNode(const InlineNode&) = default;
InlineNode::InlineNode(InlineNode&&) noexcept = default;
InlineNode& InlineNode::operator=(const InlineNode&) = default;
InlineNode& InlineNode::operator=(InlineNode&&) noexcept = default;
InlineNode::~InlineNode() = default;

// Nodes of different kinds are unequal; nodes of the same kind compare their held values.
bool operator==(const InlineNode& a, const InlineNode& b) { return a.value == b.value; }

}  // namespace qo::model
