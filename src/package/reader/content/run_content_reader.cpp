/*
 * Turns the children of one run into a list of content items, in the order for_each_run_child
 * hands them over. read_run_content_into drives the work: it builds w:t items directly in the
 * list, sends w:ruby to its base text, and passes other elements to read_item, which chooses an
 * item by local name or yields nothing. Field characters go deeper, through read_form_data and one
 * reader per kind of form control. Attribute values outside the accepted words or ranges leave
 * their field unset instead of stopping the read, so nothing here reports an error.
 */
#include "package/reader/content/run_content_reader.h"

#include <cmath>
#include <optional>

#include "common/white_space.h"
#include "package/reader/content/content_wrappers.h"
#include "package/reader/content/element_searches.h"
#include "package/reader/fields/number_text.h"
#include "package/reader/properties/on_off_rules.h"
#include "package/reader/properties/property_children.h"
#include "package/reader/properties/property_lookup.h"
#include "package/reader/content/subtree_walks.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

namespace rc = model::run_content;
using xml::XmlElement;

// Line breaks inside w:t become single spaces; nothing else changes.
std::string text_with_line_breaks_as_spaces(std::string text) {
  // Two searches for one byte each: find_first_of would test the set once per character.
  if (text.find('\n') == std::string::npos && text.find('\r') == std::string::npos) return text;
  // Reached only when a line break was found. The result is never longer than the input, so one
  // reservation is enough.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // A carriage return with its line feed counts as one break, so the line feed is skipped:
      // "a\r\nb" gives "a b", while "a\r\n\nb" gives two spaces, one for the pair and one for the
      // lone line feed.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += text[i] == '\n' ? ' ' : text[i];
    }
  }
  return out;
}

