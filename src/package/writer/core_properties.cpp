#include "package/writer/core_properties.h"

#include <algorithm>
#include <vector>

#include "xml/text_encoding.h"
#include "xml/xml_escape.h"

namespace qo::writer {
namespace {

constexpr std::string_view kCorePart = "docProps/core.xml";

// The prefixes a new element of the root writes its names with, and the declarations it must
// carry for the namespaces the root does not bind. A prefix the element declares shadows the
// root's, so each prefix serves one namespace on the element.
class NewElementScope {
 public:
  explicit NewElementScope(const std::vector<RootBinding>& root) : root_(root) {}

  // The prefix of an element name: `kept` when the root binds it to the namespace (so a replaced
  // element keeps its look), else the root's first binding of the namespace, else a new one.
  std::string element_prefix(std::string_view namespace_name, std::string_view kept, std::string_view conventional) {
    if (root_binds(kept, namespace_name)) return use(kept);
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

std::string modified_element(const CorePropertiesLayout& layout, const CoreProperty* existing, std::string_view clock) {
  NewElementScope scope(layout.root_bindings);
  const std::string terms = scope.element_prefix(kDcTermsNamespace, existing ? existing->prefix : "dcterms", "dcterms");
  const std::string instance = scope.attribute_prefix(kSchemaInstanceNamespace, "xsi");
  const std::string name = qualified(terms, "modified");
  return "<" + name + scope.declarations() + " " + instance + ":type=\"" + qualified(terms, "W3CDTF") + "\">" +
         xml::escape_xml(clock) + "</" + name + ">";
}

std::string author_element(const CorePropertiesLayout& layout, const CoreProperty* existing, std::string_view author) {
  NewElementScope scope(layout.root_bindings);
  const std::string name =
      qualified(scope.element_prefix(kCorePropertiesNamespace, existing ? existing->prefix : "cp", "cp"), "lastModifiedBy");
  return "<" + name + scope.declarations() + ">" + xml::escape_xml(author) + "</" + name + ">";
}

struct Splice {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string text;
};

// Replaces the property where it is, or keeps the element for the end of the root's content.
void place(const CoreProperty* existing, std::string element, std::vector<Splice>& splices, std::string& appended) {
  if (existing != nullptr) {
    splices.push_back({existing->start, existing->end, std::move(element)});
  } else {
    appended += element;
  }
}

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

}  // namespace

std::expected<std::string, LayoutFault> stamp_core_properties(std::string_view text,
                                                              const CorePropertiesOptions& options,
                                                              std::string_view clock) {
  auto layout = scan_core_properties(text);
  if (!layout) return std::unexpected(std::move(layout.error()));
  std::vector<Splice> splices;
  std::string appended;
  if (options.update_modified_date) {
    const CoreProperty* existing = find_property(*layout, kDcTermsNamespace, "modified");
    place(existing, modified_element(*layout, existing, clock), splices, appended);
  }
  if (stamps_author(options)) {
    const CoreProperty* existing = find_property(*layout, kCorePropertiesNamespace, "lastModifiedBy");
    place(existing, author_element(*layout, existing, *options.modified_by), splices, appended);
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
  const auto bytes = parts.get_part_text(kCorePart);
  if (!bytes) return {};
  auto decoded = xml::decode_xml_text(*bytes, kCorePart);
  if (!decoded) return std::unexpected(SaveError(std::move(decoded.error())));
  auto stamped = stamp_core_properties(decoded->text, options, clock);
  if (!stamped) {
    // The fault's offset is into the text as UTF-8; the error names the byte of the part.
    const std::string_view before = std::string_view(decoded->text).substr(0, stamped.error().position);
    const std::size_t position = xml::encode_xml_text(before, decoded->encoding).size();
    return std::unexpected(package::malformed_xml_error(std::string(kCorePart), std::move(stamped.error().reason), position));
  }
  parts.put_part(kCorePart, std::string_view(xml::encode_xml_text(*stamped, decoded->encoding)));
  return {};
}

}  // namespace qo::writer
