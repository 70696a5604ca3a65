/*
 * Turns the children of a w:sectPr into section properties. The elements read singly are located
 * once in a shared lookup, from which two readers fill separate fields of one result: first
 * layout, then stories and page details. Header and footer references may repeat, so they are
 * gathered from the raw children instead. An absent element leaves its fields unset, and page
 * defaults are not applied here.
 */
#include "package/reader/sections/section_properties_reader.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "package/reader/stories/note_properties_reader.h"
#include "package/reader/properties/paragraph_properties_reader.h"
#include "package/reader/properties/property_children.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using Children = std::span<const xml::XmlNode>;

// The names looked up in SectionChildren below; a newly read element needs its name here as well.
// The header and footer references are left out because one section may hold several of each.
constexpr ChildNames kSectionPropertyNames{
    "pgSz",      "pgMar",      "cols",     "footnoteColumns", "type",     "vAlign",
    "bidi",      "titlePg",    "evenAndOddHeaders", "lnNumType", "pgNumType", "pgBorders",
    "background", "footnotePr", "endnotePr", "docGrid",        "paperSrc"};
using SectionChildren = PropertyChildren<kSectionPropertyNames>;

constexpr ChildNames kPageBorderNames{"top", "bottom", "left", "right"};

// Negative values are let through only when the caller asks, which just the top and bottom page
// margins do.
std::optional<double> measure(const XmlElement& element, std::string_view attribute,
                              bool allow_negative = false) {
  const auto text = element.attr("w", attribute);
  if (!text) return std::nullopt;
  return xml::parse_twips_measure(*text, allow_negative);
}

std::optional<double> number(const XmlElement& element, std::string_view attribute) {
  return element.attr_number("w", attribute);
}

std::optional<std::string> text_of(const XmlElement& element, std::string_view attribute) {
  const auto text = element.attr("w", attribute);
  if (!text) return std::nullopt;
  return std::string(*text);
}

// The comparison is exact, and an unlisted value is treated like a missing attribute: "Landscape"
// for the orientation gives none.
std::optional<std::string> listed(const XmlElement& element, std::string_view attribute,
                                  std::initializer_list<std::string_view> allowed) {
  const auto text = element.attr("w", attribute);
  if (!text) return std::nullopt;
  for (std::string_view value : allowed) {
    if (*text == value) return std::string(value);
  }
  return std::nullopt;
}

// An absent element stays unset, which keeps it apart from one that states a value.
std::optional<bool> on_off_value(const XmlElement* element) {
  if (element == nullptr) return std::nullopt;
  return element->val_on_off();
}

void read_page_size(const XmlElement& size, model::SectionProperties& out) {
  out.page_width = measure(size, "w");
  out.page_height = measure(size, "h");
  out.orientation = listed(size, "orient", {"portrait", "landscape"});
}

void read_page_margins(const XmlElement& margins, model::SectionProperties& out) {
  // WordprocessingML gives a negative top or bottom margin a meaning: the body keeps that distance
  // even if a taller header or footer overlaps it. The other measures here have no such signed
  // form.
  out.margin_top = measure(margins, "top", true);
  out.margin_bottom = measure(margins, "bottom", true);
  out.margin_left = measure(margins, "left");
  out.margin_right = measure(margins, "right");
  out.header_distance = measure(margins, "header");
  out.footer_distance = measure(margins, "footer");
  out.gutter = measure(margins, "gutter");
}

void read_columns(const XmlElement& cols, model::SectionProperties& out) {
  out.column_count = number(cols, "num");
  out.column_space = measure(cols, "space");
  // Only these four spellings decide; any other value leaves equal_width unset, as if the
  // attribute were missing.
  if (const auto equal = cols.attr("w", "equalWidth")) {
    if (*equal == "true" || *equal == "1") out.equal_width = true;
    if (*equal == "false" || *equal == "0") out.equal_width = false;
  }
  // Set only when switched on, so an explicit "0" and a missing attribute both leave the separator
  // unset.
  if (const auto sep = cols.attr("w", "sep"); sep && (*sep == "true" || *sep == "1")) {
    out.separator = true;
  }
  std::vector<model::Column> columns;
  for (const xml::XmlNode& child : cols.children) {
    const XmlElement* col = child.as_element();
    // Matched by local name alone, whatever the prefix; text nodes and other elements are skipped.
    if (col == nullptr || xml::local_name(col->name) != "col") continue;
    columns.push_back({measure(*col, "w"), measure(*col, "space")});
  }
  if (columns.empty()) return;
  // A stated w:num wins even over a different number of col elements: num 3 with two of them stays
  // 3, while no num with two gives 2. The size has to be taken before the list is moved away
  // below.
  if (!out.column_count) out.column_count = static_cast<double>(columns.size());
  out.columns = std::move(columns);
}

// Zero and negative counts are treated as absent, so a count that is set is always above zero.
std::optional<double> footnote_columns(const XmlElement* element) {
  if (element == nullptr) return std::nullopt;
  const auto value = number(*element, "val");
  if (value && *value > 0) return value;
  return std::nullopt;
}

model::LineNumbering read_line_numbering(const XmlElement& element) {
  // Filled by position, so the order must follow the members of LineNumbering; swapping two of the
  // numbers would still compile.
  return {number(element, "start"), number(element, "countBy"), measure(element, "distance"),
          listed(element, "restart", {"newPage", "continuous", "newSection"})};
}

// The number format and chapter separator are kept as written, not checked against a list, so
// unfamiliar values survive; these values too are filled by position.
model::PageNumberingProperties read_page_numbering(const XmlElement& element) {
  return {number(element, "start"), text_of(element, "fmt"), number(element, "chapStyle"),
          text_of(element, "chapSep")};
}

