/*
 * Works out from relationship types and path names which role a part is read in, and refuses one
 * part in two roles. check_part_roles walks the relationships in order, takes a role from the
 * type, resolves the target to a path and tests that path against the main part, relationships
 * parts, the role its name fixes and the roles claimed by earlier relationships. Paths are
 * compared in ASCII lower case throughout. The first conflict ends the check.
 */
#include "package/reader/parts/part_roles.h"

#include <array>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/ascii.h"
#include "package/reader/parts/part_paths.h"

namespace qo::reader {
namespace {

constexpr std::string_view kRelationshipTypePrefix =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Relationship types whose targets the open reads or a save writes in a role, and that role.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kRolesByTypeName = {{
    {"header", "header"},
    {"footer", "footer"},
    {"footnotes", "footnotes"},
    {"endnotes", "endnotes"},
    {"comments", "comments"},
    {"numbering", "numbering"},
    {"styles", "styles"},
    {"settings", "settings"},
    {"fontTable", "font table"},
    {"theme", "theme"},
}};

// Compared as whole types, since none of them begins with the prefix above. They share the role of
// the comments part, so they do not conflict with it or with each other.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kCommentCompanionTypes = {{
    {"http://schemas.microsoft.com/office/2011/relationships/commentsExtended", "comments"},
    {"http://schemas.microsoft.com/office/2016/09/relationships/commentsIds", "comments"},
    {"http://schemas.microsoft.com/office/2018/08/relationships/commentsExtensible", "comments"},
}};

// Lower-case names, as the open looks them up or a save writes them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kFixedParts = {{
    {"word/settings.xml", "settings"},
    {"word/theme/theme1.xml", "theme"},
    {"word/styles.xml", "styles"},
    {"word/numbering.xml", "numbering"},
    {"word/fonttable.xml", "font table"},
    {"word/footnotes.xml", "footnotes"},
    {"word/endnotes.xml", "endnotes"},
    {"word/comments.xml", "comments"},
    {"word/commentsextended.xml", "comments"},
    {"word/commentsids.xml", "comments"},
    {"word/commentsextensible.xml", "comments"},
    {"[content_types].xml", "content types"},
    {"docprops/core.xml", "core properties"},
}};

// The closing slash keeps a path such as "word/mediafile.xml" out of the media role.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kFixedFolders = {{
    {"word/media/", "media"},
    {"word/charts/", "chart"},
    {"word/diagrams/", "diagram"},
    {"word/fonts/", "embedded font"},
}};

std::optional<std::string_view> relationship_role(std::string_view type) {
  // Past the shared prefix the remaining name must match exactly, case included: "header" has a
  // role, "Header" and "image" have none.
  if (type.starts_with(kRelationshipTypePrefix)) {
    const std::string_view name = type.substr(kRelationshipTypePrefix.size());
    for (const auto& [type_name, role] : kRolesByTypeName) {
      if (name == type_name) return role;
    }
    return std::nullopt;
  }
  for (const auto& [companion, role] : kCommentCompanionTypes) {
    if (type == companion) return role;
  }
  return std::nullopt;
}

// The path must come in lower case, as ".rels" is compared exactly. The folder plays no part, so
// "word/x.rels" counts too.
bool is_relationships_part(std::string_view lowered_path) {
  const std::size_t slash = lowered_path.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? lowered_path : lowered_path.substr(slash + 1);
  return file.ends_with(".rels");
}

package::DocxParseError role_conflict(std::string_view relationships_part, const model::Relationship& relationship,
                                      std::string_view role, std::string_view path, std::string_view what) {
  return package::invalid_relationship_error(
      std::string(relationships_part), "relationship " + relationship.id + " names " + std::string(path) +
                                           " as its " + std::string(role) + " part, but that is " +
                                           std::string(what));
}

}  // namespace

// Exact names are tried before folders. "Word/Theme/Theme1.xml" gives "theme" by name,
// "word/media/image1.png" gives "media" by folder, and "word/document.xml" gives none.
std::optional<std::string_view> fixed_part_role(std::string_view path) {
  const std::string lowered = ascii_lower(path);
  for (const auto& [name, role] : kFixedParts) {
    if (lowered == name) return role;
  }
  for (const auto& [folder, role] : kFixedFolders) {
    if (lowered.starts_with(folder)) return role;
  }
  return std::nullopt;
}

std::expected<void, package::DocxParseError> check_part_roles(
    std::span<const model::Relationship> relationships, std::string_view main_part,
    std::string_view relationships_part, const std::function<bool(std::string_view)>& part_exists) {
  const std::string main_key = ascii_lower(main_part);
  std::unordered_map<std::string, std::string_view> claimed;  // lower-case path to its role
  for (const model::Relationship& relationship : relationships) {
    const auto role = relationship_role(relationship.type);
    // An external target names no part of the package, so it cannot claim one.
    if (!role || relationship.target_mode == model::TargetMode::External) continue;
    auto path = resolve_target_path(main_part, relationship.target);
    if (!path) continue;
    std::string key = ascii_lower(*path);
    // This test and the next come before part_exists, so naming the main part or a relationships
    // part fails whether or not the package holds that path.
    if (key == main_key) {
      return std::unexpected(role_conflict(relationships_part, relationship, *role, *path, "the main document part"));
    }
    if (is_relationships_part(key)) {
      return std::unexpected(role_conflict(relationships_part, relationship, *role, *path, "a relationships part"));
    }
    // A missing part claims no role, so relationships of different roles may share its path.
    if (!part_exists(*path)) continue;
    // A path without a fixed role may take any. A styles relationship naming "word/settings.xml"
    // fails, as that path is fixed to settings; a comments companion naming "word/commentsIds.xml"
    // passes, as both sides say "comments".
    if (const auto fixed = fixed_part_role(key); fixed && *fixed != *role) {
      return std::unexpected(
          role_conflict(relationships_part, relationship, *role, *path, "the " + std::string(*fixed) + " part"));
    }
    // The first relationship to reach a path sets its role, and try_emplace leaves that role in
    // place. Two header relationships to "word/header1.xml" pass; a header and a footer to it
    // conflict.
    const auto [known, added] = claimed.try_emplace(std::move(key), *role);
    if (!added && known->second != *role) {
      return std::unexpected(role_conflict(relationships_part, relationship, *role, *path,
                                           "the " + std::string(known->second) + " part of another relationship"));
    }
  }
  return {};
}

}  // namespace qo::reader
