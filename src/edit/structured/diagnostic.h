#pragma once
// The notice a read view adds to its result instead of failing on content it cannot show.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "edit/structured/anchor.h"

namespace qo::structured {

// In the order of the written names' positions.
enum class DiagnosticCode : std::uint8_t {
  UnsupportedContent,
  UnsupportedRevision,
  UnsupportedNumbering,
  UnresolvedStyle,
  UnresolvedReference,
  ProvenanceUnavailable,
  AmbiguousIdentity,
  ImageDataOmitted,
  FieldCachedResult,
  MissingFieldResult,
  FormattingOmitted,
  StoriesOmitted,
  RevisionContentExcluded,
  MergeContinuationContentOmitted,
  LegacyControlValue,
  ParseWarning,
  Truncated,
  MarkdownLossy,
};

enum class Severity : std::uint8_t { Info, Warning, Error };

struct Diagnostic {
  DiagnosticCode code = DiagnosticCode::UnsupportedContent;
  Severity severity = Severity::Info;
  std::optional<Anchor> anchor;  // absent where the producer cannot or need not locate it
  std::string message;

  // {"code","severity","anchor","message"}; an absent anchor is written as null.
  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  json::Status json_len_limited(ByteLimitSink& sink) const;
  // From JSON text; errors carry the position.
  static json::Result<Diagnostic> deserialize(std::string_view text);

  friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

}  // namespace qo::structured
