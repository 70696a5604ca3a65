#pragma once
// A paragraph (w:p): identity, kept attributes, properties and their tracked changes, the tracked
// insertion or deletion of its mark, and its inline content.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/list_rendering.h"
#include "model/paragraph_content.h"
#include "model/paragraph_formatting.h"
#include "model/paragraph_property_change.h"
#include "model/raw_attribute.h"
#include "model/revision_info.h"
#include "model/section_properties.h"
#include "model/shared_handle.h"

namespace qo::model {

struct Paragraph {
  std::string type = "paragraph";  // kind word; any text from JSON
  std::optional<std::string> para_id;
  std::optional<bool> repeated_para_id;  // the id repeats an earlier paragraph's
  std::optional<bool> rendered_page_break_before;
  std::optional<std::uint32_t> source_ordinal;
  // Qualified name of the source's paragraph-id attribute when it is not w14:paraId and the id
  // was not taken from it; that attribute is then among `extra_attributes`. Boxed, as it is rare.
  OwnedOptional<std::string> para_id_attribute;
  std::optional<std::string> text_id;
  std::vector<RawAttribute> extra_attributes;
  // Shared: the paragraphs of a story mostly state their properties alike.
  SharedOptional<ParagraphFormatting> formatting;
  // Absent differs from empty; boxed, as few paragraphs carry tracked property changes.
  OwnedOptional<std::vector<ParagraphPropertyChange>> property_changes;
  // Shared: few paragraph marks carry a tracked change, and those of a tracked passage carry
  // the same one.
  SharedOptional<TrackedChangeInfo> p_pr_ins;  // JSON "pPrIns": the paragraph mark was inserted
  SharedOptional<TrackedChangeInfo> p_pr_del;  // JSON "pPrDel": the paragraph mark was deleted
  std::vector<ParagraphContent> content;
  // Shared: the paragraphs of one list level mostly hold equal renderings.
  SharedOptional<ListRendering> list_rendering;
  // Of the section this paragraph ends; boxed, as few paragraphs end a section.
  OwnedOptional<SectionProperties> section_properties;

  bool operator==(const Paragraph&) const = default;
};

}  // namespace qo::model
