/*
 * Builds the codecs for a run, which joins text formatting and tracked property changes to a list
 * of content items. The formatting parts and the items come from other codecs, and this code adds
 * the "type" tag and the order of members. There are no read or write functions here: callers pass
 * these codecs to the json layer or nest them in others.
 */
#include "model/json/content/run_json.h"

#include "model/json/support/codec_helpers.h"
#include "model/json/support/formatting_codecs.h"
#include "model/json/content/run_content_json.h"

namespace qo::model {

namespace {

// One permitted name, bound to no member of Run in the table below.
constexpr std::string_view kRunTagName[] = {"run"};
constexpr json::EnumDesc kRunTagEnum{kRunTagName, false};
constexpr json::TypeCodec kRunTag = codecs::kind_tag_codec(kRunTagEnum);

constexpr json::Codec<SharedOptional<TextFormatting>> kRunOptionalFormatting =
    codecs::shared_optional_of(formatting::kTextFormatting);
constexpr json::Codec<std::vector<RunPropertyChange>> kRunPropertyChangeList =
    json::list_of(formatting::kRunPropertyChange);
constexpr json::Codec<OwnedOptional<std::vector<RunPropertyChange>>> kRunOptionalPropertyChanges =
    codecs::owned_optional_of(kRunPropertyChangeList);

// "content" is required even when there is nothing in it, so an empty run is
// {"type":"run","content":[]}.
constexpr json::FieldDesc kRunFields[] = {
    codecs::tag_field("type", kRunTag),
    optional_field<&Run::formatting>("formatting", kRunOptionalFormatting),
    optional_field<&Run::property_changes>("propertyChanges", kRunOptionalPropertyChanges),
    codecs::required_field<&Run::content>("content", kRunContentListJson),
};
constexpr json::RecordDesc kRunRecord{"struct Run", kRunFields};

}  // namespace

constinit const json::Codec<Run> kRunJson = json::record_codec<Run>(kRunRecord);
constinit const json::Codec<std::vector<Run>> kRunListJson = json::list_of(kRunJson);

}  // namespace qo::model
