#pragma once
// The content-control read of an opened document: the options checked, a temporary editing
// document loaded from a copy of the model with its source view, every control collected, and
// the controls of the chosen stories that match the query listed. A listing whose controls the
// census counts past its budget is refused before any of that is built.
#include <cstdint>
#include <expected>
#include <optional>

#include "edit/content_controls/content_control_read.h"
#include "edit/document.h"
#include "edit/export_structured.h"
#include "edit/structured/control_read.h"

namespace qo::edit {

// What one read built, for the tests of what its budget spares.
struct ControlReadWork {
  bool session = false;      // a read session was loaded
  std::uint64_t records = 0;  // controls collected with their whole record
};

// Reads the controls of a copy of the document's model; the temporary editing document is dropped
// before it returns. A package without any "sdt" in its bytes holds no control: its read is made
// from its header and footer relationships alone, with the result a session would give. A listing
// (no query) is refused with the count of the controls it would list, read from the model and the
// package XML without a session, when that count is sure and above `maxControls`. Fails with a
// refusal, or with the text of a failed source view or read session. `work`, when given, is
// filled in.
std::expected<structured::ContentControlRead, ExportError> read_content_controls(
    const Document& document, const controls::ControlReadOptions& options,
    const std::optional<structured::ContentControlQuery>& query,
    std::uint64_t chunk_limit = controls::kMaxControlChunks, ControlReadWork* work = nullptr);

}  // namespace qo::edit
