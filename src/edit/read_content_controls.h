#pragma once
// The content-control read of an opened document: the options checked, a temporary editing
// document loaded from a copy of the model with its source view, every control collected, and
// the controls of the chosen stories that match the query listed.
#include <expected>
#include <optional>

#include "edit/content_controls/content_control_read.h"
#include "edit/document.h"
#include "edit/export_structured.h"
#include "edit/structured/control_read.h"

namespace qo::edit {

// Reads the controls of a copy of the document's model; the temporary editing document is dropped
// before it returns. A package without any "sdt" in its bytes holds no control: its read is made
// from its header and footer relationships alone, with the result a session would give. Fails
// with a refusal, or with the text of a failed source view or read session.
std::expected<structured::ContentControlRead, ExportError> read_content_controls(
    const Document& document, const controls::ControlReadOptions& options,
    const std::optional<structured::ContentControlQuery>& query, std::uint64_t chunk_limit = controls::kMaxControlChunks);

}  // namespace qo::edit
