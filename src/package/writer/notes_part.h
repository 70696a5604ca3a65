#pragma once
// "word/footnotes.xml" and "word/endnotes.xml" written from the model's notes, and the
// namespace declarations that the notes and comment roots carry.
#include <span>
#include <string_view>

#include "model/note.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

// The thirty-five declarations of the notes and comment-family roots, joined by single spaces.
std::string_view note_root_namespaces();
// mc:Ignorable="..." of those roots.
std::string_view note_root_ignorable();

// The whole notes part: the declaration, the root `w:{root_name}` and one `w:{element_name}` per
// note in the order given. A note kept verbatim is written as kept once it passes the fragment
// check.
WriteResult write_notes_part(std::span<const model::Note* const> notes, std::string_view element_name,
                             std::string_view root_name, SerializerContext& context);

}  // namespace qo::writer
