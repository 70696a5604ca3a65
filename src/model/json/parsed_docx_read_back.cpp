#include "model/json/parsed_docx_read_back.h"

#include <array>
#include <string_view>
#include <vector>

#include "common/json/emit.h"
#include "model/json/ordered_json_reader.h"
#include "model/json/parsed_docx_json.h"

namespace qo::model {

namespace {

constexpr std::array<std::string_view, 6> kReadBackTypedKinds = {"shape",     "chart",       "blockSdt",
                                                                 "inlineSdt", "simpleField", "complexField"};

std::string read_back_error_text(const json::Error& error) {
  if (!error.position) return error.message;
  return error.message + " at line " + std::to_string(error.position->line) + " column " +
         std::to_string(error.position->column);
}

bool read_back_rest_is_blank(std::string_view rest) {
  return rest.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// The JSON form writes a nested field's content again in its result and its tree, so a few
// dozen nested fields, which the readers accept, would spell out billions of copies: the form's
// length is counted first, and counting stops at the ceiling.
bool model_text_within_ceiling(const ParsedDocx& document) {
  json::Sink sink = json::Sink::limited(kModelTextMaxBytes);
  json::Emitter counter(sink);
  json::write_to(counter, document, kParsedDocxJson);
  return !counter.failed();
}

}  // namespace

bool has_typed_objects(const json::Value& root) {
  std::vector<const json::Value*> pending = {&root};
  while (!pending.empty()) {
    const json::Value* value = pending.back();
    pending.pop_back();
    if (value->is_array()) {
      for (const json::Value& item : value->as_array()) pending.push_back(&item);
    } else if (value->is_object()) {
      if (const json::Value* type = value->find("type"); type != nullptr && type->is_string())
        for (std::string_view kind : kReadBackTypedKinds)
          if (type->as_string() == kind) return true;
      for (const auto& entry : value->as_object()) pending.push_back(&entry.second);
    }
  }
  return false;
}

std::expected<ParsedDocxReadBack, std::string> read_back_parsed_docx_json(ParsedDocx document) {
  document.package.media_entries.clear();
  if (!model_text_within_ceiling(document))
    return std::unexpected("document model too large: its JSON form exceeds " +
                           std::to_string(kModelTextMaxBytes) + " bytes");
  ParsedDocxReadBack read_back;
  read_back.root = parsed_docx_to_json_value(document);
  // The second round trip is paid only by documents holding something to intern.
  if (has_typed_objects(read_back.root)) {
    std::string text;
    parsed_docx_to_json_text(document, text);
    auto read = read_json_dropping_source_ordinals(text, kModelTextDepthAllowance);
    if (!read) return std::unexpected(read_back_error_text(read.error()));
    if (!read_back_rest_is_blank(std::string_view(text).substr(read->second)))
      return std::unexpected(
          read_back_error_text(json::Error("trailing characters", json::position_at(text, read->second))));
    read_back.typed_text = std::move(read->first);
  }
  if (read_back.root.find("package") == nullptr) return std::unexpected(std::string("parsed DOCX has no package"));
  return read_back;
}

}  // namespace qo::model
