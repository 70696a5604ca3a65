#pragma once
// The versioned canonical text of a document's canonical value and its SHA-256 digest.
#include <expected>
#include <string>

#include "package/canonical_value.h"

namespace qo::reader {

// "docx-document-canonical-v1", a newline, the canonical JSON of the value and a newline.
std::expected<std::string, model::CanonicalEncodingError> canonical_document_text(
    const model::CanonicalValue& value);

// 64 lower-case hexadecimal digits of the SHA-256 of the canonical text.
std::expected<std::string, model::CanonicalEncodingError> canonical_document_digest(
    const model::CanonicalValue& value);

}  // namespace qo::reader
