/*
 * Builds save errors and turns them into parse errors: a refusal is stored with its bare message,
 * and the prefix is added only in to_parse_error, which message() also goes through.
 */
#include "package/writer/save_error.h"

#include <utility>

namespace qo::writer {
namespace {

constexpr std::string_view kSavePrefix = "S13 package save: ";

}  // namespace

SaveError::SaveError(SaveRefusal refusal) : cause(std::move(refusal)) {}

SaveError::SaveError(package::DocxParseError error) : cause(std::move(error)) {}

// Wrapped in a DocxParseError because the variant has no alternative for XML errors.
SaveError::SaveError(xml::XmlError error) : cause(package::DocxParseError(std::move(error))) {}

package::DocxParseError SaveError::to_parse_error() const {
  if (const auto* refusal = std::get_if<SaveRefusal>(&cause)) {
    std::string text(kSavePrefix);
    text += refusal->message;
    return package::canonical_encoding_error(std::move(text));
  }
  return std::get<package::DocxParseError>(cause);
}

std::string SaveError::message() const { return to_parse_error().message(); }

SaveError save_error(std::string_view message) { return SaveRefusal{std::string(message)}; }

SaveError save_error_owned(std::string message) { return SaveRefusal{std::move(message)}; }

}  // namespace qo::writer
