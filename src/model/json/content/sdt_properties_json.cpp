/*
 * Maps the properties of a structured document tag to and from JSON. Small field tables describe
 * the nested records, such as data binding, date state and checkbox glyphs; each is turned into a
 * codec, wrapped to allow absence, and then named in the main table of SdtProperties. The
 * functions at the end read the properties from buffered content or put them into a surrounding
 * object under the key "properties", either as a value tree or as text.
 */
#include "model/json/content/sdt_properties_json.h"

#include "model/json/support/codec_helpers.h"
#include "model/json/support/formatting_codecs.h"

namespace qo::model {

using json::FieldDesc;
using json::RecordDesc;

namespace {

// An optional bool keeps "not given" apart from false, and an optional string keeps it apart from
// "". The tables below rely on that to write back what was read.
constexpr json::Codec<std::optional<std::string>> kOptionalString = json::optional_of(json::kString);
constexpr json::Codec<std::optional<bool>> kOptionalBool = json::optional_of(json::kBool);
constexpr json::Codec<std::optional<double>> kSdtPropertiesOptionalF64 = json::optional_of(json::kF64);

// Keys are matched as spelled, and "storeItemID" ends in two capitals, unlike the usual camel case
// of its neighbours.
constexpr FieldDesc kDataBindingFields[] = {
    optional_field<&SdtDataBinding::xpath>("xpath", kOptionalString),
    optional_field<&SdtDataBinding::store_item_id>("storeItemID", kOptionalString),
    optional_field<&SdtDataBinding::prefix_mappings>("prefixMappings", kOptionalString),
};
constexpr RecordDesc kDataBindingRecord{"struct SdtDataBinding", kDataBindingFields};

// Dates and formats are plain strings at this level: nothing in this table parses a date or checks
// a calendar name.
constexpr FieldDesc kDateStateFields[] = {
    optional_field<&SdtDateState::full_date>("fullDate", kOptionalString),
    optional_field<&SdtDateState::format>("format", kOptionalString),
    optional_field<&SdtDateState::language>("language", kOptionalString),
    optional_field<&SdtDateState::calendar>("calendar", kOptionalString),
    optional_field<&SdtDateState::storage_format>("storageFormat", kOptionalString),
};
constexpr RecordDesc kDateStateRecord{"struct SdtDateState", kDateStateFields};

constexpr FieldDesc kGalleryFields[] = {
    optional_field<&SdtGalleryState::gallery>("gallery", kOptionalString),
    optional_field<&SdtGalleryState::category>("category", kOptionalString),
    optional_field<&SdtGalleryState::unique>("unique", kOptionalBool),
};
constexpr RecordDesc kGalleryRecord{"struct SdtGalleryState", kGalleryFields};

// Some keys here also occur in the main table, at a different level and not always with the same
// type: "placeholder" is a bool here but a string there, while "checked" is a bool in both. The
// two levels are read separately, and nothing here brings them into agreement.
constexpr FieldDesc kControlStateFields[] = {
    optional_field<&SdtControlState::value>("value", kOptionalString),
    optional_field<&SdtControlState::checked>("checked", kOptionalBool),
    optional_field<&SdtControlState::selected_index>("selectedIndex", kSdtPropertiesOptionalF64),
    optional_field<&SdtControlState::selected_value>("selectedValue", kOptionalString),
    optional_field<&SdtControlState::enabled>("enabled", kOptionalBool),
    optional_field<&SdtControlState::placeholder>("placeholder", kOptionalBool),
};
constexpr RecordDesc kControlStateRecord{"struct SdtControlState", kControlStateFields};

// One layout serves both the checked and the unchecked glyph. Either field may be missing, so a
// glyph can give a value and no font.
constexpr FieldDesc kCheckboxGlyphFields[] = {
    optional_field<&SdtCheckboxGlyph::value>("value", kOptionalString),
    optional_field<&SdtCheckboxGlyph::font>("font", kOptionalString),
};
constexpr RecordDesc kCheckboxGlyphRecord{"struct SdtCheckboxGlyph", kCheckboxGlyphFields};

// Both texts are required, even when they are equal: {"displayText":"Yes","value":"Yes"}. Neither
// is filled in from the other.
constexpr FieldDesc kListItemFields[] = {
    codecs::required_field<&SdtListItem::display_text>("displayText", json::kString),
    codecs::required_field<&SdtListItem::value>("value", json::kString),
};
constexpr RecordDesc kListItemRecord{"struct SdtListItem", kListItemFields};

// The codec is built in three steps: one item, a list of items, then a list that may be missing.
// The last step lets a control with no list differ from one whose list is empty, [].
constexpr json::Codec<SdtListItem> kListItem = json::record_codec<SdtListItem>(kListItemRecord);
constexpr json::Codec<std::vector<SdtListItem>> kListItems = json::list_of(kListItem);
constexpr json::Codec<std::optional<std::vector<SdtListItem>>> kOptionalListItems =
    json::optional_of(kListItems);
// From here on each nested record gets a pair of codecs, the plain one and one for an owning
// optional. The main table uses the second, because SdtProperties holds these records through an
// owner that may be empty.
constexpr json::Codec<SdtDataBinding> kDataBinding = json::record_codec<SdtDataBinding>(kDataBindingRecord);
constexpr json::Codec<OwnedOptional<SdtDataBinding>> kOptionalDataBinding = codecs::owned_optional_of(kDataBinding);
constexpr json::Codec<SdtDateState> kDateState = json::record_codec<SdtDateState>(kDateStateRecord);
constexpr json::Codec<OwnedOptional<SdtDateState>> kOptionalDateState = codecs::owned_optional_of(kDateState);
constexpr json::Codec<SdtGalleryState> kGallery = json::record_codec<SdtGalleryState>(kGalleryRecord);
constexpr json::Codec<OwnedOptional<SdtGalleryState>> kOptionalGallery = codecs::owned_optional_of(kGallery);
constexpr json::Codec<SdtControlState> kControlState =
    json::record_codec<SdtControlState>(kControlStateRecord);
constexpr json::Codec<OwnedOptional<SdtControlState>> kOptionalControlState =
    codecs::owned_optional_of(kControlState);
constexpr json::Codec<SdtCheckboxGlyph> kCheckboxGlyph =
    json::record_codec<SdtCheckboxGlyph>(kCheckboxGlyphRecord);
constexpr json::Codec<OwnedOptional<SdtCheckboxGlyph>> kOptionalCheckboxGlyph =
    codecs::owned_optional_of(kCheckboxGlyph);
// The same formatting codec serves runs, but there it sits in a shared holder and here in an owned
// one. The two wrappers are different types and cannot be swapped.
constexpr json::Codec<OwnedOptional<TextFormatting>> kSdtPropertiesOptionalFormatting =
    codecs::owned_optional_of(formatting::kTextFormatting);
constexpr json::Codec<OwnedOptional<ColorValue>> kSdtPropertiesOptionalColor =
    codecs::owned_optional_of(formatting::kColorValue);

// Only sdtType is required, so an object with that one key is enough to read. It is a plain
// string, and this table does not limit it to known kinds or check that the other fields suit it:
// listItems can stand beside checked. The numbers id, label and tabIndex are doubles. The two raw
// XML members at the end are carried as text, next to the fields and not compared with them.
constexpr FieldDesc kSdtPropertiesFields[] = {
    codecs::required_field<&SdtProperties::sdt_type>("sdtType", json::kString),
    optional_field<&SdtProperties::id>("id", kSdtPropertiesOptionalF64),
    optional_field<&SdtProperties::alias>("alias", kOptionalString),
    optional_field<&SdtProperties::tag>("tag", kOptionalString),
    optional_field<&SdtProperties::lock>("lock", kOptionalString),
    optional_field<&SdtProperties::placeholder>("placeholder", kOptionalString),
    optional_field<&SdtProperties::showing_placeholder>("showingPlaceholder", kOptionalBool),
    optional_field<&SdtProperties::date_format>("dateFormat", kOptionalString),
    optional_field<&SdtProperties::list_items>("listItems", kOptionalListItems),
    optional_field<&SdtProperties::checked>("checked", kOptionalBool),
    optional_field<&SdtProperties::run_properties>("runProperties", kSdtPropertiesOptionalFormatting),
    optional_field<&SdtProperties::temporary>("temporary", kOptionalBool),
    optional_field<&SdtProperties::label>("label", kSdtPropertiesOptionalF64),
    optional_field<&SdtProperties::tab_index>("tabIndex", kSdtPropertiesOptionalF64),
    optional_field<&SdtProperties::multi_line>("multiLine", kOptionalBool),
    optional_field<&SdtProperties::date_state>("dateState", kOptionalDateState),
    optional_field<&SdtProperties::list_last_value>("listLastValue", kOptionalString),
    optional_field<&SdtProperties::checked_state>("checkedState", kOptionalCheckboxGlyph),
    optional_field<&SdtProperties::unchecked_state>("uncheckedState", kOptionalCheckboxGlyph),
    optional_field<&SdtProperties::gallery>("gallery", kOptionalGallery),
    optional_field<&SdtProperties::appearance>("appearance", kOptionalString),
    optional_field<&SdtProperties::color>("color", kSdtPropertiesOptionalColor),
    optional_field<&SdtProperties::control_state>("controlState", kOptionalControlState),
    optional_field<&SdtProperties::repeating_section>("repeatingSection", kOptionalBool),
    optional_field<&SdtProperties::repeating_section_item>("repeatingSectionItem", kOptionalBool),
    optional_field<&SdtProperties::data_binding>("dataBinding", kOptionalDataBinding),
    optional_field<&SdtProperties::raw_properties_xml>("rawPropertiesXml", kOptionalString),
    optional_field<&SdtProperties::raw_end_properties_xml>("rawEndPropertiesXml", kOptionalString),
};
constexpr RecordDesc kSdtPropertiesRecord{"struct SdtProperties", kSdtPropertiesFields};

}  // namespace

// Being constant-initialized, the codec is ready before any run-time initialization starts, so
// other codecs can refer to it whatever the link order.
constinit const json::Codec<SdtProperties> kSdtPropertiesJson =
    json::record_codec<SdtProperties>(kSdtPropertiesRecord);

// Expects the properties object itself, not the object around it: the "properties" key that the
// two writers below add must already have been resolved by the caller.
json::Result<SdtProperties> read_sdt_properties_from_content(const json::Content& content) {
  return json::read_content(content, kSdtPropertiesJson);
}

void sdt_properties_to_value(json::Object& object, const SdtProperties& properties) {
  // A "properties" member already in the object is replaced. Even when only sdtType is set the
  // member is added, since it cannot be left out here.
  object.insert_or_assign("properties", json::write_value(properties, kSdtPropertiesJson));
}

void write_sdt_properties_json(json::Emitter& object, const SdtProperties& properties) {
  // The key must come directly before the value. The surrounding object has to be open already,
  // and this function does not close it, so the caller can go on adding members.
  object.key("properties");
  json::write_to(object, properties, kSdtPropertiesJson);
}

}  // namespace qo::model
