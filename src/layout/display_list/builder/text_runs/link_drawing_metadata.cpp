/*
 * Fills the metadata of display primitives for links, pictures and tracked changes.
 * applyDrawingMetadata combines the helpers for an inline picture: it sets the link first, then
 * flips, content frame, border and revision. Hrefs pass through safeLinkHref before they reach the
 * metadata. The helpers share no state and work only on their arguments.
 */
#include "layout/display_list/builder/text_runs/link_drawing_metadata.h"

#include <algorithm>
#include <cmath>

#include "common/ascii.h"
#include "common/json/number_text.h"
#include "common/white_space.h"
#include "layout/display_list/color_text.h"

namespace qo::display_builder {

namespace {

// Covers the characters allowed after the first one; safeLinkHref checks separately that the first
// is a letter.
bool is_scheme_character(char c) {
  return is_ascii_alphanumeric(c) || c == '+' || c == '-' || c == '.';
}

bool is_kept_scheme(std::string_view scheme) {
  // Schemes are compared in lower case, so HTTPS matches too.
  const std::string lower = ascii_lower(scheme);
  return lower == "http" || lower == "https" || lower == "mailto" || lower == "tel" || lower == "ftp";
}

// The href as the scheme test reads it: TAB, LF and CR removed anywhere, then leading
// characters up to U+0020 removed.
std::string cleaned_link(std::string_view href) {
  std::string cleaned;
  cleaned.reserve(href.size());
  for (const char c : href)
    if (c != '\t' && c != '\n' && c != '\r') cleaned += c;
  // The cast matters where char is signed: bytes of non-ASCII characters would be negative there
  // and be dropped as if they were control characters.
  std::size_t start = 0;
  while (start < cleaned.size() && static_cast<unsigned char>(cleaned[start]) <= 0x20) ++start;
  return cleaned.substr(start);
}

}  // namespace

// Gives nothing for a missing href, one that is empty after cleaning, or one whose scheme is not
// on the kept list. References without a scheme, such as #top or page.html, pass.
std::optional<std::string> safeLinkHref(const std::optional<std::string>& href) {
  if (!href) return std::nullopt;
  const std::string cleaned = cleaned_link(*href);
  if (cleaned.empty()) return std::nullopt;
  const std::size_t colon = cleaned.find(':');
  // A colon alone does not make a scheme: in docs/a:b the slash before it rules one out, so the
  // href is kept.
  if (colon != std::string::npos && colon > 0 && is_ascii_letter(cleaned[0])) {
    const std::string_view scheme = std::string_view(cleaned).substr(0, colon);
    const bool is_scheme = std::ranges::all_of(scheme, is_scheme_character);
    if (is_scheme && !is_kept_scheme(scheme)) return std::nullopt;
  }
  // The href is returned as it was given; the cleaned copy serves only the test.
  return *href;
}

void applyHyperlinkMetadata(display::PrimitiveMetadata& metadata, const build_input::HyperlinkIn* hyperlink,
                            const std::optional<std::string>& fallback_href) {
  // The fallback is used when the hyperlink is absent or has no href, but not when its own href is
  // rejected.
  metadata.href = safeLinkHref(hyperlink && hyperlink->href ? hyperlink->href : fallback_href);
  if (!hyperlink) return;
  metadata.tooltip = hyperlink->tooltip;
  metadata.link_title = hyperlink->tooltip;
  metadata.link_target = hyperlink->target;
  metadata.link_history = hyperlink->history;
  metadata.link_doc_location = hyperlink->doc_location;
}

// Reads only the first rotate( in the text and returns 0 when the function, its deg unit or a
// valid number is missing.
double rotationDegFromTransform(const std::optional<std::string>& transform) {
  if (!transform) return 0;
  const std::string_view text = *transform;
  constexpr std::string_view kRotate = "rotate(";
  const std::size_t rotate = text.find(kRotate);
  if (rotate == std::string_view::npos) return 0;
  const std::size_t number_start = rotate + kRotate.size();
  const std::size_t deg = text.find("deg", number_start);
  if (deg == std::string_view::npos) return 0;
  const std::optional<double> value =
      json::parse_float_literal(trim_white_space(text.substr(number_start, deg - number_start)));
  if (!value) return 0;
  // fmod keeps the sign, so a full turn is added before the second call: -90 becomes 270, and 450
  // becomes 90.
  return std::fmod(std::fmod(*value, 360.0) + 360.0, 360.0);
}

// Removing spaces lets scaleX( -1 ) match. Only the literal -1 counts, so other ways of writing a
// flip are not recognised.
bool transformHasFlip(const std::optional<std::string>& transform, FlipAxis axis) {
  if (!transform) return false;
  std::string squeezed;
  squeezed.reserve(transform->size());
  for (const char c : *transform)
    if (c != ' ') squeezed += c;
  return squeezed.find(axis == FlipAxis::X ? "scaleX(-1)" : "scaleY(-1)") != std::string::npos;
}

// The offsets shift the origin, so x 10 with offset 5 gives 15, while width and height are used as
// passed.
std::optional<display::ContentFrame> contentFrame(double x, double y, double width, double height,
                                                  const build_input::RotationBoundsIn* bounds) {
  if (!bounds) return std::nullopt;
  const double fx = x + bounds->offset_x.value_or(0);
  const double fy = y + bounds->offset_y.value_or(0);
  return display::ContentFrame{display::round_display_number(fx), display::round_display_number(fy),
                               display::round_display_number(width), display::round_display_number(height)};
}

// Works on a copy, leaving the outline unchanged. A colour string that cannot be converted becomes
// black; a missing or non-string colour stays as it is.
std::optional<json::Value> pictureBorder(const std::optional<json::Value>& outline) {
  std::optional<json::Value> border = outline;
  if (json::Value* color = border ? border->find("color") : nullptr; color && color->is_string())
    *color = json::Value(display::document_color(color->as_string()).value_or("#000000"));
  return border;
}

void applyDrawingMetadata(display::PrimitiveMetadata& metadata, const build_input::ImageRunIn& image, double x,
                          double y) {
  applyHyperlinkMetadata(metadata, image.hyperlink.get(), image.hlink_href);
  // A flip is stored as true or left empty, never as false.
  metadata.flip_h = image.flip_h.value_or(false) || transformHasFlip(image.transform, FlipAxis::X)
                        ? std::optional<bool>(true)
                        : std::nullopt;
  metadata.flip_v = image.flip_v.value_or(false) || transformHasFlip(image.transform, FlipAxis::Y)
                        ? std::optional<bool>(true)
                        : std::nullopt;
  // Passes the picture's own size, not the size of its rotated box.
  metadata.content_frame = contentFrame(x, y, image.width, image.height, image.rotation_bounds.get());
  metadata.shape_type = image.shape_type;
  metadata.effects = image.effects;
  metadata.border = pictureBorder(image.outline);
  // Insertion wins when both flags are set; with neither, the revision is left untouched.
  const bool insertion = image.is_insertion.value_or(false);
  if (insertion || image.is_deletion.value_or(false))
    metadata.revision =
        revisionMetadata(insertion, image.change_author, image.change_date, revisionIdText(image.change_revision_id));
}

// A missing author or date becomes an empty string.
display::Revision revisionMetadata(bool insertion, const std::optional<std::string>& author,
                                   const std::optional<std::string>& date, std::string revision_id) {
  return display::Revision{author.value_or(std::string()), date.value_or(std::string()), std::move(revision_id),
                           insertion ? display::RevisionKind::Ins : display::RevisionKind::Del};
}

// A missing id gives empty text in both overloads.
std::string revisionIdText(const std::optional<std::int64_t>& id) { return id ? std::to_string(*id) : std::string(); }

std::string revisionIdText(const std::optional<double>& id) {
  return id ? json::plain_decimal_text(*id) : std::string();
}

}  // namespace qo::display_builder
