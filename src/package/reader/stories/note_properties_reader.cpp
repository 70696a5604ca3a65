/*
 * Reads footnote or endnote properties from a list of child elements into one model. Each single
 * property comes from the first child with its local name, and a value outside the accepted set
 * leaves the field unset instead of raising an error. The separator references come from a cursor
 * over the same children, which is drained until it returns none.
 */
#include "package/reader/stories/note_properties_reader.h"

#include <array>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "package/reader/properties/property_lookup.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Matching is exact, case included. A format not listed leaves num_fmt unset, while the custom
// format is still read from the same element.
constexpr std::array<std::string_view, 11> kNotePropertiesReaderNumberFormats = {
    "decimal",     "upperRoman",   "lowerRoman",  "upperLetter", "lowerLetter", "ordinal",
    "cardinalText", "ordinalText", "chicago",     "bullet",      "none"};

// The prefix is ignored and the first match wins. Callers pass a null result straight to the
// attribute helpers, so those have to accept null.
const XmlElement* first_local(std::span<const xml::XmlNode> children, std::string_view local) {
  for (const xml::XmlNode& child : children) {
    const XmlElement* element = child.as_element();
    if (element && xml::local_name(element->name) == local) return element;
  }
  return nullptr;
}

template <std::size_t N>
std::optional<std::string> note_properties_reader_one_of(std::optional<std::string> value,
                                  const std::array<std::string_view, N>& allowed) {
  if (!value) return std::nullopt;
  for (std::string_view candidate : allowed) {
    if (*value == candidate) return value;
  }
  return std::nullopt;
}

// The two end positions suit both kinds of note; "pageBottom" and "beneathText" are accepted for
// footnotes alone, so an endnote with "pageBottom" gets no position.
std::optional<std::string> note_position(const XmlElement* pos, bool footnotes) {
  auto value = w_attr(pos, "val");
  if (!value) return std::nullopt;
  if (*value == "sectEnd" || *value == "docEnd") return value;
  if (footnotes && (*value == "pageBottom" || *value == "beneathText")) return value;
  return std::nullopt;
}

// At most 255 UTF-16 code units, whole characters only.
std::optional<std::string> custom_format(const XmlElement* num_fmt) {
  const auto format = w_attr_nonempty(num_fmt, "format");
  if (!format) return std::nullopt;
  // The limit is in UTF-16 units but the string is UTF-8, hence the offset lookup. With 254 ASCII
  // letters and then a character of two units, the cut falls after the letters.
  return format->substr(0, utf8_offset_at_most_utf16(*format, 255));
}

}  // namespace

model::NoteProperties read_note_properties(std::span<const xml::XmlNode> children, bool footnotes) {
  model::NoteProperties properties;
  properties.position = note_position(first_local(children, "pos"), footnotes);
  const XmlElement* num_fmt = first_local(children, "numFmt");
  properties.num_fmt = note_properties_reader_one_of(w_attr(num_fmt, "val"), kNotePropertiesReaderNumberFormats);
  properties.custom_number_format = custom_format(num_fmt);
  properties.num_start = w_attr_number(first_local(children, "numStart"), "val");
  auto restart = w_attr(first_local(children, "numRestart"), "val");
  if (restart && (*restart == "continuous" || *restart == "eachSect" || *restart == "eachPage")) {
    properties.num_restart = std::move(restart);
  }
  std::vector<model::NoteSeparatorReference> separators;
  NoteSeparatorReferences references(children, footnotes);
  while (auto reference = references.next()) separators.push_back(std::move(*reference));
  // The field stays unset, rather than holding an empty list, when no reference was found.
  if (!separators.empty()) properties.separators = std::move(separators);
  return properties;
}

std::optional<model::NoteSeparatorReference> NoteSeparatorReferences::next() {
  while (remaining_ > 0 && cursor_ < children_.size()) {
    const XmlElement* element = children_[cursor_++].as_element();
    if (!element || xml::local_name(element->name) != local_) continue;
    // Counted before the id is read, so a reference without a usable id also uses up one of the
    // 32. Children with other names cost nothing.
    --remaining_;
    const auto id = w_attr_number(element, "id");
    if (!id) continue;
    // The kind follows from the id alone: -1 is the separator, 0 the continuation separator, and
    // any other id, such as 1, the continuation notice.
    const char* kind = *id == -1 ? "separator" : *id == 0 ? "continuationSeparator" : "continuationNotice";
    return model::NoteSeparatorReference{std::string(kind), *id};
  }
  return std::nullopt;
}

}  // namespace qo::reader
