/*
 * Makes a picture or object element self-contained by copying onto it the ancestor declarations
 * its subtree relies on. carry_namespace_declarations runs the whole path: it applies the
 * ancestors to a CollectedDeclarations, gathers the prefixes used in the subtree, then has
 * copy_used_declarations pick, charge and return the matching declarations. Ancestors must be
 * applied root first, since a later declaration of a name overrides an earlier one. The collection
 * keeps an undo log beside its entries, and the two must change together for undo_to to restore an
 * earlier state.
 */
#include "xml/namespace_carry_over.h"

#include <algorithm>
#include <unordered_set>

#include "common/utf8.h"
#include "common/white_space.h"
#include "xml/namespaces.h"
#include "xml/xml_names.h"

namespace qo::xml {

namespace {

constexpr std::string_view kXmlnsPrefix = "xmlns:";

// Only the local name is compared, so the attribute counts under whatever prefix the document
// gives it.
bool is_prefix_list_attribute(std::string_view local) {
  return local == "Ignorable" || local == "ProcessContent" || local == "MustUnderstand" ||
         local == "Requires" || local == "PreserveElements" || local == "PreserveAttributes";
}

// The name must be "xmlns" or start with "xmlns:". The default declaration maps to the empty
// prefix, which is also what for_each_used_prefix reports for an unprefixed element.
std::string_view declared_prefix(std::string_view declaration_name) {
  return declaration_name == "xmlns" ? std::string_view{}
                                     : declaration_name.substr(kXmlnsPrefix.size());
}

// Whether the character at `next` is White_Space; moves `next` past it.
bool is_space_at(std::string_view text, std::size_t& next) {
  // A negative result counts as no space, so those bytes stay part of the token.
  const std::int32_t code_point = qo::next_utf8_code_point(text, next);
  return code_point >= 0 && qo::is_white_space(static_cast<char32_t>(code_point));
}

// Splits at White_Space and reports the part of each token before its first ':'.
void for_each_token_prefix(std::string_view value,
                           const std::function<void(std::string_view)>& use) {
  std::size_t pos = 0;
  std::size_t token_start = std::string_view::npos;
  while (pos <= value.size()) {
    std::size_t next = pos;
    // The loop makes one more pass at the end of the text to report a last token that no space
    // follows.
    const bool at_end = pos == value.size();
    const bool space = !at_end && is_space_at(value, next);
    if (at_end || space) {
      if (token_start != std::string_view::npos) {
        const std::string_view token = value.substr(token_start, pos - token_start);
        // For "w14 wp14:x" this reports "w14" and then "wp14"; a token without a colon is reported
        // whole.
        use(token.substr(0, token.find(':')));
        token_start = std::string_view::npos;
      }
      if (at_end) break;
    } else if (token_start == std::string_view::npos) {
      token_start = pos;
    }
    pos = next;
  }
}

}  // namespace

bool is_carry_over_target(std::string_view element_name) {
  // Every element is asked: the suffix test answers almost all of them without a split.
  if (!element_name.ends_with("pict") && !element_name.ends_with("object")) return false;
  // The suffix alone is not enough: "w:mypict" passes the test above but its local name is not
  // "pict".
  const std::string_view local = local_name(element_name);
  return local == "pict" || local == "object";
}

void CollectedDeclarations::apply(const XmlElement& element) {
  for (const XmlAttribute& attribute : element.attributes) {
    if (attribute.name == "xmlns") {
      collect(attribute.name, attribute.value);
    } else if (attribute.name.starts_with(kXmlnsPrefix)) {
      // A standard binding is not just skipped. If an outer ancestor bound the same prefix to
      // another namespace, that entry must go, or the element would receive a binding that no
      // longer holds at its place.
      if (is_standard_carry_over_binding(declared_prefix(attribute.name), attribute.value)) {
        remove(attribute.name);
      } else {
        collect(attribute.name, attribute.value);
      }
    }
  }
}

// A live entry keeps its place and changes only its value, while a name removed before gets a new
// entry at the end.
void CollectedDeclarations::collect(std::string_view name, std::string_view value) {
  const auto found = latest_.find(name);
  if (found != latest_.end() && entries_[found->second].alive) {
    Entry& entry = entries_[found->second];
    undo_.push_back({Change::Replaced, found->second, entry.value, std::nullopt});
    entry.value = value;
    return;
  }
  std::optional<std::size_t> previous;
  // Keeps the index of the dead entry, so undoing the append makes the name point to it again.
  if (found != latest_.end()) previous = found->second;
  entries_.push_back({name, value, true});
  latest_[name] = entries_.size() - 1;
  undo_.push_back({Change::Appended, entries_.size() - 1, {}, previous});
  ++alive_;
}

void CollectedDeclarations::remove(std::string_view name) {
  const auto found = latest_.find(name);
  if (found == latest_.end() || !entries_[found->second].alive) return;
  // The entry is only marked dead, since erasing it would shift the indexes held in `latest_` and
  // `undo_`.
  entries_[found->second].alive = false;
  undo_.push_back({Change::Removed, found->second, {}, std::nullopt});
  --alive_;
}

// Changes must be taken back newest first. Only then is an appended entry the last one and alive
// again when its turn comes, which pop_back and the count rely on.
void CollectedDeclarations::undo_to(std::size_t mark) {
  while (undo_.size() > mark) {
    Undo& undo = undo_.back();
    Entry& entry = entries_[undo.index];
    switch (undo.change) {
      case Change::Replaced:
        entry.value = undo.old_value;
        break;
      case Change::Removed:
        entry.alive = true;
        ++alive_;
        break;
      case Change::Appended:
        // `latest_` is corrected before pop_back, because `entry` refers to the element that is
        // about to go.
        if (undo.previous_index) {
          latest_[entry.name] = *undo.previous_index;
        } else {
          latest_.erase(entry.name);
        }
        entries_.pop_back();
        --alive_;
        break;
    }
    undo_.pop_back();
  }
}

void CollectedDeclarations::for_each(
    const std::function<void(std::string_view, std::string_view)>& visit) const {
  for (const Entry& entry : entries_) {
    if (entry.alive) visit(entry.name, entry.value);
  }
}

// The same prefix may be reported several times. Unprefixed attributes report nothing, as the
// default namespace does not apply to attributes.
void for_each_used_prefix(const XmlElement& element,
                          const std::function<void(std::string_view)>& use) {
  use(name_prefix(element.name).value_or(std::string_view{}));
  for (const XmlAttribute& attribute : element.attributes) {
    if (is_prefix_list_attribute(local_name(attribute.name))) {
      for_each_token_prefix(attribute.value, use);
    }
    const auto prefix = name_prefix(attribute.name);
    if (prefix && *prefix != "xmlns") use(*prefix);
  }
}

XmlResult copy_used_declarations(const XmlElement& element, const CollectedDeclarations& collected,
                                 const std::function<bool(std::string_view)>& in_use,
                                 std::string_view part, XmlBudget& budget,
                                 std::vector<XmlAttribute>& added) {
  std::optional<std::uint64_t> attribute_bytes;  // computed on the first copy only
  XmlResult result;
  // Looks in `added` as well, so a name the caller has already put there is not added twice.
  const auto declares = [&](std::string_view name) {
    const auto same = [&](const XmlAttribute& own) { return own.name == name; };
    return std::any_of(element.attributes.begin(), element.attributes.end(), same) ||
           std::any_of(added.begin(), added.end(), same);
  };
  collected.for_each([&](std::string_view name, std::string_view value) {
    // for_each cannot be stopped early, so after a failure the remaining declarations are passed
    // over here.
    if (!result || !in_use(declared_prefix(name))) return;
    if (declares(name)) return;
    if (!attribute_bytes) {
      attribute_bytes = 0;
      for (const XmlAttribute& own : element.attributes) {
        *attribute_bytes += own.name.size() + own.value.size();
      }
    }
    const std::uint64_t added_bytes = name.size() + value.size();
    // Tests the state after one more attribute: with a limit of 4, three own and one added already
    // refuse the next. Bytes may reach their limit exactly.
    if (element.attributes.size() + added.size() >= budget.limits.attributesPerElement ||
        *attribute_bytes + added_bytes > budget.limits.attributeBytes) {
      result = std::unexpected(resource_limit_error("drawingNamespaceAliases", std::string(part)));
      return;
    }
    result = budget.charge_xml_text_bytes(added_bytes, part);
    if (!result) return;
    *attribute_bytes += added_bytes;
    added.push_back({name, value});
  });
  return result;
}

XmlResult carry_namespace_declarations(XmlElement& element,
                                       const std::vector<const XmlElement*>& ancestors,
                                       std::string_view part, XmlBudget& budget) {
  if (!is_carry_over_target(element.name)) return {};
  CollectedDeclarations collected;
  for (const XmlElement* ancestor : ancestors) collected.apply(*ancestor);
  if (collected.empty()) return {};

  std::unordered_set<std::string> used;
  // An explicit stack keeps deep subtrees off the call stack. The order of visits does not matter,
  // as the prefixes end up in a set. A prefix that a descendant declares itself still counts as
  // used.
  std::vector<const XmlElement*> pending{&element};
  while (!pending.empty()) {
    const XmlElement* current = pending.back();
    pending.pop_back();
    for_each_used_prefix(*current, [&](std::string_view prefix) { used.emplace(prefix); });
    for (const XmlNode& child : current->children) {
      if (const XmlElement* child_element = child.as_element()) pending.push_back(child_element);
    }
  }
  std::vector<XmlAttribute> added;
  auto copied = copy_used_declarations(
      element, collected,
      [&](std::string_view prefix) { return used.contains(std::string(prefix)); }, part, budget,
      added);
  // Declarations found before a failure stay added, as they always have.
  for (XmlAttribute& attribute : added) element.attributes.push_back(std::move(attribute));
  return copied;
}

}  // namespace qo::xml
