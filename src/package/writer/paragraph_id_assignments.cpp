/*
 * Applies the paragraph ids of a save request's assignments in three ordered steps: the ids are
 * checked, the model's stories are re-stamped in place, and the opened text of the named parts is
 * re-stamped into new strings. The check covers both kinds of assignment before anything is
 * changed, so a malformed id leaves the request as it was. A failure in the story step can come
 * after earlier stories have already changed. That step reports its failures, whereas the part
 * step leaves out a part it cannot prepare and goes on.
 */
#include "package/writer/paragraph_id_assignments.h"

#include "common/utf8.h"
#include "package/paragraph_id_restamp.h"
#include "package/reader/identity/para_id.h"
#include "package/reader/parts/part_paths.h"
#include "package/writer/json_source_ordinals.h"
#include "package/writer/part_paragraph_ids.h"
#include "package/writer/save_error.h"

namespace qo::writer {
namespace {

using AssignmentStep = std::expected<void, SaveError>;

// Stops at the first id that parse_para_id refuses, looking at stories before parts, so the error
// names a single id.
AssignmentStep check_assignment_ids(const ParagraphIdAssignments& assignments) {
  const auto check = [](const std::string& id) -> AssignmentStep {
    if (!reader::parse_para_id(id)) return std::unexpected(save_error_owned(id + " is not a paragraph ID"));
    return {};
  };
  for (const StoryParagraphIdAssignment& story : assignments.stories) {
    if (auto checked = check(story.paragraph_id); !checked) return checked;
  }
  for (const PartParagraphIdAssignment& part : assignments.parts) {
    for (const auto& [ordinal, id] : part.paragraph_ids) {
      if (auto checked = check(id); !checked) return checked;
    }
  }
  return {};
}

// The story map: part name to ordinal to id, a later assignment winning.
std::map<std::string, model::SourceParagraphIndex, std::less<>> story_assignment_map(
    const ParagraphIdAssignments& assignments) {
  std::map<std::string, model::SourceParagraphIndex, std::less<>> map;
  for (const StoryParagraphIdAssignment& story : assignments.stories) {
    // Indexing creates the part's inner map on first use, and the assignment overwrites: ordinal 3
    // given "0000000A" and then "0000000B" keeps "0000000B".
    map[story.part_name][story.source_ordinal] = story.paragraph_id;
  }
  return map;
}

// Goes through the stories the request holds and looks up the part of each in the map. An
// assignment whose part matches no story is therefore passed over without an error.
AssignmentStep restamp_stories(const ParagraphIdAssignments& assignments, SaveRequest& request,
                               const RelationshipIndex& index, const PackageParts& parts) {
  const auto map = story_assignment_map(assignments);
  if (map.empty()) return {};
  const auto find = [&](std::string_view part) -> const model::SourceParagraphIndex* {
    const auto found = map.find(part);
    return found == map.end() ? nullptr : &found->second;
  };
  if (const auto* ids = find(parts.main_part_path())) {
    if (auto done = model::restamp_body_paragraph_ids(request.document, *ids, stamp_raw_xml_paragraphs); !done) {
      return done;
    }
  }
  if (request.document.comments) {
    if (const auto* ids = find("word/comments.xml")) {
      if (auto done = model::restamp_comment_paragraph_ids(*request.document.comments, *ids, stamp_raw_xml_paragraphs);
          !done) {
        return done;
      }
    }
  }
  for (auto* list : {&request.headers, &request.footers}) {
    for (model::HeaderFooterEntry& entry : *list) {
      const auto found = index.find(entry.key);
      // The part name is reached through the entry's relationship, with the target resolved
      // against the main part's path. An entry without a relationship, or with an external target,
      // has no part to match and keeps its ids.
      if (found == index.end() || found->second->target_mode == model::TargetMode::External) continue;
      auto path = reader::resolve_target_path(parts.main_part_path(), found->second->target);
      if (!path) continue;
      if (const auto* ids = find(*path)) {
        if (auto done = model::restamp_header_footer_paragraph_ids(entry.record, *ids, stamp_raw_xml_paragraphs);
            !done) {
          return done;
        }
      }
    }
  }
  // Separators are kept in lists of their own but share a part with the ordinary notes, so the ids
  // for "word/footnotes.xml" are offered to both footnote lists.
  const std::pair<std::vector<model::Note>*, std::string_view> notes[] = {
      {&request.footnotes, "word/footnotes.xml"},
      {&request.endnotes, "word/endnotes.xml"},
      {&request.footnote_separators, "word/footnotes.xml"},
      {&request.endnote_separators, "word/endnotes.xml"},
  };
  for (const auto& [list, part] : notes) {
    if (const auto* ids = find(part)) {
      if (auto done = model::restamp_note_paragraph_ids(*list, *ids, stamp_raw_xml_paragraphs); !done) return done;
    }
  }
  return {};
}

PreparedParts prepare_selective_parts(const ParagraphIdAssignments& assignments, const PackageParts& parts) {
  std::map<std::string_view, const PartParagraphIdAssignment*> groups;
  // A later group for the same part replaces the earlier one whole; their ids are not merged. The
  // map holds views and pointers into the assignments.
  for (const PartParagraphIdAssignment& group : assignments.parts) groups[group.part_name] = &group;
  PreparedParts prepared;
  for (const auto& [name, group] : groups) {
    // The comment parts are re-stamped together by the comment writer.
    if (name == "word/comments.xml") continue;
    const auto bytes = parts.source_part(name);
    if (!bytes) continue;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!is_valid_utf8(text)) continue;
    IdsByOrdinal ids;
    for (const auto& [ordinal, id] : group->paragraph_ids) ids[ordinal] = id;
    // No result, as when an ordinal lies past the last paragraph, leaves the part out of the map
    // instead of failing the save.
    if (auto stamped = stamp_para_ids(text, ids, true)) prepared.emplace(std::string(name), std::move(*stamped));
  }
  return prepared;
}

}  // namespace

std::expected<PreparedParts, SaveError> apply_paragraph_id_assignments(
    const ParagraphIdAssignments& assignments, SaveRequest& request, const RelationshipIndex& index,
    const PackageParts& parts) {
  if (auto checked = check_assignment_ids(assignments); !checked) return std::unexpected(std::move(checked.error()));
  if (auto restamped = restamp_stories(assignments, request, index, parts); !restamped) {
    return std::unexpected(std::move(restamped.error()));
  }
  return prepare_selective_parts(assignments, parts);
}

}  // namespace qo::writer
