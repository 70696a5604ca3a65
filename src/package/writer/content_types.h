#pragma once
// "[Content_Types].xml" edited as text during a save: defaults and overrides are compared by
// their parsed Extension and PartName values without regard to ASCII case, and new entries go
// before the root's end tag. A package without the part gets none.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/writer/list_part_editor.h"
#include "package/writer/package_parts.h"
#include "package/writer/save_error.h"

namespace qo::writer {

inline constexpr std::string_view kContentTypesPart = "[Content_Types].xml";

// The content type of a media extension, compared exactly; "application/octet-stream" for any
// other.
std::string_view content_type_for_extension(std::string_view extension);

class ContentTypesEditor {
 public:
  // None when the package has no content types part.
  static std::optional<ContentTypesEditor> open(const PackageParts& parts);

  bool has_default(std::string_view extension) const;
  bool has_override(std::string_view part_name) const;
  std::expected<void, SaveError> add_default(std::string_view extension, std::string_view type);
  std::expected<void, SaveError> add_override(std::string_view part_name, std::string_view type);

  void store(PackageParts& parts) const { list_.store(parts); }

 private:
  bool holds(std::string_view element, std::string_view key, std::string_view value) const;

  ListPartEditor list_;
};

// Adds a Default for each extension of the set that a media part of the package uses, in the
// order of the part names, unless the content types declare it already.
std::expected<void, SaveError> write_content_types(PackageParts& parts,
                                                   const std::vector<std::string>& extensions);

// Registers one part with an Override unless the content types name it already.
std::expected<void, SaveError> register_part_content_type(PackageParts& parts,
                                                          std::string_view part_path,
                                                          std::string_view type);

}  // namespace qo::writer
