#pragma once
// Pictures given as Base64 data URLs, turned into the bytes of a media part.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "model/image_data.h"
#include "package/writer/save_error.h"

namespace qo::writer {

struct DecodedImage {
  std::vector<std::uint8_t> bytes;
  std::string extension;  // from the media type; "png" for any type not known
};

// Fails with "invalid image data URL" for a text that is not "data:{type};base64,{payload}" with
// a type and a payload, and "invalid image data URL base64" for a payload that is not padded
// standard Base64.
std::expected<DecodedImage, SaveError> decode_image_data_url(std::string_view url);

// The same for a picture's data, whose text is written out for it when held as bytes.
std::expected<DecodedImage, SaveError> decode_image_data_url(const model::ImageData& url);

// Whether the text starts like a data URL ("data:", lower case).
bool is_data_url(std::string_view text);
bool is_data_url(const model::ImageData& data);

}  // namespace qo::writer
