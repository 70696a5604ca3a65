#pragma once
// Saving an opened document: a copy of its model with the original paragraph ids put back,
// handed with the opened entries to the package writer as a full save.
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
  std::optional<std::string> modified_by;
  bool update_modified_date = false;
};

// Reads the document only; the same document and options always give the same bytes.
std::expected<std::vector<std::uint8_t>, EngineError> save_document(const Document& state,
                                                                    const SaveOptions& options);

}  // namespace qo::edit
