/*
 * Builds the JSON codecs for content controls and for the inline widgets shown in a line, and lets
 * other code look up a key's position in two of the field tables. The list-item codec comes before
 * the widget table, whose `listItems` is a list of such items. The lookups search the same tables
 * that the codecs use, so key names are kept in one place.
 */
#include <span>

#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"
#include "layout/display_list/inline_sdt_widget_json.h"

namespace qo::display {

namespace {

// Linear search that returns the position of the row whose key matches exactly, case included.
std::size_t field_index(std::span<const json::FieldDesc> fields, std::string_view key) {
  // Comparing lengths first turns most keys away cheaply: "tag" is compared by its characters with
  // "pos", which also has three, but not with "controlKind".
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].key.size() == key.size() && fields[i].key == key) return i;
  // One past the last position means no match, so a caller must test for it before using the
  // result as an index.
  return fields.size();
}

// Only the group and the type are required. The flags are optional booleans, which keeps an
// explicit false apart from a flag that was not given.
constexpr json::FieldDesc kSdtFields[] = {
    required_field<&SdtAttrs::group_id>("groupId", json::kString),
    required_field<&SdtAttrs::sdt_type>("sdtType", json::kString),
    optional_field<&SdtAttrs::depth>("depth", kOptionalU64),
    optional_field<&SdtAttrs::tag>("tag", kOptionalString),
    optional_field<&SdtAttrs::alias>("alias", kOptionalString),
    optional_field<&SdtAttrs::lock>("lock", kOptionalString),
    optional_field<&SdtAttrs::checked>("checked", kOptionalBool),
    optional_field<&SdtAttrs::bound>("bound", kOptionalBool),
    optional_field<&SdtAttrs::repeating_item>("repeatingItem", kOptionalBool),
};
constexpr json::RecordDesc kSdtRecord{"struct SdtAttrs", kSdtFields};

// Both texts are optional, so an item may carry a value without a display text, or the reverse.
constexpr json::FieldDesc kListItemFields[] = {
    optional_field<&InlineSdtListItemAttrs::display_text>("displayText", kOptionalString),
    optional_field<&InlineSdtListItemAttrs::value>("value", kOptionalString),
};
constexpr json::RecordDesc kListItemRecord{"struct InlineSdtListItemAttrs", kListItemFields};

}  // namespace

// These two stand outside the unnamed namespace, and the item codec must precede `kListItems`,
// which is built from it.
constinit const json::Codec<SdtAttrs> kSdtAttrsJson = json::record_codec<SdtAttrs>(kSdtRecord);
constinit const json::Codec<InlineSdtListItemAttrs> kInlineSdtListItemJson =
    json::record_codec<InlineSdtListItemAttrs>(kListItemRecord);

namespace {

constinit const auto kListItems = json::list_of(kInlineSdtListItemJson);

// `controlKind` sits between required members: the positional form may skip it only by ending.
constexpr json::FieldDesc kWidgetFields[] = {
    required_field<&InlineSdtWidgetAttrs::kind>("kind", json::kString),
    optional_field<&InlineSdtWidgetAttrs::control_kind>("controlKind", kOptionalString),
    required_field<&InlineSdtWidgetAttrs::group_id>("groupId", json::kString),
    required_field<&InlineSdtWidgetAttrs::pos>("pos", json::kI64),
    optional_field<&InlineSdtWidgetAttrs::tag>("tag", kOptionalString),
    optional_field<&InlineSdtWidgetAttrs::alias>("alias", kOptionalString),
    optional_field<&InlineSdtWidgetAttrs::checked>("checked", kOptionalBool),
    optional_field<&InlineSdtWidgetAttrs::control_id>("controlId", kOptionalI64),
    optional_field<&InlineSdtWidgetAttrs::value>("value", kOptionalString),
    optional_field<&InlineSdtWidgetAttrs::selected_index>("selectedIndex", kOptionalI64),
    list_field<&InlineSdtWidgetAttrs::list_items>("listItems", kListItems),
    optional_field<&InlineSdtWidgetAttrs::date_format>("dateFormat", kOptionalString),
    optional_field<&InlineSdtWidgetAttrs::date_language>("dateLanguage", kOptionalString),
    optional_field<&InlineSdtWidgetAttrs::locked>("locked", kOptionalBool),
};
constexpr json::RecordDesc kWidgetRecord{"struct InlineSdtWidgetAttrs", kWidgetFields};

}  // namespace

constinit const json::Codec<InlineSdtWidgetAttrs> kInlineSdtWidgetJson =
    json::record_codec<InlineSdtWidgetAttrs>(kWidgetRecord);

// The result is a position in `kWidgetFields`: "kind" gives 0, "tag" gives 4 and an unknown key
// gives 14, the number of rows. Adding or moving a row shifts these numbers for callers.
std::size_t match_inline_sdt_widget_field(std::string_view key) { return field_index(kWidgetFields, key); }

// Positions here belong to the list-item table: "displayText" is 0, "value" is 1 and 2 means
// unknown. "value" is 8 in the widget table, so results of the two lookups must not be mixed.
std::size_t match_inline_sdt_list_item_field(std::string_view key) { return field_index(kListItemFields, key); }

}  // namespace qo::display
