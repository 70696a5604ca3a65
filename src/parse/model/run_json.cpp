/*
 * Assembles the run codec from a constant field table. Each wrapping codec keeps the address of
 * its inner one, so the pieces are namespace-scope constants declared from the inside out.
 */
#include "parse/model/run_json.h"

#include "parse/model/codec_helpers.h"
#include "parse/model/neighbour_codecs.h"
#include "parse/model/run_content_json.h"

namespace qo::model {

using namespace codecs;

namespace {

constexpr std::string_view kRunTagName[] = {"run"};
constexpr json::EnumDesc kRunTagEnum{kRunTagName, false};
constexpr TypeCodec kRunTag = kind_tag_codec(kRunTagEnum);

constexpr Codec<std::optional<TextFormatting>> kOptionalFormatting =
    optional_codec(neighbours::kTextFormatting);
constexpr Codec<std::vector<RunPropertyChange>> kPropertyChangeList =
    list_codec(neighbours::kRunPropertyChange);
// Optional around list keeps two states apart: a null or missing key reads as none and is left out
// on writing, while [] stays an empty list and is written as [].
constexpr Codec<std::optional<std::vector<RunPropertyChange>>> kOptionalPropertyChanges =
    optional_codec(kPropertyChangeList);

constexpr json::FieldDesc kRunFields[] = {
    tag_field("type", kRunTag),
    optional_field<&Run::formatting>("formatting", kOptionalFormatting),
    optional_field<&Run::property_changes>("propertyChanges", kOptionalPropertyChanges),
    required_field<&Run::content>("content", kRunContentListJson),
};
constexpr json::RecordDesc kRunRecord{"struct Run", kRunFields};

}  // namespace

// The header's extern declaration gives these constants external linkage; constexpr alone would
// keep them local to this file.
constexpr Codec<Run> kRunJson = json::record_codec<Run>(kRunRecord);
constexpr Codec<std::vector<Run>> kRunListJson = list_codec(kRunJson);

}  // namespace qo::model
