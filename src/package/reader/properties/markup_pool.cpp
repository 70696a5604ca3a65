#include "package/reader/properties/markup_pool.h"

#include <cstring>
#include <string_view>

#include "package/reader/properties/property_children.h"
#include "package/reader/properties/word_mix.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

constexpr std::size_t kMaxDepth = 3;
constexpr std::size_t kMaxNodes = 24;
// Markup viewed in place is not copied, so it may be larger: a cell's borders take some forty.
constexpr std::size_t kMaxViewedNodes = 96;

bool small_below(const XmlElement& element, std::size_t depth, std::size_t& nodes) {
  nodes += 1 + element.attributes.size() + element.children.size();
  if (nodes > kMaxNodes) return false;
  for (const xml::XmlNode& child : element.children) {
    const XmlElement* nested = child.as_element();
    if (nested == nullptr) continue;
    if (depth == kMaxDepth || !small_below(*nested, depth + 1, nodes)) return false;
  }
  return true;
}

// The text's first eight bytes (fewer when shorter) and, when longer, its last eight, loaded
// without a library call, with its length: a digest that only sorts out candidates for an exact
// comparison needs no more of it. Always inline: it is called for every attribute and text.
[[gnu::always_inline]] inline std::uint64_t mix_ends(std::uint64_t digest, std::string_view text) {
  const auto load = [&](std::size_t at, auto zero) {
    decltype(zero) word;
    std::memcpy(&word, text.data() + at, sizeof(word));
    return static_cast<std::uint64_t>(word);
  };
  const std::uint64_t size = text.size();
  if (size >= 8) {
    digest = mix_word(digest, load(0, std::uint64_t{}) ^ size);
    return size == 8 ? digest : mix_word(digest, load(size - 8, std::uint64_t{}));
  }
  std::uint64_t word = size << 56;
  if (size >= 4) {
    word |= load(0, std::uint32_t{}) | load(size - 4, std::uint32_t{}) << 24;
  } else if (size >= 2) {
    word |= load(0, std::uint16_t{}) | load(size - 2, std::uint16_t{}) << 8;
  } else if (size == 1) {
    word |= static_cast<unsigned char>(text[0]);
  }
  return mix_word(digest, word);
}

// viewed_markup_digest below `element`, which lies `depth` levels down; false once the markup is
// too large or too deep. A name counts by its length alone: the comparison tells apart what
// differs in names only, which property markup seldom does.
bool mix_viewed(const XmlElement& element, std::size_t depth, std::size_t& nodes,
                std::uint64_t& digest) {
  nodes += 1 + element.attributes.size() + element.children.size();
  if (nodes > kMaxViewedNodes) return false;
  digest = mix_word(digest, element.attributes.size() << 40 | element.children.size() << 16 |
                           element.name.size());
  for (const xml::XmlAttribute& attribute : element.attributes) {
    digest = mix_ends(digest ^ attribute.name.size(), attribute.value);
  }
  for (const xml::XmlNode& child : element.children) {
    const XmlElement* nested = child.as_element();
    if (nested == nullptr) {
      digest = mix_ends(digest, child.text());
    } else if (depth == kMaxDepth || !mix_viewed(*nested, depth + 1, nodes, digest)) {
      return false;
    }
  }
  return true;
}

// Compared a word at a time without a library call: most names and values are short.
[[gnu::always_inline]] inline bool same_bytes(std::string_view a, std::string_view b) {
  return a.size() == b.size() && same_length_names(a, b);
}

}  // namespace

std::uint64_t markup_digest(const XmlElement& element) {
  std::uint64_t digest = mix_ends(element.children.size(), element.name);
  for (const xml::XmlAttribute& attribute : element.attributes) {
    digest = mix_ends(mix_ends(digest, attribute.name), attribute.value);
  }
  // Only the first levels, and of each text its ends: the digest only sorts out candidates for
  // same_markup, and stays cheap for any markup.
  for (const xml::XmlNode& child : element.children) {
    const XmlElement* nested = child.as_element();
    digest = nested ? mix_ends(digest, nested->name) : mix_ends(digest, child.text());
    if (nested == nullptr) continue;
    for (const xml::XmlAttribute& attribute : nested->attributes) {
      digest = mix_ends(mix_ends(digest, attribute.name), attribute.value);
    }
  }
  return digest;
}

std::optional<std::uint64_t> viewed_markup_digest(const XmlElement& element) {
  std::size_t nodes = 0;
  std::uint64_t digest = 0;
  if (!mix_viewed(element, 1, nodes, digest)) return std::nullopt;
  return digest;
}

bool is_small_markup(const XmlElement& element) {
  std::size_t nodes = 0;
  return small_below(element, 1, nodes);
}

bool same_markup(const XmlElement& read, const XmlElement& kept) {
  if (!same_bytes(read.name, kept.name) || read.attributes.size() != kept.attributes.size() ||
      read.children.size() != kept.children.size()) {
    return false;
  }
  for (std::size_t i = 0; i < kept.attributes.size(); ++i) {
    if (!same_bytes(read.attributes[i].name, kept.attributes[i].name) ||
        !same_bytes(read.attributes[i].value, kept.attributes[i].value)) {
      return false;
    }
  }
  for (std::size_t i = 0; i < kept.children.size(); ++i) {
    const xml::XmlNode& left = read.children[i];
    const xml::XmlNode& right = kept.children[i];
    if (left.kind() != right.kind()) return false;
    if (const XmlElement* element = right.as_element()) {
      if (!same_markup(*left.as_element(), *element)) return false;
    } else if (!same_bytes(left.text(), right.text())) {
      return false;
    }
  }
  return true;
}

}  // namespace qo::reader
