#pragma once
// The property map that block and inline content controls share.
#include "common/json/value.h"
#include "edit/seed/text_forms.h"

namespace qo::seed {

// Fourteen carried properties of a control's `properties` (null when it has none); list items
// and data binding as canonical texts; `showingPlaceholder` always a boolean; no nulls inside.
json::Object seed_content_control_properties(const json::Value& properties, const CanonicalTexts& texts);

}  // namespace qo::seed
