#include "edit/source/story_parts.h"

#include <algorithm>
#include <unordered_set>

#include "common/utf8.h"
#include "common/ascii.h"
#include "package/reader/parts/main_part.h"
#include "package/reader/parts/package_entries.h"
#include "package/reader/parts/part_paths.h"
#include "package/reader/parts/relationships_reader.h"
#include "package/parse_budget.h"

namespace qo::source {

namespace {

// Only the transitional types name headers and footers here.
constexpr std::string_view kHeaderRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
constexpr std::string_view kFooterRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
// The local name of a content control's element, which an element name must spell out in bytes.
constexpr std::string_view kControlName = "sdt";

// The parts of the headers and footers the main part's relationships name, in their order.
void add_header_footer_parts(const reader::PackageEntryTable& table, const std::string& main_part,
                             package::ParseBudget& budget, std::vector<std::string>& names) {
  const reader::PackageEntry* rels = reader::find_package_entry(table, reader::relationships_part_path(main_part));
  if (rels == nullptr) return;
  auto relationships = reader::read_relationships(reader::entry_text(*rels), rels->name, budget);
  if (!relationships) return;
  for (const model::Relationship& r : relationships->records()) {
    if (r.type != kHeaderRelationship && r.type != kFooterRelationship) continue;
    if (r.target_mode == model::TargetMode::External) continue;
    auto resolved = reader::resolve_target_path(main_part, r.target);
    if (resolved) names.push_back(std::move(*resolved));
  }
}

// What the story parts are found from: every entry's name, with the bytes of the relationship
// parts alone, as only those are read. Copying the rest would cost a copy of the whole package.
reader::PackageEntryTable relationship_table(const std::vector<reader::PackageEntry>& entries) {
  std::vector<reader::PackageEntry> named;
  named.reserve(entries.size());
  for (const reader::PackageEntry& entry : entries) {
    const bool relationships = ascii_lower(entry.name).ends_with(".rels");
    named.push_back(relationships ? entry : reader::PackageEntry{entry.name, {}});
  }
  return reader::PackageEntryTable::of(std::move(named));
}

std::string main_part_of(const reader::PackageEntryTable& table, package::ParseBudget& budget) {
  auto main_part = reader::find_main_part_path(table, budget);
  return main_part ? std::move(*main_part) : std::string(reader::kDefaultMainPartPath);
}

}  // namespace

StoryParts collect_story_parts(const std::vector<reader::PackageEntry>& entries) {
  const package::ParseLimits limits;  // the defaults: the open's own limits do not apply here
  package::ParseBudget budget(limits);
  const reader::PackageEntryTable table = relationship_table(entries);

  StoryParts parts;
  parts.main_part = main_part_of(table, budget);

  std::vector<std::string> names = {parts.main_part, "word/footnotes.xml", "word/endnotes.xml", "word/comments.xml"};
  add_header_footer_parts(table, parts.main_part, budget, names);

  std::unordered_set<std::string> wanted;
  for (const std::string& name : names) {
    wanted.insert(ascii_lower(name));
    wanted.insert(ascii_lower(reader::relationships_part_path(name)));
  }
  for (const reader::PackageEntry& entry : entries)
    if (wanted.contains(ascii_lower(entry.name))) parts.entries.push_back(&entry);
  return parts;
}

std::string story_main_part(const std::vector<reader::PackageEntry>& entries) {
  const package::ParseLimits limits;
  package::ParseBudget budget(limits);
  return main_part_of(relationship_table(entries), budget);
}

bool may_hold_content_controls(const std::vector<reader::PackageEntry>& entries) {
  return std::ranges::any_of(entries, [](const reader::PackageEntry& entry) {
    return reader::entry_text(entry).find(kControlName) != std::string_view::npos;
  });
}

void collect_part_entry(const StoryParts& parts, std::vector<PartTextEntry>& collected, std::string_view part_name,
                        std::uint32_t kind, std::optional<PartItem> item) {
  const std::string wanted = ascii_lower(part_name);
  const reader::PackageEntry* entry = nullptr;
  for (const reader::PackageEntry* candidate : parts.entries) {
    if (ascii_lower(candidate->name) == wanted) {
      entry = candidate;
      break;
    }
  }
  if (entry == nullptr) return;
  for (PartTextEntry& known : collected) {
    if (known.name != entry->name) continue;
    if (item) known.items.push_back(std::move(*item));
    return;
  }
  const std::string_view text = reader::entry_text(*entry);
  if (!is_valid_utf8(text)) return;
  PartTextEntry added{entry->name, std::string(text), {}, kind};
  if (item) added.items.push_back(std::move(*item));
  collected.push_back(std::move(added));
}

}  // namespace qo::source
