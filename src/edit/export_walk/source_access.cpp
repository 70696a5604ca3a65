#include "edit/export_walk/source_access.h"

namespace qo::structured {

std::shared_ptr<const source::SourceRecord> source_record(const edit::EditingDoc&) { return nullptr; }

bool lists_tracked_run_formatting(const source::SourceRecord*, const std::string&, const std::string&) {
  return false;
}

std::optional<std::string> story_source_part_of(const source::SourceRecord*, const std::string&) {
  return std::nullopt;
}

std::shared_ptr<const model::NumberingDefinitions> numbering_of(const std::shared_ptr<const source::SourceRecord>&) {
  return nullptr;
}

seed::SeedStyleContext seeding_styles_of(const source::SourceRecord*) { return seed::SeedStyleContext{}; }

const seed::SeedStyleContext* source_styles(const source::SourceRecord*) { return nullptr; }

std::shared_ptr<const OutlineStyleSheet> outline_sheet_of(const source::SourceRecord*) { return nullptr; }

const seed::SeedTables* source_seed_tables(const source::SourceRecord*) { return nullptr; }

const OmittedBlockAnchors* source_block_anchors(const source::SourceRecord*) { return nullptr; }

bool in_paragraph_placement(const source::SourceRecord*) { return false; }

const std::unordered_set<std::string>* source_move_keys(const source::SourceRecord*) { return nullptr; }

std::optional<json::Value> final_section_properties_of(const source::SourceRecord*) { return std::nullopt; }

std::optional<Anchor> comment_anchor_of(const source::SourceRecord*, const std::string&) { return std::nullopt; }

OmittedBlockAnchors comment_block_anchors_of(const source::SourceRecord*, const std::string&) { return {}; }

}  // namespace qo::structured