bool holds_line_break(std::string_view text) {
  return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

// Read into the item where it stays. Most w:t hold one text alone, copied once at its size.
// As t.attr("xml", "space") == "preserve" (the prefixed name, else the first bare one), with
// the names compared in place: every text element of a run asks.
bool preserves_space(const XmlElement& t) {
  // The first unprefixed match is only remembered, not returned, because an xml:space later in the
  // list still decides: space="preserve" followed by xml:space="default" gives false.
  std::optional<std::string_view> bare;
  for (const xml::XmlAttribute& attribute : t.attributes) {
    const std::string_view name = attribute.name;
    if (same_name(name, "xml:space")) return same_name(attribute.value, "preserve");
    if (!bare && same_name(name, "space")) bare = attribute.value;
  }
  return bare && same_name(*bare, "preserve");
}

void read_text_into(const XmlElement& t, rc::Text& item) {
  // The size test comes first because front() needs a child. A w:t with no children or several
  // takes the other branch, where append_text gathers the text before the line breaks are
  // replaced.
  const bool single_text = t.children.size() == 1 && t.children.front().is_text();
  if (single_text && !holds_line_break(t.children.front().text())) {
    // Built rather than assigned: the item's text is empty, and a build skips the overlap checks.
    item.text = std::string(t.children.front().text());
  } else {
    std::string text;
    append_text(t, text);
    item.text = text_with_line_breaks_as_spaces(std::move(text));
  }
  // Set only when true, so otherwise the field keeps the value the fresh item started with.
  if (preserves_space(t)) item.preserve_space = true;
}

// By-value form for read_item. Top-level w:t elements are filled in the list by
// read_run_content_into, so this serves the runs inside a ruby base.
rc::Text read_text(const XmlElement& t) {
  rc::Text item;
  read_text_into(t, item);
  return item;
}

// An unlisted type or clear value is dropped but the break itself stays: w:type="line" gives a
// Break with no break_type. The two attributes are checked independently.
rc::Break read_break(const XmlElement& br) {
  rc::Break item;
  auto type = w_attr(&br, "type");
  if (type && (*type == "page" || *type == "column" || *type == "textWrapping")) {
    item.break_type = std::move(type);
  }
  auto clear = w_attr(&br, "clear");
  if (clear && (*clear == "none" || *clear == "left" || *clear == "right" || *clear == "all")) {
    item.clear = std::move(clear);
  }
  return item;
}

// Shared by footnote and endnote references, which differ only in the item type. A reference
// without a readable id is kept with id 0 rather than dropped.
template <typename NoteRef>
NoteRef read_note_reference(const XmlElement& reference) {
  NoteRef item;
  item.id = w_attr_number(&reference, "id").value_or(0.0);
  item.custom_mark_follows = present_unless_off_ignore_case(reference.attr("w", "customMarkFollows"));
  return item;
}

// The value is trimmed before parsing, so " 20 " is parsed as "20". An absent element or attribute
// gives no value.
std::optional<double> trimmed_decimal(const XmlElement* element) {
  const auto value = w_attr(element, "val");
  if (!value) return std::nullopt;
  return parse_decimal_literal(trim_white_space(*value));
}

// The length limits differ per field: 32767 for the default text, 63 for the type and 255 for the
// format. A field whose element or w:val is missing stays unset.
void read_text_input(const XmlElement& input, model::FieldFormData& data) {
  data.control_type = "text";
  const XmlElement* default_value = first_child(&input, "default");
  if (auto value = w_attr(default_value, "val")) data.default_value = cut_to_scalars(*value, 32767);
  if (auto value = w_attr(first_child(&input, "type"), "val")) data.text_type = cut_to_scalars(*value, 63);
  if (auto value = w_attr(first_child(&input, "format"), "val")) data.text_format = cut_to_scalars(*value, 255);
}

void read_check_box(const XmlElement& box, model::FieldFormData& data) {
  data.control_type = "checkbox";
  data.checked = on_off_toggle(first_child(&box, "checked"));
  data.default_checked = on_off_toggle(first_child(&box, "default"));
  const auto size = trimmed_decimal(first_child(&box, "size"));
  // Both ends are included: 3276 is kept, 3277 and -1 leave the size unset. Fractions are not
  // ruled out here, unlike the drop-down's index.
  if (size && *size >= 0 && *size <= 3276) data.checkbox_size = size;
}

void read_drop_down(const XmlElement& list, model::FieldFormData& data) {
  data.control_type = "dropDown";
  auto entries = collect_child_vals(list.children, "w", "listEntry", 1000);
  if (!entries.empty()) data.list_entries = std::move(entries);
  const auto index = trimmed_decimal(first_child(&list, "result"));
  // Only whole numbers from 0 to 999 pass, matching the limit of 1000 entries above. 2.5 and 1000
  // both leave the index unset.
  if (index && std::trunc(*index) == *index && *index >= 0 && *index < 1000) {
    data.selected_index = index;
  }
}

// Keeps a missing child or w:val apart from a written one: the first gives no value, the second
// its text cut to 255.
std::optional<std::string> cut_child_val(const XmlElement& parent, std::string_view local) {
  const auto value = w_attr(first_child(&parent, local), "val");
  if (!value) return std::nullopt;
  return cut_to_scalars(*value, 255);
}

std::optional<model::FieldFormData> read_form_data(const XmlElement* ff_data) {
  if (!ff_data) return std::nullopt;
  model::FieldFormData data;
  data.name = cut_child_val(*ff_data, "name");
  data.help_text = cut_child_val(*ff_data, "helpText");
  data.status_text = cut_child_val(*ff_data, "statusText");
  data.entry_macro = cut_child_val(*ff_data, "entryMacro");
  data.exit_macro = cut_child_val(*ff_data, "exitMacro");
  data.enabled = on_off_toggle(first_child(ff_data, "enabled"));
  data.calculate_on_exit = on_off_toggle(first_child(ff_data, "calcOnExit"));
  // One control kind is read per w:ffData, tested in this order. If a text input and a check box
  // both occur, the check box is ignored.
  if (const XmlElement* input = first_child(ff_data, "textInput")) {
    read_text_input(*input, data);
  } else if (const XmlElement* box = first_child(ff_data, "checkBox")) {
    read_check_box(*box, data);
  } else if (const XmlElement* list = first_child(ff_data, "ddList")) {
    read_drop_down(*list, data);
  }
  // A w:ffData from which nothing was read equals a fresh record and counts as absent, so the
  // field character gets no form data.
  if (data == model::FieldFormData{}) return std::nullopt;
  return data;
}

rc::FieldChar read_field_char(const XmlElement& fld_char) {
  rc::FieldChar item;
  const auto type = w_attr(&fld_char, "fldCharType");
  // A missing or unknown type is read as "begin", so every w:fldChar yields an item with one of
  // three types.
  item.char_type = (type && (*type == "separate" || *type == "end")) ? *type : "begin";
  item.fld_lock = true_or_unset(fld_char.attr("w", "fldLock"));
  item.dirty = true_or_unset(fld_char.attr("w", "dirty"));
  if (auto data = read_form_data(first_child(&fld_char, "ffData"))) {
    item.form_data = std::move(*data);
  }
  return item;
}

// The first child holding a drawing object settles it: the whole element is kept as XML, with all
// its branches, not only the child that matched.
std::optional<model::RunContent> run_content_reader_read_alternate_content(const XmlElement& alternate) {
  for (const xml::XmlNode& child : alternate.children) {
    if (contains_drawing_object(child)) {
      return rc::OpaqueDrawing{"alternateContent", model::Owned<std::string>(alternate.to_xml_string())};
    }
  }
  return std::nullopt;
}

// End of the chain started in read_item. A name matched by neither function gives no value, and
// the callers skip the element.
std::optional<model::RunContent> read_reference_item(std::string_view local, const XmlElement& e) {
  if (local == "footnoteReference") return read_note_reference<rc::FootnoteRef>(e);
  if (local == "endnoteReference") return read_note_reference<rc::EndnoteRef>(e);
  if (local == "footnoteRef") return rc::FootnoteRefMark{};
  if (local == "endnoteRef") return rc::EndnoteRefMark{};
  if (local == "commentReference") return rc::CommentReference{e.attr_number("w", "id")};
  return std::nullopt;
}

// Matches on the local name alone, so the prefix plays no part. A new kind of item needs its
// branch here or in read_reference_item; w:ruby has none, which is what stops a nested ruby from
// being read.
std::optional<model::RunContent> read_item(const XmlElement& e) {
  const std::string_view local = xml::local_name(e.name);
  if (local == "t") return read_text(e);
  if (local == "rPr") return std::nullopt;  // the run's properties, met in most runs: no item
  if (local == "tab") return rc::Tab{};
  // Gives the same item as a w:br with type "textWrapping" and no clear.
  if (local == "cr") return rc::Break{"textWrapping", std::nullopt};
  if (local == "br") return read_break(e);
  if (local == "sym") return rc::Symbol{model::Owned<std::string>(w_attr(&e, "font").value_or("")),
                                         model::Owned<std::string>(w_attr(&e, "char").value_or(""))};
  if (local == "separator") return rc::Separator{};
  if (local == "continuationSeparator") return rc::ContinuationSeparator{};
  if (local == "fldChar") return read_field_char(e);
  if (local == "instrText") {
    rc::InstrText item;
    append_text(e, item.text);
    return item;
  }
  if (local == "softHyphen") return rc::SoftHyphen{};
  if (local == "noBreakHyphen") return rc::NoBreakHyphen{};
  // The local name is stored beside the XML, so the three kinds can still be told apart.
  if (local == "drawing" || local == "pict" || local == "object") {
    return rc::OpaqueDrawing{std::string(local), model::Owned<std::string>(e.to_xml_string())};
  }
  if (local == "AlternateContent") return run_content_reader_read_alternate_content(e);
  return read_reference_item(local, e);
}

// The base text of a w:ruby is the run's text; the guide text above it (w:rt) is not. A base
// run gives its items but its drawings, which the drawing reader places only for the run's own
// children, and a ruby inside it, which no writer nests (so reading never recurses).
void append_ruby_base(const XmlElement& ruby, model::RunContentList& items) {
  const XmlElement* base = xml::find_child(ruby, "w", "rubyBase");
  if (base == nullptr) return;
  for (const XmlElement* run : collect_block_children(*base, false)) {
    if (xml::local_name(run->name) != "r") continue;
    // Goes through read_item rather than read_run_content_into, which would follow a nested ruby.
    for_each_run_child(std::span<const xml::XmlNode>(run->children), [&items](const XmlElement& element) {
      auto item = read_item(element);
      if (item && !std::holds_alternative<rc::OpaqueDrawing>(*item)) items.push_back(std::move(*item));
    });
  }
}

}  // namespace

