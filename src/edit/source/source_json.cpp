#include "edit/source/source_json.h"

#include "edit/source/package_reads.h"
#include "model/json/document/parsed_docx_read_back.h"

namespace qo::source {

std::expected<SourceJson, model::ReadBackError> read_source_json(model::ParsedDocx document) {
  auto read_back = model::read_back_parsed_docx_json(std::move(document));
  if (!read_back) return std::unexpected(std::move(read_back.error()));
  auto interned = std::make_shared<seed::CanonicalTexts>();
  for (const json::ContentTree& typed : read_back->typed_objects) intern_typed_objects(typed.root(), *interned);
  return SourceJson{std::move(read_back->root), std::move(interned)};
}

}  // namespace qo::source
