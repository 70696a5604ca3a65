#pragma once
// The structured export of an opened document: the options checked, a temporary editing document
// seeded from a copy of the model with its source view, and one export pass, or two when the
// first comes out truncated so that the result, its final notice included, fits within maxBytes.
#include <expected>
#include <string>
#include <variant>
#include <vector>

#include "edit/document.h"
#include "edit/structured/export_failure.h"
#include "edit/structured/export_options.h"
#include "edit/structured/structured_content.h"
#include "model/json/document/parsed_docx_read_back.h"
#include "model/parsed_docx.h"
#include "package/reader/parts/package_entry.h"

namespace qo::edit {

// A refusal (of the options, or of a document past the read views' limits), or the text with
// which the source view or the read session failed.
using ExportError = std::variant<structured::ExportFailure, std::string>;

// A source view that could not be built: a model too large for the read views is refused as a
// limit; any other failure keeps its text.
ExportError source_view_failure(model::ReadBackError error);

// Consumes the model copy; reads the package entries.
std::expected<structured::DocxStructuredContent, ExportError> export_structured_content(
    model::ParsedDocx model_copy, const std::vector<reader::PackageEntry>& entries,
    const structured::ExportOptions& options);

// The document's model with the paragraph ids it was opened with put back, for an export.
model::ParsedDocx export_model_copy(const Document& document);

}  // namespace qo::edit
