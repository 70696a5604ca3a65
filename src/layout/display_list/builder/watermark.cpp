/*
 * Turns a watermark into a primitive in two steps. Preparing drops a watermark with nothing to
 * draw, converts its units to pixels and fills in defaults, all without a page. Placing then takes
 * one page's size and margins, works out any size the paint leaves open and centres the result.
 * The paint variant joins the steps, since the alternative it holds selects text or picture
 * placement.
 */
#include "layout/display_list/builder/watermark.h"

#include <algorithm>
#include <cmath>

#include "common/json/number_text.h"
#include "common/white_space.h"
#include "layout/display_list/builder/characters.h"
#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

using display::round_display_number;

constexpr std::size_t kMaxWatermarkCharacters = 2048;
constexpr double kGlyphWidthRatio = 0.62;  // estimated advance of a bold glyph per pixel of size
constexpr double kMinFitSize = 24;
constexpr double kMaxFitSize = 180;
constexpr double kWatermarkEmuPerPixel = 914400.0 / 96.0;

bool usable(const std::optional<double>& value) { return value && std::isfinite(*value) && *value > 0; }

// An EMU length as whole pixels, when that is more than 0.
std::optional<double> emu_pixels(const std::optional<double>& emu) {
  if (!emu || !std::isfinite(*emu)) return std::nullopt;
  // Rounding comes before the test, so a positive length below 4762.5 EMU, half a pixel, also
  // counts as none. 914400 EMU give 96 pixels.
  const double pixels = std::round(*emu / kWatermarkEmuPerPixel);
  return pixels > 0 ? std::optional<double>(pixels) : std::nullopt;
}

std::optional<WatermarkPaint> prepare(const build_input::TextWatermarkIn& in) {
  if (in.text.empty()) return std::nullopt;
  TextWatermarkPaint paint;
  paint.text = std::string(firstCharacters(in.text, kMaxWatermarkCharacters));
  // Only the count ignores outer white space; the text itself keeps it. The floor of 1 matters for
  // a text of white space alone, because text_primitive divides by this count.
  paint.characters = static_cast<double>(std::max<std::size_t>(characterCount(trim_white_space(paint.text)), 1));
  // Points become pixels: a size of 36 gives 48.
  if (usable(in.font_size)) paint.size_px = *in.font_size * 96.0 / 72.0;
  paint.family = in.font.value_or("Calibri");
  paint.color = in.color.value_or("#C0C0C0");
  paint.opacity = in.semitransparent.value_or(false) ? 0.5 : 0.85;
  paint.diagonal = in.layout == "diagonal";
  paint.decorative = in.decorative.value_or(true);
  return paint;
}

std::optional<WatermarkPaint> prepare(const build_input::PictureWatermarkIn& in) {
  // The relationship id is consulted only when data_url is absent; a data_url that is present but
  // empty gives no watermark.
  const std::optional<std::string>& source = in.data_url ? in.data_url : in.rel_id;
  if (!source || source->empty()) return std::nullopt;
  PictureWatermarkPaint paint;
  paint.source = *source;
  paint.scale = usable(in.scale) ? *in.scale : 1.0;
  paint.width_px = emu_pixels(in.width_emu);
  paint.height_px = emu_pixels(in.height_emu);
  paint.washout = in.washout.value_or(false);
  paint.decorative = in.decorative.value_or(true);
  return paint;
}

display::Primitive text_primitive(const TextWatermarkPaint& paint, const build_input::PageIn& page) {
  double size = 0;
  if (paint.size_px) {
    size = *paint.size_px;
  } else {
    double available = page.size.w - page.margins.left - page.margins.right;
    if (paint.diagonal) available *= 1.3;
    // Ten characters over 624 available pixels give 624 / 6.2, about 100.6; on the diagonal 811.2
    // / 6.2 gives about 130.8. Because of the lower bound, a long text can still come out wider
    // than the space between the margins.
    size = std::clamp(available / (paint.characters * kGlyphWidthRatio), kMinFitSize, kMaxFitSize);
  }
  const double width = paint.characters * size * kGlyphWidthRatio;
  display::TextRunPrimitive text;
  text.text = paint.text;
  text.x = round_display_number((page.size.w - width) * 0.5);
  // The baseline lies a fifth of the size below the middle, since letters rise above it: a page
  // 1056 high with size 100 gives 528 + 20 = 548.
  text.baseline_y = round_display_number(page.size.h * 0.5 + size * 0.2);
  text.width = round_display_number(width);
  text.font = "700 " + json::json_display_number_text(round_display_number(size)) + "px " + paint.family + ", sans-serif";
  text.color = paint.color;
  text.opacity = round_display_number(paint.opacity);
  if (paint.diagonal) text.rotation_deg = round_display_number(-45);
  text.metadata.edit().decorative = paint.decorative;
  return text;
}

display::Primitive picture_primitive(const PictureWatermarkPaint& paint, const build_input::PageIn& page) {
  const double width = paint.width_px.value_or(0.75 * (page.size.w - page.margins.left - page.margins.right));
  // Without a height of its own the picture is drawn square, even when its width was given. The
  // scale applies afterwards, to given and default sizes alike.
  const double height = paint.height_px.value_or(width);
  const double w = width * paint.scale;
  const double h = height * paint.scale;
  display::ImagePrimitive image;
  image.rel_id = paint.source;
  image.x = round_display_number((page.size.w - w) * 0.5);
  image.y = round_display_number((page.size.h - h) * 0.5);
  image.w = round_display_number(w);
  image.h = round_display_number(h);
  if (paint.washout) {
    image.opacity = json::Number::from_f64(0.5);
    image.filter = "brightness(1.4) contrast(0.4)";
  }
  image.decorative = paint.decorative;
  return image;
}

}  // namespace

std::optional<WatermarkPaint> prepareWatermark(const build_input::WatermarkIn& watermark) {
  return std::visit([](const auto& in) { return prepare(in); }, watermark);
}

display::Primitive watermarkPrimitive(const WatermarkPaint& paint, const build_input::PageIn& page) {
  if (const auto* text = std::get_if<TextWatermarkPaint>(&paint)) return text_primitive(*text, page);
  return picture_primitive(std::get<PictureWatermarkPaint>(paint), page);
}

}  // namespace qo::display_builder
