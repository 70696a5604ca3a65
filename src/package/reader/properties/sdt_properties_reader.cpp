/*
 * Reads the settings of a content control from its properties element into one SdtProperties
 * record, keeping that element and the end properties as raw XML too. The control's kind is
 * settled first, from the first child that names one. The children are then walked in document
 * order: each is offered to the reader of simple properties and, if not taken there, to the reader
 * of kind-specific settings. Both write into the same record, so a later child can replace what an
 * earlier one set. Children are matched by local name, whatever their prefix.
 */
#include "package/reader/properties/sdt_properties_reader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/ascii.h"
#include "common/white_space.h"
#include "package/reader/fields/number_text.h"
#include "package/reader/properties/on_off_rules.h"
#include "package/reader/properties/property_lookup.h"
#include "package/reader/properties/text_effects_reader.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using model::SdtProperties;
using xml::XmlElement;

struct KindName {
  std::string_view local;
  std::string_view sdt_type;
};

// Maps a child's local name to the kind stored in the record. The two differ for "text", and both
// docPart elements share one kind.
constexpr KindName kKinds[] = {
    {"richText", "richText"},         {"text", "plainText"},
    {"date", "date"},                 {"picture", "picture"},
    {"comboBox", "comboBox"},         {"dropDownList", "dropDownList"},
    {"checkbox", "checkbox"},         {"docPartObj", "buildingBlockGallery"},
    {"docPartList", "buildingBlockGallery"}, {"group", "group"},
    {"bibliography", "bibliography"}, {"citation", "citation"},
    {"equation", "equation"},         {"repeatingSection", "repeatingSection"},
    {"repeatingSectionItem", "repeatingSectionItem"}};

std::optional<std::string_view> kind_of(std::string_view local) {
  for (const KindName& kind : kKinds) {
    if (kind.local == local) return kind.sdt_type;
  }
  return std::nullopt;
}

const XmlElement* child_local(const XmlElement& parent, std::string_view local) {
  return xml::find_child_by_local_name(parent, local);
}

// The attribute named exactly `qname`, no bare fallback.
std::optional<std::string> exact_attr(const XmlElement& element, std::string_view qname) {
  for (const xml::XmlAttribute& attribute : element.attributes) {
    if (attribute.name == qname) return attribute.value;
  }
  return std::nullopt;
}

// w:N (or bare N), else N under the element's own prefix when that prefix is not w.
std::optional<std::string> fallback_attr(const XmlElement& element, std::string_view name) {
  // For a w15:dataBinding that carries w15:xpath, the first lookup finds no w:xpath or bare xpath,
  // and the element's own prefix w15 then finds the value.
  if (auto value = w_attr(&element, name)) return value;
  const auto prefix = xml::name_prefix(element.name);
  if (!prefix || *prefix == "w") return std::nullopt;
  if (const auto value = element.attr(*prefix, name)) return std::string(*value);
  return std::nullopt;
}

// `preferred`:val exactly, else w:val (or bare val).
std::optional<std::string> preferred_val(const XmlElement& element, std::string_view preferred) {
  // With both w14:val "1" and w:val "0" present, a preferred name of "w14:val" gives "1". The
  // prefix is compared as written, not through its namespace.
  if (auto value = exact_attr(element, preferred)) return value;
  return w_attr(&element, "val");
}

bool is_six_hex_digits(std::string_view text) {
  return text.size() == 6 && std::ranges::all_of(text, is_hex_digit);
}

std::optional<double> whole_u32(std::optional<double> number) {
  // 4294967295 passes, while 4294967296, -1 and 2.5 do not. NaN fails the first comparison, as it
  // is unequal to itself, and infinity fails the upper bound.
  if (!number || std::trunc(*number) != *number || *number < 0 || *number > 4294967295.0) {
    return std::nullopt;
  }
  return number;
}

std::optional<std::string> cut_val(const XmlElement* element, std::size_t count) {
  // An absent element gives none, but an element without w:val gives an empty text. The next
  // helper differs: there an empty text counts as none.
  if (!element) return std::nullopt;
  return cut_to_scalars(w_attr(element, "val").value_or(""), count);
}

