#pragma once
// The refusal of an export or a read view: why it refused, the place it refused at (when there is
// one) and the message.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/json/fwd.h"
#include "edit/structured/anchor.h"

namespace qo::structured {

// In the order of the written names' positions.
enum class ExportFailureCode : std::uint8_t {
  InvalidOptions,
  LimitExceeded,
  Unsupported,
  StaleDocument,
  StaleLayout,
  LayoutUnavailable,
  UnsupportedRevisionLayout,
  LayoutNotConverged,
};

// "invalid-options", "limit-exceeded", ...
std::string_view export_failure_code_text(ExportFailureCode code);

struct ExportFailure {
  ExportFailureCode code = ExportFailureCode::InvalidOptions;
  std::optional<Anchor> target;
  std::string message;

  // {"code","target","message"}; an absent target is written as null.
  std::string to_json_text() const;

  friend bool operator==(const ExportFailure&, const ExportFailure&) = default;
};

}  // namespace qo::structured
