#pragma once
// The properties of a content control (w:sdtPr, and w:sdtEndPr for its end mark) in one record.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "model/sdt_properties.h"
#include "model/theme.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The kind is the first kind child, unless a repeatingSection(Item) child comes anywhere; for
// every other property the last child that sets it wins. Never fails.
model::SdtProperties read_sdt_properties(const xml::XmlElement* sdt_pr,
                                         const xml::XmlElement* sdt_end_pr,
                                         const model::Theme* theme);

// Steps over the listItem children among the first 10000 element children of a list control.
class SdtListItems {
 public:
  explicit SdtListItems(const xml::XmlElement& list) : list_(list) {}
  std::optional<model::SdtListItem> next();

 private:
  const xml::XmlElement& list_;
  std::size_t cursor_ = 0;
  std::size_t remaining_ = 10000;
};

inline std::optional<model::SdtListItem> read_list_item(SdtListItems& items) { return items.next(); }

// The checkedState or uncheckedState glyph of a checkbox: w14 value and font, else w ones.
std::optional<model::SdtCheckboxGlyph> read_checkbox_glyph(std::span<const xml::XmlNode> children,
                                                           std::string_view local);

// Trimmed; missing or empty gives 0; "0x" hexadecimal whole numbers; otherwise a finite
// decimal floating-point literal.
std::optional<double> parse_number_text(std::optional<std::string_view> text);

}  // namespace qo::reader
