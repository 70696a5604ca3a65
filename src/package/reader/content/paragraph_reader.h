#pragma once
// One w:p of any story into a Paragraph: identity (paragraph and text ids), kept attributes,
// properties with their tracked changes, the paragraph mark's revisions, a section break, whether
// a rendered page break comes first, the inline content and the list marker.
#include <span>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "model/paragraph.h"
#include "package/reader/content/paragraph_content_reader.h"
#include "package/reader/content/read_context.h"
#include "package/parse_budget.h"
#include "package/parse_error.h"
#include "xml/xml_node.h"

namespace qo::reader {

// `placements`, when given, receives where each top-level run went in the content.
std::expected<model::Paragraph, package::DocxParseError> read_paragraph(
    const ReadContext& context, const xml::XmlElement& paragraph, std::uint64_t depth,
    bool in_header_footer, std::vector<RunPlacement>* placements = nullptr);
// The same, read into `paragraph` (a fresh record) where it stays.
package::ParseResult read_paragraph_into(const ReadContext& context, const xml::XmlElement& element,
                                         std::uint64_t depth, bool in_header_footer,
                                         model::Paragraph& paragraph,
                                         std::vector<RunPlacement>* placements = nullptr);

enum class RenderedBreak { PageBreakFirst, ContentFirst, Undecided };

// Scans the paragraph in document order for the first visible content or page break; `seen` is
// set when a w:lastRenderedPageBreak is passed on the way.
RenderedBreak find_rendered_page_break(const xml::XmlElement& element, bool& seen);

// Every attribute of the w:p but the text id and the attribute an accepted paragraph id came from.
std::vector<model::RawAttribute> collect_extra_attributes(
    std::span<const xml::XmlAttribute> attributes,
    std::optional<std::string_view> accepted_para_id_name);

// One step of the shared text-id generator, as eight upper-case hexadecimal digits.
std::string next_text_id(std::uint32_t& state);

}  // namespace qo::reader