model::PageBorders read_page_borders(const XmlElement& element) {
  const PropertyChildren<kPageBorderNames> sides(&element);
  model::PageBorders borders;
  // A side without an element is handed on as a null pointer, so read_border_spec has to accept
  // one.
  borders.top = read_border_spec(sides["top"]);
  borders.bottom = read_border_spec(sides["bottom"]);
  borders.left = read_border_spec(sides["left"]);
  borders.right = read_border_spec(sides["right"]);
  borders.display = listed(element, "display", {"allPages", "firstPage", "notFirstPage"});
  borders.offset_from = listed(element, "offsetFrom", {"page", "text"});
  borders.z_order = listed(element, "zOrder", {"front", "back"});
  return borders;
}

model::SectionBackground read_background(const XmlElement& element) {
  model::SectionBackground background;
  // "auto" leaves the colour unset; any other text becomes the rgb unchecked. The theme attributes
  // are read on their own, whether or not a colour was found.
  if (const auto color = element.attr("w", "color"); color && *color != "auto") {
    model::ColorValue value;
    value.rgb = std::string(*color);
    background.color = std::move(value);
  }
  background.theme_color = text_of(element, "themeColor");
  background.theme_tint = text_of(element, "themeTint");
  background.theme_shade = text_of(element, "themeShade");
  return background;
}

std::optional<model::NoteProperties> note_properties(const XmlElement* element, bool footnotes) {
  if (element == nullptr) return std::nullopt;
  model::NoteProperties properties = read_note_properties(element->children, footnotes);
  // An element that set nothing counts as absent, so callers see no difference between it and a
  // missing one.
  if (properties == model::NoteProperties{}) return std::nullopt;
  return properties;
}

model::DocumentGrid read_document_grid(const XmlElement& element) {
  return {listed(element, "type", {"default", "lines", "linesAndChars", "snapToChars"}),
          number(element, "linePitch"), number(element, "charSpace")};
}

// Gives an unset list rather than an empty one when there are no references, in line with how
// other absent elements are reported.
std::optional<std::vector<model::StoryReference>> references_or_unset(Children children,
                                                                      std::string_view local) {
  auto references = collect_story_references(children, local);
  if (references.empty()) return std::nullopt;
  return references;
}

std::optional<std::string> val_if_listed(const XmlElement* element,
                                         std::initializer_list<std::string_view> allowed) {
  if (element == nullptr) return std::nullopt;
  return listed(*element, "val", allowed);
}

void read_layout_elements(const SectionChildren& found, model::SectionProperties& out) {
  if (const XmlElement* e = found["pgSz"]) read_page_size(*e, out);
  if (const XmlElement* e = found["pgMar"]) read_page_margins(*e, out);
  if (const XmlElement* e = found["cols"]) read_columns(*e, out);
  out.footnote_columns = footnote_columns(found["footnoteColumns"]);
  out.section_start = val_if_listed(found["type"], {"continuous", "nextPage", "oddPage",
                                                     "evenPage", "nextColumn"});
  out.vertical_align = val_if_listed(found["vAlign"], {"top", "center", "both", "bottom"});
  out.bidi = on_off_value(found["bidi"]);
}

// Needs the raw children beside the lookup, because every header and footer reference is wanted
// and not just one of each name.
void read_story_and_page_elements(Children children, const SectionChildren& found,
                                  model::SectionProperties& out) {
  out.header_references = references_or_unset(children, "headerReference");
  out.footer_references = references_or_unset(children, "footerReference");
  out.title_pg = on_off_value(found["titlePg"]);
  out.even_and_odd_headers = on_off_value(found["evenAndOddHeaders"]);
  if (const XmlElement* e = found["lnNumType"]) out.line_numbers = read_line_numbering(*e);
  if (const XmlElement* e = found["pgNumType"]) out.page_numbering = read_page_numbering(*e);
  if (const XmlElement* e = found["pgBorders"]) out.page_borders = read_page_borders(*e);
  if (const XmlElement* e = found["background"]) out.background = read_background(*e);
  // The flag tells the shared note reader which kind it is reading: true for footnotes, false for
  // endnotes.
  out.footnote_pr = note_properties(found["footnotePr"], true);
  out.endnote_pr = note_properties(found["endnotePr"], false);
  if (const XmlElement* e = found["docGrid"]) out.doc_grid = read_document_grid(*e);
  if (const XmlElement* e = found["paperSrc"]) {
    out.paper_src_first = number(*e, "first");
    out.paper_src_other = number(*e, "other");
  }
}

}  // namespace

model::SectionProperties read_section_properties(Children children) {
  // Built once and shared by both readers below, which set different fields and so do not depend
  // on each other's order.
  const SectionChildren found(children);
  model::SectionProperties properties;
  read_layout_elements(found, properties);
  read_story_and_page_elements(children, found, properties);
  return properties;
}

std::vector<model::StoryReference> collect_story_references(Children children,
                                                            std::string_view local) {
  std::vector<model::StoryReference> references;
  for (const xml::XmlNode& child : children) {
    const XmlElement* element = child.as_element();
    // Unlike the col elements, these are matched with the w prefix as well as the local name.
    if (element == nullptr || !xml::qname_matches(element->name, "w", local)) continue;
    const auto type = element->attr("w", "type");
    // Anything but "even" or "first", including a missing type, becomes "default". Repeated types
    // are all kept, in document order.
    std::string kind = "default";
    if (type && (*type == "even" || *type == "first")) kind = std::string(*type);
    // A reference without r:id is still listed, with an empty id, so whoever resolves the ids must
    // expect that.
    references.push_back({std::move(kind), std::string(element->attr("r", "id").value_or(""))});
  }
  return references;
}

}  // namespace qo::reader
