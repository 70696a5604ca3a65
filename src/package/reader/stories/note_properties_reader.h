#pragma once
// Footnote and endnote numbering properties (w:footnotePr, w:endnotePr) of a section or of the
// document settings.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "model/note_properties.h"
#include "xml/xml_node.h"

namespace qo::reader {

// `footnotes` tells w:footnotePr (true) from w:endnotePr (false). Never fails.
model::NoteProperties read_note_properties(std::span<const xml::XmlNode> children, bool footnotes);

// Steps over the w:footnote (or w:endnote) children; at most 32 are taken, and one whose w:id
// has no digits is skipped.
class NoteSeparatorReferences {
 public:
  NoteSeparatorReferences(std::span<const xml::XmlNode> children, bool footnotes)
      : children_(children), local_(footnotes ? "footnote" : "endnote") {}
  std::optional<model::NoteSeparatorReference> next();

 private:
  std::span<const xml::XmlNode> children_;
  std::string_view local_;
  std::size_t cursor_ = 0;
  std::size_t remaining_ = 32;
};

inline std::optional<model::NoteSeparatorReference> next_note_separator_reference(
    NoteSeparatorReferences& references) {
  return references.next();
}

}  // namespace qo::reader
