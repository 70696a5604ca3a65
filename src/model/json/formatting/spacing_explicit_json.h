#pragma once
// JSON form of SpacingExplicit: {"before": bool, "after": bool}, both optional.
#include <optional>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/spacing_explicit.h"

namespace qo::model {

extern const json::Codec<SpacingExplicit> kSpacingExplicitJson;

json::Result<SpacingExplicit> read_spacing_explicit_from_value(const json::Value& value);
json::Result<SpacingExplicit> read_spacing_explicit_from_content(const json::Content& content);
// Inserts "spacingExplicit" into `holder`: the record's object, or null when absent.
void spacing_explicit_to_value(json::Object& holder, const std::optional<SpacingExplicit>& spacing);

}  // namespace qo::model
