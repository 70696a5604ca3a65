/*
 * Runs one codec over a whole value: the three readers wrap text, buffered content or a value tree
 * in the matching Input and call the codec's read, and the writers pass an Emitter over a string
 * to its write. Readers fill the caller's object directly, so it must already be of the codec's
 * type.
 */
#include "common/json/codec.h"

#include "common/json/codec_engine.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "common/json/text_reader.h"

namespace qo::json {

Status read_text_into(std::string_view text, const TypeCodec& codec, void* out) {
  TextReader reader(text);
  TextInput in(reader);
  if (auto s = codec.read(codec, in, out); !s) return std::unexpected(in.stamp(s.error()));
  // The codec stops after its value, so trailing text such as the 2 in "1 2" is caught only here,
  // when out is already filled; read_text drops it on failure.
  return reader.expect_end();
}

Status read_content_into(const Content& content, const TypeCodec& codec, void* out) {
  ContentInput in(content);
  return codec.read(codec, in, out);
}

Status read_value_into(const Value& value, const TypeCodec& codec, void* out) {
  ValueInput in(value);
  return codec.read(codec, in, out);
}

std::string write_text_erased(const TypeCodec& codec, const void* src) {
  std::string text;
  Sink sink = Sink::text(text);
  Emitter out(sink, FloatStyle::Json, TextReading::WhenDone);
  codec.write(codec, out, src);
  out.finish();
  return text;
}

// The codec walks src twice, so its length and write must agree: a counted 1000 bytes reserves
// 1064.
std::string write_text_sized_erased(const TypeCodec& codec, const void* src) {
  std::string text;
  // Writers ask for a few bytes more room than they fill (a number's longest form, say); the
  // spare bytes keep the last write from doubling the string.
  text.reserve(static_cast<std::size_t>(text_length_erased(codec, src)) + 64);
  Sink sink = Sink::text_in_place(text);
  Emitter out(sink, FloatStyle::Json, TextReading::WhenDone);
  codec.write(codec, out, src);
  out.finish();
  return text;
}

std::uint64_t text_length_erased(const TypeCodec& codec, const void* src) { return value_length(codec, src); }
}  // namespace qo::json
