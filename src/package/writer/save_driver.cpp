#include "package/writer/save_driver.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "package/reader/main_part.h"
#include "package/reader/package_entries.h"
#include "package/reader/para_id.h"
#include "package/writer/comment_references.h"
#include "package/reader/part_paths.h"
#include "package/writer/core_properties.h"
#include "package/writer/header_footer_part.h"
#include "package/writer/main_part.h"
#include "package/writer/package_parts.h"
#include "package/writer/save_error.h"
#include "package/writer/serialize/serializer_context.h"
#include "xml/parse_budget.h"
#include "xml/parse_limits.h"

namespace qo::writer {
namespace {

using SaveResult = std::expected<std::vector<std::uint8_t>, xml::DocxParseError>;

// The main part's path through "_rels/.rels". Only that entry's bytes are read, so the table
// holds every name but no other content.
std::expected<std::string, xml::DocxParseError> main_part_path(std::span<const PackageEntry> entries) {
  std::vector<PackageEntry> names;
  names.reserve(entries.size());
  for (const PackageEntry& entry : entries) {
    names.push_back({entry.name, entry.name == "_rels/.rels" ? entry.bytes : std::vector<std::uint8_t>{}});
  }
  const reader::PackageEntryTable table = reader::PackageEntryTable::of(std::move(names));
  const xml::ParseLimits limits;
  xml::ParseBudget budget(limits);
  return reader::find_main_part_path(table, budget);
}

std::expected<void, xml::DocxParseError> check_assigned_ids(const ParagraphIdAssignments& assignments) {
  const auto check = [](const std::string& id) -> std::expected<void, xml::DocxParseError> {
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

// Comment references of the regenerated body: every comment keeps at most one reference, in the
// paragraph of its range end when that is regenerated, and none that kept stories already hold.
// Headers, footers and notes are carried over as opened, so their references count as kept.
using RelationshipIndex = std::unordered_map<std::string_view, const model::Relationship*>;

// Relationship id to relationship; a later duplicate id replaces the earlier one.
RelationshipIndex index_relationships(const std::vector<model::Relationship>& relationships) {
  RelationshipIndex index;
  for (const model::Relationship& relationship : relationships) index[relationship.id] = &relationship;
  return index;
}

constexpr std::string_view kHeaderType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
constexpr std::string_view kFooterType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";

// The part a header or footer is written to: its relationship must be of the right type,
// internal, with a target. None when it is not regenerated; an error when the target is unsafe.
std::expected<std::optional<std::string>, xml::DocxParseError> story_part_path(
    const RelationshipIndex& index, const std::string& key, bool header, const std::string& main_path) {
  const auto found = index.find(key);
  if (found == index.end()) return std::nullopt;
  const model::Relationship& relationship = *found->second;
  if (relationship.type != (header ? kHeaderType : kFooterType) || relationship.target.empty() ||
      relationship.target_mode == model::TargetMode::External) {
    return std::nullopt;
  }
  auto path = reader::resolve_target_path(main_path, relationship.target);
  if (!path) return std::unexpected(std::move(path.error()));
  return std::optional<std::string>(std::move(*path));
}

void reconcile_body_comment_references(SaveRequest& request, const std::vector<bool>& stories_regenerated) {
  std::vector<ParagraphCommentFacts> facts;
  std::vector<bool> regenerated;
  const auto collect = [&](const std::vector<model::BlockContent>& blocks, std::size_t story, bool regenerate) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      collect_paragraph_comment_facts(blocks[i], story, i, false, facts);
      regenerated.resize(facts.size(), regenerate);
    }
  };
  collect(request.document.content, 0, true);
  std::size_t story = 1;
  for (const auto* list : {&request.headers, &request.footers}) {
    for (const model::HeaderFooterEntry& entry : *list) {
      collect(entry.record.content, story, stories_regenerated[story]);
      ++story;
    }
  }
  for (const auto* notes : {&request.footnotes, &request.endnotes, &request.footnote_separators,
                            &request.endnote_separators}) {
    for (const model::Note& note : *notes) collect(note.content, story++, false);
  }

  std::unordered_map<double, std::vector<std::size_t>> ends;
  std::unordered_set<double> settled;  // S: ends in regenerated text, references in kept text
  for (std::size_t p = 0; p < facts.size(); ++p) {
    for (const double id : facts[p].range_end_ids) {
      ends[id].push_back(p);
      if (regenerated[p]) settled.insert(id);
    }
    if (!regenerated[p]) settled.insert(facts[p].reference_ids.begin(), facts[p].reference_ids.end());
  }
  std::vector<std::vector<bool>> flags(facts.size());
  std::unordered_set<double> kept_elsewhere;
  bool any = false;
  for (std::size_t p = 0; p < facts.size(); ++p) {
    flags[p].assign(facts[p].reference_ids.size(), false);
    if (!regenerated[p]) continue;
    std::unordered_set<double> seen_here;
    for (std::size_t r = 0; r < facts[p].reference_ids.size(); ++r) {
      const double id = facts[p].reference_ids[r];
      const auto found = ends.find(id);
      if (found == ends.end()) continue;
      bool remove = false;
      if (std::ranges::find(facts[p].range_end_ids, id) != facts[p].range_end_ids.end()) {
        remove = !seen_here.insert(id).second;
      } else {
        remove = settled.contains(id) || !kept_elsewhere.insert(id).second;
      }
      flags[p][r] = remove;
      any = any || remove;
    }
  }
  if (!any) return;
  const RemovalFlags removal(std::move(flags));
  std::size_t cursor = 0;
  for (model::BlockContent& block : request.document.content) drop_marked_block_comment_refs(block, removal, cursor);
  for (auto* list : {&request.headers, &request.footers}) {
    for (model::HeaderFooterEntry& entry : *list) {
      for (model::BlockContent& block : entry.record.content) drop_marked_block_comment_refs(block, removal, cursor);
    }
  }
}

}  // namespace

SaveResult write_package(SaveRequest request, std::span<const PackageEntry> entries) {
  const SerializerOptions determinism{request.determinism_seed, request.clock};
  if (auto checked = parse_serializer_clock(determinism); !checked) return std::unexpected(std::move(checked.error()));
  auto main_path = main_part_path(entries);
  if (!main_path) return std::unexpected(std::move(main_path.error()));
  PackageParts parts(entries, *main_path, reader::relationships_part_path(*main_path));

  if (request.selective) {
    if (request.selective->source_paragraphs && !request.selective->changed_paragraph_ids.empty()) {
      return std::unexpected(save_error("source paragraphs and changed paragraph ids cannot be combined"));
    }
    // The selective modes patch the opened main part; they are not available yet.
    return std::unexpected(save_error("selective document patch is unsafe"));
  }
  if (request.paragraph_id_assignments) {
    if (auto checked = check_assigned_ids(*request.paragraph_id_assignments); !checked) {
      return std::unexpected(std::move(checked.error()));
    }
    // Re-stamping opened parts with assigned ids is not built yet; refusing beats ignoring them.
    return std::unexpected(save_error("paragraph id assignments are not supported yet"));
  }

  // Which headers and footers are written anew: those the main part reaches through a
  // header or footer relationship. The others keep their opened parts.
  const RelationshipIndex relationships = index_relationships(request.relationships);
  std::vector<bool> regenerated{true};
  std::vector<std::optional<std::string>> story_paths;
  for (const auto* list : {&request.headers, &request.footers}) {
    for (const model::HeaderFooterEntry& entry : *list) {
      auto path = story_part_path(relationships, entry.key, list == &request.headers, *main_path);
      if (!path) return std::unexpected(std::move(path.error()));
      regenerated.push_back(path->has_value());
      story_paths.push_back(std::move(*path));
    }
  }
  reconcile_body_comment_references(request, regenerated);

  auto context = SerializerContext::create(determinism);
  if (!context) return std::unexpected(std::move(context.error()));
  auto main = render_main_part(request.document, *context);
  if (!main) return std::unexpected(std::move(main.error()));
  parts.put_part("word/document.xml", *main);
  std::size_t story = 0;
  for (const auto* list : {&request.headers, &request.footers}) {
    for (const model::HeaderFooterEntry& entry : *list) {
      const std::optional<std::string>& path = story_paths[story++];
      if (!path) continue;
      auto text = write_header_footer_part(entry.record, list == &request.headers, *context);
      if (!text) return std::unexpected(std::move(text.error()));
      parts.put_part(*path, *text);
    }
  }
  update_core_properties(request.core_properties, parts, context->clock);
  return finish_package(std::move(parts));
}

}  // namespace qo::writer
