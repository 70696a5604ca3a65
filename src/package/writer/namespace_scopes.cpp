/*
 * Tracks which prefixes are bound at the point a tag scan has reached, and answers lookups from
 * prefix to namespace and back. open_scope enters a tag's declarations in two structures that must
 * stay in step: a list in opening order, used to undo a scope and to search by namespace, and a
 * stack per prefix whose top is the binding in force. close_scope takes them out again. Both raise
 * a generation number when declarations change, which makes the results cached by the const
 * lookups stale. The stored names are views, so the scanned text must outlive the object.
 */
#include "package/writer/namespace_scopes.h"

namespace qo::writer {
namespace {

constexpr std::string_view kXmlnsPrefix = "xmlns:";

// The prefix of a qualified name: the text before its first ":", or none without one.
std::optional<std::string_view> prefix_of(std::string_view name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return name.substr(0, colon);
}

// An attribute without a colon has no prefix and matches nothing, not even an empty `prefix`.
bool tag_uses_prefix(const MarkupTag& tag, std::string_view prefix) {
  for (const auto& attribute : tag.attributes) {
    if (prefix_of(attribute.name) == prefix) return true;
  }
  return false;
}

}  // namespace

// A default declaration, plain `xmlns="..."`, has no colon and is left out. Repeated prefixes are
// all kept.
std::vector<NamespaceDeclaration> collect_xmlns_declarations(
    const std::vector<MarkupAttribute>& attributes, std::string_view text) {
  std::vector<NamespaceDeclaration> declarations;
  for (const auto& attribute : attributes) {
    if (!attribute.name.starts_with(kXmlnsPrefix)) continue;
    declarations.push_back({attribute.name.substr(kXmlnsPrefix.size()),
                            trim_markup_space(attribute_value(text, attribute))});
  }
  return declarations;
}

void NamespaceScopes::open_scope(const MarkupTag& tag) {
  // Taken before the push, so the outermost scope is 0; close_scope arrives at the same number as
  // the size minus one.
  const std::size_t depth = scope_starts_.size();
  scope_starts_.push_back(in_order_.size());
  for (const auto& attribute : tag.attributes) {
    if (!attribute.name.starts_with(kXmlnsPrefix)) continue;
    const Bound bound{attribute.name.substr(kXmlnsPrefix.size()),
                      trim_markup_space(attribute_value(text_, attribute)), depth};
    in_order_.push_back(bound);
    auto& stack = by_prefix_[bound.prefix];
    // Within one tag the first declaration of a prefix is the one in force.
    if (stack.empty() || stack.back().depth != depth) stack.push_back(bound);
  }
  // A tag without declarations leaves the generation alone, so cached lookups survive it.
  if (in_order_.size() != scope_starts_.back()) ++generation_;
}

void NamespaceScopes::close_scope() {
  if (scope_starts_.empty()) return;
  const std::size_t depth = scope_starts_.size() - 1;
  const std::size_t start = scope_starts_.back();
  scope_starts_.pop_back();
  if (in_order_.size() == start) return;
  for (std::size_t i = start; i < in_order_.size(); ++i) {
    auto found = by_prefix_.find(in_order_[i].prefix);
    // The depth test matters when one tag declares a prefix twice: the list holds two entries but
    // the stack only one. The first pass pops it, and the second finds an outer scope's binding on
    // top and must leave it.
    if (found != by_prefix_.end() && !found->second.empty() &&
        found->second.back().depth == depth) {
      found->second.pop_back();
    }
  }
  in_order_.resize(start);
  ++generation_;
}

std::optional<std::string_view> NamespaceScopes::binding(std::string_view prefix) const {
  const auto found = by_prefix_.find(prefix);
  // A stack emptied by close_scope stays in the map, so an empty one also means undeclared. A
  // prefix declared with an empty value does count as declared.
  if (found == by_prefix_.end() || found->second.empty()) return std::nullopt;
  return found->second.back().namespace_name;
}

std::optional<std::string_view> NamespaceScopes::prefix_bound_to(std::string_view namespace_name,
                                                                 std::string_view except) const {
  std::string key(namespace_name);
  key += '\n';
  key += except;
  if (bound_cache_.generation == generation_ && bound_cache_.key == key) return bound_cache_.prefix;
  std::optional<std::string_view> result;
  std::size_t end = in_order_.size();
  for (std::size_t scope = scope_starts_.size(); scope-- > 0 && !result;) {
    const std::size_t start = scope_starts_[scope];
    for (std::size_t i = start; i < end; ++i) {
      const Bound& bound = in_order_[i];
      if (bound.namespace_name != namespace_name || bound.prefix == except) continue;
      // Passes over shadowed declarations: if an outer scope binds "a" to X and an inner one binds
      // it to Y, a search for X meets the outer entry, but "a" now means Y.
      if (binding(bound.prefix) == namespace_name) {
        result = bound.prefix;
        break;
      }
    }
    // The start of this scope's entries is the end of those of the scope around it.
    end = start;
  }
  bound_cache_ = {generation_, std::move(key), result, 0};
  return result;
}

std::uint64_t NamespaceScopes::first_undeclared_number(std::string_view stem) const {
  if (numbered_cache_.generation == generation_ && numbered_cache_.key == stem) {
    return numbered_cache_.number;
  }
  std::uint64_t number = 0;
  while (is_declared(std::string(stem) + std::to_string(number))) ++number;
  numbered_cache_ = {generation_, std::string(stem), std::nullopt, number};
  return number;
}

// The cached number ignores the tag, so it is only a starting point, and later numbers need both
// tests. With ns0 and ns2 declared and ns1 used by the tag, the search starts at 1, rejects 1 and
// 2, and gives "ns3".
std::string NamespaceScopes::first_free_numbered_prefix(std::string_view stem,
                                                        const MarkupTag& tag) const {
  std::uint64_t number = first_undeclared_number(stem);
  for (;;) {
    std::string prefix = std::string(stem) + std::to_string(number);
    if (!is_declared(prefix) && !tag_uses_prefix(tag, prefix)) return prefix;
    ++number;
  }
}

}  // namespace qo::writer
