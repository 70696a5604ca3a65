#pragma once
// JSON form of a paragraph's tracked formatting changes: a JSON array of records holding
// "type" and "info" (required) and the optional "previousFormatting" and "currentFormatting".
#include <optional>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/paragraph_property_change.h"

namespace qo::model {

extern const json::Codec<ParagraphPropertyChange> kParagraphPropertyChangeJson;
extern const json::Codec<std::vector<ParagraphPropertyChange>> kParagraphPropertyChangesJson;

json::Result<std::vector<ParagraphPropertyChange>> read_paragraph_property_changes_from_value(
    const json::Value& value);
json::Result<std::vector<ParagraphPropertyChange>> read_paragraph_property_changes_from_content(
    const json::Content& content);
// Inserts "propertyChanges" into `holder`: one object per change in list order, or null when
// the list is absent.
void paragraph_property_change_to_value(json::Object& holder,
                                        const std::optional<std::vector<ParagraphPropertyChange>>& changes);
// Writes one change as a compact JSON object.
void write_paragraph_property_change_json(json::Emitter& out, const ParagraphPropertyChange& change);

}  // namespace qo::model
