#pragma once
// The document model as the source view reads it: its JSON form, and the canonical texts of the
// shapes, charts, fields and content-control properties it holds.
#include <expected>
#include <memory>
#include <string>

#include "common/json/value.h"
#include "edit/seed/text_forms.h"
#include "model/json/document/parsed_docx_read_back.h"
#include "model/parsed_docx.h"

namespace qo::source {

struct SourceJson {
  json::ValueTree root;  // {"package": ..., "templateVariables": ..., "warnings": ...}
  seed::SharedCanonicalTexts interned;  // empty when the model holds no typed object
};

// Consumes the model copy. Media payloads are dropped first, so no media bytes reach the JSON
// form. Fails as the model's read back fails (a form too large, or one that does not read back).
std::expected<SourceJson, model::ReadBackError> read_source_json(model::ParsedDocx document);

}  // namespace qo::source
