#pragma once
// The properties of a content control (w:sdtPr and w:sdtEndPr), shared by inline and block
// controls. Only `sdt_type` is required; the JSON form checks types, not vocabularies.
#include <optional>
#include <string>
#include <vector>

#include "model/shared_handle.h"
#include "model/color_value.h"
#include "model/sdt_states.h"
#include "model/text_formatting.h"

namespace qo::model {

struct SdtProperties {
  std::string sdt_type = "richText";
  std::optional<double> id;
  std::optional<std::string> alias;
  std::optional<std::string> tag;
  std::optional<std::string> lock;
  std::optional<std::string> placeholder;  // name of the building block holding the placeholder
  std::optional<bool> showing_placeholder;
  std::optional<std::string> date_format;
  std::optional<std::vector<SdtListItem>> list_items;
  std::optional<bool> checked;
  OwnedOptional<TextFormatting> run_properties;
  std::optional<bool> temporary;
  std::optional<double> label;
  std::optional<double> tab_index;
  std::optional<bool> multi_line;
  OwnedOptional<SdtDateState> date_state;
  std::optional<std::string> list_last_value;
  OwnedOptional<SdtCheckboxGlyph> checked_state;
  OwnedOptional<SdtCheckboxGlyph> unchecked_state;
  OwnedOptional<SdtGalleryState> gallery;
  std::optional<std::string> appearance;
  OwnedOptional<ColorValue> color;
  OwnedOptional<SdtControlState> control_state;
  std::optional<bool> repeating_section;
  std::optional<bool> repeating_section_item;
  OwnedOptional<SdtDataBinding> data_binding;
  std::optional<std::string> raw_properties_xml;      // the whole w:sdtPr element
  std::optional<std::string> raw_end_properties_xml;  // the whole w:sdtEndPr element

  bool operator==(const SdtProperties&) const = default;
};

}  // namespace qo::model
