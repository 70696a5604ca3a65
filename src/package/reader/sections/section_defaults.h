#pragma once
// The properties of a section without its own w:sectPr, and the passing down of header and
// footer references from one section to the next.
#include <optional>
#include <vector>

#include "model/section_properties.h"

namespace qo::reader {

// US Letter portrait with one-inch margins, one column; no header or footer references.
model::SectionProperties default_section_properties();

// Appends to `own` the references of `previous` whose type `own` lacks.
void merge_missing_story_references(std::optional<std::vector<model::StoryReference>>& own,
                                    const std::optional<std::vector<model::StoryReference>>& previous);

// Gives `section` the header and footer references of `previous` for every type it has none of.
void inherit_story_references(model::SectionProperties& section,
                              const model::SectionProperties& previous);

// From the second section on, each section takes the header and footer references of the
// (already completed) section before it for every type it has none of.
void inherit_header_footer_refs(std::vector<model::SectionProperties>& sections);

}  // namespace qo::reader
