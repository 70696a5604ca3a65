/*
 * Builds the codec of an inline SDT, a tagged object whose properties and content are both
 * required and whose content reuses the inline node list codec.
 */
#include "model/json/codec_helpers.h"
#include "model/json/inline_node_json.h"
#include "model/inline_sdt.h"
#include "model/json/sdt_properties_json.h"

namespace qo::model {

using namespace codecs;

namespace {

constexpr std::string_view kInlineSdtTagName[] = {"inlineSdt"};
constexpr json::EnumDesc kInlineSdtTagEnum{kInlineSdtTagName, false};
// "type" is tied to the single name "inlineSdt" here, with no matching member in InlineSdt.
constexpr TypeCodec kInlineSdtTag = kind_tag_codec(kInlineSdtTagEnum);

constexpr json::FieldDesc kInlineSdtFields[] = {
    tag_field("type", kInlineSdtTag),
    required_field<&InlineSdt::properties>("properties", kSdtPropertiesJson),
    required_field<&InlineSdt::content>("content", kInlineNodeListJson),
};
constexpr json::RecordDesc kInlineSdtRecord{"struct InlineSdt", kInlineSdtFields};

}  // namespace

constinit const Codec<InlineSdt> kInlineSdtJson = json::record_codec<InlineSdt>(kInlineSdtRecord);

}  // namespace qo::model