std::optional<std::string> sdt_properties_reader_cut_nonempty(const std::optional<std::string>& text, std::size_t count) {
  if (!text || text->empty()) return std::nullopt;
  return cut_to_scalars(*text, count);
}

void read_date(const XmlElement& date, SdtProperties& p) {
  p.date_format = w_attr(child_local(date, "dateFormat"), "val");
  const auto full_date = w_attr(&date, "fullDate");
  model::SdtDateState state;
  state.full_date = sdt_properties_reader_cut_nonempty(full_date, 255);
  state.format = sdt_properties_reader_cut_nonempty(p.date_format, 255);
  state.language = cut_val(child_local(date, "lid"), 63);
  state.calendar = cut_val(child_local(date, "calendar"), 63);
  auto storage = w_attr(child_local(date, "storeMappedDataAs"), "val");
  if (storage && (*storage == "dateTime" || *storage == "date" || *storage == "text")) {
    state.storage_format = std::move(storage);
  }
  p.date_state = std::move(state);
  model::SdtControlState control;
  // The control value takes the attribute uncut, even when empty, while date_state holds the
  // shortened text and leaves an empty one unset.
  control.value = full_date;
  // Copies the flag as the children read so far have set it; a showingPlcHdr child that comes
  // later does not change this copy.
  control.placeholder = p.showing_placeholder;
  p.control_state = std::move(control);
}

void read_list(const XmlElement& list, SdtProperties& p) {
  std::vector<model::SdtListItem> items;
  SdtListItems cursor(list);
  while (auto item = cursor.next()) items.push_back(std::move(*item));
  p.list_last_value = w_attr(&list, "lastValue");
  model::SdtControlState control;
  if (p.list_last_value) {
    // The first match wins and the index is zero-based: for item values "a", "b", "b" and a last
    // value of "b" the index is 1. It counts list items only, not other children.
    const auto match = std::ranges::find(items, *p.list_last_value, &model::SdtListItem::value);
    if (match != items.end()) control.selected_index = static_cast<double>(match - items.begin());
    // A last value that matches no item is still kept as the selected value. An empty one is not,
    // although it can select the index of an item whose value is empty.
    if (!p.list_last_value->empty()) control.selected_value = p.list_last_value;
  }
  control.placeholder = p.showing_placeholder;
  // The items are moved only now, because the search above needs them in place.
  p.list_items = std::move(items);
  p.control_state = std::move(control);
}

void read_checkbox(const XmlElement& checkbox, SdtProperties& p) {
  const XmlElement* checked = child_local(checkbox, "checked");
  // A missing checked child and any value but "1" both give false.
  p.checked = checked && preferred_val(*checked, "w14:val") == "1";
  p.checked_state = read_checkbox_glyph(checkbox.children, "checkedState");
  p.unchecked_state = read_checkbox_glyph(checkbox.children, "uncheckedState");
  model::SdtControlState control;
  control.checked = p.checked;
  control.placeholder = p.showing_placeholder;
  p.control_state = std::move(control);
}

model::SdtGalleryState read_gallery(const XmlElement& doc_part) {
  model::SdtGalleryState gallery;
  gallery.gallery = w_attr(child_local(doc_part, "docPartGallery"), "val");
  gallery.category = w_attr(child_local(doc_part, "docPartCategory"), "val");
  gallery.unique = on_off_toggle(child_local(doc_part, "docPartUnique"));
  return gallery;
}

model::SdtDataBinding read_data_binding(const XmlElement& binding) {
  return {fallback_attr(binding, "xpath"), fallback_attr(binding, "storeItemID"),
          fallback_attr(binding, "prefixMappings")};
}

std::optional<std::string> read_placeholder(const XmlElement& placeholder) {
  const XmlElement* doc_part = child_local(placeholder, "docPart");
  return doc_part ? fallback_attr(*doc_part, "val") : std::nullopt;
}

