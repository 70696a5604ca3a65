/*
 * Keeps the attributes of a root element that are not standard namespace declarations, in document
 * order. The collector puts each name to the predicate and adds no rule of its own.
 */
#include "package/reader/root_bindings.h"

#include <algorithm>
#include <array>

namespace qo::reader {
namespace {

constexpr std::array<std::string_view, 21> kStandardPrefixes = {
    "o",   "r",   "m",   "v",   "w",    "mc",    "wp",     "xml",    "wpc",    "w10",     "w14",
    "w15", "w16", "wne", "wpg", "wps",  "wp14",  "w16se",  "w16cid", "w16cex", "w16sdtdh"};

}  // namespace

bool is_custom_namespace_declaration(std::string_view attribute_name) {
  if (attribute_name == "xmlns") return false;
  // Ordinary attributes such as mc:Ignorable count as custom too and are kept.
  if (!attribute_name.starts_with("xmlns:")) return true;
  // Six characters are "xmlns:", so "xmlns:w14" is looked up as "w14"; the match is exact and
  // case-sensitive.
  const std::string_view prefix = attribute_name.substr(6);
  return std::find(kStandardPrefixes.begin(), kStandardPrefixes.end(), prefix) ==
         kStandardPrefixes.end();
}

std::vector<model::RawAttribute> collect_custom_root_bindings(
    std::span<const xml::XmlAttribute> attributes) {
  std::vector<model::RawAttribute> bindings;
  for (const xml::XmlAttribute& attribute : attributes) {
    if (is_custom_namespace_declaration(attribute.name)) {
      bindings.push_back({attribute.name, attribute.value});
    }
  }
  return bindings;
}

}  // namespace qo::reader
