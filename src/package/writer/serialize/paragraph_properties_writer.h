#pragma once
// The paragraph properties element (w:pPr): the formatting in schema order, the paragraph mark's
// revision marks and run properties, a section break and every tracked property change.
#include <span>
#include <string>
#include <string_view>

#include "model/paragraph_formatting.h"
#include "model/paragraph_property_change.h"
#include "model/revision_info.h"
#include "model/section_properties.h"
#include "xml/xml_writer.h"

namespace qo::writer {

struct ParagraphPropertiesInput {
  const model::ParagraphFormatting* formatting = nullptr;
  std::span<const model::ParagraphPropertyChange> changes = {};
  const model::TrackedChangeInfo* mark_insertion = nullptr;
  const model::TrackedChangeInfo* mark_deletion = nullptr;
  const model::SectionProperties* section = nullptr;
};

// The whole w:pPr element, or empty text when nothing is to be written.
std::string write_paragraph_properties(const ParagraphPropertiesInput& input);
// The same appended to `out`.
void append_paragraph_properties(std::string& out, const ParagraphPropertiesInput& input);

// An empty w:ins or w:del of the paragraph mark; the author is kept as stored, not trimmed.
void write_tracked_mark(xml::XmlWriter& writer, std::string_view element_name,
                        const model::TrackedChangeInfo& info);

}  // namespace qo::writer
