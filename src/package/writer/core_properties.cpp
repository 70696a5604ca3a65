#include "package/writer/core_properties.h"

#include <vector>

#include "common/utf8.h"
#include "package/writer/markup_scan.h"
#include "xml/xml_escape.h"

namespace qo::writer {
namespace {

constexpr std::string_view kCorePart = "docProps/core.xml";
constexpr std::string_view kCoreRoot = "cp:coreProperties";

const MarkupTag* first_tag(const std::vector<MarkupTag>& tags, std::size_t from, std::string_view name,
                           bool end_tag) {
  for (std::size_t i = from; i < tags.size(); ++i) {
    if (tags[i].is_end == end_tag && tags[i].name == name) return &tags[i];
  }
  return nullptr;
}

std::string spliced(std::string_view text, std::size_t start, std::size_t end,
                    std::string_view element) {
  std::string out;
  out.reserve(text.size() - (end - start) + element.size());
  out.append(text.substr(0, start));
  out.append(element);
  out.append(text.substr(end));
  return out;
}

// The replacement when the element exists; the insertion only when no element of the name does.
std::optional<std::string> place_core_property(std::string_view text, std::string_view name,
                                               std::string_view element) {
  const auto tags = scan_markup_tags(text);
  if (!tags) return std::nullopt;
  if (first_tag(*tags, 0, name, false) != nullptr) return replace_core_property(text, name, element);
  return insert_core_property(text, element);
}

}  // namespace

std::optional<std::string> replace_core_property(std::string_view text, std::string_view name,
                                                 std::string_view element) {
  const auto tags = scan_markup_tags(text);
  if (!tags) return std::nullopt;
  const MarkupTag* start = first_tag(*tags, 0, name, false);
  if (start == nullptr) return std::nullopt;
  if (start->is_self_closing) return spliced(text, start->start, start->end, element);
  const auto after = static_cast<std::size_t>(start - tags->data()) + 1;
  const MarkupTag* end = first_tag(*tags, after, name, true);
  if (end == nullptr) return std::nullopt;
  return spliced(text, start->start, end->end, element);
}

std::optional<std::string> insert_core_property(std::string_view text, std::string_view element) {
  const auto tags = scan_markup_tags(text);
  if (!tags) return std::nullopt;
  const MarkupTag* root_end = first_tag(*tags, 0, kCoreRoot, true);
  if (root_end == nullptr) return std::nullopt;
  return spliced(text, root_end->start, root_end->start, element);
}

void update_core_properties(const CorePropertiesOptions& options, PackageParts& parts,
                            std::string_view clock) {
  if (!options.update_modified_date && !options.modified_by) return;
  const auto current = parts.get_part_text(kCorePart);
  if (!current || !is_valid_utf8(*current)) return;
  std::string text(*current);
  if (options.update_modified_date) {
    const std::string element = "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">" +
                                xml::escape_xml(clock) + "</dcterms:modified>";
    if (auto placed = place_core_property(text, "dcterms:modified", element)) text = std::move(*placed);
  }
  if (options.modified_by && !options.modified_by->empty()) {
    const std::string element =
        "<cp:lastModifiedBy>" + xml::escape_xml(*options.modified_by) + "</cp:lastModifiedBy>";
    if (auto placed = place_core_property(text, "cp:lastModifiedBy", element)) text = std::move(*placed);
  }
  parts.put_part(kCorePart, std::string_view(text));
}

}  // namespace qo::writer
