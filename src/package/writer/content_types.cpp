/*
 * Maps media extensions to content types and adds missing Default and Override entries to a
 * package's content types list. Both registering functions take the same path: open an editor over
 * the part, ask whether the entry is declared, add it if not, then store. Additions stay in the
 * editor until store, so a failed add returns with the package untouched.
 */
#include "package/writer/content_types.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/ascii.h"

namespace qo::writer {

std::string_view content_type_for_extension(std::string_view extension) {
  // The table is static and holds literals, so the returned view stays valid for the life of the
  // program.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypes = {{
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},
      {"bmp", "image/bmp"},
      {"tif", "image/tiff"},
      {"tiff", "image/tiff"},
      {"svg", "image/svg+xml"},
      {"wmf", "image/x-wmf"},
      {"emf", "image/x-emf"},
      {"webp", "image/webp"},
  }};
  for (const auto& [known, type] : kTypes) {
    if (known == extension) return type;
  }
  return "application/octet-stream";
}

std::optional<ContentTypesEditor> ContentTypesEditor::open(const PackageParts& parts) {
  if (!parts.get_part(kContentTypesPart)) return std::nullopt;
  ContentTypesEditor editor;
  editor.list_ = ListPartEditor::open(parts, std::string(kContentTypesPart), {});
  return editor;
}

// Only the value ignores ASCII case: a declared "PNG" answers for "png", while element and key
// names must match exactly. A child lacking the attribute yields null and counts as no match.
bool ContentTypesEditor::holds(std::string_view element, std::string_view key, std::string_view value) const {
  return std::ranges::any_of(list_.children(), [&](const ListPartChild& child) {
    const std::string* found = child.local_name == element ? child.attribute(key) : nullptr;
    return found != nullptr && equals_ignoring_ascii_case(*found, value);
  });
}

bool ContentTypesEditor::has_default(std::string_view extension) const {
  return holds("Default", "Extension", extension);
}

bool ContentTypesEditor::has_override(std::string_view part_name) const {
  return holds("Override", "PartName", part_name);
}

// Makes no duplicate check of its own, so callers ask has_default first.
std::expected<void, SaveError> ContentTypesEditor::add_default(std::string_view extension,
                                                               std::string_view type) {
  const std::pair<std::string_view, std::string_view> attributes[] = {{"Extension", extension},
                                                                      {"ContentType", type}};
  return list_.add("Default", attributes);
}

std::expected<void, SaveError> ContentTypesEditor::add_override(std::string_view part_name,
                                                                std::string_view type) {
  const std::pair<std::string_view, std::string_view> attributes[] = {{"PartName", part_name},
                                                                      {"ContentType", type}};
  return list_.add("Override", attributes);
}

std::expected<void, SaveError> write_content_types(PackageParts& parts,
                                                   const std::vector<std::string>& extensions) {
  if (extensions.empty()) return {};
  auto editor = ContentTypesEditor::open(parts);
  if (!editor) return {};
  constexpr std::string_view kMediaFolder = "word/media/";
  std::vector<std::string> used;
  for (const std::string_view name : parts.part_names()) {
    // The size test drops a name that is just the folder, so the rest is never empty.
    if (name.size() <= kMediaFolder.size() || !name.starts_with(kMediaFolder)) continue;
    const std::string_view rest = name.substr(kMediaFolder.size());
    // The last dot decides: "word/media/a.b.png" gives "png".
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) continue;
    const std::string_view extension = rest.substr(dot + 1);
    if (std::ranges::find(extensions, extension) == extensions.end()) continue;
    // Keeps one entry per extension, so two png images lead to one Default.
    if (std::ranges::find(used, extension) != used.end()) continue;
    used.emplace_back(extension);
  }
  for (const std::string& extension : used) {
    if (editor->has_default(extension)) continue;
    // Returning here skips store, which also drops the defaults added in earlier rounds.
    if (auto added = editor->add_default(extension, content_type_for_extension(extension)); !added) return added;
  }
  editor->store(parts);
  return {};
}

std::expected<void, SaveError> register_part_content_type(PackageParts& parts,
                                                          std::string_view part_path,
                                                          std::string_view type) {
  auto editor = ContentTypesEditor::open(parts);
  if (!editor) return {};
  // Override names start with a slash and the given path must not: "word/a.xml" becomes
  // "/word/a.xml". The lookup and the new entry share this form.
  const std::string part_name = "/" + std::string(part_path);
  if (editor->has_override(part_name)) return {};
  if (auto added = editor->add_override(part_name, type); !added) return added;
  editor->store(parts);
  return {};
}

}  // namespace qo::writer
