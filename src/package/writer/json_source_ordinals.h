#pragma once
// Paragraph ids through the JSON form of the model's records: writing ids chosen by source
// ordinal into a record's value (into paragraph objects and into the raw XML some records keep
// verbatim), and collecting every id a record's value already holds.
#include <vector>

#include "common/json/fwd.h"
#include "package/writer/part_paragraph_ids.h"
#include "model/document_body.h"
#include "model/header_footer.h"
#include "model/note.h"
#include "package/reader/para_id.h"

namespace qo::writer {

// For every object whose "sourceOrdinal" is an integer from 0 to 2^32 - 1: a paragraph object
// ("type" "paragraph") whose ordinal the map holds gets that id as "paraId" and loses
// "repeatedParaId"; any other object has the paragraphs of its "xml" and "verbatimXml" texts
// stamped, counting ordinals on from its own. Texts that cannot be stamped stay as they are.
void walk_json_source_ordinals(json::Value& tree, const IdsByOrdinal& ids);

// Adds every paragraph id of the value to `used`: "paraId" strings, and the ids of the
// paragraphs inside "xml" and "verbatimXml" texts. Values that are not ids are passed over.
void collect_para_ids_from_json(const json::Value& tree, reader::ParaIdSet& used);

void collect_body_para_ids(const model::DocumentBody& body, reader::ParaIdSet& used);
void collect_header_footer_para_ids(const std::vector<model::HeaderFooterEntry>& entries,
                                    reader::ParaIdSet& used);
void collect_note_para_ids(const std::vector<model::Note>& notes, reader::ParaIdSet& used);

}  // namespace qo::writer
