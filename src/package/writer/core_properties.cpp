#include "package/writer/core_properties.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <vector>

#include "common/utf8.h"
#include "package/parse_budget.h"
#include "package/parse_limits.h"
#include "package/reader/parts/text_part.h"
#include "package/writer/markup_scan.h"
#include "xml/text_encoding.h"
#include "xml/unicode_text.h"
#include "xml/xml_escape.h"
#include "xml/xml_reader.h"

namespace qo::writer {
namespace {

constexpr std::string_view kCorePart = "docProps/core.xml";

// The prefixes a new element of the root writes its names with, and the declarations it must
// carry for the namespaces the root does not bind. A prefix the element declares shadows the
// root's, so each prefix serves one namespace on the element.
class NewElementScope {
 public:
  explicit NewElementScope(const std::vector<RootBinding>& root) : root_(root) {}

  // The prefix of a new element's name: `conventional` when the root binds it to the namespace,
  // else the root's first binding of the namespace, else a new one.
  std::string element_prefix(std::string_view namespace_name, std::string_view conventional) {
    if (root_binds(conventional, namespace_name)) return use(conventional);
    return bound_or_declared(namespace_name, conventional, true);
  }

  // The prefix of an attribute name, which the default namespace does not reach.
  std::string attribute_prefix(std::string_view namespace_name, std::string_view conventional) {
    return bound_or_declared(namespace_name, conventional, false);
  }

  const std::string& declarations() const { return declarations_; }

 private:
  bool root_binds(std::string_view prefix, std::string_view namespace_name) const {
    if (std::ranges::find(used_, prefix) != used_.end()) return false;
    const auto binding = std::ranges::find(root_, prefix, &RootBinding::prefix);
    return binding != root_.end() && binding->namespace_name == namespace_name;
  }

  std::string bound_or_declared(std::string_view namespace_name, std::string_view conventional, bool default_allowed) {
    for (const RootBinding& binding : root_) {
      if ((default_allowed || !binding.prefix.empty()) && root_binds(binding.prefix, namespace_name)) {
        return use(binding.prefix);
      }
    }
    std::string prefix(conventional);
    for (int n = 0; std::ranges::find(used_, prefix) != used_.end(); ++n) prefix = std::string(conventional) + std::to_string(n);
    declarations_ += " xmlns:" + prefix + "=\"" + xml::escape_xml_attribute(namespace_name) + "\"";
    return use(prefix);
  }

  std::string use(std::string_view prefix) {
    used_.emplace_back(prefix);
    return std::string(prefix);
  }

