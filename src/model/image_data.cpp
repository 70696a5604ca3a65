/*
 * Serves a picture's text from one of two forms, told apart by whether the payload's bytes pointer
 * is set: a text held whole, or a prefix with raw bytes that are encoded on request. Size and
 * equality of byte-backed values need no encoding, and a prefix test encodes only as much as it
 * compares.
 */
#include "model/image_data.h"

#include <algorithm>
#include <utility>

#include "common/base64.h"

namespace qo::model {

ImageData::ImageData(std::string text) : payload_(Payload{std::move(text), nullptr}) {}

ImageData ImageData::data_url_of(std::string_view mime_type, std::shared_ptr<const ByteBuffer> bytes) {
  std::string prefix = "data:" + std::string(mime_type) + ";base64,";
  return ImageData(Shared<Payload>(Payload{std::move(prefix), std::move(bytes)}), false);
}

ImageData ImageData::base64() const {
  if (!payload_->bytes) return *this;
  return ImageData(payload_, true);
}

std::optional<std::span<const std::uint8_t>> ImageData::bytes() const {
  if (!payload_->bytes) return std::nullopt;
  return std::span<const std::uint8_t>(*payload_->bytes);
}

std::optional<std::string_view> ImageData::held_text() const {
  if (payload_->bytes) return std::nullopt;
  return std::string_view(payload_->text);
}

std::string_view ImageData::prefix() const {
  return encoded_only_ || !payload_->bytes ? std::string_view() : std::string_view(payload_->text);
}

std::size_t ImageData::size() const {
  if (!payload_->bytes) return payload_->text.size();
  return prefix().size() + base64_encoded_length(payload_->bytes->size());
}

bool ImageData::starts_with(std::string_view text) const {
  if (!payload_->bytes) return std::string_view(payload_->text).starts_with(text);
  const std::string_view head = prefix();
  if (text.size() <= head.size()) return head.starts_with(text);
  if (!text.starts_with(head) || text.size() > size()) return false;
  // Only the bytes behind the asked-for characters are encoded: three bytes make four.
  const std::size_t characters = text.size() - head.size();
  // Rounds up to whole groups of three bytes, so no padding appears before the data's real end.
  // For image/png the prefix has 22 characters; a 27-character text leaves 5, giving (5 + 3) / 4 *
  // 3 = 6 bytes, or 8 characters to compare with.
  const std::size_t byte_count = std::min(payload_->bytes->size(), (characters + 3) / 4 * 3);
  const std::string encoded = base64_encode(std::span<const std::uint8_t>(payload_->bytes->data(), byte_count));
  return std::string_view(encoded).starts_with(text.substr(head.size()));
}

std::string ImageData::text() const {
  if (!payload_->bytes) return payload_->text;
  return base64_encode_after(prefix(), *payload_->bytes);
}

void ImageData::write_text(char* out) const {
  if (!payload_->bytes) {
    std::ranges::copy(payload_->text, out);
    return;
  }
  // The copy returns the position just past the prefix, where the Base64 text must begin.
  base64_encode_into(*payload_->bytes, std::ranges::copy(prefix(), out).out);
}

bool operator==(const ImageData& a, const ImageData& b) {
  if (a.same_record(b)) return true;
  if (a.payload_->bytes && b.payload_->bytes) {
    return a.prefix() == b.prefix() && *a.payload_->bytes == *b.payload_->bytes;
  }
  // At least one side is held as text here, so the cheap size check comes before any encoding.
  if (a.size() != b.size()) return false;
  return a.text() == b.text();
}

}  // namespace qo::model
