#pragma once
// Small decisions of the structured export walk: the order of note stories, the number formats a
// list marker's placeholders refer to, the keys of inline content controls, and which attributes
// of an editing-document map are copied.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "edit/crdt/any.h"
#include "edit/crdt/doc.h"

namespace qo::structured {

// Note stories sort by category, then unnumbered ids before numbered ones in numeric order,
// then by the id's bytes.
struct StorySortKey {
  std::uint8_t category = 0;
  std::optional<std::int64_t> number;  // the id as a signed decimal integer, when it is one
  std::string text;

  friend bool operator<(const StorySortKey& a, const StorySortKey& b);
  friend bool operator==(const StorySortKey&, const StorySortKey&) = default;
};

// `id` is the story key's text after its three-byte prefix ("fn:", "en:").
StorySortKey story_sort_key(std::uint8_t category, std::string_view id);

// The number format that the placeholder "%n" of a list marker refers to: the format of level n
// (formats[n - 1]) when there is one, else the fallback; absent when the marker lacks "%n".
std::optional<std::string> placeholder_level_format(std::span<const std::string> formats,
                                                    const std::optional<std::string>& fallback,
                                                    std::string_view marker, std::uint32_t n);

// "first|second|n" and "text|n".
std::string join_key3(std::string_view first, std::string_view second, std::uint64_t n);
std::string join_key2(std::string_view text, std::uint64_t n);

// Filters for copying an editing-document map's attributes: each gives back a copy of a plain
// entry it keeps; shared maps and texts are always dropped.
using KeptAttribute = std::optional<std::pair<std::string, crdt::Any>>;
KeptAttribute attrs_without_identity(std::string_view key, const crdt::Out& value);
KeptAttribute attrs_without_kind(std::string_view key, const crdt::Out& value);
KeptAttribute attrs_without_kind_and_para_id(std::string_view key, const crdt::Out& value);

}  // namespace qo::structured