model::RunContentList read_run_content(std::span<const xml::XmlNode> children) {
  model::RunContentList items;
  read_run_content_into(children, items);
  return items;
}

// Appends and leaves existing items alone, so a caller reusing a list must clear it first.
void read_run_content_into(std::span<const xml::XmlNode> children, model::RunContentList& items) {
  for_each_run_child(children, [&items](const XmlElement& element) {
    const std::string_view local = xml::local_name(element.name);
    if (same_name(local, "t")) {
      // The Text is created in the list and then filled through the reference, which saves moving
      // a finished item in.
      read_text_into(element, std::get<rc::Text>(items.emplace_back(std::in_place_type<rc::Text>)));
    } else if (same_name(local, "rPr")) {
      // The run's properties, met in most runs: no item.
    } else if (local == "ruby") {
      append_ruby_base(element, items);
    } else if (auto item = read_item(element)) {
      items.push_back(std::move(*item));
    }
  });
}

std::vector<std::string> collect_child_vals(std::span<const xml::XmlNode> children,
                                            std::string_view prefix, std::string_view local,
                                            std::size_t limit) {
  std::vector<std::string> vals;
  for (const xml::XmlNode& child : children) {
    // The limit counts collected values, not children looked at; a limit of 0 gives an empty list.
    if (vals.size() >= limit) break;
    const XmlElement* element = child.as_element();
    if (!element || !xml::qname_matches(element->name, prefix, local)) continue;
    // A matching child without w:val still adds an entry, so the entries after it keep their
    // positions.
    vals.push_back(cut_to_scalars(w_attr(element, "val").value_or(""), 255));
  }
  return vals;
}

}  // namespace qo::reader
