#pragma once
// The namespace declarations in force while markup is scanned tag by tag. Each start tag opens a
// scope holding its own "xmlns:" declarations; a self-closing tag's scope closes right after it
// and an end tag closes the innermost scope (end tags are not matched by name). A prefix's
// binding is its first declaration in the innermost scope that declares it. Bindings are kept as
// one stack per prefix, so a lookup does not visit every open scope.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "package/writer/markup_scan.h"

namespace qo::writer {

struct NamespaceDeclaration {
  std::string_view prefix;     // the text after "xmlns:"
  std::string_view namespace_name;  // the declared value, trimmed; references not expanded
};

// The tag's declarations in attribute order: every attribute whose name begins with "xmlns:".
std::vector<NamespaceDeclaration> collect_xmlns_declarations(
    const std::vector<MarkupAttribute>& attributes, std::string_view text);

class NamespaceScopes {
 public:
  explicit NamespaceScopes(std::string_view text) : text_(text) {}

  // Opens the scope of a start tag; `close_scope` closes the innermost one.
  void open_scope(const MarkupTag& tag);
  void close_scope();

  // Walk order of the tags: a start tag's scope is open while it is handled; a self-closing
  // tag's scope closes after it and an end tag closes one after it.
  void before(const MarkupTag& tag) {
    if (!tag.is_end) open_scope(tag);
  }
  void after(const MarkupTag& tag) {
    if (tag.is_end || tag.is_self_closing) close_scope();
  }

  // The namespace bound to `prefix`, or none when no open scope declares it.
  std::optional<std::string_view> binding(std::string_view prefix) const;
  bool is_declared(std::string_view prefix) const { return binding(prefix).has_value(); }

  // The first prefix other than `except`, innermost scope first and each scope in attribute
  // order, that is bound to `namespace_name` by a declaration still in force.
  std::optional<std::string_view> prefix_bound_to(std::string_view namespace_name,
                                                  std::string_view except) const;

  // The first "{stem}{n}" (n = 0, 1, ...) that no open scope declares and that no attribute of
  // `tag` uses as its prefix. The search over the scopes is cached while the declarations in
  // force do not change.
  std::string first_free_numbered_prefix(std::string_view stem, const MarkupTag& tag) const;

  // Changes each time a declaration comes into or goes out of force.
  std::uint64_t generation() const { return generation_; }

 private:
  struct Bound {
    std::string_view prefix;
    std::string_view namespace_name;
    std::size_t depth;  // the scope that declared it
  };
  struct Cached {
    std::uint64_t generation = ~std::uint64_t{0};
    std::string key;
    std::optional<std::string_view> prefix;
    std::uint64_t number = 0;
  };

  std::uint64_t first_undeclared_number(std::string_view stem) const;

  std::string_view text_;
  std::unordered_map<std::string_view, std::vector<Bound>> by_prefix_;
  std::vector<Bound> in_order_;           // every declaration in force, outermost scope first
  std::vector<std::size_t> scope_starts_;  // where each open scope begins in `in_order_`
  std::uint64_t generation_ = 0;

  mutable Cached bound_cache_;
  mutable Cached numbered_cache_;
};

}  // namespace qo::writer
