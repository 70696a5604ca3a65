#pragma once
// The inline children of a paragraph (or of an inline container inside one) into its content:
// runs with complex fields assembled, hyperlinks, simple fields, bookmarks, inline content
// controls, tracked insertions, deletions and moves, range marks, equations and raw foreign
// elements; top-level marks then get their offsets in the visible text.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <vector>

#include "model/paragraph_content.h"
#include "package/reader/content/read_context.h"
#include "package/parse_error.h"
#include "xml/xml_node.h"

namespace qo::reader {

using ContentItems = std::vector<model::ParagraphContent>;

// Where one top-level w:r of the container ended up: the index of its Run item in the content,
// or none when it went into a field or was consumed by one.
struct RunPlacement {
  const xml::XmlElement* run = nullptr;
  std::optional<std::size_t> index;
};

// `deleted_context` reads w:delText and w:delInstrText as text and instruction (inside w:del and
// w:moveFrom). `placements`, when given, receives one entry per top-level run element.
std::expected<ContentItems, package::DocxParseError> read_paragraph_content(
    const ReadContext& context, const xml::XmlElement& container, std::uint64_t depth,
    bool deleted_context, std::vector<RunPlacement>* placements = nullptr);

// A copy of the run with every delText named t and every delInstrText named instrText.
xml::XmlElement rename_deleted_text(const xml::XmlElement& run);

// Visible text length in UTF-16 code units (instruction text of runs included, field codes not).
std::uint64_t inline_text_length(const model::InlineNode& node);

// The items that may stand inside an inline content control or a field: runs, hyperlinks,
// simple and complex fields, inline controls and equations.
std::vector<model::InlineNode> keep_field_content(ContentItems items);

}  // namespace qo::reader
