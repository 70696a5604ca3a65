/*
 * Ties an image's width and height to two required JSON numbers through one record codec, with no
 * range check on either value.
 */
#include "model/json/drawing/image_size_json.h"

#include "common/json/codec.h"

namespace qo::drawingml {
namespace {

constexpr json::FieldDesc kImageSizeFields[] = {
    json::field<&ImageSize::width>("width", json::kF64),
    json::field<&ImageSize::height>("height", json::kF64),
};
constexpr json::RecordDesc kImageSizeDesc{"struct ImageSize", kImageSizeFields};

}  // namespace

constinit const json::Codec<ImageSize> kImageSizeJson = json::record_codec<ImageSize>(kImageSizeDesc);

}  // namespace qo::drawingml
