/*
 * Decodes a JSON value tree into the builder's input by means of field tables, which tie a key to
 * a member, a codec and a rule for absence. decodeBuildInput runs two steps in order:
 * decodeEnvelope moves the decoded members into the wire input and passes the header and footer
 * value on unread, then decodeHeadersFooters reads that one value with two different tables. The
 * first error ends the decode and is returned instead of the input.
 */
#include "layout/display_list/builder/build_input_decode.h"

#include <utility>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/comment_in_json.h"
#include "layout/build_input/hf_variant_in_json.h"
#include "layout/build_input/page_in_json.h"
#include "layout/build_input/watermark_in_json.h"

namespace qo::display_builder {

namespace {

using json::OnWrite;
using json::Presence;

// The envelope as it arrives: the header and footer value is held whole until the rest has
// decoded, then read once per record.
struct BuildInputEnvelope {
  std::optional<std::uint32_t> contract_version;
  std::vector<build_input::MeasuredBlockIn> measured;
  json::Value options;
  build_input::LayoutIn layout;
  json::Value headers_footers;
  // The transparent std::less<> allows lookup by string_view without building a std::string. It is
  // part of the map's type, so the codec for this member has to spell it too.
  std::map<std::string, std::vector<std::uint32_t>, std::less<>> font_chains;
  std::vector<std::int64_t> resolved_comment_ids;
  std::vector<build_input::CommentAuthorIn> comment_authors;
  std::vector<build_input::CommentThreadIn> comment_threads;
};

// This helper and the two below differ only in the Presence rule they pass. The closing true is
// given for the envelope members that may be left off the array form; "layout" calls json::field
// directly without it.
template <auto Member, class Codec>
constexpr json::FieldDesc optional_member(std::string_view key, const Codec& codec) {
  return json::field<Member>(key, codec, Presence::Optional, OnWrite::OmitIfAbsent, true);
}
// Serves the two envelope members that are kept as raw values, "options" and "headersFooters".
template <auto Member, class Codec>
constexpr json::FieldDesc null_absent_member(std::string_view key, const Codec& codec) {
  return json::field<Member>(key, codec, Presence::DefaultedNullAbsent, OnWrite::OmitIfAbsent, true);
}
template <auto Member, class Codec>
constexpr json::FieldDesc defaulted_member(std::string_view key, const Codec& codec) {
  return json::field<Member>(key, codec, Presence::Defaulted, OnWrite::OmitIfAbsent, true);
}

// With constinit the compiler rejects a codec that would need run-time initialisation, so these
// are ready before any dynamic initialiser runs. The constexpr tables below refer to them by
// address, which requires static storage.
constinit const json::Codec<std::optional<std::uint32_t>> kOptionalU32 = json::optional_of(json::kU32);
constinit const json::Codec<std::optional<bool>> kOptionalBool = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<double>> kOptionalF64 = json::optional_of(json::kF64);
constinit const json::Codec<std::vector<std::uint64_t>> kSectionList = json::list_of(json::kUsize);
constinit const json::Codec<std::vector<std::uint32_t>> kFontIdList = json::list_of(json::kU32);
constinit const json::Codec<std::map<std::string, std::vector<std::uint32_t>, std::less<>>> kFontChains =
    json::map_of(kFontIdList);
constinit const json::Codec<std::vector<std::int64_t>> kCommentIds = json::list_of(json::kI64);
constinit const json::Codec<std::optional<build_input::WatermarkIn>> kOptionalWatermark =
    json::optional_of(build_input::kWatermarkInJson);

// Every member but "layout" may be left off the end of the array form, so a short array always
// names "layout" as the first element missing.
constexpr json::FieldDesc kEnvelopeFields[] = {
    optional_member<&BuildInputEnvelope::contract_version>("contractVersion", kOptionalU32),
    defaulted_member<&BuildInputEnvelope::measured>("measured", build_input::kMeasuredBlockInListJson),
    null_absent_member<&BuildInputEnvelope::options>("options", json::kAnyValue),
    json::field<&BuildInputEnvelope::layout>("layout", build_input::kLayoutInJson),
    null_absent_member<&BuildInputEnvelope::headers_footers>("headersFooters", json::kAnyValue),
    defaulted_member<&BuildInputEnvelope::font_chains>("fontChains", kFontChains),
    defaulted_member<&BuildInputEnvelope::resolved_comment_ids>("resolvedCommentIds", kCommentIds),
    defaulted_member<&BuildInputEnvelope::comment_authors>("commentAuthors", build_input::kCommentAuthorInListJson),
    defaulted_member<&BuildInputEnvelope::comment_threads>("commentThreads", build_input::kCommentThreadInListJson),
};
// The descriptor carries the name of the public result type, although the codec fills
// BuildInputEnvelope.
constexpr json::RecordDesc kEnvelopeDesc{"struct BuildInputWire", kEnvelopeFields};
constinit const json::Codec<BuildInputEnvelope> kEnvelopeJson = json::record_codec<BuildInputEnvelope>(kEnvelopeDesc);

// The first reading of the header and footer value: flags, section lists, distances, watermark and
// the variants in their HfVariantIn form.
constexpr json::FieldDesc kHeadersFootersFields[] = {
    optional_member<&HeadersFootersIn::title_pg>("titlePg", kOptionalBool),
    optional_member<&HeadersFootersIn::even_and_odd_headers>("evenAndOddHeaders", kOptionalBool),
    defaulted_member<&HeadersFootersIn::title_page_sections>("titlePageSections", kSectionList),
    defaulted_member<&HeadersFootersIn::even_and_odd_sections>("evenAndOddSections", kSectionList),
    optional_member<&HeadersFootersIn::header_distance>("headerDistance", kOptionalF64),
    optional_member<&HeadersFootersIn::footer_distance>("footerDistance", kOptionalF64),
    optional_member<&HeadersFootersIn::watermark>("watermark", kOptionalWatermark),
    defaulted_member<&HeadersFootersIn::variants>("variants", build_input::kHfVariantInListJson),
};
constexpr json::RecordDesc kHeadersFootersDesc{"struct HeadersFootersIn", kHeadersFootersFields};
constinit const json::Codec<HeadersFootersIn> kHeadersFootersJson =
    json::record_codec<HeadersFootersIn>(kHeadersFootersDesc);

// The second reading of the same value. Both distances are read again, and "variants" goes through
// the content codec. The other keys of the first table have no entry here and are ignored as
// unknown.
constexpr json::FieldDesc kHeadersFootersContentFields[] = {
    optional_member<&HeadersFootersContentIn::header_distance>("headerDistance", kOptionalF64),
    optional_member<&HeadersFootersContentIn::footer_distance>("footerDistance", kOptionalF64),
    defaulted_member<&HeadersFootersContentIn::variants>("variants", build_input::kHfVariantContentInListJson),
};
constexpr json::RecordDesc kHeadersFootersContentDesc{"struct HeadersFootersContentIn", kHeadersFootersContentFields};
constinit const json::Codec<HeadersFootersContentIn> kHeadersFootersContentJson =
    json::record_codec<HeadersFootersContentIn>(kHeadersFootersContentDesc);

}  // namespace

// Leaves both header and footer records of the wire input unset; the returned value has to go
// through decodeHeadersFooters to fill them. Members are moved over one by one, so a new envelope
// member needs a line here as well as an entry in the field table.
json::Result<DecodedEnvelope> decodeEnvelope(const json::Value& root) {
  auto envelope = json::read_value(root, kEnvelopeJson);
  if (!envelope) return std::unexpected(std::move(envelope.error()));
  DecodedEnvelope decoded;
  BuildInputWire& input = decoded.wire;
  input.contract_version = envelope->contract_version;
  input.measured = std::move(envelope->measured);
  input.options = std::move(envelope->options);
  input.layout = std::move(envelope->layout);
  input.font_chains = std::move(envelope->font_chains);
  input.resolved_comment_ids = std::move(envelope->resolved_comment_ids);
  input.comment_authors = std::move(envelope->comment_authors);
  input.comment_threads = std::move(envelope->comment_threads);
  decoded.headers_footers = std::move(envelope->headers_footers);
  return decoded;
}

// Both readings finish before either is stored. If the content reading fails, `input` is left as
// it was, which keeps the two records present together or absent together.
json::Status decodeHeadersFooters(const json::Value& headers_footers, BuildInputWire& input) {
  if (headers_footers.is_null()) return {};
  auto laid_out = json::read_value(headers_footers, kHeadersFootersJson);
  if (!laid_out) return std::unexpected(std::move(laid_out.error()));
  auto content = json::read_value(headers_footers, kHeadersFootersContentJson);
  if (!content) return std::unexpected(std::move(content.error()));
  input.headers_footers = std::move(*laid_out);
  input.headers_footers_content = std::move(*content);
  return {};
}

// The header step runs only after the envelope has decoded, so when both parts are malformed the
// envelope's error is the one reported.
json::Result<BuildInputWire> decodeBuildInput(const json::Value& root) {
  auto decoded = decodeEnvelope(root);
  if (!decoded) return std::unexpected(std::move(decoded.error()));
  if (auto headers = decodeHeadersFooters(decoded->headers_footers, decoded->wire); !headers)
    return std::unexpected(std::move(headers.error()));
  // The explicit move is needed: a member of a local object is not moved implicitly on return, and
  // the whole input would be copied.
  return std::move(decoded->wire);
}

}  // namespace qo::display_builder
