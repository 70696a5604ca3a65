/*
 * Supplies fallback page settings and completes the header and footer references of a section from
 * the one before it. Headers and footers are merged separately, type by type, and a reference the
 * section already has is never replaced.
 */
#include "package/reader/sections/section_defaults.h"

#include <set>
#include <string>

namespace qo::reader {

model::SectionProperties default_section_properties() {
  model::SectionProperties properties;
  // Measures are twips, 1440 to the inch, so 12240 by 15840 is 8.5 by 11 inches.
  properties.page_width = 12240;
  properties.page_height = 15840;
  properties.orientation = "portrait";
  properties.margin_top = 1440;
  properties.margin_bottom = 1440;
  properties.margin_left = 1440;
  properties.margin_right = 1440;
  properties.header_distance = 720;
  properties.footer_distance = 720;
  properties.gutter = 0;
  properties.column_count = 1;
  properties.column_space = 720;
  properties.equal_width = true;
  properties.section_start = "nextPage";
  properties.vertical_align = "top";
  return properties;
}

void merge_missing_story_references(std::optional<std::vector<model::StoryReference>>& own,
                                    const std::optional<std::vector<model::StoryReference>>& previous) {
  if (!previous) return;
  // Filled before anything is appended: own "first" with previous "default" and "first" gives
  // "first", "default".
  std::set<std::string> own_types;
  if (own) {
    for (const model::StoryReference& reference : *own) own_types.insert(reference.type);
  }
  for (const model::StoryReference& reference : *previous) {
    if (own_types.contains(reference.type)) continue;
    // Created only when there is something to append, so a section that inherits nothing keeps an
    // unset list.
    if (!own) own.emplace();
    own->push_back(reference);
  }
}

void inherit_story_references(model::SectionProperties& section,
                              const model::SectionProperties& previous) {
  merge_missing_story_references(section.header_references, previous.header_references);
  merge_missing_story_references(section.footer_references, previous.footer_references);
}

void inherit_header_footer_refs(std::vector<model::SectionProperties>& sections) {
  // Must run forwards, so that a header set only in the first section reaches the third through
  // the second.
  for (std::size_t i = 1; i < sections.size(); ++i) inherit_story_references(sections[i], sections[i - 1]);
}

}  // namespace qo::reader
