// The image painter: resolves the source, decodes it at most once per page and once per
// document, places it in its box with crop, rotation and flips, then strokes border and
// tracked-change outline. Unresolved, undecodable or refused images are counted, not errors.
#include <string_view>

#include "common/base64.h"
#include "raster/image/decoded_image_cache.h"
#include "raster/image/image_painting.h"
#include "raster/image/image_registry.h"
#include "raster/painters.h"

namespace qo::raster {
namespace {

// Counts Base64 characters, not decoded bytes: a payload of exactly this length is estimated below
// at 44739243 / 4 * 3 = 33554430 bytes.
constexpr std::size_t max_data_url_payload = 44739243;

// Owns nothing: bytes points into the image's rel_id or into the registry's vector, whichever
// matched, and that storage must outlive it.
struct ImageSource {
  ImageSourceKind kind = ImageSourceKind::Registered;
  std::span<const std::uint8_t> bytes;  // the Base64 text of a data URL
};

std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::optional<ImageSource> resolve_image_source(std::string_view rel_id, const RenderResources& resources,
                                                const ImageScope& scope) {
  // A data URL is split at its first comma, and the part before it must end in ;base64, so
  // data:image/png;base64,AAAA yields AAAA. A malformed one is unresolved and is not tried as a
  // registry key.
  if (rel_id.starts_with("data:")) {
    const std::size_t comma = rel_id.find(',');
    if (comma == std::string_view::npos || !rel_id.substr(0, comma).ends_with(";base64")) return std::nullopt;
    return ImageSource{ImageSourceKind::DataUrl, as_bytes(rel_id.substr(comma + 1))};
  }
  if (!resources.images) return std::nullopt;
  const std::vector<std::uint8_t>* bytes = resources.images->find(image_registry_key(scope, rel_id));
  if (!bytes) return std::nullopt;
  return ImageSource{ImageSourceKind::Registered, *bytes};
}

// Charges a cached entry as its decode was charged; false when the page has no room.
bool charge_cached_image(const ChargeRecord& record, DecodeTotals& totals) {
  const std::uint64_t with_encoded = saturating_add(totals.decoded_bytes, record.encoded_bytes);
  if (with_encoded > max_page_decoded_bytes) return false;
  // Stays charged even if the next check refuses, just as decode_image_source adds its estimate
  // before the decode can fail.
  totals.decoded_bytes = with_encoded;
  if (saturating_add(totals.decoded_pixels, record.pixels) > max_page_decoded_pixels ||
      saturating_add(totals.decoded_bytes, record.decode_bytes) > max_page_decoded_bytes) {
    return false;
  }
  totals.decoded_pixels += record.pixels;
  totals.decoded_bytes += record.decode_bytes;
  return true;
}

// Decodes a source the document cache does not hold; failures are remembered there.
DecodedImage decode_image_source(const ImageSource& source, std::uint64_t hash, DecodedImageCache& cache,
                                 DecodeTotals& totals) {
  cache.count_decode();
  ChargeRecord record;
  DecodeOutcome outcome;
  if (source.kind == ImageSourceKind::DataUrl) {
    if (source.bytes.size() > max_data_url_payload) {
      cache.insert(hash, nullptr, record);
      return nullptr;
    }
    const std::uint64_t estimate = source.bytes.size() / 4 * 3;
    // Lack of room is a matter of this page, so it is not remembered in the document cache;
    // another page may still decode the source.
    if (saturating_add(totals.decoded_bytes, estimate) > max_page_decoded_bytes) return nullptr;
    totals.decoded_bytes += estimate;
    record.encoded_bytes = estimate;
    auto decoded = base64_decode({reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size()});
    if (decoded) outcome = decode_registered_image(*decoded, totals, record);
  } else {
    outcome = decode_registered_image(source.bytes, totals, record);
  }
  // A Refusal stays out of the document cache too, though find_or_decode still keeps its result
  // for this page.
  if (outcome.status != DecodeStatus::Refusal) cache.insert(hash, outcome.image, record);
  return outcome.image;
}

DecodedImage find_or_decode(const ImageSource& source, RasterContext& context, DecodedImageCache& cache) {
  const std::uint64_t hash = cache.image_hash(source.kind, source.bytes);
  // A memo hit, null or not, charges nothing, so a picture repeated on the page is charged once.
  if (const auto memo = context.image_memo.find(hash); memo != context.image_memo.end()) return memo->second;
  DecodedImage image;
  if (const DecodedImageCache::Entry* entry = cache.touch(hash)) {
    // An entry found but too large for the page's remaining allowance gives null here, while the
    // entry itself stays cached for other pages.
    if (charge_cached_image(entry->record, context.decode_totals)) image = entry->image;
  } else {
    image = decode_image_source(source, hash, cache, context.decode_totals);
  }
  context.image_memo.emplace(hash, image);
  return image;
}

// Fractions of the decoded picture's size to cut from each side; zeros keep the whole picture.
struct SourceCrop {
  float top = 0, right = 0, bottom = 0, left = 0;
};

std::expected<SourceCrop, RasterError> read_crop(const display::ImagePrimitive& image) {
  SourceCrop crop;
  if (!image.crop) return crop;
  const display::DisplayNumber* fields[4] = {&image.crop->left, &image.crop->top, &image.crop->right,
                                             &image.crop->bottom};
  float* out[4] = {&crop.left, &crop.top, &crop.right, &crop.bottom};
  for (int i = 0; i < 4; ++i) {
    auto value = to_raster_coordinate(*fields[i]);
    if (!value) return std::unexpected(value.error());
    *out[i] = *value;
  }
  return crop;
}

}  // namespace

RasterResult paint_image(const PaintTarget& target, const display::ImagePrimitive& image,
                         const RenderResources& resources, RasterContext& context, const ImageScope& scope) {
  const std::optional<ImageSource> source = resolve_image_source(image.rel_id, resources, scope);
  if (!source) {
    ++context.skipped_images;
    return {};
  }
  DecodedImageCache* cache = resources.image_cache;
  if (!cache) {
    if (!context.page_image_cache) context.page_image_cache = std::make_unique<DecodedImageCache>();
    cache = context.page_image_cache.get();
  }
  const DecodedImage decoded = find_or_decode(*source, context, *cache);
  if (!decoded) {
    ++context.skipped_images;
    return {};
  }

  // Read only after a successful decode, so a bad box on an undecodable picture counts as a skip
  // and not as an error.
  auto box = image_box(image);
  if (!box) return std::unexpected(box.error());
  if (box->w == 0 || box->h == 0) return {};
  auto placement_about_box = image_transform(image, *box);
  if (!placement_about_box) return std::unexpected(placement_about_box.error());
  const Transform full = concat(target.transform, *placement_about_box);

  auto crop = read_crop(image);
  if (!crop) return std::unexpected(crop.error());
  const float pw = float(decoded->width), ph = float(decoded->height);
  const float visible_w = (1 - crop->left - crop->right) * pw, visible_h = (1 - crop->top - crop->bottom) * ph;
  if (!(visible_w > 0) || !(visible_h > 0)) return {};
  const float sx = box->w / visible_w, sy = box->h / visible_h;
  // Scales the visible part to fill the box and shifts the cropped margin outside it. A 200 pixel
  // wide picture cropped by 0.25 left and right, in a box at x 10 and 50 wide, gives visible_w
  // 100, sx 0.5 and an offset of 10 - 0.25 * 200 * 0.5 = -15; column 50 then lands at 10 and
  // column 150 at 60.
  const Transform placement{sx, 0, 0, sy, box->x - crop->left * pw * sx, box->y - crop->top * ph * sy};

  std::shared_ptr<const Mask> crop_mask;
  // A cropped picture reaches beyond the box, so the box must mask it. target.mask is already
  // multiplied into this mask, which is why it replaces target.mask in the draw.
  if (image.crop) {
    auto mask = crop_clip_mask(target.pixmap.width, target.pixmap.height, *box, full, target.mask,
                               context.crop_mask_cache, context.budget);
    if (!mask) return std::unexpected(mask.error());
    crop_mask = *std::move(mask);
  }
  if (auto r = drawn(draw_image(target.pixmap, *decoded, concat(full, placement), target.opacity,
                                crop_mask ? crop_mask.get() : target.mask, context.budget.paint),
                     context.budget);
      !r) {
    return r;
  }

  // Overlays take target.mask and not the crop mask: a stroke is centred on the box edge, and the
  // crop mask would cut off its outer half.
  const ImageOverlayTarget overlay{target.pixmap, full, target.mask, target.opacity, context.budget};
  if (auto r = draw_image_border(overlay, image.metadata->border, *box); !r) return r;
  return draw_revision_overlay(overlay, image.metadata->revision, *box);
}

}  // namespace qo::raster
