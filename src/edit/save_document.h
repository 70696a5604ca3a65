#pragma once
// Saving an opened document. A save keeps every entry of the opened package as it was, but for
// the body paragraphs that edits changed, which are written anew inside the opened main part,
// and the core properties when asked. The writer's full save, which regenerates every part the
// model covers from a copy of the model with the original paragraph ids put back, is reached by
// asking for it.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "edit/document.h"
#include "edit/engine_error.h"

namespace qo::edit {

struct SaveOptions {
  std::string now;  // the writer's clock
  std::optional<std::string> modified_by{};
  bool update_modified_date = false;
  bool full = false;  // regenerate the parts from the model
};

// Reads the document only; the same document and options always give the same bytes.
std::expected<std::vector<std::uint8_t>, EngineError> save_document(const Document& state,
                                                                    const SaveOptions& options);

}  // namespace qo::edit
