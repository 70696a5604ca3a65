// JSON form of list information.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "edit/structured/byte_sinks.h"
#include "edit/structured/codecs.h"

namespace qo::structured {

namespace {

// The order follows ListMarkerSuffix: Space has the value 1 and takes the name at index 1,
// "space".
constexpr std::string_view kSuffixNames[] = {"tab", "space", "nothing"};
constexpr json::EnumDesc kSuffixEnum{kSuffixNames};

// Only the two std::optional members are marked Optional. The defaults in the struct, such as Tab
// for suffix, do not make a member optional in the JSON.
constexpr json::FieldDesc kListInfoFields[] = {
    json::field<&ListInfo::num_id>("numId", json::kString),
    json::field<&ListInfo::abstract_num_id>("abstractNumId", kOptionalStringJson, json::Presence::Optional),
    json::field<&ListInfo::level>("level", json::kU8),
    json::field<&ListInfo::format>("format", json::kString),
    json::field<&ListInfo::marker>("marker", kOptionalStringJson, json::Presence::Optional),
    json::field<&ListInfo::suffix>("suffix", kListMarkerSuffixJson),
    json::field<&ListInfo::marker_hidden>("markerHidden", json::kBool),
};
constexpr json::RecordDesc kListInfoDesc{"struct ListInfo", kListInfoFields};

}  // namespace

constinit const json::Codec<ListMarkerSuffix> kListMarkerSuffixJson =
    json::enum_codec<ListMarkerSuffix>(kSuffixEnum);
constinit const json::Codec<ListInfo> kListInfoJson = json::record_codec<ListInfo>(kListInfoDesc);

// The key is written here because kListInfoJson covers the object alone. Reading is not symmetric:
// deserialize expects the object that follows "list", not the whole member.
void ListInfo::serialize(json::Emitter& out) const {
  out.key("list");
  json::write_to(out, *this, kListInfoJson);
}
// json::text_length with kListInfoJson would miss the seven bytes of "list": in front of the
// object.
std::uint64_t ListInfo::json_len() const { return counted_length(*this); }
json::Result<ListInfo> ListInfo::deserialize(const json::Content& value) {
  return json::read_content(value, kListInfoJson);
}

}  // namespace qo::structured
