/*
 * Cuts the body's top-level blocks into consecutive half-open ranges, one per section record. A
 * first pass lists the index just after each paragraph that carries section properties;
 * build_sections then pairs ends with sections by position, each range starting where the previous
 * one stopped.
 */
#include "package/reader/sections/section_ranges.h"

#include <vector>

#include "model/paragraph.h"

namespace qo::reader {
namespace {

bool ends_section(const model::BlockContent& block) {
  const auto* paragraph = block.get_if<model::Paragraph>();
  return paragraph != nullptr && (*paragraph)->section_properties.has_value();
}

std::vector<std::uint64_t> section_ends(const std::vector<model::BlockContent>& blocks) {
  std::vector<std::uint64_t> ends;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (ends_section(blocks[i])) ends.push_back(i + 1);
  }
  // The list must finish at the block count so that trailing blocks have an end. With 5 blocks and
  // section properties at index 1 the ends are 2 and 5; if index 4 carries them too, 5 is already
  // last and is not added twice.
  if (ends.empty() || ends.back() != blocks.size()) ends.push_back(blocks.size());
  return ends;
}

}  // namespace

model::ParsedBody build_sections(model::DocumentBody body) {
  model::ParsedBody parsed;
  if (body.sections) {
    const std::vector<std::uint64_t> ends = section_ends(body.content);
    std::vector<model::SectionRange> ranges;
    ranges.reserve(body.sections->size());
    std::uint64_t previous = 0;
    for (std::size_t k = 0; k < body.sections->size(); ++k) {
      model::Section& section = (*body.sections)[k];
      const std::uint64_t end = k < ends.size() ? ends[k] : body.content.size();
      ranges.push_back({std::move(section.id), std::move(section.properties), previous, end});
      previous = end;
    }
    parsed.sections = std::move(ranges);
  }
  // Moved out after the loop, which still reads body.content.size().
  parsed.content = std::move(body.content);
  parsed.final_section_properties = std::move(body.final_section_properties);
  parsed.custom_root_bindings = std::move(body.custom_root_bindings);
  parsed.comments = std::move(body.comments);
  return parsed;
}

}  // namespace qo::reader
