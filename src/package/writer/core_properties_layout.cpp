/*
 * Scans the markup of a core properties part once and records the offsets an editor needs to
 * splice text into it: where the root's content ends, and where each of its direct children starts
 * and ends. Tags go one by one to a start or end handler, and both work on one stack of open
 * elements and namespace declarations. The stack's depth tells the root from its children and from
 * deeper elements, which are checked but not recorded. The first fault ends the scan and carries
 * an offset into the text.
 */
#include "package/writer/core_properties_layout.h"

#include <optional>

#include "package/writer/markup_scan.h"

namespace qo::writer {
namespace {

// XML binds the prefix "xml" to this namespace without any declaration.
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

struct QualifiedName {
  std::string_view prefix;  // "" without one
  std::string_view local_name;
};

// Splits at the first colon: "dcterms:modified" gives "dcterms" and "modified", while "modified"
// gives an empty prefix.
QualifiedName split_name(std::string_view name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return {{}, name};
  return {name.substr(0, colon), name.substr(colon + 1)};
}

// The reported position is the start of the tag, even when one of its attributes is at fault.
std::unexpected<LayoutFault> fault(std::string reason, const MarkupTag& tag) {
  return std::unexpected(LayoutFault{std::move(reason), tag.start});
}

// The declared prefix of an attribute ("" for xmlns itself), or none when it declares nothing.
std::optional<std::string_view> declared_prefix(std::string_view attribute) {
  // The empty prefix and no value mean different things here: the first declares the default
  // namespace, the second marks an ordinary attribute.
  if (attribute == "xmlns") return std::string_view();
  if (attribute.starts_with("xmlns:")) return attribute.substr(6);
  return std::nullopt;
}

// The declarations in force, innermost last, and the elements open around the scan.
class Scopes {
 public:
  std::expected<void, LayoutFault> open(const MarkupTag& tag, std::string_view text) {
    // The binding count is taken before the tag's own declarations are added, so close can cut
    // back to it. If the root declares three prefixes and a child one, the child records 3, the
    // list grows to 4, and closing the child returns it to 3.
    opened_.push_back({tag.name, bindings_.size()});
    for (const auto& attribute : tag.attributes) {
      const auto prefix = declared_prefix(attribute.name);
      if (!prefix) continue;
      auto value = unescape_markup_value(attribute_value(text, attribute));
      if (!value) return fault("the declaration of " + std::string(attribute.name) + " is malformed", tag);
      // An empty value is allowed for the default namespace, where it means no namespace, but a
      // prefix cannot be unbound this way.
      if (!prefix->empty() && value->empty()) {
        return fault("prefix \"" + std::string(*prefix) + "\" is declared empty", tag);
      }
      bindings_.push_back({*prefix, std::move(*value)});
    }
    return {};
  }

  // The element closed; false when `name` is not the innermost open element.
  bool close(std::string_view name) {
    // Names are compared as written, prefix included. A mismatch leaves the stack unchanged.
    if (opened_.empty() || opened_.back().name != name) return false;
    bindings_.resize(opened_.back().bindings);
    opened_.pop_back();
    return true;
  }

  std::size_t depth() const { return opened_.size(); }

  // The namespace of `prefix` ("" is the default namespace, none when undeclared).
  std::optional<std::string> resolve(std::string_view prefix) const {
    if (prefix == "xml") return std::string(kXmlNamespace);
    // Searching from the back lets an inner declaration shadow an outer one of the same prefix.
    for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
      if (binding->prefix == prefix) return binding->namespace_name;
    }
    if (prefix.empty()) return std::string();
    return std::nullopt;
  }

  // The declarations of the innermost open element.
  std::vector<RootBinding> innermost() const {
    // Needs at least one open element. Its declarations are the tail of the list, from the count
    // recorded when it opened.
    return {bindings_.begin() + static_cast<std::ptrdiff_t>(opened_.back().bindings), bindings_.end()};
  }

 private:
  struct Opened {
    std::string_view name;
    std::size_t bindings;
  };
  std::vector<RootBinding> bindings_;
  std::vector<Opened> opened_;
};

std::unexpected<LayoutFault> undeclared(std::string_view prefix, const MarkupTag& tag) {
  return fault("prefix \"" + std::string(prefix) + "\" is not declared", tag);
}

// Every prefixed attribute of the tag names a declared prefix.
std::expected<void, LayoutFault> check_attribute_prefixes(const MarkupTag& tag, const Scopes& scopes) {
  for (const auto& attribute : tag.attributes) {
    // Declarations are skipped because "xmlns" is itself never declared and would fail the lookup.
    if (declared_prefix(attribute.name)) continue;
    const QualifiedName name = split_name(attribute.name);
    if (!name.prefix.empty() && !scopes.resolve(name.prefix)) return undeclared(name.prefix, tag);
  }
  return {};
}

// An attribute value may not hold "<", which the lexical scan passes over inside quotes.
std::expected<void, LayoutFault> check_attribute_values(const MarkupTag& tag, std::string_view text) {
  for (const auto& attribute : tag.attributes) {
    const std::size_t less_than = attribute_value(text, attribute).find('<');
    // The position is that of the character itself: a value starting at 40 with the character at
    // index 3 reports 43.
    if (less_than != std::string_view::npos) {
      return std::unexpected(LayoutFault{"unescaped '<' in attribute value", attribute.value_start + less_than});
    }
  }
  return {};
}

// The value of the tag's attribute that is `local_name` in `namespace_name`, whatever its prefix.
std::optional<ValueSpan> namespaced_attribute(const MarkupTag& tag, const Scopes& scopes,
                                              std::string_view namespace_name, std::string_view local_name) {
  for (const auto& attribute : tag.attributes) {
    if (declared_prefix(attribute.name)) continue;
    const QualifiedName name = split_name(attribute.name);
    // An attribute without a prefix belongs to no namespace, whatever the default is, so it cannot
    // match.
    if (name.prefix.empty() || name.local_name != local_name) continue;
    if (scopes.resolve(name.prefix) == namespace_name) return ValueSpan{attribute.value_start, attribute.value_end};
  }
  return std::nullopt;
}

class LayoutScan {
 public:
  explicit LayoutScan(std::string_view text) : text_(text) {}

