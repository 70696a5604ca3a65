/*
 * Finds a header's watermark among its VML shapes and describes it as text or as a picture. The
 * detector takes the shapes in collected order and stops at the first that has a text path, or
 * that counts as a watermark shape and has image data. Text details come from the shape, its text
 * path and its fill. A picture goes from relationship id to target to media entry. Values that are
 * absent or cannot be read become defaults or stay unset, so a watermark can be returned
 * incomplete.
 */
#include "package/reader/stories/header_watermark.h"

#include <array>
#include <cmath>
#include <string>

#include "common/utf8.h"
#include "common/white_space.h"
#include "common/ascii.h"
#include "package/reader/drawing/vml/vml_units.h"
#include "package/reader/drawing/vml/vml_values.h"

namespace qo::reader {
namespace {

// Both limits count bytes, not characters.
constexpr std::size_t kMaxTextBytes = 32767;
constexpr std::size_t kMaxFontBytes = 255;
constexpr std::string_view kDefaultFont = "Calibri";
constexpr double kDiagonalRotation = 5.0;

// The full name is compared, so "o:opacity" does not answer to "opacity". The returned view
// borrows from the element's data and must not outlive it.
std::optional<std::string_view> plain_attr(const xml::XmlElement& element, std::string_view name) {
  for (const xml::XmlAttribute& attribute : element.attributes) {
    if (attribute.name == name) return attribute.value;
  }
  return std::nullopt;
}

// Entities are removed at the two ends, however many stand there, and one inside the text stays:
// "&quot;&quot;Arial&quot;" becomes "Arial".
std::string_view strip_quot_entities(std::string_view text) {
  constexpr std::string_view kQuot = "&quot;";
  while (text.starts_with(kQuot)) text.remove_prefix(kQuot.size());
  while (text.ends_with(kQuot)) text.remove_suffix(kQuot.size());
  return text;
}

// The family name without quotes, entity quotes or control characters; the default when empty.
std::string header_watermark_font_family(const xml::XmlElement& text_path) {
  const VmlStyle style = parse_vml_style(plain_attr(text_path, "style"));
  const std::string* declared = style.find("font-family");
  std::string unquoted;
  for (char c : declared ? *declared : std::string(kDefaultFont)) {
    // Literal quotes go first so that entities inside them reach the ends of the string:
    // '&quot;Arial&quot;' in apostrophes can then be stripped to Arial.
    if (c != '"' && c != '\'') unquoted.push_back(c);
  }
  std::string visible;
  for (char c : strip_quot_entities(unquoted)) {
    // Where char is signed, bytes of multi-byte UTF-8 characters are negative and would fail the
    // >= 0x20 test without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) visible.push_back(c);
  }
  // Trimming before the cut keeps outer white space from using up the 255 bytes.
  const std::string_view cut =
      cut_at_byte_limit(trim_white_space(visible), kMaxFontBytes);
  return cut.empty() ? std::string(kDefaultFont) : std::string(cut);
}

// Without a fill child, an opacity or a readable number the shape counts as opaque. An opacity of
// 0.5 gives true and 1 gives false.
bool is_semitransparent(const xml::XmlElement& shape) {
  const xml::XmlElement* fill = xml::find_child_by_local_name(shape, "fill");
  if (fill == nullptr) return false;
  const auto opacity = plain_attr(*fill, "opacity");
  if (!opacity) return false;
  const auto value = parse_css_number(*opacity);
  return value && *value < 1.0;
}

model::Watermark text_watermark(const xml::XmlElement& shape, const xml::XmlElement& text_path,
                                bool diagonal) {
  model::watermark::Text text;
  // A text path without a "string" attribute still gives a watermark, with empty text.
  text.text = std::string(cut_at_byte_limit(plain_attr(text_path, "string").value_or(""),
                                            kMaxTextBytes));
  text.font = header_watermark_font_family(text_path);
  text.color = normalize_vml_color(plain_attr(shape, "fillcolor"));
  text.semitransparent = is_semitransparent(shape);
  text.layout = diagonal ? "diagonal" : "horizontal";
  return text;
}

// Unitless header lengths are points.
std::optional<double> length_emu(const VmlStyle& style, std::string_view property) {
  const std::string* value = style.find(property);
  if (value == nullptr) return std::nullopt;
  // An absent property returned none above, so no size is told from a size of zero. In CSS units
  // 72pt is 96px, which is one inch or 914400 EMU.
  return vml_pixels_to_emu(parse_css_length_px(*value, true));
}

// Falls back from r:id to r:embed to a plain id when the attribute is absent. One that is present
// but empty ends the search with none.
std::optional<std::string> image_rel_id(const xml::XmlElement& image) {
  auto id = image.attr("r", "id");
  if (!id) id = image.attr("r", "embed");
  if (!id) id = plain_attr(image, "id");
  if (!id || id->empty()) return std::nullopt;
  return std::string(*id);
}

// The five places an image target may name, tried in order, each against every key.
const model::SharedMediaEntry* find_image(std::string_view target, const ImagePartTable& media) {
  // For a target of slashes alone the search gives npos. The min turns that into the length, so
  // substr returns an empty view instead of throwing.
  const std::string_view stripped =
      target.substr(std::min(target.find_first_not_of('/'), target.size()));
  const std::size_t slash = target.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? target : target.substr(slash + 1);
  // For "media/image1.png" the third candidate is "word/media/image1.png". For
  // "/word/media/image1.png" the second is that same key, with the leading slash removed.
  const std::array<std::string, 5> candidates = {
      std::string(target), std::string(stripped), "word/" + std::string(stripped),
      "word/media/" + std::string(file), "media/" + std::string(file)};
  for (const std::string& candidate : candidates) {
    if (const model::SharedMediaEntry* found = media.find_ignoring_case(candidate)) return found;
  }
  return nullptr;
}

// A picture whose relationship or media entry is not found is still returned, with its id, washout
// and size but no media fields.
model::Watermark picture_watermark(const xml::XmlElement& image, const VmlStyle& style,
                                   const RelationshipMap& relationships,
                                   const ImagePartTable& media) {
  model::watermark::Picture picture;
  picture.rel_id = image_rel_id(image);
  const model::Relationship* relationship =
      picture.rel_id ? relationships.find(*picture.rel_id) : nullptr;
  if (relationship != nullptr && !relationship->target.empty()) {
    if (const model::SharedMediaEntry* found = find_image(relationship->target, media)) {
      picture.media_path = (*found)->path;
      picture.content_type = (*found)->mime_type;
      picture.data_url = (*found)->data_url.empty() ? (*found)->base64 : (*found)->data_url;
    }
  }
  // Either attribute's presence is enough; its value is not read.
  picture.washout = plain_attr(image, "gain") || plain_attr(image, "blacklevel");
  picture.width_emu = length_emu(style, "width");
  picture.height_emu = length_emu(style, "height");
  return picture;
}

}  // namespace

std::optional<model::Watermark> detect_header_watermark(const xml::XmlElement& root,
                                                        const RelationshipMap& relationships,
                                                        const ImagePartTable& media) {
  std::vector<const xml::XmlElement*> shapes;
  collect_vml_shapes(root, 0, shapes);
  for (const xml::XmlElement* shape : shapes) {
    const std::string lowered_id = ascii_lower(plain_attr(*shape, "id").value_or(""));
    const xml::XmlElement* text_path = xml::find_child_by_local_name(*shape, "textpath");
    const xml::XmlElement* image = xml::find_child_by_local_name(*shape, "imagedata");
    // A text path qualifies a shape whatever its id. A shape without one must pass
    // is_watermark_shape, which gets the id in lower case.
    if (!is_watermark_shape(*shape, lowered_id) && text_path == nullptr) continue;
    const VmlStyle style = parse_vml_style(plain_attr(*shape, "style"));
    const std::string* rotation_text = style.find("rotation");
    const auto rotation = rotation_text ? parse_css_number(*rotation_text) : std::nullopt;
    // The sign is ignored: -45 is diagonal, 5 is still horizontal, and so is a missing or
    // unreadable rotation.
    const bool diagonal = rotation && std::fabs(*rotation) > kDiagonalRotation;
    // Text wins when a shape has both children. A watermark shape with neither lets the loop go on
    // to the next shape.
    if (text_path != nullptr) return text_watermark(*shape, *text_path, diagonal);
    if (image != nullptr) return picture_watermark(*image, style, relationships, media);
  }
  return std::nullopt;
}

}  // namespace qo::reader
