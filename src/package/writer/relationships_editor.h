#pragma once
// One relationships part edited during a save: its existing relationships stay byte for byte,
// new ones are appended before the root's end tag, and new ids continue after the largest "rId"
// number of any id, existing or added. Lookups compare parsed values: ids, types and targets
// resolved against the part the relationships belong to.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "package/writer/list_part_editor.h"
#include "package/writer/package_parts.h"
#include "package/writer/save_error.h"

namespace qo::writer {

inline constexpr std::string_view kRelationshipTypeBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline constexpr std::string_view kImageRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr std::string_view kHyperlinkRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr std::string_view kHeaderRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr std::string_view kFooterRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";

class RelationshipsEditor {
 public:
  // Opens the relationships part of `owner_part` (a package path) as the part set holds it now.
  static RelationshipsEditor open(const PackageParts& parts, std::string owner_part);

  const std::string& owner_part() const { return owner_; }
  const std::string& part_name() const { return list_.part_name(); }

  bool holds_id(std::string_view id) const { return by_id_.contains(std::string(id)); }
  bool holds_type(std::string_view type) const { return types_.contains(std::string(type)); }
  // The id of an internal relationship whose target resolves to the package path `part`.
  std::optional<std::string> id_for_part(std::string_view part) const;
  // The id of an opened external hyperlink relationship whose target is `address`; relationships
  // added during the save are not considered.
  std::optional<std::string> opened_hyperlink_to(std::string_view address) const;
  // Whether `id` names a relationship the part held when opened, and its target.
  const std::string* opened_target(std::string_view id) const;

  // "rId" followed by the next free number.
  std::string next_id() const { return "rId" + std::to_string(next_number_); }

  // The target to write for a package path: relative to the owner's folder when the path lies
  // under it, else absolute ("/word/numbering.xml").
  std::string target_for(std::string_view part) const;

  std::expected<void, SaveError> add(std::string id, std::string_view type,
                                     std::string_view target, bool external);
  bool changed() const { return list_.changed(); }
  void store(PackageParts& parts) const { list_.store(parts); }

 private:
  void index(std::string id, std::string target, bool internal, std::size_t position);
  void count_id(std::string_view id);

  std::string owner_;
  ListPartEditor list_;
  std::uint64_t next_number_ = 1;
  std::size_t opened_count_ = 0;
  std::unordered_map<std::string, std::size_t> by_id_;           // first element wins
  std::unordered_map<std::string, std::string> internal_by_path_;  // resolved target -> id
  std::unordered_map<std::string, std::string> opened_hyperlinks_;  // address -> id
  std::vector<std::string> targets_;  // by element position
  std::unordered_set<std::string> types_;
};

}  // namespace qo::writer
