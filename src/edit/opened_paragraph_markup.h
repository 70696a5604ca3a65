#pragma once
// What the opened main part holds of a body paragraph that an edit is about to rewrite. The
// model does not hold every construct a paragraph may carry, and a save writes the edited
// paragraph's content from the model into the paragraph's own markup, so the edit first reads
// that markup, and finally checks that a save can write what it made.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "edit/engine_error.h"
#include "model/block_content.h"
#include "package/reader/parts/package_entry.h"
#include "package/writer/edited_paragraphs.h"
#include "package/writer/element_path.h"
#include "package/writer/new_markup_form.h"
#include "package/writer/save_request.h"

namespace qo::edit {

// The opened main part's paragraphs and the content controls that bind their content to data,
// read once: the opened part never changes.
struct OpenedBodyMarkup {
  std::optional<writer::OpenedParagraphs> paragraphs;  // none when the part does not scan
  std::vector<writer::ByteSpan> bound_controls;  // w:sdt elements whose w:sdtPr holds a data binding
  writer::NewMarkupForm form = writer::NewMarkupForm::Utf8;  // how new text is written into the part
};

OpenedBodyMarkup read_opened_body_markup(std::span<const reader::PackageEntry> entries);

// Whether the w:p at `element` holds, besides a leading w:pPr, nothing or one w:r of w:rPr, w:t
// and w:tab children, with the layout and proofing marks w:lastRenderedPageBreak and w:proofErr
// among them: everything else is content that a rewrite from the model would lose.
bool opened_paragraph_is_plain(std::string_view part, writer::ByteSpan element);

// Why the opened markup forbids rewriting the body paragraph, found as a save finds it; none when
// nothing does. `body_paragraph_count` is the number of the paragraphs of `body`.
std::optional<ParagraphRefusal> opened_markup_refusal(std::span<const reader::PackageEntry> entries,
                                                      const OpenedBodyMarkup& markup,
                                                      const std::vector<model::BlockContent>& body,
                                                      std::uint64_t body_paragraph_count,
                                                      const writer::EditedParagraph& paragraph);

// Whether a save writes the edited paragraph, as it now stands in `body`, over its opened w:p: the
// save's own patch of that one paragraph, made and dropped.
bool edited_paragraph_saves(std::span<const reader::PackageEntry> entries, const OpenedBodyMarkup& markup,
                            const std::vector<model::BlockContent>& body, std::string_view determinism_seed,
                            const writer::EditedParagraph& paragraph);

}  // namespace qo::edit
