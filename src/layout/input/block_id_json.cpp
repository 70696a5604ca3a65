#include "layout/input/block_id_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"

namespace qo::layout {

namespace {

// A number is tried first, so a JSON number never becomes a string id.
constexpr const json::TypeCodec* kAlternatives[] = {&json::kF64, &json::kString};
constexpr json::UntaggedDesc kUntagged{"BlockId", kAlternatives, json::variant_ops<BlockId>()};

}  // namespace

constinit const json::Codec<BlockId> kBlockIdJson = json::untagged_codec<BlockId>(kUntagged);

json::Result<BlockId> read_block_id(const json::Content& content) {
  return json::read_content(content, kBlockIdJson);
}

}  // namespace qo::layout
