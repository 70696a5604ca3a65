/*
 * Puts a version line before the canonical JSON of a value and hashes exactly that text, so
 * changing a single byte of the layout changes every digest.
 */
#include "package/canonical_digest.h"

#include "common/sha256.h"
#include "package/canonical_json.h"

namespace qo::reader {

std::expected<std::string, model::CanonicalEncodingError> canonical_document_text(
    const model::CanonicalValue& value) {
  std::string text = "docx-document-canonical-v1\n";
  // The writer appends after the version line; on failure the partial text dies with this local.
  if (auto written = model::write_canonical_json(value, text); !written) {
    return std::unexpected(std::move(written.error()));
  }
  text += '\n';
  return text;
}

std::expected<std::string, model::CanonicalEncodingError> canonical_document_digest(
    const model::CanonicalValue& value) {
  auto text = canonical_document_text(value);
  if (!text) return std::unexpected(std::move(text.error()));
  return sha256_hex(std::string_view(*text));
}

}  // namespace qo::reader
