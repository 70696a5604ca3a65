/*
 * Gathers the section properties of a body in block order, completes them with inherited header
 * and footer references, then wraps each set in a section with empty content.
 */
#include "package/reader/body_sections.h"

#include "model/paragraph.h"
#include "package/reader/section_defaults.h"

namespace qo::reader {
namespace {

const model::SectionProperties* closing_properties(const model::BlockContent& block) {
  const auto* paragraph = block.get_if<model::Paragraph>();
  if (paragraph == nullptr || !(*paragraph)->section_properties) return nullptr;
  return &*(*paragraph)->section_properties;
}

}  // namespace

std::vector<model::Section> sections_of_blocks(
    const std::vector<model::BlockContent>& blocks,
    const std::optional<model::SectionProperties>& final_properties) {
  std::vector<model::SectionProperties> properties;
  for (const model::BlockContent& block : blocks) {
    if (const model::SectionProperties* closing = closing_properties(block)) {
      properties.push_back(*closing);
    }
  }
  // With three blocks of which only the second carries properties, the list gets that set and then
  // the final one; if the third carried its own, the final set would be ignored. The empty test
  // comes first because back() needs an element.
  if (blocks.empty() || closing_properties(blocks.back()) == nullptr) {
    properties.push_back(final_properties.value_or(default_section_properties()));
  }
  // Runs on the complete list, before the loop below moves the properties out.
  inherit_header_footer_refs(properties);

  std::vector<model::Section> sections;
  sections.reserve(properties.size());
  for (model::SectionProperties& section_properties : properties) {
    sections.push_back({std::nullopt, std::move(section_properties), {}});
  }
  return sections;
}

}  // namespace qo::reader
