#pragma once
// The paragraph properties of a story paragraph: the shared w:pPr reading plus what only story
// paragraphs carry (explicit spacing, start/end indents, frame, the mark's run properties), the
// tracked changes of those properties and the revision marks of the paragraph mark.
#include <optional>

#include "model/paragraph_formatting.h"
#include "model/paragraph_property_change.h"
#include "model/revision_info.h"
#include "model/theme.h"
#include "package/reader/properties/paragraph_properties_reader.h"
#include "xml/xml_node.h"

namespace qo::reader {

std::optional<model::ParagraphFormatting> read_body_paragraph_properties(
    const xml::XmlElement& ppr, const model::Theme* theme);
// The same over the children of the w:pPr already filed by name.
std::optional<model::ParagraphFormatting> read_body_paragraph_properties(
    const ParagraphPropertyChildren& ppr, const model::Theme* theme);
// The same, read into the box where the record stays.
void read_body_paragraph_properties(const ParagraphPropertyChildren& ppr,
                                    const model::Theme* theme,
                                    model::OwnedOptional<model::ParagraphFormatting>& box);

// None when the change has neither a nested w:pPr nor a current formatting.
std::optional<model::ParagraphPropertyChange> read_ppr_change(
    const xml::XmlElement& change, const model::Theme* theme,
    const std::optional<model::ParagraphFormatting>& current);

// The w:ins or w:del inside the paragraph mark's w:rPr: w:id is required (negative kept), the
// author and date are kept as written.
std::optional<model::TrackedChangeInfo> read_paragraph_mark_revision(const xml::XmlElement& mark);

}  // namespace qo::reader
