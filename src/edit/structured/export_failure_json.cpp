// JSON form of refusals: written only, for the caller that reports them.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "edit/structured/codecs.h"
#include "edit/structured/export_failure.h"

namespace qo::structured {

namespace {

constexpr std::string_view kFailureCodeNames[] = {
    "invalid-options", "limit-exceeded", "unsupported", "stale-document", "stale-layout",
    "layout-unavailable", "unsupported-revision-layout", "layout-not-converged",
};
constexpr json::EnumDesc kFailureCodeEnum{kFailureCodeNames};
constinit const json::Codec<ExportFailureCode> kFailureCodeJson =
    json::enum_codec<ExportFailureCode>(kFailureCodeEnum);

constinit const json::Codec<std::optional<Anchor>> kOptionalTargetJson = json::optional_of(kAnchorJson);

constexpr json::FieldDesc kFailureFields[] = {
    json::field<&ExportFailure::code>("code", kFailureCodeJson),
    json::field<&ExportFailure::target>("target", kOptionalTargetJson, json::Presence::Optional),
    json::field<&ExportFailure::message>("message", json::kString),
};
constexpr json::RecordDesc kFailureDesc{"struct ExportFailure", kFailureFields};
constinit const json::Codec<ExportFailure> kFailureJson = json::record_codec<ExportFailure>(kFailureDesc);

}  // namespace

std::string_view export_failure_code_text(ExportFailureCode code) {
  const auto index = static_cast<std::size_t>(code);
  return index < std::size(kFailureCodeNames) ? kFailureCodeNames[index] : kFailureCodeNames[0];
}

std::string ExportFailure::to_json_text() const { return json::write_text(*this, kFailureJson); }

}  // namespace qo::structured
