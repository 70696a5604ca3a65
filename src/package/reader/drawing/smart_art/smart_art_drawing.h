#pragma once
// A SmartArt diagram in a w:drawing as one group shape: the shapes of the diagram's drawing part
// when the package has one, else boxes laid out from the diagram's texts for the basic list,
// process and hierarchy layouts.
#include <expected>
#include <optional>

#include "model/shape.h"
#include "package/reader/drawing/support/drawing_read_context.h"
#include "package/parse_error.h"
#include "xml/xml_node.h"

namespace qo::reader {

inline constexpr std::string_view kSmartArtNoDataWarning =
    "SmartArt diagram was skipped: no diagram data part was found.";
inline constexpr std::string_view kSmartArtLayoutWarning =
    "SmartArt diagram fallback was skipped: layout is not one of basic list, process, or "
    "hierarchy.";

// `rel_ids` is the diagram's dgm:relIds element; `context` has relationships. Nothing when the
// diagram cannot be drawn (a warning tells why, where the user should know); a parse error of
// the drawing or data part fails the call.
std::expected<std::optional<model::Shape>, package::DocxParseError> read_smart_art_drawing(
    const xml::XmlElement& drawing, const xml::XmlElement& rel_ids,
    const DrawingReadContext& context);

}  // namespace qo::reader
