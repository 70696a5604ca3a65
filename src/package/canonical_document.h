#pragma once
// The canonical value of a whole parsed document with the bytes of its package: the tree behind
// the document digest.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "package/canonical_members.h"
#include "model/note.h"
#include "model/parsed_docx.h"
#include "model/style_sheet.h"

namespace qo::model {

CanonicalResult canonical_document_value(const ParsedDocx& document,
                                         std::span<const std::uint8_t> package_bytes);

// (key, the notes written as JSON objects, converted).
CanonicalMemberResult canonical_notes_member(std::string_view key, const std::vector<Note>& notes);

// ("styles", the style sheet's JSON value, converted).
CanonicalMemberResult styles_canonical_member(const StyleSheet& styles);

}  // namespace qo::model
