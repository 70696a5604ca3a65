/*
 * Ties Hyperlink to its JSON object through one constant table of fields, from which
 * kHyperlinkJson is built. The inline node reader uses that codec to fill a boxed Hyperlink once
 * the tag has named the kind, and the node writer picks it by the type held. Children go back
 * through the inline node list codec, so a link may hold another link, and each such level nests
 * the reader deeper.
 */
#include "model/json/support/codec_helpers.h"
#include "model/hyperlink.h"
#include "model/json/content/inline_node_json.h"

namespace qo::model {

namespace {

constexpr json::Codec<std::optional<std::string>> kHyperlinkOptionalString = json::optional_of(json::kString);
constexpr json::Codec<std::optional<bool>> kHyperlinkOptionalBool = json::optional_of(json::kBool);
constexpr json::Codec<OwnedOptional<std::string>> kHyperlinkBoxedString =
    codecs::owned_optional_of(json::kString);
constexpr json::Codec<OwnedOptional<std::vector<InlineNode>>> kHyperlinkOptionalNodes =
    codecs::owned_optional_of(kInlineNodeListJson);

constexpr std::string_view kHyperlinkTagName[] = {"hyperlink"};
constexpr json::EnumDesc kHyperlinkTagEnum{kHyperlinkTagName, false};
constexpr json::TypeCodec kHyperlinkTag = codecs::kind_tag_codec(kHyperlinkTagEnum);

// Apart from the tag only children is required. rId, href and anchor may all be missing, so code
// that follows a link must allow for one that names no destination.
constexpr json::FieldDesc kHyperlinkFields[] = {
    codecs::tag_field("type", kHyperlinkTag),
    optional_field<&Hyperlink::r_id>("rId", kHyperlinkOptionalString),
    optional_field<&Hyperlink::href>("href", kHyperlinkOptionalString),
    optional_field<&Hyperlink::anchor>("anchor", kHyperlinkOptionalString),
    optional_field<&Hyperlink::tooltip>("tooltip", kHyperlinkBoxedString),
    optional_field<&Hyperlink::target>("target", kHyperlinkBoxedString),
    optional_field<&Hyperlink::history>("history", kHyperlinkOptionalBool),
    optional_field<&Hyperlink::doc_location>("docLocation", kHyperlinkBoxedString),
    codecs::required_field<&Hyperlink::children>("children", kInlineNodeListJson),
    optional_field<&Hyperlink::structured_children>("structuredChildren", kHyperlinkOptionalNodes),
};
constexpr json::RecordDesc kHyperlinkRecord{"struct Hyperlink", kHyperlinkFields};

}  // namespace

constinit const json::Codec<Hyperlink> kHyperlinkJson = json::record_codec<Hyperlink>(kHyperlinkRecord);

}  // namespace qo::model
