#pragma once
// Giving the paragraphs of a story back the ids they had in the source part: the record is
// written to JSON, the ids are set by source ordinal, and the JSON is read back in its place.
// A failure reads "canonical encoding failed: {message}" and leaves the record unchanged.
#include <expected>
#include <vector>

#include "model/comment.h"
#include "model/document_body.h"
#include "model/header_footer.h"
#include "model/note.h"
#include "model/json/document/source_ordinal_walk.h"
#include "package/parse_error.h"

namespace qo::model {

using RestampResult = std::expected<void, qo::package::DocxParseError>;

// `stamp_raw_xml` also stamps the paragraphs of raw XML the record keeps (the package writer's
// stamper); without it only paragraph records change.
RestampResult restamp_body_paragraph_ids(DocumentBody& body, const SourceParagraphIndex& index,
                                         RawXmlStamper stamp_raw_xml = nullptr);
RestampResult restamp_header_footer_paragraph_ids(HeaderFooter& record,
                                                  const SourceParagraphIndex& index,
                                                  RawXmlStamper stamp_raw_xml = nullptr);
RestampResult restamp_comment_paragraph_ids(std::vector<Comment>& comments,
                                            const SourceParagraphIndex& index,
                                            RawXmlStamper stamp_raw_xml = nullptr);
RestampResult restamp_note_paragraph_ids(std::vector<Note>& notes, const SourceParagraphIndex& index,
                                         RawXmlStamper stamp_raw_xml = nullptr);

}  // namespace qo::model
