/*
 * Ties InlineSdt to its JSON object of tag, properties and content; the content goes through the
 * inline node list codec, so controls can nest inside one another.
 */
#include "model/json/support/codec_helpers.h"
#include "model/json/content/inline_node_json.h"
#include "model/inline_sdt.h"
#include "model/json/content/sdt_properties_json.h"

namespace qo::model {

namespace {

constexpr std::string_view kInlineSdtTagName[] = {"inlineSdt"};
constexpr json::EnumDesc kInlineSdtTagEnum{kInlineSdtTagName, false};
constexpr json::TypeCodec kInlineSdtTag = codecs::kind_tag_codec(kInlineSdtTagEnum);

// The tag must stay first, because tagged_kind looks there when the control is given as an array.
constexpr json::FieldDesc kInlineSdtFields[] = {
    codecs::tag_field("type", kInlineSdtTag),
    codecs::required_field<&InlineSdt::properties>("properties", kSdtPropertiesJson),
    codecs::required_field<&InlineSdt::content>("content", kInlineNodeListJson),
};
constexpr json::RecordDesc kInlineSdtRecord{"struct InlineSdt", kInlineSdtFields};

}  // namespace

constinit const json::Codec<InlineSdt> kInlineSdtJson = json::record_codec<InlineSdt>(kInlineSdtRecord);

}  // namespace qo::model