bool read_showing_placeholder(const XmlElement& element) {
  const auto value = fallback_attr(element, "val");
  // The element's presence is enough: without a value the flag is on, and only an off value clears
  // it. The multiLine attribute works the other way and needs an explicit on value.
  return !value || !is_off_value(*value);
}

std::optional<model::ColorValue> read_control_color(const XmlElement& element) {
  auto value = preferred_val(element, "w15:val");
  // Rejects texts such as "auto" or "FFF", leaving the colour unset.
  if (!value || !is_six_hex_digits(*value)) return std::nullopt;
  model::ColorValue color;
  color.rgb = std::move(value);
  return color;
}

std::optional<std::string> read_appearance(const XmlElement& element) {
  auto value = preferred_val(element, "w15:val");
  if (value && (*value == "boundingBox" || *value == "tags" || *value == "hidden")) return value;
  return std::nullopt;
}

bool read_multi_line(const XmlElement& text) {
  const auto value = fallback_attr(text, "multiLine");
  return value && equals_any_ignore_ascii_case(*value, "1", "true", "on");
}

// Identity, labels and flags: the children that set one field each.
bool read_simple_property(std::string_view local, const XmlElement& child, const model::Theme* theme,
                          SdtProperties& p) {
  // The result tells whether the name was recognised, not whether a value was stored. A child with
  // an unusable value still returns true and does not reach read_kind_property.
  if (local == "id") {
    const auto value = fallback_attr(child, "val");
    p.id = value ? xml::parse_leading_int(*value) : std::nullopt;
  } else if (local == "alias") {
    p.alias = fallback_attr(child, "val");
  } else if (local == "tag") {
    p.tag = fallback_attr(child, "val");
  } else if (local == "lock") {
    // A lock child without a value means "unlocked"; with no lock child this member is not
    // touched.
    p.lock = fallback_attr(child, "val").value_or("unlocked");
  } else if (local == "placeholder") {
    p.placeholder = read_placeholder(child);
  } else if (local == "showingPlcHdr") {
    p.showing_placeholder = read_showing_placeholder(child);
  } else if (local == "temporary") {
    p.temporary = child.val_on_off();
  } else if (local == "rPr") {
    p.run_properties = read_w14_effects(&child, theme);
  } else if (local == "color") {
    p.color = read_control_color(child);
  } else if (local == "appearance") {
    p.appearance = read_appearance(child);
  } else if (local == "dataBinding") {
    p.data_binding = read_data_binding(child);
  } else if (local == "label") {
    // A label without w:val becomes 0, because parse_number_text turns an absent text into 0
    // rather than none. The tab index follows the same rule.
    p.label = whole_u32(parse_number_text(child.attr("w", "val")));
  } else if (local == "tabIndex") {
    p.tab_index = whole_u32(parse_number_text(child.attr("w", "val")));
  } else {
    return false;
  }
  return true;
}

// The kind children that carry settings of their own.
void read_kind_property(std::string_view local, const XmlElement& child, SdtProperties& p) {
  // Kinds without settings of their own, such as "picture", and unknown children match no branch
  // and change nothing.
  if (local == "text") {
    p.multi_line = read_multi_line(child);
  } else if (local == "date") {
    read_date(child, p);
  } else if (local == "dropDownList" || local == "comboBox") {
    read_list(child, p);
  } else if (local == "checkbox") {
    read_checkbox(child, p);
  } else if (local == "docPartObj" || local == "docPartList") {
    p.gallery = read_gallery(child);
  } else if (local == "repeatingSection") {
    // Overrides the kind that first_kind chose: a date child followed by repeatingSection starts
    // as "date" and ends as "repeatingSection".
    p.repeating_section = true;
    p.sdt_type = "repeatingSection";
  } else if (local == "repeatingSectionItem") {
    p.repeating_section_item = true;
    p.sdt_type = "repeatingSectionItem";
  }
}

std::string first_kind(const XmlElement& sdt_pr) {
  for (const xml::XmlNode& child : sdt_pr.children) {
    const XmlElement* element = child.as_element();
    if (!element) continue;
    if (const auto kind = kind_of(xml::local_name(element->name))) return std::string(*kind);
  }
  // Properties that name no kind describe a rich text control.
  return "richText";
}

}  // namespace

