#pragma once
// The story parts of an opened package (the main part, the notes and comments parts, the header
// and footer parts the main part names, and their relationship parts), and the text of named
// story parts gathered once per part.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/reader/parts/package_entry.h"

namespace qo::source {

// The entries are borrowed from the package's: the parts are read while those stay unchanged.
struct StoryParts {
  std::string main_part;  // as the package relationships name it, else "word/document.xml"
  std::vector<const reader::PackageEntry*> entries;  // the kept entries, in package order
};

// The entries that hold stories and their relationship parts. The main part's relationships are
// read under the default limits, never the limits of the open; what cannot be read leaves the
// main part at "word/document.xml" or the header and footer parts out.
StoryParts collect_story_parts(const std::vector<reader::PackageEntry>& entries);
StoryParts collect_story_parts(std::vector<reader::PackageEntry>&& entries) = delete;  // would dangle

// The main part as `collect_story_parts` finds it, without copying any entry.
std::string story_main_part(const std::vector<reader::PackageEntry>& entries);

// False when no entry holds the bytes "sdt": then no part holds a content control, since an XML
// element's local name is written out in its bytes and every control is an "sdt" element.
bool may_hold_content_controls(const std::vector<reader::PackageEntry>& entries);

// What a caller hands in with a part: the paragraph-identity scan's ordinals and an optional text.
struct PartItem {
  std::vector<std::uint32_t> ordinals;
  std::optional<std::string> text;
  friend bool operator==(const PartItem&, const PartItem&) = default;
};

// One story part's text and everything callers handed in for it.
struct PartTextEntry {
  std::string name;  // the entry's own spelling
  std::string text;
  std::vector<PartItem> items;
  std::uint32_t kind = 0;  // the caller's code given when the entry was made
  friend bool operator==(const PartTextEntry&, const PartTextEntry&) = default;
};

// Adds `item` to the entry of the part named `part_name` (ASCII case ignored), making the entry
// from the part's text on the first call. A part that is absent or not UTF-8 is passed over.
void collect_part_entry(const StoryParts& parts, std::vector<PartTextEntry>& collected, std::string_view part_name,
                        std::uint32_t kind, std::optional<PartItem> item);

}  // namespace qo::source
