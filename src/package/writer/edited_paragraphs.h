#pragma once
// The edited-paragraph save of the main part: each edited body paragraph of the opened
// "word/document.xml" (the text the package reader read at open) keeps its start tag and leading
// w:pPr byte for byte and gets the content that the paragraph writer gives the model's
// paragraph; where the opened paragraph holds one run or none, only its text changes
// (opened_run_text.h). New text is written in the form the part's declared encoding takes
// (new_markup_form.h). Every other byte of the part stays.
//
// A paragraph is found among the opened body paragraphs, the w:p elements that no other w:p holds
// (those of text boxes and of the alternative copies of a drawing stand inside a run of one): by
// its place, when the part holds as many body paragraphs as the model and the one at that place
// carries the paragraph's opened id; else by its id, when exactly one body paragraph carries it;
// else by its place among all w:p elements, when the part holds as many as a full write of the
// model would and a body paragraph with its id stands there. A paragraph found no way is not
// patched: the save fails with "selective document patch is unsafe". An edit refuses such a
// paragraph up front (edit/replace_text.h), so a save after accepted edits finds every one.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/block_content.h"
#include "package/writer/main_part_patch.h"
#include "package/writer/part_paragraph_ids.h"
#include "package/writer/save_error.h"
#include "package/writer/save_request.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

// The opened main part's paragraphs, scanned once.
struct OpenedParagraphs {
  std::vector<ScannedParagraph> scanned;  // every w:p, in the order of their start tags
  std::vector<std::size_t> body;          // indexes into `scanned` of those no other w:p holds
};

// None when the text does not scan or leaves a paragraph open.
std::optional<OpenedParagraphs> scan_opened_paragraphs(std::string_view text);

// The index among `opened.scanned` of one edited paragraph's w:p, found as the save finds it;
// none where the save would refuse to patch the paragraph. `body_paragraph_count` is the number
// of the paragraphs of `blocks`, the model's body.
std::optional<std::size_t> locate_edited_paragraph(const OpenedParagraphs& opened,
                                                   const std::vector<model::BlockContent>& blocks,
                                                   std::uint64_t body_paragraph_count,
                                                   const EditedParagraph& paragraph);

// The patches that write the edited paragraphs over their w:p elements in `text`, in request
// order; the save error "selective document patch is unsafe" when one cannot be found or patched.
std::expected<std::vector<PatchEdit>, SaveError> edited_paragraph_patches(
    const std::vector<model::BlockContent>& blocks, std::string_view text, const OpenedParagraphs& opened,
    std::span<const EditedParagraph> edited, SerializerContext& context);

std::expected<std::string, SaveError> patch_edited_paragraphs(
    const std::vector<model::BlockContent>& blocks, std::string_view text, std::span<const EditedParagraph> edited,
    SerializerContext& context);

}  // namespace qo::writer
