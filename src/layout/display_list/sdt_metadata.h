#pragma once
// Content controls around what a primitive paints, and the inline content-control widgets
// (check boxes, lists, dates) shown inside a line. The widget record is also the one the
// display-list build input carries in its run formatting.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qo::display {

struct SdtAttrs {
  std::string group_id;
  std::string sdt_type;
  std::optional<std::uint64_t> depth;
  std::optional<std::string> tag;
  std::optional<std::string> alias;
  std::optional<std::string> lock;
  std::optional<bool> checked;
  std::optional<bool> bound;
  std::optional<bool> repeating_item;

  bool operator==(const SdtAttrs&) const = default;
};

struct InlineSdtListItemAttrs {
  std::optional<std::string> display_text;
  std::optional<std::string> value;

  bool operator==(const InlineSdtListItemAttrs&) const = default;
};

struct InlineSdtWidgetAttrs {
  std::string kind;
  std::optional<std::string> control_kind;
  std::string group_id;
  std::int64_t pos = 0;
  std::optional<std::string> tag;
  std::optional<std::string> alias;
  std::optional<bool> checked;
  std::optional<std::int64_t> control_id;
  std::optional<std::string> value;
  std::optional<std::int64_t> selected_index;
  std::vector<InlineSdtListItemAttrs> list_items;
  std::optional<std::string> date_format;
  std::optional<std::string> date_language;
  std::optional<bool> locked;

  bool operator==(const InlineSdtWidgetAttrs&) const = default;
};

}  // namespace qo::display
