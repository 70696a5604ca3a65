/*
 * Maps a raw XML element to a JSON object marked by a fixed "type", carrying the XML as one string
 * that is not parsed here.
 */
#include "model/json/content/raw_inline_xml_json.h"

#include "model/json/support/codec_helpers.h"

namespace qo::model {

namespace {

// The only name the tag has. tag_field takes no member pointer, so "type" belongs to the JSON form
// and has no matching member in this table.
constexpr std::string_view kRawXmlTagName[] = {"rawXml"};
constexpr json::EnumDesc kRawXmlTagEnum{kRawXmlTagName, false};
constexpr json::TypeCodec kRawXmlTag = codecs::kind_tag_codec(kRawXmlTagEnum);
constexpr json::Codec<std::optional<std::uint32_t>> kRawInlineXmlOptionalU32 = json::optional_of(json::kU32);

constexpr json::FieldDesc kRawInlineXmlFields[] = {
    codecs::tag_field("type", kRawXmlTag),
    codecs::required_field<&RawInlineXml::xml>("xml", json::kString),
    optional_field<&RawInlineXml::source_ordinal>("sourceOrdinal", kRawInlineXmlOptionalU32),
};
constexpr json::RecordDesc kRawInlineXmlRecord{"struct RawInlineXml", kRawInlineXmlFields};

}  // namespace

constinit const json::Codec<RawInlineXml> kRawInlineXmlJson =
    json::record_codec<RawInlineXml>(kRawInlineXmlRecord);

}  // namespace qo::model