  const std::vector<RootBinding>& root_;
  std::vector<std::string> used_;
  std::string declarations_;
};

std::string qualified(std::string_view prefix, std::string_view local_name) {
  return prefix.empty() ? std::string(local_name) : std::string(prefix) + ":" + std::string(local_name);
}

const CoreProperty* find_property(const CorePropertiesLayout& layout, std::string_view namespace_name,
                                  std::string_view local_name) {
  const auto found = std::ranges::find_if(layout.properties, [&](const CoreProperty& property) {
    return property.namespace_name == namespace_name && property.local_name == local_name;
  });
  return found == layout.properties.end() ? nullptr : &*found;
}

// Character data that reads back as `text`: a carriage return goes as a reference, since a reader
// turns a raw one into a line feed.
std::string escaped_content(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', at)) {
    xml::escape_xml_into(text.substr(at, cr - at), out);
    out += "&#xD;";
    at = cr + 1;
  }
  xml::escape_xml_into(text.substr(at), out);
  return out;
}

// The namespace `prefix` names on the property's start tag: its own declarations, then the root's.
std::optional<std::string_view> namespace_on(const CorePropertiesLayout& layout, const CoreProperty& property,
                                             std::string_view prefix) {
  for (const auto* bindings : {&property.declarations, &layout.root_bindings}) {
    const auto found = std::ranges::find(std::views::reverse(*bindings), prefix, &RootBinding::prefix);
    if (found != std::views::reverse(*bindings).end()) return found->namespace_name;
  }
  if (prefix.empty()) return std::string_view();
  return std::nullopt;
}

// Whether a type attribute's raw value names W3CDTF in the terms namespace on the property.
bool names_w3cdtf(std::string_view raw, const CorePropertiesLayout& layout, const CoreProperty& property) {
  const auto value = unescape_markup_value(raw);
  if (!value) return false;
  const std::string_view name = trim_markup_space(*value);
  const std::size_t colon = name.find(':');
  const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
  const std::string_view local_name = colon == std::string_view::npos ? name : name.substr(colon + 1);
  return local_name == "W3CDTF" && namespace_on(layout, property, prefix) == kDcTermsNamespace;
}

// A type attribute for a property that has none: under a prefix that names the schema-instance
// namespace there, else under a new prefix it declares.
std::string added_type_attribute(const CorePropertiesLayout& layout, const CoreProperty& property,
                                 std::string_view value) {
  for (const auto* bindings : {&property.declarations, &layout.root_bindings}) {
    for (const RootBinding& binding : *bindings) {
      if (binding.prefix.empty() || binding.namespace_name != kSchemaInstanceNamespace) continue;
      if (namespace_on(layout, property, binding.prefix) != kSchemaInstanceNamespace) continue;
      return std::string(binding.prefix) + ":type=\"" + std::string(value) + "\"";
    }
  }
  std::string prefix = "xsi";
  for (int n = 0; namespace_on(layout, property, prefix); ++n) prefix = "xsi" + std::to_string(n);
  return "xmlns:" + prefix + "=\"" + xml::escape_xml_attribute(kSchemaInstanceNamespace) + "\" " + prefix +
         ":type=\"" + std::string(value) + "\"";
}

// An existing property's start tag as written (a self-closing one opened), for new content.
std::string kept_start_tag(std::string_view text, const CoreProperty& property) {
  const std::string tag(text.substr(property.start, property.tag_end - property.start));
  return property.self_closing ? as_start_tag(tag) : tag;
}

// An existing property with `content` in place of its own, its tags kept as written.
std::string restamped(std::string_view text, const CoreProperty& property, std::string start_tag,
                      std::string_view content) {
  const std::string end_tag =
      property.self_closing ? "</" + qualified(property.prefix, property.local_name) + ">"
                            : std::string(text.substr(property.content_end, property.end - property.content_end));
  return std::move(start_tag) + std::string(content) + end_tag;
}

// The modified element keeps its start tag, which must type its content as W3CDTF: a type
// attribute naming anything else has its value replaced; a missing one is added.
std::string restamped_modified(std::string_view text, const CorePropertiesLayout& layout,
                               const CoreProperty& property, std::string_view clock) {
  const std::string type = qualified(property.prefix, "W3CDTF");
  std::string tag(text.substr(property.start, property.tag_end - property.start));
  if (const auto& span = property.schema_type) {
    if (!names_w3cdtf(text.substr(span->start, span->end - span->start), layout, property)) {
      tag.replace(span->start - property.start, span->end - span->start, type);
    }
  }
  if (property.self_closing) tag = as_start_tag(tag);
  if (!property.schema_type) tag.insert(tag.size() - 1, " " + added_type_attribute(layout, property, type));
  return restamped(text, property, std::move(tag), xml::escape_xml(clock));
}

std::string new_modified_element(const CorePropertiesLayout& layout, std::string_view clock) {
  NewElementScope scope(layout.root_bindings);
  const std::string terms = scope.element_prefix(kDcTermsNamespace, "dcterms");
  const std::string instance = scope.attribute_prefix(kSchemaInstanceNamespace, "xsi");
  const std::string name = qualified(terms, "modified");
  return "<" + name + scope.declarations() + " " + instance + ":type=\"" + qualified(terms, "W3CDTF") + "\">" +
         xml::escape_xml(clock) + "</" + name + ">";
}

std::string new_author_element(const CorePropertiesLayout& layout, std::string_view author) {
  NewElementScope scope(layout.root_bindings);
  const std::string name = qualified(scope.element_prefix(kCorePropertiesNamespace, "cp"), "lastModifiedBy");
  return "<" + name + scope.declarations() + ">" + escaped_content(author) + "</" + name + ">";
}

struct Splice {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string text;
};

std::string spliced(std::string_view text, std::vector<Splice> splices) {
  std::ranges::sort(splices, {}, &Splice::start);
  std::string out;
  std::size_t at = 0;
  for (const Splice& splice : splices) {
    out.append(text.substr(at, splice.start - at));
    out.append(splice.text);
    at = splice.end;
  }
  out.append(text.substr(at));
  return out;
}

bool stamps_author(const CorePropertiesOptions& options) { return options.modified_by && !options.modified_by->empty(); }

// The byte of the part that `position`, an offset into its text as UTF-8, stands for.
std::size_t part_position(const xml::DecodedXmlText& decoded, std::size_t position) {
  const std::string_view before = std::string_view(decoded.text).substr(0, position);
  return xml::encode_xml_text(before, decoded.encoding).size();
}

// Whether the XML reader takes `text` under the limits every other part is read with, so that
// what it refuses is refused here rather than stamped and saved as if it could be read.
xml::XmlResult read_as_any_part(std::string_view text) {
  const package::ParseLimits limits;
  package::ParseBudget budget(limits);
  auto tree = xml::parse_part_xml(text, kCorePart, budget, xml::check_xml_text(text), xml::XmlInput::Lasting);
  if (!tree) return std::unexpected(std::move(tree.error()));
  return {};
}

}  // namespace

