#pragma once
// The run properties element (w:rPr) of a run, a paragraph mark or a field, and the shading and
// numeric-value elements other property writers share.
#include <optional>
#include <string>
#include <string_view>

#include "model/shading.h"
#include "model/shared_handle.h"
#include "model/text_formatting.h"
#include "xml/xml_writer.h"

namespace qo::writer {

// The whole w:rPr element, or empty text when nothing is set. Children follow the schema order.
std::string write_run_properties(const model::TextFormatting* formatting);
inline std::string write_run_properties(const std::optional<model::TextFormatting>& formatting) {
  return write_run_properties(formatting ? &*formatting : nullptr);
}
// The same appended to `out`, leaving out an element without children.
void append_run_properties_element(std::string& out, const model::TextFormatting* formatting);
// Taken by reference: the conversion to std::optional would copy the record for every run.
inline std::string write_run_properties(const model::OwnedOptional<model::TextFormatting>& formatting) {
  return write_run_properties(formatting ? &*formatting : nullptr);
}
inline std::string write_run_properties(const model::SharedOptional<model::TextFormatting>& formatting) {
  return write_run_properties(formatting ? &*formatting : nullptr);
}
inline std::string write_run_properties(const model::TextFormatting& formatting) {
  return write_run_properties(&formatting);
}

// w:shd; nothing without a shading.
void write_shading(xml::XmlWriter& writer, const model::ShadingProperties* shading);

// An empty element with w:val, the number rounded; nothing without a number.
void write_val_element(xml::XmlWriter& writer, std::string_view name,
                       const std::optional<double>& number);

// An on/off element: nothing when unset, the bare element when true, w:val="0" when false.
void write_toggle(xml::XmlWriter& writer, std::string_view name, const std::optional<bool>& flag);

}  // namespace qo::writer
