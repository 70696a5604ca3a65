// JSON form of heading information: {"outlineLevel":N,"source":{"kind":...}}.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "edit/structured/byte_sinks.h"
#include "edit/structured/codecs.h"
#include "edit/structured/variant_member.h"

namespace qo::structured {

namespace {

constexpr json::FieldDesc kStyleFields[] = {
    json::field<&StyleOutline::style_id>("styleId", json::kString),
};
constexpr json::RecordDesc kStyleDesc{"struct variant OutlineSource::Style", kStyleFields};

constexpr json::FieldDesc kBuiltinFields[] = {
    json::field<&BuiltinStyleIdOutline::style_id>("styleId", json::kString),
};
constexpr json::RecordDesc kBuiltinDesc{"struct variant OutlineSource::BuiltinStyleId", kBuiltinFields};

constexpr json::VariantDesc kOutlineKinds[] = {
    {"direct", nullptr, ""},
    {"style", &kStyleDesc, "struct variant OutlineSource::Style"},
    {"documentDefault", nullptr, ""},
    {"builtinStyleId", &kBuiltinDesc, "struct variant OutlineSource::BuiltinStyleId"},
};
constexpr json::UnionDesc kOutlineUnion{"kind", "internally tagged enum OutlineSource", kOutlineKinds,
                                        member_variant_ops<&OutlineSource::kind>(),
                                        json::kNoVariant, json::IndexTags::BufferedOnly};

constexpr json::FieldDesc kHeadingFields[] = {
    json::field<&HeadingInfo::outline_level>("outlineLevel", json::kU8),
    json::field<&HeadingInfo::source>("source", kOutlineSourceJson),
};
constexpr json::RecordDesc kHeadingDesc{"struct HeadingInfo", kHeadingFields};

}  // namespace

constinit const json::Codec<OutlineSource> kOutlineSourceJson =
    json::union_codec<OutlineSource>(kOutlineUnion);
constinit const json::Codec<HeadingInfo> kHeadingInfoJson = json::record_codec<HeadingInfo>(kHeadingDesc);

json::Result<OutlineSource> OutlineSource::deserialize(const json::Content& value) {
  return json::read_content(value, kOutlineSourceJson);
}

void HeadingInfo::serialize(json::Emitter& out) const { json::write_to(out, *this, kHeadingInfoJson); }
std::uint64_t HeadingInfo::json_len() const { return json::text_length(*this, kHeadingInfoJson); }
json::Result<HeadingInfo> HeadingInfo::deserialize(const json::Content& value) {
  return json::read_content(value, kHeadingInfoJson);
}

}  // namespace qo::structured
