#pragma once
// A run (w:r) written back from the model: its properties with their tracked changes, the
// rendered page breaks its paragraph still owes, and every content item in order. Revision
// wrappers around the run are the paragraph writer's.
#include "model/run.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

WriteResult write_run(const model::Run& run, SerializerContext& context);
// The same appended to `out`.
std::expected<void, SaveError> append_run_element(std::string& out, const model::Run& run,
                                                  SerializerContext& context);

// The rendered page breaks still owed by the paragraphs being written, each taken once: the text
// that opens the next run's content.
std::string take_rendered_page_breaks(SerializerContext& context);

// Whether the run holds a picture (a drawing item); such runs keep w:t inside deletions.
bool run_holds_picture(const model::Run& run);

// xml:space="preserve" is needed: a space first or last, or two spaces in a row.
bool text_needs_preserved_space(std::string_view text);

}  // namespace qo::writer
