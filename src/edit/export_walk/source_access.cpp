/*
 * Answers the export walk's questions about a document's source record, so that the walk need not
 * know the record's layout. Each function that takes a record accepts null and then answers as for
 * a document without a source: null, false, or an empty value. Several return bare pointers into
 * the record, which stay valid only while the caller holds the snapshot from source_record.
 */
#include "edit/export_walk/source_access.h"

#include "edit/source/source_view.h"
#include "edit/source/story_keys.h"

namespace qo::structured {

std::shared_ptr<const source::SourceRecord> source_record(const edit::EditingDoc& document) {
  return document.source_snapshot();
}

bool lists_tracked_run_formatting(const source::SourceRecord* record, const std::string& story,
                                  const std::string& para_id) {
  // Asked for every paragraph; the look-up copies both texts into a key, so an empty set, the
  // usual case, is answered first.
  return record != nullptr && !record->property_change_paragraphs.empty() &&
         record->property_change_paragraphs.contains({story, para_id});
}

std::optional<std::string> story_source_part_of(const source::SourceRecord* record, const std::string& story) {
  if (record == nullptr) return std::nullopt;
  return source::story_source_part(*record, story);
}

// Shares ownership of the whole record while pointing at its numbering, so nothing is copied and
// the record lives as long as the result. The null test must come first, because the address of a
// member cannot be taken through a null record.
std::shared_ptr<const model::NumberingDefinitions> numbering_of(const std::shared_ptr<const source::SourceRecord>& record) {
  if (record == nullptr) return nullptr;
  return std::shared_ptr<const model::NumberingDefinitions>(record, &record->numbering);
}

// Returns a copy that does not depend on the record's lifetime, whereas source_styles lends the
// record's own table.
seed::SeedStyleContext seeding_styles_of(const source::SourceRecord* record) {
  return record != nullptr ? record->styles : seed::SeedStyleContext{};
}

const seed::SeedStyleContext* source_styles(const source::SourceRecord* record) {
  return record != nullptr ? &record->styles : nullptr;
}

// Builds a new sheet at each call, so keep the result instead of asking once per paragraph.
std::shared_ptr<const OutlineStyleSheet> outline_sheet_of(const source::SourceRecord* record) {
  if (record == nullptr) return nullptr;
  return std::make_shared<const OutlineStyleSheet>(source::outline_style_sheet(record->styles));
}

const seed::SeedTables* source_seed_tables(const source::SourceRecord* record) {
  return record != nullptr ? &record->seed_tables : nullptr;
}

const OmittedBlockAnchors* source_block_anchors(const source::SourceRecord* record) {
  return record != nullptr ? &record->raw_block_anchors : nullptr;
}

bool in_paragraph_placement(const source::SourceRecord* record) {
  return record != nullptr && record->in_paragraph_placement;
}

const std::unordered_set<std::string>* source_move_keys(const source::SourceRecord* record) {
  return record != nullptr ? &record->seed_tables.move_keys : nullptr;
}

std::optional<json::Value> final_section_properties_of(const source::SourceRecord* record) {
  if (record == nullptr) return std::nullopt;
  return record->final_section_properties;
}

std::optional<Anchor> comment_anchor_of(const source::SourceRecord* record, const std::string& comment_id) {
  if (record == nullptr) return std::nullopt;
  auto found = record->comment_anchors.find(comment_id);
  if (found == record->comment_anchors.end()) return std::nullopt;
  return found->second;
}

// Goes through all keys instead of looking one up, because several keys can reduce to the same
// base story. The matching lists are copied under their full keys, which keeps them apart in the
// result.
OmittedBlockAnchors comment_block_anchors_of(const source::SourceRecord* record, const std::string& story) {
  OmittedBlockAnchors anchors;
  if (record == nullptr) return anchors;
  for (const auto& [key, list] : record->raw_block_anchors) {
    if (source::base_story_key(key) == story) anchors.emplace(key, list);
  }
  return anchors;
}

}  // namespace qo::structured
