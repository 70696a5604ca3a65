#pragma once
// A paragraph (w:p) written back: identity and kept attributes, properties, and its content with
// tracked insertions, deletions and moves, move and comment range marks, and the comment
// reference run a range end needs when the paragraph holds none.
#include "model/paragraph.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

WriteResult write_paragraph(const model::Paragraph& paragraph, SerializerContext& context);
// The same appended to `out`.
std::expected<void, SaveError> append_paragraph(std::string& out, const model::Paragraph& paragraph,
                                                SerializerContext& context);

}  // namespace qo::writer
