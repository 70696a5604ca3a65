#pragma once
// Paragraph ids through the JSON form of the model's records: writing ids chosen by source
// ordinal into the raw XML some records keep verbatim, and collecting every id a record's value
// already holds.
#include <cstdint>
#include <vector>

#include "common/json/fwd.h"
#include "package/writer/part_paragraph_ids.h"
#include "model/document_body.h"
#include "model/header_footer.h"
#include "model/note.h"
#include "package/reader/identity/para_id.h"

namespace qo::writer {

// The raw-XML half of the source-ordinal walk, for the model's walk and the story restamps
// (`model::walk_json_source_ordinals`, `model::restamp_*_paragraph_ids`): stamps the paragraphs
// of the object's "xml" and "verbatimXml" texts, in this order, with the index's ids for the
// ordinals from `first` on, renumbered from 0. Texts that cannot be scanned or stamped stay as
// they are.
void stamp_raw_xml_paragraphs(json::Value& object, std::uint32_t first, const IdsByOrdinal& ids);

// Adds every paragraph id of the value to `used`: "paraId" strings, and the ids of the
// paragraphs inside "xml" and "verbatimXml" texts. Values that are not ids are passed over.
void collect_para_ids_from_json(const json::Value& tree, reader::ParaIdSet& used);

void collect_body_para_ids(const model::DocumentBody& body, reader::ParaIdSet& used);
void collect_header_footer_para_ids(const std::vector<model::HeaderFooterEntry>& entries,
                                    reader::ParaIdSet& used);
void collect_note_para_ids(const std::vector<model::Note>& notes, reader::ParaIdSet& used);

}  // namespace qo::writer
