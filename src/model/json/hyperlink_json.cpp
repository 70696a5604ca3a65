/*
 * Describes a hyperlink as a tagged JSON object and builds its codec. Scalar attributes are
 * optional, while the content goes through the inline node list codec, so a link's children have
 * the same JSON as inline nodes elsewhere.
 */
#include "model/json/codec_helpers.h"
#include "model/hyperlink.h"
#include "model/json/inline_node_json.h"

namespace qo::model {

using namespace codecs;

namespace {

constexpr Codec<std::optional<std::string>> kOptionalString = json::optional_of(json::kString);
constexpr Codec<std::optional<bool>> kOptionalBool = json::optional_of(json::kBool);
// Wraps the same list codec that "children" uses directly, so "structuredChildren" differs only in
// that it may be absent.
constexpr Codec<std::optional<std::vector<InlineNode>>> kOptionalNodes =
    json::optional_of(kInlineNodeListJson);

constexpr std::string_view kHyperlinkTagName[] = {"hyperlink"};
constexpr json::EnumDesc kHyperlinkTagEnum{kHyperlinkTagName, false};
// The tag row below takes no member pointer: "type" comes from this one-name list and is not
// stored in Hyperlink.
constexpr TypeCodec kHyperlinkTag = kind_tag_codec(kHyperlinkTagEnum);

constexpr json::FieldDesc kHyperlinkFields[] = {
    tag_field("type", kHyperlinkTag),
    optional_field<&Hyperlink::r_id>("rId", kOptionalString),
    optional_field<&Hyperlink::href>("href", kOptionalString),
    optional_field<&Hyperlink::anchor>("anchor", kOptionalString),
    optional_field<&Hyperlink::tooltip>("tooltip", kOptionalString),
    optional_field<&Hyperlink::target>("target", kOptionalString),
    optional_field<&Hyperlink::history>("history", kOptionalBool),
    optional_field<&Hyperlink::doc_location>("docLocation", kOptionalString),
    required_field<&Hyperlink::children>("children", kInlineNodeListJson),
    optional_field<&Hyperlink::structured_children>("structuredChildren", kOptionalNodes),
};
constexpr json::RecordDesc kHyperlinkRecord{"struct Hyperlink", kHyperlinkFields};

}  // namespace

constinit const Codec<Hyperlink> kHyperlinkJson = json::record_codec<Hyperlink>(kHyperlinkRecord);

}  // namespace qo::model
