#pragma once
// Metadata helpers shared by the painters of text, pictures, shapes, text boxes and headers:
// link keys with unsafe schemes refused, the rotation and mirroring a CSS transform text holds,
// the unrotated frame of a rotated object, and the drawing keys of a picture.
#include <optional>
#include <string>
#include <string_view>

#include "layout/build_input/run_in.h"
#include "layout/display_list/primitive_metadata.h"

namespace qo::display_builder {

// The href unchanged when it is relative or its scheme is http, https, mailto, tel or ftp;
// none when it is absent, blank, or names any other scheme. The scheme is found on a copy
// without TAB, LF and CR and without leading characters up to U+0020.
std::optional<std::string> safeLinkHref(const std::optional<std::string>& href);

// Writes `href` (always) and, when the hyperlink is present, its tooltip, title, target,
// history and document location.
void applyHyperlinkMetadata(display::PrimitiveMetadata& metadata, const build_input::HyperlinkIn* hyperlink,
                            const std::optional<std::string>& fallback_href);

// The angle of the first "rotate(...deg" in the transform, in [0, 360) for finite angles; 0 when
// there is none or it does not parse; not a number for an infinite or NaN angle.
double rotationDegFromTransform(const std::optional<std::string>& transform);

enum class FlipAxis : std::uint8_t { X, Y };
// True when the transform, with its U+0020 spaces removed, holds "scaleX(-1)" ("scaleY(-1)").
bool transformHasFlip(const std::optional<std::string>& transform, FlipAxis axis);

// The object's box moved by the bounds' offsets; none without bounds.
std::optional<display::ContentFrame> contentFrame(double x, double y, double width, double height,
                                                  const build_input::RotationBoundsIn* bounds);

// A picture's outline as the "border" key carries it: a string "color" member is resolved as
// display::document_color reads it, "auto" and unreadable colours drawing the default black line, so one
// outline colour never fails a page. Anything else is copied unchanged.
std::optional<json::Value> pictureBorder(const std::optional<json::Value>& outline);

// Link, flips, content frame, shape type, effects, outline and revision of a picture drawn at
// its unrounded position (x, y).
void applyDrawingMetadata(display::PrimitiveMetadata& metadata, const build_input::ImageRunIn& image, double x,
                          double y);

// The revision record of a tracked insertion or deletion; absent texts become empty.
display::Revision revisionMetadata(bool insertion, const std::optional<std::string>& author,
                                   const std::optional<std::string>& date, std::string revision_id);

// Decimal text of a revision id (12, not 12.0; -5).
std::string revisionIdText(const std::optional<std::int64_t>& id);
std::string revisionIdText(const std::optional<double>& id);

}  // namespace qo::display_builder
