#pragma once
// Writers of recurring table-property shapes. They take plain values; the forms over the model's
// records are thin adapters one layer up.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xml/xml_writer.h"

namespace qo::writer {

// A width: its value (rounded when written) and its type text as stored.
struct WidthValue {
  double value = 0;
  std::string_view type;
};

// The six sides of a margin group, written top, start, left, bottom, end, right.
struct SideWidths {
  std::optional<WidthValue> top;
  std::optional<WidthValue> bottom;
  std::optional<WidthValue> left;
  std::optional<WidthValue> right;
  std::optional<WidthValue> start;
  std::optional<WidthValue> end;
};

// Which of the ten table and cell borders are present. The side writer gets the border's side
// index: 0 top, 1 bottom, 2 left, 3 right, 4 insideH, 5 insideV, 8 start, 9 end, 10 tl2br, 11 tr2bl.
struct BorderSides {
  bool top = false;
  bool bottom = false;
  bool left = false;
  bool right = false;
  bool inside_h = false;
  bool inside_v = false;
  bool start = false;
  bool end = false;
  bool tl2br = false;
  bool tr2bl = false;
};
using BorderSideWriter = std::function<void(xml::XmlWriter&, int side_index)>;

// A revision: id, author and optional date.
struct RevisionMark {
  double id = 0;
  std::string_view author;
  std::optional<std::string_view> date;
};

// The revision-id text: the id when finite, not negative and whole, else "0".
std::string revision_id_text(double id);
// w:id, w:author (trimmed, "Unknown" when empty) and w:date (trimmed, when not empty).
void write_revision_attributes(xml::XmlWriter& writer, const RevisionMark& revision);
void write_width_attributes(xml::XmlWriter& writer, const std::optional<WidthValue>& width,
                            std::string_view element_name);
void write_side_elements(xml::XmlWriter& writer, const std::optional<SideWidths>& margins,
                         std::string_view group_name);
void write_border_group(xml::XmlWriter& writer, const std::optional<BorderSides>& borders,
                        std::string_view group_name, const BorderSideWriter& write_side);
void write_revision_element(xml::XmlWriter& writer, std::string_view element_name,
                            const RevisionMark& revision);
std::string wrap_property_change(std::string_view element_name, const RevisionMark& revision,
                                 std::string_view inner_markup);

// One namespace binding declared by a start tag; a scope is one start tag's bindings in order.
struct ScopedBinding {
  std::string prefix;
  std::string name;
  bool operator==(const ScopedBinding&) const = default;
};
using BindingScope = std::vector<ScopedBinding>;

// The candidate, when it binds the w14 namespace and is the innermost binding of its prefix.
std::optional<ScopedBinding> w14_prefix_in_scope(std::span<const BindingScope> scopes,
                                                 const ScopedBinding& candidate);

}  // namespace qo::writer
