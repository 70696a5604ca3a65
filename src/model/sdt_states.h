#pragma once
// The structured parts of a content control's properties: data binding, date state, building-block
// gallery, form-field state, checkbox glyphs and list entries.
#include <optional>
#include <string>

namespace qo::model {

struct SdtDataBinding {
  std::optional<std::string> xpath;
  std::optional<std::string> store_item_id;  // JSON "storeItemID"
  std::optional<std::string> prefix_mappings;

  bool operator==(const SdtDataBinding&) const = default;
};

struct SdtDateState {
  std::optional<std::string> full_date;
  std::optional<std::string> format;
  std::optional<std::string> language;
  std::optional<std::string> calendar;
  std::optional<std::string> storage_format;

  bool operator==(const SdtDateState&) const = default;
};

struct SdtGalleryState {
  std::optional<std::string> gallery;
  std::optional<std::string> category;
  std::optional<bool> unique;

  bool operator==(const SdtGalleryState&) const = default;
};

struct SdtControlState {
  std::optional<std::string> value;
  std::optional<bool> checked;
  std::optional<double> selected_index;
  std::optional<std::string> selected_value;
  std::optional<bool> enabled;
  std::optional<bool> placeholder;

  bool operator==(const SdtControlState&) const = default;
};

struct SdtCheckboxGlyph {
  std::optional<std::string> value;  // character code as hexadecimal digits
  std::optional<std::string> font;

  bool operator==(const SdtCheckboxGlyph&) const = default;
};

struct SdtListItem {
  std::string display_text;
  std::string value;

  bool operator==(const SdtListItem&) const = default;
};

}  // namespace qo::model
