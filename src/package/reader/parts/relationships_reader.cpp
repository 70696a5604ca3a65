/*
 * Turns the XML of a relationships part into map entries of id, type, target and mode. The bytes
 * pass a blank check and the XML parser, then the root's direct children are walked, and each
 * matching element is charged to the budget before its attributes are looked at. A parse error or
 * a refused charge ends the read with that error and drops what was gathered, while a tree without
 * a root element gives an empty map.
 */
#include "package/reader/parts/relationships_reader.h"

#include <string>

#include "package/reader/parts/xml_root.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

bool relationships_reader_is_blank(std::string_view bytes) {
  return bytes.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// Goes by the spelled name, not the namespace: the suffix test passes "Relationship" and
// "r:Relationship" but not "Relationships".
bool is_relationship_element(std::string_view qualified_name) {
  return qualified_name.ends_with("Relationship") ||
         qualified_name.find(":Relationship") != std::string_view::npos;
}

// Compares the whole name as written, so "r:Id" is not taken for "Id". The result is a view, which
// the caller copies before the tree goes.
std::optional<std::string_view> unprefixed_attribute(const xml::XmlElement& element,
                                                     std::string_view name) {
  for (const xml::XmlAttribute& attribute : element.attributes) {
    if (attribute.name == name) return attribute.value;
  }
  return std::nullopt;
}

// The match is case-sensitive, and an absent or unknown mode gives none instead of falling back to
// Internal.
std::optional<model::TargetMode> target_mode(std::optional<std::string_view> text) {
  if (text == "External") return model::TargetMode::External;
  if (text == "Internal") return model::TargetMode::Internal;
  return std::nullopt;
}

}  // namespace

std::expected<RelationshipMap, package::DocxParseError> read_relationships(std::string_view bytes,
                                                                           std::string_view part_name,
                                                                           package::ParseBudget& budget) {
  RelationshipMap map;
  if (relationships_reader_is_blank(bytes)) return map;
  // The tree goes with this call and the map copies what it keeps, so the bytes outlive both.
  auto nodes = xml::parse_part_xml(bytes, part_name, budget, xml::XmlInput::Lasting);
  if (!nodes) return std::unexpected(std::move(nodes.error()));
  const xml::XmlElement* root = root_element(*nodes);
  if (root == nullptr) return map;
  for (const xml::XmlNode& child : root->children) {
    const xml::XmlElement* element = child.as_element();
    if (element == nullptr || !is_relationship_element(element->name)) continue;
    if (auto counted = budget.count_relationship(part_name); !counted) {
      return std::unexpected(std::move(counted.error()));
    }
    const auto id = unprefixed_attribute(*element, "Id");
    const auto type = unprefixed_attribute(*element, "Type");
    const auto target = unprefixed_attribute(*element, "Target");
    // Only absence skips the element: an attribute written as Target="" is present and passes.
    if (!id || !type || !target) continue;
    map.insert({std::string(*id), std::string(*type), std::string(*target),
                target_mode(unprefixed_attribute(*element, "TargetMode"))});
  }
  return map;
}

}  // namespace qo::reader
