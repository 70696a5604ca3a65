/*
 * Edits the relationships part that belongs to one package part. Opening reads the existing
 * entries into lookup tables, the queries answer from those tables, and add() appends an entry and
 * extends them. Positions tie it together: targets_ runs parallel to the list's children, and
 * opened_count_ separates entries present at opening from added ones. Where an id, path or address
 * repeats, the first entry wins.
 */
#include "package/writer/relationships_editor.h"

#include <charconv>

#include "package/reader/parts/part_paths.h"

namespace qo::writer {
namespace {

constexpr std::string_view kEmptyRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "</Relationships>";

// Keeps the trailing slash: word/document.xml gives "word/". A part at the package root gives an
// empty folder.
std::string_view relationships_folder_of(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : part.substr(0, slash + 1);
}

}  // namespace

RelationshipsEditor RelationshipsEditor::open(const PackageParts& parts, std::string owner_part) {
  RelationshipsEditor editor;
  editor.list_ = ListPartEditor::open(parts, reader::relationships_part_path(owner_part), kEmptyRelationships);
  editor.owner_ = std::move(owner_part);
  const auto& children = editor.list_.children();
  editor.opened_count_ = children.size();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const ListPartChild& child = children[i];
    if (child.local_name != "Relationship") {
      // The empty placeholder keeps targets_ in step with the child positions that by_id_ records.
      editor.targets_.emplace_back();
      continue;
    }
    const std::string* id = child.attribute("Id");
    const std::string* type = child.attribute("Type");
    const std::string* target = child.attribute("Target");
    const std::string* mode = child.attribute("TargetMode");
    const bool external = mode != nullptr && *mode == "External";
    if (id != nullptr) editor.count_id(*id);
    if (type != nullptr) editor.types_.insert(*type);
    editor.targets_.push_back(target != nullptr ? *target : std::string());
    if (id == nullptr) continue;
    if (external && type != nullptr && *type == kHyperlinkRelationshipType && target != nullptr) {
      editor.opened_hyperlinks_.try_emplace(*target, *id);
    }
    editor.index(*id, target != nullptr ? *target : std::string(), !external && target != nullptr, i);
  }
  return editor;
}

// Keeps next_number_ above the numbered ids seen: rId7 raises it to at least 8. Ids of another
// form cannot clash and are ignored, as are numbers that do not fit; UINT64_MAX is excluded
// because adding one would wrap to 0.
void RelationshipsEditor::count_id(std::string_view id) {
  if (!id.starts_with("rId")) return;
  const std::string_view digits = reader::leading_ascii_digits(id.substr(3));
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc{} || number == UINT64_MAX) return;
  next_number_ = std::max(next_number_, number + 1);
}

void RelationshipsEditor::index(std::string id, std::string target, bool internal, std::size_t position) {
  if (internal) {
    // A target that does not resolve is no error here; the entry can still be found by its id.
    if (auto resolved = reader::resolve_target_path(owner_, target); resolved && !resolved->empty()) {
      internal_by_path_.try_emplace(std::move(*resolved), id);
    }
  }
  by_id_.try_emplace(std::move(id), position);
}

std::optional<std::string> RelationshipsEditor::id_for_part(std::string_view part) const {
  const auto found = internal_by_path_.find(std::string(part));
  if (found == internal_by_path_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> RelationshipsEditor::opened_hyperlink_to(std::string_view address) const {
  const auto found = opened_hyperlinks_.find(std::string(address));
  if (found == opened_hyperlinks_.end()) return std::nullopt;
  return found->second;
}

const std::string* RelationshipsEditor::opened_target(std::string_view id) const {
  const auto found = by_id_.find(std::string(id));
  // Entries added since opening count as not found. The pointer returned below leads into
  // targets_, so it must not be used after a later add().
  if (found == by_id_.end() || found->second >= opened_count_) return nullptr;
  return &targets_[found->second];
}

// For the owner word/document.xml, word/media/image8.png becomes media/image8.png, while
// customXml/item1.xml lies outside the folder and becomes /customXml/item1.xml.
std::string RelationshipsEditor::target_for(std::string_view part) const {
  const std::string_view folder = relationships_folder_of(owner_);
  if (part.starts_with(folder)) return std::string(part.substr(folder.size()));
  return "/" + std::string(part);
}

std::expected<void, SaveError> RelationshipsEditor::add(std::string id, std::string_view type,
                                                        std::string_view target, bool external) {
  std::vector<std::pair<std::string_view, std::string_view>> attributes = {
      {"Id", id}, {"Type", type}, {"Target", target}};
  if (external) attributes.emplace_back("TargetMode", "External");
  // The tables change only after the list has accepted the entry, so a failed add leaves them as
  // they were. The attributes hold views of id, which is why it is moved away only in the last
  // step.
  if (auto added = list_.add("Relationship", attributes); !added) return added;
  count_id(id);
  types_.emplace(type);
  targets_.emplace_back(target);
  index(std::move(id), std::string(target), !external, targets_.size() - 1);
  return {};
}

}  // namespace qo::writer
