/*
 * Builds the w:sdtPr element of a content control from its record, in one pass through a single
 * writer. The properties shared by all controls come first in a fixed order, and at most one type
 * element follows, chosen by the record's type string. Among the shared properties an empty string
 * counts as absent and writes no element.
 */
#include "package/writer/serialize/sdt_properties_writer.h"

#include "xml/number_format.h"
#include "xml/xml_writer.h"

namespace qo::writer {
namespace {

using model::SdtProperties;

// Views over string literals, so the constants below own nothing and stay valid for the whole
// program. The value is the character's code as hexadecimal text, not the character itself.
struct Glyph {
  std::string_view value;
  std::string_view font;
};

// The glyphs a new check box shows: a ballot box with and without its check.
constexpr Glyph kCheckedGlyph{"2612", "MS Gothic"};
constexpr Glyph kUncheckedGlyph{"2610", "MS Gothic"};

bool sdt_properties_writer_present(const std::optional<std::string>& text) { return text && !text->empty(); }

void empty_with_val(xml::XmlWriter& writer, std::string_view name, std::string_view value) {
  writer.start_element(name);
  writer.attribute("w:val", value);
  writer.end_element();
}

// Combo boxes and drop-down lists have the same content and differ only in the element name. The
// element is written even without items, because it is what marks the control as a list.
void write_list(xml::XmlWriter& writer, std::string_view name, const SdtProperties& p) {
  writer.start_element(name);
  writer.attribute("w:lastValue", "");
  if (p.list_items) {
    for (const model::SdtListItem& item : *p.list_items) {
      writer.start_element("w:listItem");
      writer.attribute("w:displayText", item.display_text);
      writer.attribute("w:value", item.value);
      writer.end_element();
    }
  }
  writer.end_element();
}

// A glyph the record holds wins, attribute by attribute, over the fixed one.
void write_glyph(xml::XmlWriter& writer, std::string_view name,
                 const std::optional<model::SdtCheckboxGlyph>& stored,
                 const Glyph& fallback) {
  writer.start_element(name);
  // Value and font fall back separately: a stored glyph with a value but no font keeps its value
  // and takes the fixed font.
  writer.attribute("w14:val", stored && sdt_properties_writer_present(stored->value) ? *stored->value : fallback.value);
  writer.attribute("w14:font", stored && sdt_properties_writer_present(stored->font) ? *stored->font : fallback.font);
  writer.end_element();
}

void write_checkbox(xml::XmlWriter& writer, const SdtProperties& p) {
  writer.start_element("w14:checkbox");
  writer.start_element("w14:checked");
  // An absent state counts as unchecked and is written out as 0.
  writer.attribute("w14:val", p.checked == true ? "1" : "0");
  writer.end_element();
  write_glyph(writer, "w14:checkedState", p.checked_state, kCheckedGlyph);
  write_glyph(writer, "w14:uncheckedState", p.unchecked_state, kUncheckedGlyph);
  writer.end_element();
}

// A type that matches no branch writes nothing, which leaves the control with its shared
// properties only.
void write_type_element(xml::XmlWriter& writer, const SdtProperties& p) {
  const std::string& type = p.sdt_type;
  if (type == "date") {
    writer.start_element("w:date");
    if (sdt_properties_writer_present(p.date_format)) empty_with_val(writer, "w:dateFormat", *p.date_format);
    writer.end_element();
  } else if (type == "picture") {
    writer.start_element("w:picture");
    writer.end_element();
  } else if (type == "plainText") {
    writer.start_element("w:text");
    if (p.multi_line == true) writer.attribute("w:multiLine", "1");
    writer.end_element();
  } else if (type == "comboBox") {
    write_list(writer, "w:comboBox", p);
  } else if (type == "dropDownList") {
    write_list(writer, "w:dropDownList", p);
  } else if (type == "checkbox") {
    write_checkbox(writer, p);
  }
}

}  // namespace

std::string write_sdt_properties(const SdtProperties& p) {
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(256);
  writer.start_element("w:sdtPr");
  writer.raw("");  // the element always has an end tag
  if (sdt_properties_writer_present(p.alias)) empty_with_val(writer, "w:alias", *p.alias);
  if (sdt_properties_writer_present(p.tag)) empty_with_val(writer, "w:tag", *p.tag);
  // Presence decides here, so an id of 0 is written too.
  if (p.id) empty_with_val(writer, "w:id", xml::format_xml_number(*p.id));
  // Unlocked is what a control without w:lock is anyway, so it is not written.
  if (sdt_properties_writer_present(p.lock) && *p.lock != "unlocked") empty_with_val(writer, "w:lock", *p.lock);
  if (sdt_properties_writer_present(p.placeholder)) {
    writer.start_element("w:placeholder");
    empty_with_val(writer, "w:docPart", *p.placeholder);
    writer.end_element();
  }
  if (p.showing_placeholder == true) {
    writer.start_element("w:showingPlcHdr");
    writer.end_element();
  }
  write_type_element(writer, p);
  writer.end_element();
  return std::move(writer).finish();
}

}  // namespace qo::writer
