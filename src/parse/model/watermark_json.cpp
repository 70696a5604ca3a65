/*
 * Reads and writes a watermark as an opaque JSON value. Only the outer kind is checked; no tag or
 * member inside is looked at, and the value is written back as held.
 */
#include "parse/model/watermark_json.h"

#include "common/json/codec_impl.h"

namespace qo::model {
namespace {

constexpr std::string_view kExpecting = "internally tagged enum Watermark";

json::Status read_watermark(const json::TypeCodec&, json::Input& in, void* dst) {
  auto kind = in.peek();
  if (!kind) return std::unexpected(kind.error());
  // Peeking leaves the value unread, so the refusal is raised before anything is taken and the
  // destination stays unchanged.
  if (*kind != json::Kind::Object && *kind != json::Kind::Array) {
    return std::unexpected(in.refuse(kExpecting));
  }
  auto value = in.take_value();
  if (!value) return std::unexpected(value.error());
  static_cast<Watermark*>(dst)->json = std::move(*value);
  return json::ok();
}

void write_watermark(const json::TypeCodec&, json::Emitter& out, const void* src) {
  out.value(static_cast<const Watermark*>(src)->json);
}

json::Value watermark_to_value(const json::TypeCodec&, const void* src) {
  return static_cast<const Watermark*>(src)->json;
}

}  // namespace

constinit const json::Codec<Watermark> kWatermarkJson{
    json::TypeCodec{kExpecting, &read_watermark, &write_watermark, &watermark_to_value}};

// Runs the same kind check as reading from text, so null, strings, numbers and booleans come back
// as errors.
json::Result<Watermark> watermark_from_json(const json::Value& value) {
  return json::read_value(value, kWatermarkJson);
}

}  // namespace qo::model
