/*
 * Cuts a body's top-level blocks into consecutive sections without gaps, then completes their
 * header and footer references from front to back. Ranges are half-open block indexes, each
 * starting where the one before ended.
 */
#include "package/reader/sections/body_sections.h"

#include "model/paragraph.h"
#include "package/reader/sections/section_defaults.h"

namespace qo::reader {
namespace {

// Only the block itself is looked at, not paragraphs nested in a table. The result points at the
// paragraph's own properties and is not a copy.
const model::SectionProperties* closing_properties(const model::BlockContent& block) {
  const auto* paragraph = block.get_if<model::Paragraph>();
  if (paragraph == nullptr || !(*paragraph)->section_properties) return nullptr;
  return &*(*paragraph)->section_properties;
}

}  // namespace

std::vector<model::SectionRange> section_ranges_of_blocks(
    const std::vector<model::BlockContent>& blocks,
    const std::optional<model::SectionProperties>& final_properties) {
  // Counted first, so the list is allocated once: a body may hold hundreds of thousands.
  const bool final_section = blocks.empty() || closing_properties(blocks.back()) == nullptr;
  std::size_t count = final_section ? 1 : 0;
  for (const model::BlockContent& block : blocks) count += closing_properties(block) != nullptr;

  std::vector<model::SectionRange> sections;
  sections.reserve(count);
  std::uint64_t start = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (const model::SectionProperties* closing = closing_properties(blocks[i])) {
      // The end is one past the closing paragraph: five blocks with a closing one at index 1 give
      // 0 to 2, then 2 to 5.
      sections.push_back({std::nullopt, *closing, start, i + 1});
      start = i + 1;
    }
  }
  // An empty body still gets one section, from 0 to 0.
  if (final_section) {
    sections.push_back({std::nullopt, final_properties.value_or(default_section_properties()), start,
                        blocks.size()});
  }
  for (std::size_t i = 1; i < sections.size(); ++i) {
    inherit_story_references(sections[i].properties, sections[i - 1].properties);
  }
  return sections;
}

}  // namespace qo::reader
