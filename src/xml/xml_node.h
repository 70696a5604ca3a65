#pragma once
// The tree of one parsed part: elements with names and attributes as written, text and CDATA.
// Building, copying and dropping never recurse, so a part of any depth is safe to hold. A tree the
// reader built views the arena of its parse result (see xml_storage.h).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xml/xml_storage.h"

namespace qo::xml {

struct XmlNode;

struct XmlAttribute {
  XmlString name;
  XmlString value;

  bool operator==(const XmlAttribute&) const = default;
};

// An element's optional paragraph ordinal in four bytes, read like std::optional<uint32_t>, so an
// element with its node's kind fits in 48 bytes. The largest value stands for none; no part comes
// near that many paragraphs.
class ElementOrdinal {
 public:
  constexpr ElementOrdinal() noexcept = default;
  constexpr ElementOrdinal(std::nullopt_t) noexcept {}
  constexpr ElementOrdinal(std::uint32_t value) noexcept : value_(value) {}
  constexpr ElementOrdinal(std::optional<std::uint32_t> value) noexcept : value_(value.value_or(kNone)) {}

  constexpr bool has_value() const noexcept { return value_ != kNone; }
  constexpr explicit operator bool() const noexcept { return has_value(); }
  constexpr std::uint32_t operator*() const noexcept { return value_; }
  constexpr operator std::optional<std::uint32_t>() const noexcept {
    return has_value() ? std::optional<std::uint32_t>(value_) : std::nullopt;
  }

  friend constexpr bool operator==(ElementOrdinal, ElementOrdinal) noexcept = default;

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::uint32_t value_ = kNone;
};

// What a node is: an element, or character data (text or CDATA).
enum class XmlNodeKind : std::uint8_t { Element, Text, CData };

struct XmlElement {
  XmlString name;
  XmlList<XmlAttribute> attributes;  // document order, names unique
  ElementOrdinal ordinal;            // placed here to fill the lists' alignment gap
  XmlList<XmlNode> children;         // no two text nodes adjacent
  // Which attribute of a w:p holds its paragraph id, as a place in `attributes` (a name is not
  // kept: an element is as small as can be, as a part has many).
  std::uint16_t para_id_attribute = kNoParaIdAttribute;

  static constexpr std::uint16_t kNoParaIdAttribute = 0xFFFF;

  XmlElement() = default;
  explicit XmlElement(XmlString element_name) noexcept : name(std::move(element_name)) {}
  XmlElement(XmlString element_name, XmlList<XmlAttribute> element_attributes,
             XmlList<XmlNode> element_children, std::optional<std::uint32_t> element_ordinal,
             std::uint16_t para_id) noexcept
      : name(std::move(element_name)),
        attributes(std::move(element_attributes)),
        ordinal(element_ordinal),
        children(std::move(element_children)),
        para_id_attribute(para_id) {}
  // An element of a parse tree: its name, attributes and children view the tree's arena.
  XmlElement(std::string_view arena_name, std::size_t local_start, XmlAttribute* arena_attributes,
             std::size_t attribute_count, XmlNode* arena_children, std::size_t child_count,
             ElementOrdinal element_ordinal, std::uint16_t para_id) noexcept;
  XmlElement(const XmlElement& other);
  XmlElement(XmlElement&& other) noexcept = default;
  XmlElement& operator=(const XmlElement& other);
  XmlElement& operator=(XmlElement&& other) noexcept;
  // A list viewing a parse tree's arena owns nothing, so nothing below it is visited.
  ~XmlElement() {
    if (!children.empty() && !children.is_view()) drop_children();
  }

  bool operator==(const XmlElement& other) const;

  // The value of prefix:local, else of the unprefixed `local`; no other prefix is tried.
  std::optional<std::string_view> attr(std::optional<std::string_view> prefix,
                                       std::string_view local) const;
  // w:val as an on/off switch: absent is on; exactly "0", "off" and "false" are off.
  bool val_on_off() const;
  // parse_leading_int of the attribute found by attr().
  std::optional<double> attr_number(std::optional<std::string_view> prefix,
                                    std::string_view local) const;

