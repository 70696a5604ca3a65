#pragma once
// The edited-paragraph save of the main part: each edited body paragraph of the opened
// "word/document.xml" (the text the package reader read at open) keeps its start tag and leading
// w:pPr byte for byte and gets the content that the paragraph writer gives the model's
// paragraph; where the opened paragraph holds one run or none, only its text changes
// (opened_run_text.h). Every other byte of the part stays.
//
// A paragraph is found in the opened text by its paragraph id when exactly one w:p carries it;
// else by its place among all w:p elements when the text holds as many of them as a full write
// of the model would (and the w:p found there carries its id). A paragraph found neither way is
// not patched: the save fails with "selective document patch is unsafe".
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/block_content.h"
#include "package/writer/part_paragraph_ids.h"
#include "package/writer/save_error.h"
#include "package/writer/save_request.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

std::expected<std::string, SaveError> patch_edited_paragraphs(
    const std::vector<model::BlockContent>& blocks, std::string_view text, std::span<const EditedParagraph> edited,
    SerializerContext& context);

// The opened text's paragraphs as the save above finds them; none when the text does not scan.
std::optional<std::vector<ScannedParagraph>> scan_opened_paragraphs(std::string_view text);

// The index among `scanned` of one edited paragraph's w:p, found as the save above finds it;
// none where that save would refuse to patch the paragraph.
std::optional<std::size_t> locate_edited_paragraph(const std::vector<model::BlockContent>& blocks,
                                                   const std::vector<ScannedParagraph>& scanned,
                                                   const EditedParagraph& paragraph);

}  // namespace qo::writer
