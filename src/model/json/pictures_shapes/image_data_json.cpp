#include "model/json/pictures_shapes/image_data_json.h"

#include <algorithm>
#include <string>

#include "model/json/support/codec_helpers.h"

namespace qo::model {
namespace codecs {
namespace {

const ImageData& data_at(const void* src) { return *static_cast<const ImageData*>(src); }

void write_text_of(const void* data, char* out) { static_cast<const ImageData*>(data)->write_text(out); }

// Data held as bytes writes ASCII: Base64 after a prefix that needs no escape, as the prefixes
// of the reader's content types do; another prefix is written as any text is.
bool writes_plain_ascii(const ImageData& data) {
  if (data.held_text()) return false;
  return std::ranges::all_of(data.prefix(),
                             [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

Status read_image_data(const TypeCodec&, Input& in, void* dst) {
  std::string text;
  if (auto read = json::kString.read(json::kString, in, &text); !read) return read;
  *static_cast<ImageData*>(dst) = ImageData(std::move(text));
  return {};
}

// Data held as bytes is written where the text goes, not made first and copied there.
void write_image_data(const TypeCodec&, Emitter& out, const void* src) {
  const ImageData& data = data_at(src);
  if (out.payloads() == json::Payloads::LeftOut) {
    out.plain_string("");
  } else if (const auto text = data.held_text()) {
    out.string(*text);
  } else if (writes_plain_ascii(data)) {
    out.ascii_string(data.size(), &write_text_of, &data);
  } else {
    out.string(data.text());
  }
}

Value image_data_to_value(const TypeCodec&, const void* src) {
  const ImageData& data = data_at(src);
  if (const auto text = data.held_text()) return Value(*text);
  return Value(json::String::written(data.size(), &write_text_of, &data));
}

std::uint64_t image_data_length(const TypeCodec&, const void* src) {
  const ImageData& data = data_at(src);
  if (const auto text = data.held_text()) return json::quoted_length(*text);
  // Base64 text needs no escape, so only the prefix is looked at.
  return json::quoted_length(data.prefix()) + (data.size() - data.prefix().size());
}

}  // namespace
}  // namespace codecs

constinit const json::Codec<ImageData> kImageDataJson{
    json::TypeCodec{"a string", &codecs::read_image_data, &codecs::write_image_data,
                    &codecs::image_data_to_value, nullptr, nullptr, nullptr, nullptr,
                    &codecs::image_data_length}};

}  // namespace qo::model
