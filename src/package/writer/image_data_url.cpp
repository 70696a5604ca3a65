/*
 * Splits a Base64 data URL into its media type and payload, decodes the payload to bytes and picks
 * a file extension from the type. The overload for a picture's data only obtains a text view and
 * passes it to the string_view overload, where the checks are made.
 */
#include "package/writer/image_data_url.h"

#include <array>
#include <utility>

#include "common/base64.h"
#include "package/writer/save_error.h"

namespace qo::writer {
namespace {

std::string_view extension_for_media_type(std::string_view type) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kExtensions = {{
      {"image/png", "png"},
      {"image/gif", "gif"},
      {"image/bmp", "bmp"},
      {"image/jpeg", "jpeg"},
      {"image/tiff", "tiff"},
      {"image/webp", "webp"},
      {"image/svg+xml", "svg"},
  }};
  for (const auto& [known, extension] : kExtensions) {
    if (known == type) return extension;
  }
  // The match is exact and case-sensitive, so "image/jpg" and "IMAGE/GIF" both end here.
  return "png";
}

}  // namespace

bool is_data_url(std::string_view text) { return text.starts_with("data:"); }

bool is_data_url(const model::ImageData& data) { return data.starts_with("data:"); }

std::expected<DecodedImage, SaveError> decode_image_data_url(const model::ImageData& url) {
  if (const auto text = url.held_text()) return decode_image_data_url(*text);
  // The local string has to outlive the nested call, which reads it through a view.
  const std::string text = url.text();
  return decode_image_data_url(std::string_view(text));
}

std::expected<DecodedImage, SaveError> decode_image_data_url(std::string_view url) {
  if (!is_data_url(url)) return std::unexpected(save_error("invalid image data URL"));
  const std::string_view rest = url.substr(5);
  constexpr std::string_view kMarker = ";base64,";
  // For "data:image/png;base64,AAAA" the marker is at 9 in the rest and the payload starts at 17.
  const std::size_t marker = rest.find(kMarker);
  if (marker == std::string_view::npos || marker == 0 || marker + kMarker.size() == rest.size()) {
    return std::unexpected(save_error("invalid image data URL"));
  }
  auto bytes = base64_decode(rest.substr(marker + kMarker.size()));
  if (!bytes) return std::unexpected(save_error("invalid image data URL base64"));
  return DecodedImage{std::move(*bytes), std::string(extension_for_media_type(rest.substr(0, marker)))};
}

}  // namespace qo::writer
