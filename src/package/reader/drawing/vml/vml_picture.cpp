/*
 * Fills the model's picture record from a shape and its imagedata child. The relationship is
 * resolved first, because the image bytes may be needed to complete the box; the parsed style then
 * gives size, placement and transform, while crop and outline come from plain attributes. Lengths
 * stay in pixels until the box is complete and are converted to EMU last. Nothing here rejects the
 * picture: what cannot be read stays at its default or, for the size, becomes 0.
 */
#include "package/reader/drawing/vml/vml_picture.h"

#include <algorithm>

#include "common/utf8.h"
#include "common/white_space.h"
#include "package/reader/drawing/vml/vml_picture_placement.h"
#include "package/reader/drawing/vml/vml_units.h"
#include "package/reader/parts/image_parts.h"
#include "package/reader/drawing/vml/vml_values.h"

namespace qo::reader {
namespace {

constexpr std::size_t kMaxAltBytes = 4096;
constexpr double kFixedPointOne = 65536.0;

std::optional<std::string_view> vml_picture_style_value(const VmlStyle& style, std::string_view name) {
  const std::string* value = style.find(name);
  if (value == nullptr) return std::nullopt;
  return *value;
}

std::optional<std::string> vml_picture_non_empty(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  return std::string(*text);
}

// The pixel size the image data holds, worked out once per image record and open.
std::optional<PixelSize> image_pixel_size(const ResolvedImage& resolved, const model::ImageData& src,
                                          const DrawingReadContext& context) {
  // Without a memo or an image record to serve as the key, the size is worked out afresh on each
  // call.
  if (context.memo == nullptr || !resolved.image) return intrinsic_pixel_size(src);
  auto& sizes = context.memo->pixel_sizes;
  // Keys are record addresses, so the records must stay in place for as long as the memo is used.
  const auto found = sizes.find(resolved.image.get());
  if (found != sizes.end()) return found->second;
  const auto size = intrinsic_pixel_size(src);
  // A none is stored as well, so data without a readable size is not examined again at the next
  // reference.
  sizes.emplace(resolved.image.get(), size);
  return size;
}

// Completes a box given on one side only (or on none) from the image's own proportions.
void complete_from_intrinsic(std::optional<double>& width, std::optional<double>& height,
                             const PixelSize& intrinsic) {
  // Both sides serve as divisors below, so a size that is zero, negative or NaN leaves the box as
  // it was.
  if (!(intrinsic.width > 0) || !(intrinsic.height > 0)) return;
  if (!width && height) {
    // For an image of 400 by 200 and a given height of 50, the width becomes 400 * 50 / 200 = 100.
    width = intrinsic.width * *height / intrinsic.height;
  } else if (width && !height) {
    height = *width * intrinsic.height / intrinsic.width;
  } else if (!width && !height) {
    width = intrinsic.width;
    height = intrinsic.height;
  }
}

// A crop edge: a plain fraction, or with a trailing "f" a fraction of 65536; clamped to [0, 1].
std::optional<double> crop_edge(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string_view value = trim_white_space(*text);
  // The suffix has to come off before the number is parsed, and it decides the scale: "16384f"
  // gives 16384 / 65536 = 0.25, while "0.25" is taken as it is.
  const bool fixed_point = !value.empty() && (value.back() == 'f' || value.back() == 'F');
  if (fixed_point) value.remove_suffix(1);
  auto number = parse_css_number(value);
  if (!number) return std::nullopt;
  if (fixed_point) *number /= kFixedPointOne;
  // Clamping comes after the division, so "131072f" becomes 2 and then 1, and a negative edge
  // becomes 0.
  return std::clamp(*number, 0.0, 1.0);
}

std::optional<model::ImageCrop> vml_crop(const xml::XmlElement& image_data) {
  model::ImageCrop crop;
  crop.left = crop_edge(image_data.attr(std::nullopt, "cropleft"));
  crop.top = crop_edge(image_data.attr(std::nullopt, "croptop"));
  crop.right = crop_edge(image_data.attr(std::nullopt, "cropright"));
  crop.bottom = crop_edge(image_data.attr(std::nullopt, "cropbottom"));
  // One readable edge is enough for a crop; the others stay unset rather than becoming 0.
  if (!crop.left && !crop.top && !crop.right && !crop.bottom) return std::nullopt;
  return crop;
}

std::optional<model::ShapeOutline> vml_outline(const xml::XmlElement& shape) {
  const auto stroked = shape.attr(std::nullopt, "stroked");
  // A missing stroked attribute does not switch the outline off. These spellings are matched
  // exactly, so "False" does not either.
  if (stroked == "false" || stroked == "f" || stroked == "0") return std::nullopt;
  model::ShapeOutline outline;
  outline.width =
      vml_pixels_to_emu(parse_css_length_px(shape.attr(std::nullopt, "strokeweight"), false));
  if (const auto color = shape.attr(std::nullopt, "strokecolor")) {
    // Leading "#" signs are dropped and the rest is kept as written, so "#ff0000" becomes "ff0000"
    // and a colour name passes through unchanged.
    std::string_view rgb = *color;
    while (rgb.starts_with('#')) rgb.remove_prefix(1);
    outline.color = model::ColorValue{};
    outline.color->rgb = std::string(rgb);
  }
  if (!outline.width && !outline.color) return std::nullopt;
  return outline;
}

std::optional<std::string> vml_alt(const xml::XmlElement& shape) {
  // The bare alt wins whenever it is present, even when empty; o:alt is read only when there is no
  // bare one.
  auto alt = shape.attr(std::nullopt, "alt");
  if (!alt) alt = shape.attr("o", "alt");
  if (!alt || alt->empty()) return std::nullopt;
  return std::string(cut_at_byte_limit(*alt, kMaxAltBytes));
}

}  // namespace

model::Image read_vml_picture(const xml::XmlElement& shape, const xml::XmlElement& image_data,
                              std::string relationship_id, const DrawingReadContext& context) {
  model::Image image = model::image_from_relationship(relationship_id);
  const auto resolved =
      resolve_image_relationship(relationship_id, context.relationships, context.images);
  // An unresolved relationship leaves these fields alone, and the picture is still returned with
  // the box its style gives.
  if (resolved) {
    image.src = resolved->src();
    image.mime_type = resolved->mime_type;
    image.filename = resolved->filename;
  }

  const VmlStyle style = parse_vml_style(shape.attr(std::nullopt, "style"));
  std::optional<double> width = parse_css_length_px(vml_picture_style_value(style, "width"), false);
  std::optional<double> height = parse_css_length_px(vml_picture_style_value(style, "height"), false);
  // The image data is consulted only when a side is missing, so a style with both sides costs no
  // decoding and may distort the proportions.
  if ((!width || !height) && image.src) {
    if (const auto intrinsic = image_pixel_size(*resolved, *image.src, context)) {
      complete_from_intrinsic(width, height, *intrinsic);
    }
  }
  image.size.width = vml_pixels_to_emu(width).value_or(0.0);
  image.size.height = vml_pixels_to_emu(height).value_or(0.0);

  // A picture that is not floating keeps the model's default wrap and position; margins in its
  // style are not read.
  if (is_floating_vml_style(style)) {
    image.wrap.type = floating_vml_wrap_type(shape);
    image.position = vml_floating_position(style);
  }
  image.title = vml_picture_non_empty(image_data.attr("o", "title"));
  image.alt = vml_alt(shape);
  image.transform = vml_transform(style);
  image.crop = vml_crop(image_data);
  image.outline = vml_outline(shape);
  return image;
}

}  // namespace qo::reader
