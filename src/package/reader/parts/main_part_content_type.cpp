/*
 * Looks up the main part and the content types part in the entry table, parses the latter on the
 * caller's budget and takes the type from the first Override that fits the main part. The outcome
 * leans towards passing: where the type cannot be determined, the check succeeds. It fails on two
 * grounds, a parse error in the content types part or a type outside the four in the table below.
 */
#include "package/reader/parts/main_part_content_type.h"

#include <array>
#include <optional>
#include <string>

#include "common/white_space.h"
#include "common/ascii.h"
#include "package/reader/parts/text_part.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

constexpr std::string_view kContentTypesPart = "[Content_Types].xml";

constexpr std::array<std::string_view, 4> kMainDocumentTypes = {
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
    "application/vnd.ms-word.document.macroEnabled.main+xml",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml",
};

bool is_main_document_type(std::string_view type) {
  for (const std::string_view known : kMainDocumentTypes) {
    if (equals_ignoring_ascii_case(type, known)) return true;
  }
  return false;
}

// The ContentType of the Override whose PartName names the part (part names compare without
// regard to ASCII case); none when no Override does.
std::optional<std::string> override_type(const xml::XmlElement& types, std::string_view part) {
  // Override names are absolute while entry names are not, so "word/document.xml" is sought as
  // "/word/document.xml".
  const std::string part_name = "/" + std::string(part);
  for (const xml::XmlNode& node : types.children) {
    const xml::XmlElement* element = node.as_element();
    if (element == nullptr || xml::local_name(element->name) != "Override") continue;
    const auto name = element->attr(std::nullopt, "PartName");
    const auto type = element->attr(std::nullopt, "ContentType");
    // An Override lacking either attribute is skipped and the search goes on, so the first
    // complete match decides.
    if (name && type && equals_ignoring_ascii_case(trim_white_space(*name), part_name)) {
      return std::string(trim_white_space(*type));
    }
  }
  return std::nullopt;
}

}  // namespace

std::expected<void, package::DocxParseError> check_main_part_content_type(const PackageEntryTable& table,
                                                                         std::string_view main_part,
                                                                         package::ParseBudget& budget) {
  const PackageEntry* main = find_package_entry(table, main_part);
  const PackageEntry* types = find_package_entry(table, kContentTypesPart);
  if (main == nullptr || types == nullptr || types->bytes.empty()) return {};
  auto nodes = parse_text_part(*types, types->name, budget);
  // The result has two layers: with no outer value there is nothing to judge and the main part
  // passes, while an inner error is handed to the caller.
  if (!nodes) return {};
  if (!*nodes) return std::unexpected(std::move(nodes->error()));
  const xml::XmlElement* root = root_element(**nodes);
  if (root == nullptr) return {};
  const auto type = override_type(*root, main->name);
  if (!type || is_main_document_type(*type)) return {};
  return std::unexpected(package::container_error("main part " + main->name +
                                                  " is not a WordprocessingML main document: its content type is " +
                                                  *type));
}

}  // namespace qo::reader
