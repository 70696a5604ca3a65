// JSON form of diagnostics.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "edit/structured/byte_sinks.h"
#include "edit/structured/codecs.h"

namespace qo::structured {

namespace {

// Ties diagnostic codes and severities to their written names and lays out the four-key object
// that writing, counting and reading share. Names are matched to enumerators by position:
// Truncated has value 16 and takes the seventeenth name, "truncated". A new code therefore needs
// its name at the same place in this list, or the codes after it change their meaning in the JSON.
constexpr std::string_view kCodeNames[] = {
    "unsupported-content",  "unsupported-revision",   "unsupported-numbering",
    "unresolved-style",     "unresolved-reference",   "provenance-unavailable",
    "ambiguous-identity",   "image-data-omitted",     "field-cached-result",
    "missing-field-result", "formatting-omitted",     "stories-omitted",
    "revision-content-excluded", "merge-continuation-content-omitted", "legacy-control-value",
    "parse-warning",        "truncated",              "markdown-lossy",
};
constexpr json::EnumDesc kCodeEnum{kCodeNames};

// Same order as Severity: Info is 0, Warning 1, Error 2.
constexpr std::string_view kSeverityNames[] = {"info", "warning", "error"};
constexpr json::EnumDesc kSeverityEnum{kSeverityNames};

// Wraps the anchor codec so that a diagnostic without a location still has a form to write, namely
// null.
constinit const json::Codec<std::optional<Anchor>> kOptionalAnchor = json::optional_of(kAnchorJson);

// The code and severity codecs used here are defined below the unnamed namespace; the table only
// refers to them.
constexpr json::FieldDesc kDiagnosticFields[] = {
    json::field<&Diagnostic::code>("code", kDiagnosticCodeJson),
    json::field<&Diagnostic::severity>("severity", kSeverityJson),
    json::field<&Diagnostic::anchor>("anchor", kOptionalAnchor, json::Presence::Optional),
    json::field<&Diagnostic::message>("message", json::kString),
};
constexpr json::RecordDesc kDiagnosticDesc{"struct Diagnostic", kDiagnosticFields};

}  // namespace

constinit const json::Codec<DiagnosticCode> kDiagnosticCodeJson =
    json::enum_codec<DiagnosticCode>(kCodeEnum);
constinit const json::Codec<Severity> kSeverityJson = json::enum_codec<Severity>(kSeverityEnum);
constinit const json::Codec<Diagnostic> kDiagnosticJson = json::record_codec<Diagnostic>(kDiagnosticDesc);

void Diagnostic::serialize(json::Emitter& out) const { json::write_to(out, *this, kDiagnosticJson); }
// Counts without a limit, while json_len_limited can fail and so returns a status in place of a
// length.
std::uint64_t Diagnostic::json_len() const { return json::text_length(*this, kDiagnosticJson); }
json::Status Diagnostic::json_len_limited(ByteLimitSink& sink) const {
  return count_within(sink, *this);
}
// Parses straight from text, unlike ControlMetadata, which is read from already parsed content;
// that is how errors can carry a position.
json::Result<Diagnostic> Diagnostic::deserialize(std::string_view text) {
  return json::read_text(text, kDiagnosticJson);
}

}  // namespace qo::structured
