#pragma once
// Small lookups shared by the property readers: the first child of a local name, an attribute
// under the w prefix (else bare), and the common ways of reading its value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "package/reader/properties/property_children.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The first element child whose local name is `local`, whatever its prefix.
inline const xml::XmlElement* first_child(const xml::XmlElement* parent, std::string_view local) {
  return parent ? xml::find_child(*parent, "w", local) : nullptr;
}

// The attribute w:`local` (else bare `local`) as written; none without an element.
std::optional<std::string> w_attr(const xml::XmlElement* element, std::string_view local);

// The attribute w:`local`, else the first bare `local`, as XmlElement::attr("w", local) finds it,
// with names compared a word at a time: the property readers ask for many short names.
inline std::optional<std::string_view> find_w_attr(const xml::XmlElement& element,
                                                   std::string_view local) {
  std::optional<std::string_view> bare;
  for (const xml::XmlAttribute& attribute : element.attributes) {
    const std::string_view name = attribute.name;
    if (name.size() == local.size() + 2) {
      if (name[0] == 'w' && name[1] == ':' && same_length_names(name.substr(2), local)) {
        return std::string_view(attribute.value);
      }
    } else if (!bare && name.size() == local.size() && same_length_names(name, local)) {
      bare = attribute.value;
    }
  }
  return bare;
}

// The attribute names one reader asks an element for, indexed by length at compile time, so an
// attribute's name is compared only with the listed names of its own length.
template <std::size_t N>
class AttributeNames {
 public:
  static constexpr std::size_t kLongest = 24;  // every listed name is shorter

  consteval explicit AttributeNames(const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i].empty() || names[i].size() >= kLongest) attribute_name_error();
      for (std::size_t j = 0; j < i; ++j) {
        if (names[j] == names[i]) attribute_name_error();
      }
    }
    std::size_t next = 0;
    for (std::size_t length = 0; length < kLongest; ++length) {
      starts_[length] = static_cast<std::uint8_t>(next);
      for (std::size_t i = 0; i < N; ++i) {
        if (names[i].size() != length) continue;
        sorted_[next] = names[i];
        index_[next] = static_cast<std::uint8_t>(i);
        ++next;
      }
    }
    starts_[kLongest] = static_cast<std::uint8_t>(next);
  }

  // The place of `name` in the list the table was built from, or N when it is not listed.
  std::size_t find(std::string_view name) const {
    if (name.size() >= kLongest) return N;
    const std::size_t end = starts_[name.size() + 1];
    for (std::size_t i = starts_[name.size()]; i < end; ++i) {
      if (same_length_names(sorted_[i], name)) return index_[i];
    }
    return N;
  }

 private:
  // Reached only by a list with an empty, over-long or repeated name; being no constant
  // expression, it makes such a list a compile error.
  static void attribute_name_error() {}

  std::array<std::string_view, N> sorted_{};
  std::array<std::uint8_t, N> index_{};
  std::array<std::uint8_t, kLongest + 1> starts_{};
};

template <const auto& Locals>
inline constexpr AttributeNames<std::tuple_size_v<std::remove_cvref_t<decltype(Locals)>>>
    kAttributeNamesOf{Locals};

// The attributes w:`Locals[i]` (else bare `Locals[i]`) as written, each as w_attr finds it, in
// one pass over the element's attributes: for readers that ask one element for many.
template <const auto& Locals>
auto w_attrs(const xml::XmlElement& element) {
  constexpr std::size_t N = std::tuple_size_v<std::remove_cvref_t<decltype(Locals)>>;
  constexpr const AttributeNames<N>& names = kAttributeNamesOf<Locals>;
  std::array<std::optional<std::string_view>, N> found;
  std::array<bool, N> prefixed{};
  for (const xml::XmlAttribute& attribute : element.attributes) {
    std::string_view name = attribute.name;
    const bool w = name.size() >= 2 && name[0] == 'w' && name[1] == ':';
    if (w) name.remove_prefix(2);
    const std::size_t i = names.find(name);
    if (i == N) continue;
    // The prefixed attribute wins over the bare one, wherever each stands.
    if (w ? !prefixed[i] : !found[i]) {
      found[i] = attribute.value;
      prefixed[i] = w;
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
  return std::optional<std::string>(std::in_place, *value);
}
// The same, built in `field`, which is unset, where it stays: a text assigned from a temporary
// costs a second construction. `field` is an optional or a boxed text.
template <class Field>
void keep_as_text(Field& field, std::optional<std::string_view> value) {
  if (value) field.emplace(*value);
}
// parse_leading_int of a present value.
std::optional<double> number_of_text(std::string_view value);
// Only the check for an absent value is inline: the readers ask for many values most elements
// leave out.
inline std::optional<double> as_number(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  return number_of_text(*value);
}

// The same, but an empty value counts as absent.
std::optional<std::string> w_attr_nonempty(const xml::XmlElement* element, std::string_view local);

// parse_leading_int of the attribute w:`local`.
std::optional<double> w_attr_number(const xml::XmlElement* element, std::string_view local);

// The text cut to its first `count` Unicode scalar values.
std::string cut_to_scalars(std::string_view utf8, std::size_t count);

}  // namespace qo::reader