  std::expected<CorePropertiesLayout, LayoutFault> run() {
    MarkupScanner scanner(text_);
    // When the scanner fails there is no tag to point at, so the fault reports the end of the last
    // good one, or 0 if there was none.
    std::size_t scanned = 0;  // past the last tag read
    for (auto step = scanner.next(); step != MarkupScanner::Step::Done; step = scanner.next()) {
      if (step == MarkupScanner::Step::Failed) return std::unexpected(LayoutFault{"markup cannot be read", scanned});
      const MarkupTag& tag = scanner.tag();
      auto taken = tag.is_end ? end_tag(tag) : start_tag(tag);
      if (!taken) return std::unexpected(std::move(taken.error()));
      scanned = tag.end;
    }
    // Also catches text with no element at all, since the flag is set only when a root closes.
    if (!root_closed_) return std::unexpected(LayoutFault{"the root element is not closed", text_.size()});
    // The layout is moved out, so an instance serves for one run.
    return std::move(layout_);
  }

 private:
  std::expected<void, LayoutFault> start_tag(const MarkupTag& tag) {
    if (root_closed_) return fault("there is more than one root element", tag);
    if (auto values = check_attribute_values(tag, text_); !values) return values;
    // The tag's declarations must be in force before its names are resolved, since an element may
    // use a prefix that it declares itself.
    if (auto opened = scopes_.open(tag, text_); !opened) return opened;
    if (auto checked = check_attribute_prefixes(tag, scopes_); !checked) return checked;
    const QualifiedName name = split_name(tag.name);
    auto namespace_name = scopes_.resolve(name.prefix);
    if (!namespace_name) return undeclared(name.prefix, tag);
    // The element is already on the stack, so the root is at depth 1 and its direct children at
    // depth 2.
    if (scopes_.depth() == 1) {
      if (auto root = take_root(tag, *namespace_name, name.local_name); !root) return root;
    } else if (scopes_.depth() == 2) {
      take_property(tag, std::move(*namespace_name), name);
    }
    // No end tag will follow, so the element is closed here; otherwise its next sibling would
    // count as its child. This comes last because the handlers above read the declarations of the
    // open element.
    if (tag.is_self_closing) scopes_.close(tag.name);
    return {};
  }

  std::expected<void, LayoutFault> take_root(const MarkupTag& tag, std::string_view namespace_name,
                                              std::string_view local_name) {
    if (namespace_name != kCorePropertiesNamespace || local_name != "coreProperties") {
      return fault("the root element is not coreProperties in the core-properties namespace", tag);
    }
    layout_.root_name = tag.name;
    layout_.root_bindings = scopes_.innermost();
    if (tag.is_self_closing) {
      layout_.root_self_closing = true;
      // The content end is the tag's closing slash, found from the back because attribute values
      // may hold slashes too. For a 12-byte tag at 100 it is 110 and the root end is 112, so
      // replacing that range opens the tag and makes room for children.
      layout_.content_end = tag.start + text_.substr(tag.start, tag.end - tag.start).rfind('/');
      layout_.root_end = tag.end;
      root_closed_ = true;
    }
    return {};
  }

  void take_property(const MarkupTag& tag, std::string namespace_name, const QualifiedName& name) {
    // Both end offsets start at the end of the tag, which is final for a self-closing element. For
    // others, the matching end tag overwrites them.
    CoreProperty property{.start = tag.start,
                          .tag_end = tag.end,
                          .content_end = tag.end,
                          .end = tag.end,
                          .prefix = name.prefix,
                          .namespace_name = std::move(namespace_name),
                          .local_name = name.local_name,
                          .declarations = scopes_.innermost(),
                          .schema_type = namespaced_attribute(tag, scopes_, kSchemaInstanceNamespace, "type"),
                          .self_closing = tag.is_self_closing};
    layout_.properties.push_back(std::move(property));
  }

  std::expected<void, LayoutFault> end_tag(const MarkupTag& tag) {
    if (!scopes_.close(tag.name)) return fault("the end tag </" + std::string(tag.name) + "> closes no open element", tag);
    // The depth is read after closing, so 1 means a direct child of the root has just ended. It is
    // the last property recorded, because siblings cannot overlap and deeper elements are not
    // added.
    if (scopes_.depth() == 1) {
      layout_.properties.back().content_end = tag.start;
      layout_.properties.back().end = tag.end;
    }
    if (scopes_.depth() == 0) {
      layout_.content_end = tag.start;
      layout_.root_end = tag.end;
      root_closed_ = true;
    }
    return {};
  }

  std::string_view text_;
  Scopes scopes_;
  CorePropertiesLayout layout_;
  bool root_closed_ = false;
};

}  // namespace

std::expected<CorePropertiesLayout, LayoutFault> scan_core_properties(std::string_view text) {
  return LayoutScan(text).run();
}

}  // namespace qo::writer
