/*
 * Sets paragraph ids on a body, a header or footer, a comment list or a note list by way of its
 * JSON form. The public functions differ only in the pair of writer and reader they hand to the
 * shared template, which must match: the reader has to accept what the writer produces. Working on
 * JSON lets one walk serve every kind of story.
 */
#include "package/paragraph_id_restamp.h"

#include <utility>

#include "common/json/error.h"
#include "common/json/value.h"
#include "model/json/stories/comment_json.h"
#include "model/json/document/document_body_json.h"
#include "model/json/stories/header_footer_json.h"
#include "model/json/stories/note_json.h"

namespace qo::model {
namespace {

// Write, walk, read back, replace. Value trees carry no position, so only the message is kept.
template <class Record, class Write, class Read>
RestampResult restamp(Record& record, const SourceParagraphIndex& index, RawXmlStamper stamp_raw_xml,
                      Write write, Read read) {
  // The tree is separate from the record, so the walk can change it freely while the record stays
  // as it was.
  qo::json::Value tree = write(record);
  walk_json_source_ordinals(tree, index, stamp_raw_xml);
  auto restamped = read(tree);
  // The check comes before the assignment below, which is what keeps the record intact when the
  // tree can't be read back.
  if (!restamped) return std::unexpected(qo::package::canonical_encoding_error(restamped.error().message));
  // The whole record is replaced, not just its ids. Whatever the JSON form doesn't carry is not
  // kept, and pointers or references into the old contents must not be used afterwards.
  record = std::move(*restamped);
  return {};
}

}  // namespace

RestampResult restamp_body_paragraph_ids(DocumentBody& body, const SourceParagraphIndex& index,
                                         RawXmlStamper stamp_raw_xml) {
  return restamp(body, index, stamp_raw_xml, document_body_to_json_value,
                 document_body_from_json_value);
}

RestampResult restamp_header_footer_paragraph_ids(HeaderFooter& record,
                                                  const SourceParagraphIndex& index,
                                                  RawXmlStamper stamp_raw_xml) {
  return restamp(record, index, stamp_raw_xml, header_footer_to_json_value,
                 header_footer_from_json_value);
}

RestampResult restamp_comment_paragraph_ids(std::vector<Comment>& comments,
                                            const SourceParagraphIndex& index,
                                            RawXmlStamper stamp_raw_xml) {
  // The list is written as one tree and walked once, so a single comment that can't be read back
  // leaves every comment in the list without its new id.
  return restamp(comments, index, stamp_raw_xml, comment_list_to_json_value,
                 comment_list_from_json_value);
}

RestampResult restamp_note_paragraph_ids(std::vector<Note>& notes, const SourceParagraphIndex& index,
                                         RawXmlStamper stamp_raw_xml) {
  return restamp(notes, index, stamp_raw_xml, notes_to_json_value, notes_from_json_value);
}

}  // namespace qo::model