model::SdtProperties read_sdt_properties(const XmlElement* sdt_pr, const XmlElement* sdt_end_pr,
                                         const model::Theme* theme) {
  SdtProperties p;
  if (sdt_end_pr) {
    // Written with &apos; so the end properties read back as the same element.
    std::string raw;
    sdt_end_pr->write_xml_apos(raw);
    p.raw_end_properties_xml = std::move(raw);
  }
  // The end properties are stored before this return, so they are kept even when the properties
  // element is absent.
  if (!sdt_pr) return p;
  // Must come before the walk, since the repeating section branches replace this value.
  p.sdt_type = first_kind(*sdt_pr);
  p.raw_properties_xml = sdt_pr->to_xml_string();
  for (const xml::XmlNode& node : sdt_pr->children) {
    const XmlElement* child = node.as_element();
    if (!child) continue;
    const std::string_view local = xml::local_name(child->name);
    if (!read_simple_property(local, *child, theme, p)) read_kind_property(local, *child, p);
  }
  return p;
}

std::optional<model::SdtListItem> SdtListItems::next() {
  while (remaining_ > 0 && cursor_ < list_.children.size()) {
    const XmlElement* element = list_.children[cursor_++].as_element();
    if (!element) continue;
    // Each element uses up the allowance, not just list items, while text nodes are free. With 3
    // left and one foreign element ahead of three items, only two items are returned. Both
    // counters persist between calls, so the next call resumes after the last item.
    --remaining_;
    if (xml::local_name(element->name) != "listItem") continue;
    return model::SdtListItem{w_attr(element, "displayText").value_or(""),
                              w_attr(element, "value").value_or("")};
  }
  return std::nullopt;
}

std::optional<model::SdtCheckboxGlyph> read_checkbox_glyph(std::span<const xml::XmlNode> children,
                                                           std::string_view local) {
  for (const xml::XmlNode& node : children) {
    const XmlElement* element = node.as_element();
    // The first element with the name decides; later ones are not looked at.
    if (!element || xml::local_name(element->name) != local) continue;
    model::SdtCheckboxGlyph glyph;
    glyph.value = preferred_val(*element, "w14:val");
    glyph.font = exact_attr(*element, "w14:font");
    if (!glyph.font) glyph.font = w_attr(element, "font");
    return glyph;
  }
  return std::nullopt;
}

std::optional<double> parse_number_text(std::optional<std::string_view> text) {
  // Absent and blank texts count as 0; none is reserved for text that cannot be read as a number.
  if (!text) return 0.0;
  std::string_view trimmed = trim_white_space(*text);
  if (trimmed.empty()) return 0.0;
  if (!trimmed.starts_with("0x") && !trimmed.starts_with("0X")) {
    return parse_decimal_literal(trimmed);
  }
  trimmed.remove_prefix(2);
  // A plus sign is accepted after the hexadecimal prefix, so "0x+1F" reads like "0x1F".
  if (trimmed.starts_with('+')) trimmed.remove_prefix(1);
  if (trimmed.empty() || trimmed.size() > 16) {
    // More than sixteen digits fits only with leading zeros.
    while (trimmed.size() > 16 && trimmed.front() == '0') trimmed.remove_prefix(1);
    // Catches a bare "0x" and texts with more than sixteen digits left after the zeros. Sixteen
    // hexadecimal digits fill 64 bits exactly, so the sum below cannot overflow.
    if (trimmed.empty() || trimmed.size() > 16) return std::nullopt;
  }
  std::uint64_t value = 0;
  for (char c : trimmed) {
    const int digit = hex_digit_value(c);
    if (digit < 0) return std::nullopt;
    // For "1F" the value goes from 0 to 1 and then to 1 * 16 + 15 = 31.
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  // Values above 2^53 may be rounded here, as a double cannot hold each of them exactly.
  return static_cast<double>(value);
}

}  // namespace qo::reader
