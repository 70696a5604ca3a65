#pragma once
// Rewriting the text of one plain body paragraph (no inline content, or one run of text and tabs
// only, in the model and in the paragraph's markup in the opened main part): the text is replaced
// in a short-lived editing document holding that paragraph, read back, and written into the model
// as one run that keeps the old run's formatting. An edit that a save could not write into the
// opened main part is refused, and the model is left as it was.
#include <expected>
#include <string_view>

#include "edit/core/edit_origin.h"
#include "edit/core/edit_positions.h"
#include "edit/document.h"
#include "edit/engine_error.h"

namespace qo::edit {

// A tracked stamp is a caller fault: the model has no place for the revision marks.
std::expected<EditRecord, EngineError> replace_paragraph_text(Document& state, std::string_view para_id,
                                                              std::string_view text, const EditStamp& stamp);

}  // namespace qo::edit
