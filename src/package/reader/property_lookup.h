#pragma once
// Small lookups shared by the property readers: the first child of a local name, an attribute
// under the w prefix (else bare), and the common ways of reading its value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xml/xml_node.h"

namespace qo::reader {

// The first element child whose local name is `local`, whatever its prefix.
inline const xml::XmlElement* first_child(const xml::XmlElement* parent, std::string_view local) {
  return parent ? xml::find_child(*parent, "w", local) : nullptr;
}

// The attribute w:`local` (else bare `local`) as written; none without an element.
std::optional<std::string> w_attr(const xml::XmlElement* element, std::string_view local);

// Whether two names are equal; the ends are compared first, where most listed names of one
// length differ, so a mismatch seldom reaches the full comparison.
inline bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || (a.front() == b.front() && a.back() == b.back())) &&
         a == b;
}

// The attributes w:`locals[i]` (else bare `locals[i]`) as written, each as w_attr finds it, in
// one pass over the element's attributes: for readers that ask one element for many.
template <std::size_t N>
std::array<std::optional<std::string_view>, N> w_attrs(const xml::XmlElement& element,
                                                       const std::array<std::string_view, N>& locals) {
  std::array<std::optional<std::string_view>, N> found;
  std::array<bool, N> prefixed{};
  for (const xml::XmlAttribute& attribute : element.attributes) {
    std::string_view name = attribute.name;
    const bool w = name.starts_with("w:");
    if (w) name.remove_prefix(2);
    for (std::size_t i = 0; i < N; ++i) {
      if (!same_name(name, locals[i])) continue;
      // The prefixed attribute wins over the bare one, wherever each stands.
      if (w ? !prefixed[i] : !found[i]) {
        found[i] = attribute.value;
        prefixed[i] = w;
      }
      break;
    }
  }
  return found;
}

// A value found by w_attrs, an empty one counting as absent.
inline std::optional<std::string_view> nonempty(std::optional<std::string_view> value) {
  if (value && value->empty()) return std::nullopt;
  return value;
}

// A value found by w_attrs as a kept text, and as w_attr_number reads it.
inline std::optional<std::string> as_text(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  return std::string(*value);
}
inline std::optional<double> as_number(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  // Most values are a few plain digits, which parse_leading_int reads as exactly this sum.
  if (!value->empty() && value->size() <= 9) {
    std::uint32_t number = 0;
    for (const char c : *value) {
      if (c < '0' || c > '9') return xml::parse_leading_int(*value);
      number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<double>(number);
  }
  return xml::parse_leading_int(*value);
}

// The same, but an empty value counts as absent.
std::optional<std::string> w_attr_nonempty(const xml::XmlElement* element, std::string_view local);

// parse_leading_int of the attribute w:`local`.
std::optional<double> w_attr_number(const xml::XmlElement* element, std::string_view local);

// The w:val of the first child named `local`, as written / non-empty / as a number.
std::optional<std::string> child_val(const xml::XmlElement* parent, std::string_view local);
std::optional<std::string> child_val_nonempty(const xml::XmlElement* parent,
                                              std::string_view local);
std::optional<double> child_val_number(const xml::XmlElement* parent, std::string_view local);

// The text cut to its first `count` Unicode scalar values.
std::string cut_to_scalars(std::string_view utf8, std::size_t count);

}  // namespace qo::reader
