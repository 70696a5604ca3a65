/*
 * Builds a simple field from its element: the children are read as paragraph content, then the
 * attributes and that content are stored in the record. The kept content goes into both the
 * structured result and the field tree, and the records this repeats are reported to the budget. A
 * separate check walks directly nested simple fields and fails once they lie too deep.
 */
#include "package/reader/fields/simple_field_reader.h"

#include <string>

#include "package/reader/fields/field_copies.h"
#include "package/reader/fields/field_expansion.h"
#include "package/reader/fields/field_instruction.h"
#include "package/reader/content/paragraph_content_reader.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

constexpr std::uint64_t kMaxSimpleFieldDepth = 32;
constexpr std::size_t kMaxCheckedChildren = 32;

// Gives true or nothing, never false: "0", "false" and "on" all leave the property unset.
std::optional<bool> true_only(std::optional<std::string_view> value) {
  if (value && (*value == "true" || *value == "1")) return true;
  return std::nullopt;
}

// Everything but the nested content is read here, out of the frame that nested fields repeat.
[[gnu::noinline]] void finish_simple_field(const xml::XmlElement& element, ContentItems items,
                                           model::SimpleField& field) {
  field.instruction = std::string(element.attr("w", "instr").value_or(""));
  std::vector<model::InlineNode> kept = keep_field_content(std::move(items));
  // `content` holds plain runs only; links, nested fields and other nodes are found in the
  // structured result alone.
  for (const model::InlineNode& node : kept) {
    if (const auto* run = node.get_if<model::Run>()) field.content.push_back(*run);
  }
  // The tree's result is a copy of the list, whose nested fields are shared, not copied.
  if (!kept.empty()) {
    model::StructuredFieldContent result;
    result.inline_nodes = std::move(kept);
    model::StructuredFieldTree tree;
    tree.version = 1;
    // Copied here and moved on the next line; the other way round the tree would receive an
    // emptied result.
    tree.result = result;
    field.structured_result = std::move(result);
    field.field_tree = std::move(tree);
  }
  field.field_type = classify_field_instruction(field.instruction);
  field.fld_lock = true_only(element.attr("w", "fldLock"));
  field.dirty = true_only(element.attr("w", "dirty"));
}

}  // namespace

std::expected<model::Shared<model::SimpleField>, package::DocxParseError> read_simple_field(
    const ReadContext& context, const xml::XmlElement& element, std::uint64_t depth,
    bool deleted_context) {
  auto content = read_paragraph_content(context, element, depth, deleted_context);
  // A failure in the content ends the read before a field is made.
  if (!content) return std::unexpected(std::move(content.error()));
  model::Shared<model::SimpleField> field;
  model::SimpleField& record = field.unshare();
  finish_simple_field(element, std::move(*content), record);
  if (record.structured_result && record.structured_result->inline_nodes) {
    // The result is written again in the field's tree.
    const std::uint64_t result = written_field_records(*record.structured_result->inline_nodes, context.budget);
    // The field itself counts once and its content twice. With 3 field records in the content, 1 +
    // 3 + 3 = 7 are written and 3 of them are repeats.
    if (auto noted = note_field_records(&record, saturating_add(1, saturating_add(result, result)), result, context.budget, context.part_name); !noted)
      return std::unexpected(std::move(noted.error()));
  }
  return field;
}

package::ParseResult check_simple_field_depth(const xml::XmlElement& field, const ReadContext& context,
                                              std::uint64_t depth) {
  // Depth 32 passes and 33 fails. This test comes first, so a depth beyond both limits is reported
  // as "fieldDepth".
  if (depth > kMaxSimpleFieldDepth) {
    return std::unexpected(package::resource_limit_error("fieldDepth", context.part_name));
  }
  if (depth > context.budget.limits.nestingDepth) {
    return std::unexpected(package::resource_limit_error("nestingDepth", context.part_name));
  }
  std::size_t checked = 0;
  for (const xml::XmlNode& child : field.children) {
    const xml::XmlElement* element = child.as_element();
    // Only direct w:fldSimple children are followed, each one level deeper; a field wrapped in
    // another element is not reached from here.
    if (element == nullptr || !xml::qname_matches(element->name, "w", "fldSimple")) continue;
    // The first 32 nested fields of an element are followed, and the loop ends without an error at
    // the 33rd.
    if (checked++ == kMaxCheckedChildren) break;
    if (auto nested = check_simple_field_depth(*element, context, depth + 1); !nested) return nested;
  }
  return {};
}

}  // namespace qo::reader
