/*
 * Converts SpacingExplicit to and from JSON through a table of two optional flags, with one codec
 * behind both readers and the holder insertion.
 */
#include "model/json/formatting/spacing_explicit_json.h"

#include "common/json/codec_impl.h"
#include "model/json/support/member_json.h"

namespace qo::model {

namespace {

// Keeps a missing flag apart from false: {"before": false} sets before to false and leaves after
// absent.
constexpr auto kSpacingExplicitOptionalBool = json::optional_of(json::kBool);

constexpr json::FieldDesc kSpacingExplicitFields[] = {
    optional_field<&SpacingExplicit::before>("before", kSpacingExplicitOptionalBool),
    optional_field<&SpacingExplicit::after>("after", kSpacingExplicitOptionalBool),
};

constexpr json::RecordDesc kSpacingExplicitRecord{"struct SpacingExplicit", kSpacingExplicitFields};

}  // namespace

constinit const json::Codec<SpacingExplicit> kSpacingExplicitJson =
    json::record_codec<SpacingExplicit>(kSpacingExplicitRecord);

json::Result<SpacingExplicit> read_spacing_explicit_from_value(const json::Value& value) {
  return json::read_value(value, kSpacingExplicitJson);
}

json::Result<SpacingExplicit> read_spacing_explicit_from_content(const json::Content& content) {
  return json::read_content(content, kSpacingExplicitJson);
}

// The key is fixed here and spelled again in the paragraph formatting table, so the two must be
// kept the same.
void spacing_explicit_to_value(json::Object& holder, const std::optional<SpacingExplicit>& spacing) {
  insert_optional_member(holder, "spacingExplicit", spacing, kSpacingExplicitJson);
}

}  // namespace qo::model
