/*
 * Decides which attributes of a story's root have to be kept because a regenerated root would not
 * restate them. One table of standard namespaces both feeds the regenerated root and drives the
 * test for custom declarations. The collector applies that test to each attribute and keeps those
 * that pass in their original order.
 */
#include "package/reader/stories/root_bindings.h"

#include <array>

namespace qo::reader {
namespace {

// The size is fixed by hand: too many entries fail to compile, but with too few the remainder
// would silently be empty pairs.
constexpr std::array<StandardNamespace, 20> kStandardNamespaces = {{
    {"wpc", "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas"},
    {"mc", "http://schemas.openxmlformats.org/markup-compatibility/2006"},
    {"o", "urn:schemas-microsoft-com:office:office"},
    {"r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
    {"m", "http://schemas.openxmlformats.org/officeDocument/2006/math"},
    {"v", "urn:schemas-microsoft-com:vml"},
    {"wp14", "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing"},
    {"wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    {"w10", "urn:schemas-microsoft-com:office:word"},
    {"w", "http://schemas.openxmlformats.org/wordprocessingml/2006/main"},
    {"w14", "http://schemas.microsoft.com/office/word/2010/wordml"},
    {"w15", "http://schemas.microsoft.com/office/word/2012/wordml"},
    {"w16se", "http://schemas.microsoft.com/office/word/2015/wordml/symex"},
    {"w16cid", "http://schemas.microsoft.com/office/word/2016/wordml/cid"},
    {"w16", "http://schemas.microsoft.com/office/word/2018/wordml"},
    {"w16cex", "http://schemas.microsoft.com/office/word/2018/wordml/cex"},
    {"w16sdtdh", "http://schemas.microsoft.com/office/word/2020/wordml/sdtdatahash"},
    {"wne", "http://schemas.microsoft.com/office/word/2006/wordml"},
    {"wpg", "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup"},
    {"wps", "http://schemas.microsoft.com/office/word/2010/wordprocessingShape"},
}};

// Tells the extension prefixes in the table, such as w14, wps and wne, from core ones such as w, r
// and v, whose URIs start differently.
constexpr std::string_view kWordExtensionNamespaces = "http://schemas.microsoft.com/office/word/";

}  // namespace

// The span views a constant with static storage, so callers may keep it.
std::span<const StandardNamespace> standard_root_namespaces() { return kStandardNamespaces; }

bool is_custom_namespace_declaration(std::string_view attribute_name, std::string_view value) {
  if (attribute_name == "xmlns") return false;
  // Attributes that declare no namespace, such as mc:Ignorable, also count as custom and are kept.
  if (!attribute_name.starts_with("xmlns:")) return true;
  const std::string_view prefix = attribute_name.substr(6);
  if (prefix == "xml") return false;
  for (const StandardNamespace& standard : kStandardNamespaces) {
    if (standard.prefix != prefix) continue;
    // xmlns:w14 with its table URI gives false and with another URI true. xmlns:w gives false
    // whatever its value.
    return standard.uri.starts_with(kWordExtensionNamespaces) && value != standard.uri;
  }
  // The prefix is not in the table, so a regenerated root would not declare it.
  return true;
}

std::vector<model::RawAttribute> collect_custom_root_bindings(
    std::span<const xml::XmlAttribute> attributes) {
  std::vector<model::RawAttribute> bindings;
  for (const xml::XmlAttribute& attribute : attributes) {
    if (is_custom_namespace_declaration(attribute.name, attribute.value)) {
      bindings.push_back({attribute.name, attribute.value});
    }
  }
  return bindings;
}

}  // namespace qo::reader
