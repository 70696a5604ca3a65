#pragma once
// Replacing a range of a story with a new text inside one edit transaction: the carried
// formatting, the deletion (plain or tracked), the insertion and the positions of the result.
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "edit/core/edit_errors.h"
#include "edit/core/edit_origin.h"
#include "edit/core/edit_positions.h"

namespace qo::edit {

class EditingDoc;

// The first character the text may not hold: a line or paragraph break gives
// BreakInInsertedText, a character XML cannot carry (a C0 control other than tab, U+FFFE,
// U+FFFF, a lone surrogate) UnwritableCharacter.
std::optional<EditOpError> refuse_inserted_text(std::string_view text);

// Replaces [start, end) of `story` with `text` in one transaction of the stamp's origin. A tracked
// stamp keeps the old range marked deleted and marks the new text inserted.
std::expected<EditRecord, EditOpError> replace_story_range(EditingDoc& doc, std::string_view story,
                                                           std::uint32_t start, std::uint32_t end,
                                                           std::string_view text, const EditStamp& stamp);

}  // namespace qo::edit
