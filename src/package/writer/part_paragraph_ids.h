#pragma once
// Paragraph ids (w14:paraId) inside the text of parts the writer keeps rather than regenerates:
// listing a part's paragraphs with their ids, and stamping ids into chosen paragraphs together
// with the namespace declarations that this needs. Both work lexically, in one scan.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/reader/identity/para_id.h"

namespace qo::writer {

inline constexpr std::string_view kMarkupCompatibilityNamespace =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

struct ScannedParagraph {
  std::optional<std::string> para_id;  // unescaped; none without one or when it cannot be
  // The w:id of the innermost enclosing w:comment, w:footnote or w:endnote, unescaped.
  std::optional<std::string> container_id;
  std::size_t start = 0;  // the "<" of the w:p start tag
  std::size_t end = 0;    // just past its ">"
  std::uint32_t ordinal = 0;  // among the part's w:p start tags, from 0
  // Just past the paragraph's end tag (its own tag when self-closing); 0 while it is not closed.
  std::size_t element_end = 0;

  friend bool operator==(const ScannedParagraph&, const ScannedParagraph&) = default;
};

// Paragraph ordinal within one part -> the id text to write there.
using IdsByOrdinal = std::map<std::uint32_t, std::string>;

// The part's w:p start tags (self-closing ones included) in document order, each with the end of
// its element (a "</w:p>" closes the innermost open paragraph); none when the text cannot be
// scanned.
std::optional<std::vector<ScannedParagraph>> scan_paragraph_ids(std::string_view part);

// The same list, found from the w:p tags alone, for a part that an XML reader has read whole (so
// no "<" stands in an attribute value or in text): other tags are neither read nor checked, and
// containers are not looked for. None when that could differ from what the full scan finds: the
// part holds a comment, CDATA section, processing instruction or declaration after the start of
// its root, a prefix of a paragraph-id attribute is declared anywhere but on the root, or a w:p
// tag does not scan.
std::optional<std::vector<ScannedParagraph>> find_paragraphs_of_read_part(std::string_view part);

// The text with the ids written into the paragraphs the map names: an existing id attribute gets
// its value replaced, otherwise an id attribute is inserted right after "<w:p". With
// `declare_on_root`, a part whose paragraphs needed the w14 prefix declared gets the declaration
// (and the markup-compatibility ignorable list naming w14) on its root. Ids are written as given,
// unescaped. None when the text cannot be scanned, a key is not below the paragraph count, the
// part has no root element, or its root binds w14 or mc to another namespace.
std::optional<std::string> stamp_para_ids(std::string_view part, const IdsByOrdinal& ids,
                                          bool declare_on_root);

// A fresh paragraph id for `seed` that `used` does not hold, recorded in `used`, as eight
// upper-case hexadecimal digits.
std::string allocate_fresh_para_id(std::string_view seed, reader::ParaIdSet& used);

}  // namespace qo::writer