std::string unwritable_author_message(char32_t code_point) {
  return "modified_by may not contain " + code_point_name(code_point) + ", which XML cannot carry";
}

std::expected<std::string, LayoutFault> stamp_core_properties(std::string_view text,
                                                              const CorePropertiesOptions& options,
                                                              std::string_view clock) {
  auto layout = scan_core_properties(text);
  if (!layout) return std::unexpected(std::move(layout.error()));
  std::vector<Splice> splices;
  std::string appended;
  // An existing property is restamped where it is; a missing one goes last in the root.
  if (options.update_modified_date) {
    if (const CoreProperty* existing = find_property(*layout, kDcTermsNamespace, "modified")) {
      splices.push_back({existing->start, existing->end, restamped_modified(text, *layout, *existing, clock)});
    } else {
      appended += new_modified_element(*layout, clock);
    }
  }
  if (stamps_author(options)) {
    const std::string& author = *options.modified_by;
    if (const CoreProperty* existing = find_property(*layout, kCorePropertiesNamespace, "lastModifiedBy")) {
      splices.push_back(
          {existing->start, existing->end, restamped(text, *existing, kept_start_tag(text, *existing), escaped_content(author))});
    } else {
      appended += new_author_element(*layout, author);
    }
  }
  if (appended.empty()) return spliced(text, std::move(splices));
  if (layout->root_self_closing) {
    appended = ">" + appended + "</" + std::string(layout->root_name) + ">";
    splices.push_back({layout->content_end, layout->root_end, std::move(appended)});
  } else {
    splices.push_back({layout->content_end, layout->content_end, std::move(appended)});
  }
  return spliced(text, std::move(splices));
}

std::expected<void, SaveError> update_core_properties(const CorePropertiesOptions& options,
                                                      PackageParts& parts, std::string_view clock) {
  if (!options.update_modified_date && !stamps_author(options)) return {};
  if (stamps_author(options)) {
    if (const auto unwritable = xml::first_unwritable_character(*options.modified_by)) {
      return std::unexpected(save_error_owned(unwritable_author_message(*unwritable)));
    }
  }
  const auto bytes = parts.get_part_text(kCorePart);
  if (!bytes) return {};
  // UTF-8 text is read as it stands, as the open reads every part; text in another encoding is
  // read once decoded, and an error's offset names the byte of the part.
  const bool utf8_text = reader::is_text_part(*parts.get_part(kCorePart));
  if (utf8_text) {
    if (auto read = read_as_any_part(*bytes); !read) return std::unexpected(SaveError(std::move(read.error())));
  }
  auto decoded = xml::decode_xml_text(*bytes, kCorePart);
  if (!decoded) return std::unexpected(SaveError(std::move(decoded.error())));
  if (!utf8_text) {
    if (auto read = read_as_any_part(decoded->text); !read) {
      xml::XmlError error = std::move(read.error());
      if (error.kind == xml::XmlErrorKind::MalformedXml) error.position = part_position(*decoded, error.position);
      return std::unexpected(SaveError(std::move(error)));
    }
  }
  auto stamped = stamp_core_properties(decoded->text, options, clock);
  if (!stamped) {
    const std::size_t position = part_position(*decoded, stamped.error().position);
    return std::unexpected(package::malformed_xml_error(std::string(kCorePart), std::move(stamped.error().reason), position));
  }
  parts.put_part(kCorePart, std::string_view(xml::encode_xml_text(*stamped, decoded->encoding)));
  return {};
}

}  // namespace qo::writer
