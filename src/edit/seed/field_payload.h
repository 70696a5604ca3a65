#pragma once
// A simple or complex field as the payload and marks of its one "field" embed.
#include <vector>

#include "common/json/value.h"
#include "edit/seed/seed_mark.h"
#include "edit/seed/text_forms.h"

namespace qo::seed {

struct FieldPayload {
  json::Object payload;
  std::vector<SeedMark> marks;
};

FieldPayload seed_field_payload(const json::Value& field, const json::Value* base_formatting, const CanonicalTexts& texts);

}  // namespace qo::seed
