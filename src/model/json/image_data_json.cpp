#include "model/json/image_data_json.h"

#include <string>

#include "model/json/codec_helpers.h"

namespace qo::model {
namespace codecs {
namespace {

const ImageData& data_at(const void* src) { return *static_cast<const ImageData*>(src); }

Status read_image_data(const TypeCodec&, Input& in, void* dst) {
  std::string text;
  if (auto read = json::kString.read(json::kString, in, &text); !read) return read;
  *static_cast<ImageData*>(dst) = ImageData(std::move(text));
  return {};
}

// The text of data held as bytes is made for the while of the write.
void write_image_data(const TypeCodec&, Emitter& out, const void* src) {
  const ImageData& data = data_at(src);
  if (const auto text = data.held_text()) {
    out.string(*text);
  } else {
    out.string(data.text());
  }
}

Value image_data_to_value(const TypeCodec&, const void* src) {
  const ImageData& data = data_at(src);
  if (const auto text = data.held_text()) return Value(*text);
  return Value(data.text());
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