  // The qualified name of the attribute that holds the paragraph id, if one was recognised.
  std::optional<std::string_view> para_id_name() const {
    if (para_id_attribute >= attributes.size()) return std::nullopt;
    return std::string_view(attributes[para_id_attribute].name);
  }

  // The own ordinal, else the first one among descendants in document order.
  std::optional<std::uint32_t> source_ordinal() const;
  // Appends every text and CDATA content of the subtree in document order.
  void append_all_text(std::string& out) const;

  // Appends the subtree as markup; write_xml_apos also writes apostrophes in values as &apos;.
  void write_xml(std::string& out) const;
  void write_xml_apos(std::string& out) const;
  std::string to_xml_string() const;

 private:
  friend struct XmlNode;

  void drop_children() noexcept;

  // The kind of the node holding this element: a text or CDATA node is an element without
  // attributes or children whose `name` holds the character data, so every node takes the
  // element's 48 bytes and no separate tag.
  XmlNodeKind node_kind_ = XmlNodeKind::Element;
};

struct XmlText {
  XmlString text;
  bool operator==(const XmlText&) const = default;
};

struct XmlCData {
  XmlString text;
  bool operator==(const XmlCData&) const = default;
};

struct XmlNode {
  XmlNode() = default;
  XmlNode(XmlElement element) noexcept : element_(std::move(element)) {}
  XmlNode(XmlText text) noexcept : XmlNode(XmlNodeKind::Text, std::move(text.text)) {}
  XmlNode(XmlCData cdata) noexcept : XmlNode(XmlNodeKind::CData, std::move(cdata.text)) {}

  XmlNodeKind kind() const { return element_.node_kind_; }
  bool is_element() const { return kind() == XmlNodeKind::Element; }
  bool is_text() const { return kind() == XmlNodeKind::Text; }
  bool is_cdata() const { return kind() == XmlNodeKind::CData; }
  const XmlElement* as_element() const { return is_element() ? &element_ : nullptr; }
  XmlElement* as_element() { return is_element() ? &element_ : nullptr; }
  // The character data of a text or CDATA node; empty for an element.
  std::string_view text() const { return is_element() ? std::string_view() : element_.name.view(); }

  friend bool operator==(const XmlNode& a, const XmlNode& b) {
    if (a.kind() != b.kind()) return false;
    return a.is_element() ? a.element_ == b.element_ : a.text() == b.text();
  }

 private:
  XmlNode(XmlNodeKind kind, XmlString text) noexcept : element_(std::move(text)) {
    element_.node_kind_ = kind;
  }

  XmlElement element_;
};

inline XmlElement::XmlElement(std::string_view arena_name, std::size_t local_start,
                              XmlAttribute* arena_attributes, std::size_t attribute_count,
                              XmlNode* arena_children, std::size_t child_count,
                              ElementOrdinal element_ordinal, std::uint16_t para_id) noexcept
    : name(XmlString::name_view_of(arena_name, local_start)),
      attributes(XmlList<XmlAttribute>::view_of(arena_attributes, attribute_count)),
      ordinal(element_ordinal),
      children(XmlList<XmlNode>::view_of(arena_children, child_count)),
      para_id_attribute(para_id) {}

// First element child passing qname_matches, matching the name exactly, or by local name.
const XmlElement* find_child(const XmlElement& element, std::string_view prefix,
                             std::string_view local);
const XmlElement* find_child_by_qname(const XmlElement& element, std::string_view qname);
const XmlElement* find_child_by_local_name(const XmlElement& element, std::string_view local);
// Every element child passing qname_matches, in document order.
std::vector<const XmlElement*> collect_children_named(const XmlElement& element,
                                                      std::string_view prefix,
                                                      std::string_view local);

// Optional sign and leading decimal digits of the trimmed text ("12pt" gives 12).
std::optional<double> parse_leading_int(std::string_view text);

// A measure in twips, with an optional unit (mm, cm, in, pt, pc, pi).
std::optional<double> parse_twips_measure(std::string_view text, bool allow_negative);

}  // namespace qo::xml
