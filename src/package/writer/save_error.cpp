#include "package/writer/save_error.h"

namespace qo::writer {
namespace {

constexpr std::string_view kSavePrefix = "S13 package save: ";

}  // namespace

package::DocxParseError save_error(std::string_view message) {
  std::string text(kSavePrefix);
  text += message;
  return package::canonical_encoding_error(std::move(text));
}

package::DocxParseError save_error_owned(std::string message) {
  message.insert(0, kSavePrefix);
  return package::canonical_encoding_error(std::move(message));
}

}  // namespace qo::writer
