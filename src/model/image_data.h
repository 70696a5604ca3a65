#pragma once
// A picture's data as a data URL text ("data:image/png;base64,..."), or as the Base64 text alone.
// A picture read from a media part holds the part's bytes and writes the text only where it is
// asked for (an export, a comparison with a text), so a document holds each picture as its bytes
// rather than as a text a third longer. Any other text (a data URL read from JSON, say) is held
// as it is. Copies share one immutable record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "common/byte_buffer.h"
#include "model/shared_handle.h"

namespace qo::model {

class ImageData {
 public:
  ImageData() = default;  // the empty text
  explicit ImageData(std::string text);
  // "data:" + `mime_type` + ";base64," followed by the Base64 text of `bytes`.
  static ImageData data_url_of(std::string_view mime_type, std::shared_ptr<const ByteBuffer> bytes);

  // The Base64 text alone of a data URL made by data_url_of, sharing its bytes; a text held as
  // it is gives itself.
  ImageData base64() const;

  // The bytes the text encodes, when it is held as bytes.
  std::optional<std::span<const std::uint8_t>> bytes() const;
  // The text when it is held as it is.
  std::optional<std::string_view> held_text() const;
  // The part of the text written before the Base64 text of the bytes: the data URL's
  // "data:...;base64,", or nothing for the Base64 text alone or a text held as it is.
  std::string_view prefix() const;

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  bool starts_with(std::string_view text) const;
  std::string text() const;
  // Writes the text at `out`, which has room for size() bytes.
  void write_text(char* out) const;

  // The address of the record every copy shares: two data URLs with one record are one text
  // (the Base64 text alone, which shares it too, never starts like a data URL).
  const void* record() const { return &payload_.get(); }
  // True when both hold the one record the same way, so their texts are one without a look.
  bool same_record(const ImageData& other) const {
    return payload_.same_record(other.payload_) && encoded_only_ == other.encoded_only_;
  }
  friend bool operator==(const ImageData& a, const ImageData& b);

 private:
  struct Payload {
    // The whole text, or, when `bytes` is set, the data URL's "data:...;base64," prefix.
    std::string text;
    std::shared_ptr<const ByteBuffer> bytes;
  };
  ImageData(Shared<Payload> payload, bool encoded_only)
      : payload_(std::move(payload)), encoded_only_(encoded_only) {}

  Shared<Payload> payload_;
  bool encoded_only_ = false;  // the Base64 text without the data URL's prefix
};

}  // namespace qo::model
