/*
 * Reads the main document's root element into a body model: first the blocks, then the final
 * section's properties, then the custom bindings declared on the root. The blocks are the only
 * step whose failure is passed on, and it ends the read with no partial body.
 */
#include "package/reader/body_reader.h"

#include <utility>

#include "package/reader/block_reader.h"
#include "package/reader/read_scratch.h"
#include "package/reader/root_bindings.h"
#include "package/reader/section_properties_reader.h"
#include "xml/xml_names.h"

namespace qo::reader {

const xml::XmlElement* document_body_element(const xml::XmlElement& root) {
  // The root is matched by local name under whatever prefix it has, while the body is looked up
  // with the prefix "w".
  if (xml::local_name(root.name) != "document") return nullptr;
  return xml::find_child(root, "w", "body");
}

std::expected<model::DocumentBody, package::DocxParseError> read_body(const xml::XmlElement& root,
                                                                      ReadContext& context) {
  const xml::XmlElement* body = document_body_element(root);
  // A root without a body is not an error: the result is an empty body, without bindings from the
  // root.
  if (body == nullptr) return model::DocumentBody{};

  // Lent to the body's readers for this read only.
  ReadScratch scratch;
  ReadScratch* const outer_scratch = std::exchange(context.scratch, &scratch);
  auto content = read_block_content(context, *body, 0, false);
  // Restored before the error check, so that a failed read doesn't leave the context pointing at
  // the local scratch after it is destroyed.
  context.scratch = outer_scratch;
  if (!content) return std::unexpected(std::move(content.error()));
  model::DocumentBody result;
  result.content = std::move(*content);
  // In WordprocessingML the last section's properties are a child of the body itself, while
  // earlier sections keep theirs in a paragraph. Without the element the field keeps its default.
  if (const xml::XmlElement* section = xml::find_child(*body, "w", "sectPr")) {
    result.final_section_properties = read_section_properties(section->children);
  }
  result.custom_root_bindings = collect_custom_root_bindings(root.attributes);
  return result;
}

}  // namespace qo::reader
