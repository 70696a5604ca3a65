#pragma once
// Readers of single inline elements: hyperlinks, runs with their drawing objects, equations and
// bookmark starts.
#include <cstdint>
#include <expected>
#include <vector>

#include "model/bookmark.h"
#include "model/hyperlink.h"
#include "model/math_equation.h"
#include "model/run.h"
#include "package/reader/content/read_context.h"
#include "package/parse_error.h"
#include "xml/xml_node.h"

namespace qo::reader {

// A link, or the pieces of one that holds tracked changes, in document order. Every piece
// carries the link's attributes; `change` is the w:ins, w:del, w:moveFrom or w:moveTo whose
// content the piece holds, null for the stretches outside changes.
struct HyperlinkPiece {
  model::Hyperlink link;
  const xml::XmlElement* change = nullptr;
};

// A w:hyperlink with the links nested in it read as part of it: one piece, or several when
// tracked changes stand inside it. In a deleted context (inside w:del or w:moveFrom) its runs'
// deleted text is read as text, as the paragraph reads it.
std::expected<std::vector<HyperlinkPiece>, package::DocxParseError> read_hyperlink(
    const ReadContext& context, const xml::XmlElement& link, std::uint64_t depth,
    bool deleted_context = false);

// The run as the run reader reads it, with its drawing objects read by the drawing reader, whose
// failure is the run's.
std::expected<model::Run, package::DocxParseError> read_run_with_objects(const ReadContext& context,
                                                                         const xml::XmlElement& run);
// The same, read into `read` (a fresh record) where it stays.
package::ParseResult read_run_with_objects_into(const ReadContext& context,
                                                const xml::XmlElement& run, model::Run& read);

model::MathEquation read_math_equation(const xml::XmlElement& element);
model::BookmarkStart read_bookmark_start(const xml::XmlElement& element);

// The href a relationship target may give: as stored for the schemes http, https, mailto, tel
// and ftp and for targets without a scheme; none for any other scheme or an empty target.
std::optional<std::string> screen_link_target(std::string_view target);

}  // namespace qo::reader
