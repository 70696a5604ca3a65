#include "edit/source/source_json.h"

#include <string_view>

#include "edit/source/package_reads.h"
#include "model/json/ordered_json_reader.h"
#include "model/json/parsed_docx_json.h"

namespace qo::source {

namespace {

std::string error_text(const json::Error& error) {
  if (!error.position) return error.message;
  return error.message + " at line " + std::to_string(error.position->line) + " column " +
         std::to_string(error.position->column);
}

bool only_white_space(std::string_view rest) {
  return rest.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

}  // namespace

std::expected<SourceJson, std::string> read_source_json(model::ParsedDocx document) {
  document.package.media_entries.clear();
  SourceJson source;
  source.root = model::parsed_docx_to_json_value(document);
  auto interned = std::make_shared<seed::CanonicalTexts>();
  // The second round trip is paid only by documents holding something to intern.
  if (has_typed_objects(source.root)) {
    std::string text;
    model::parsed_docx_to_json_text(document, text);
    auto read = model::read_json_dropping_source_ordinals(text, kModelTextDepthAllowance);
    if (!read) return std::unexpected(error_text(read.error()));
    if (!only_white_space(std::string_view(text).substr(read->second)))
      return std::unexpected(error_text(json::Error("trailing characters", json::position_at(text, read->second))));
    intern_typed_objects(read->first.root(), *interned);
  }
  source.interned = std::move(interned);
  const json::Value* package = source.root.find("package");
  if (package == nullptr) return std::unexpected(std::string("parsed DOCX has no package"));
  return source;
}

}  // namespace qo::source
