#include "package/reader/body_reader.h"

#include "package/reader/block_reader.h"
#include "package/reader/body_sections.h"
#include "package/reader/root_bindings.h"
#include "package/reader/section_properties_reader.h"
#include "xml/xml_names.h"

namespace qo::reader {

std::expected<model::DocumentBody, package::DocxParseError> read_body(const xml::XmlElement& root,
                                                                      ReadContext& context) {
  if (xml::local_name(root.name) != "document") return model::DocumentBody{};
  const xml::XmlElement* body = xml::find_child(root, "w", "body");
  if (body == nullptr) return model::DocumentBody{};

  auto content = read_block_content(context, *body, 0, false);
  if (!content) return std::unexpected(std::move(content.error()));
  model::DocumentBody result;
  result.content = std::move(*content);
  if (const xml::XmlElement* section = xml::find_child(*body, "w", "sectPr")) {
    result.final_section_properties = read_section_properties(section->children);
  }
  result.sections = sections_of_blocks(result.content, result.final_section_properties);
  result.custom_root_bindings = collect_custom_root_bindings(root.attributes);
  return result;
}

}  // namespace qo::reader
