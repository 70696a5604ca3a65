/*
 * Gives a shared string and the tail of a shared string the same JSON form, a plain string. The
 * first wraps the ordinary string codec; the second has its own functions, which work through the
 * tail's view.
 */
#include "model/json/shared_text_json.h"

#include "model/json/codec_helpers.h"

namespace qo::model {
namespace codecs {
namespace {

Status read_text_tail(const TypeCodec&, Input& in, void* dst) {
  // Reads into a local first, so a failed read leaves the destination untouched.
  std::string text;
  if (auto read = json::kString.read(json::kString, in, &text); !read) return read;
  *static_cast<SharedTextTail*>(dst) = SharedTextTail(std::move(text));
  return {};
}

void write_text_tail(const TypeCodec&, Emitter& out, const void* src) {
  out.string(static_cast<const SharedTextTail*>(src)->view());
}

Value text_tail_to_value(const TypeCodec&, const void* src) {
  return Value(static_cast<const SharedTextTail*>(src)->view());
}

std::uint64_t text_tail_length(const TypeCodec&, const void* src) {
  return json::quoted_length(static_cast<const SharedTextTail*>(src)->view());
}

}  // namespace
}  // namespace codecs

constinit const json::Codec<Shared<std::string>> kSharedTextJson =
    codecs::shared_codec(json::kString, "a string");

// Slots are positional: the four nullptrs fill the fifth to eighth, which puts the length function
// in the ninth. Dropping one would shift it into another slot.
constinit const json::Codec<SharedTextTail> kSharedTextTailJson{
    json::TypeCodec{"a string", &codecs::read_text_tail, &codecs::write_text_tail,
                    &codecs::text_tail_to_value, nullptr, nullptr, nullptr, nullptr,
                    &codecs::text_tail_length}};

}  // namespace qo::model
