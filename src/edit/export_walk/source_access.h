#pragma once
// The export's reads of the source view that the read session keeps in an editing document.
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "edit/core/editing_doc.h"
#include "common/json/value.h"
#include "edit/export_walk/walk_session.h"
#include "edit/seed/style_context.h"
#include "edit/structured/anchor.h"
#include "edit/structured/walk/heading_outline.h"
#include "model/numbering.h"

namespace qo::source {
struct SourceRecord;
}

namespace qo::structured {

// The source record of the document, none when it was not opened from a package.
std::shared_ptr<const source::SourceRecord> source_record(const edit::EditingDoc& document);

// Whether the record lists (story, paraId) among the paragraphs whose runs carry tracked
// formatting changes; false without a record.
bool lists_tracked_run_formatting(const source::SourceRecord* record, const std::string& story,
                                  const std::string& para_id);

// The package part holding the story ("body" gives the main part); none without a record.
std::optional<std::string> story_source_part_of(const source::SourceRecord* record, const std::string& story);

// The record's numbering definitions, shared with the record; none without a record.
std::shared_ptr<const model::NumberingDefinitions> numbering_of(const std::shared_ptr<const source::SourceRecord>& record);

// A copy of the record's style context for a seeder; empty without a record.
seed::SeedStyleContext seeding_styles_of(const source::SourceRecord* record);

// The record's style context; none without a record.
const seed::SeedStyleContext* source_styles(const source::SourceRecord* record);

// The record's styles as the heading rule reads them; none without a record.
std::shared_ptr<const OutlineStyleSheet> outline_sheet_of(const source::SourceRecord* record);

// The record's omitted-content tables, its omitted-block anchors and whether content may be placed
// inside paragraphs; none without a record.
const seed::SeedTables* source_seed_tables(const source::SourceRecord* record);
const OmittedBlockAnchors* source_block_anchors(const source::SourceRecord* record);
bool in_paragraph_placement(const source::SourceRecord* record);

// The move keys seeding recorded; none without a record.
const std::unordered_set<std::string>* source_move_keys(const source::SourceRecord* record);

// The document's final section properties as the package gives them.
std::optional<json::Value> final_section_properties_of(const source::SourceRecord* record);

// The anchor the record holds for a comment's range.
std::optional<Anchor> comment_anchor_of(const source::SourceRecord* record, const std::string& comment_id);

// The omitted-block anchors of a comment story and of the stories nested in it.
OmittedBlockAnchors comment_block_anchors_of(const source::SourceRecord* record, const std::string& story);

}  // namespace qo::structured
