/*
 * Reads and stamps paragraph ids in a part's raw markup. scan_paragraph_ids goes through the part
 * tag by tag, while find_paragraphs_of_read_part searches for the bytes of paragraph tags, parses
 * those, and gives up where this shortcut could misjudge a prefix. Stamping gathers text edits in
 * one pass, may add edits to the root, and applies them together at the end, so their offsets all
 * refer to the unedited text. The passes keep namespace scopes in step with the tags, since what a
 * prefix is bound to decides whether an attribute is an id.
 */
#include "package/writer/part_paragraph_ids.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "common/internal_fault.h"
#include "package/writer/markup_scan.h"
#include "package/writer/namespace_scopes.h"
#include "package/writer/text_edits.h"
#include "xml/namespaces.h"

namespace qo::writer {
namespace {

using xml::kW14Namespace;

// The elements whose w:id scan_paragraph_ids reports as the container of the paragraphs inside
// them.
constexpr std::array<std::string_view, 3> kContainerNames = {"w:comment", "w:footnote",
                                                             "w:endnote"};

bool is_container(std::string_view name) {
  for (const auto container : kContainerNames) {
    if (name == container) return true;
  }
  return false;
}

// The attribute that holds the paragraph's id: the first "{prefix}:paraId" whose prefix is bound
// to the w14 namespace; failing that, "w14:paraId" itself while w14 is declared nowhere.
const MarkupAttribute* id_attribute(const MarkupTag& tag, const NamespaceScopes& scopes) {
  bool undeclared_w14 = false;
  for (const auto& attribute : tag.attributes) {
    const std::size_t colon = attribute.name.find(':');
    if (colon == std::string_view::npos || attribute.name.substr(colon + 1) != "paraId") continue;
    const std::string_view prefix = attribute.name.substr(0, colon);
    if (scopes.binding(prefix) == kW14Namespace) return &attribute;
    if (prefix == "w14") undeclared_w14 = true;
  }
  // Tested after the loop so that a bound prefix later in the same tag still wins over an
  // undeclared w14.
  if (undeclared_w14 && !scopes.is_declared("w14")) return find_attribute(tag, "w14:paraId");
  return nullptr;
}

std::optional<std::string> unescaped_value(std::string_view text, const MarkupAttribute* attribute) {
  if (attribute == nullptr) return std::nullopt;
  return unescape_markup_value(attribute_value(text, *attribute));
}

// Reading accepts more than stamping does: a plain "paraId" or "w:paraId" is a fallback here, but
// Stamper::stamp looks only at id_attribute and would add a new attribute beside them.
std::optional<std::string> paragraph_id(std::string_view text, const MarkupTag& tag,
                                        const NamespaceScopes& scopes) {
  const MarkupAttribute* attribute = id_attribute(tag, scopes);
  if (attribute == nullptr) attribute = find_attribute(tag, "paraId");
  if (attribute == nullptr) attribute = find_attribute(tag, "w:paraId");
  return unescaped_value(text, attribute);
}

// The id goes in without escaping, so it must not hold a quote or a markup character.
std::string id_attribute_text(std::string_view prefix, std::string_view id) {
  std::string text = " ";
  text.append(prefix).append(":paraId=\"").append(id).append("\"");
  return text;
}

// One attribute as stamping writes it: a space, the name, "=" and the double-quoted value.
std::string attribute_text(std::string_view name, std::string_view value) {
  std::string text = " ";
  text.append(name).append("=\"").append(value).append("\"");
  return text;
}

// Compares whole tokens between white space, so the list "w14p w15" does not contain "w14".
bool lists_token(std::string_view list, std::string_view wanted) {
  std::size_t at = 0;
  while (at < list.size()) {
    while (at < list.size() && is_markup_space(list[at])) ++at;
    std::size_t end = at;
    while (end < list.size() && !is_markup_space(list[end])) ++end;
    if (end > at && list.substr(at, end - at) == wanted) return true;
    at = end;
  }
  return false;
}

// Collects the edits of one stamping pass and whether a paragraph relied on a w14 declaration
// that the root must supply.
class Stamper {
 public:
  explicit Stamper(std::string_view text) : text_(text), scopes_(text) {}

  // Walks the ids beside a rising, zero-based count of paragraphs, so the keys must come in
  // ascending order. In a part with three paragraphs keys 0 and 2 are met, while key 3 leaves next
  // short of the end and the result is false.
  bool scan(const IdsByOrdinal& ids) {
    MarkupScanner scanner(text_);
    auto next = ids.begin();
    for (;;) {
      const auto step = scanner.next();
      if (step == MarkupScanner::Step::Failed) return false;
      if (step == MarkupScanner::Step::Done) break;
      const MarkupTag& tag = scanner.tag();
      // The tag's own declarations must be in scope when its prefixes are looked up, so this comes
      // ahead of stamp, and the matching after() follows once the tag is done.
      scopes_.before(tag);
      // The first start tag is copied, because declare_on_root needs it after the scanner is gone.
      if (!tag.is_end && !root_) root_ = tag;
      if (!tag.is_end && tag.name == "w:p") {
        if (next != ids.end() && next->first == paragraphs_) {
          stamp(tag, next->second);
          ++next;
        }
        ++paragraphs_;
      }
      scopes_.after(tag);
    }
    return next == ids.end();  // every key below the paragraph count
  }

  // Must follow scan, which sets root_ and needs_w14_. When no paragraph asked for the declaration
  // the root stays as it is. False means the root already binds a needed prefix to a different
  // namespace, where a second declaration would clash.
  bool declare_on_root() {
    if (!root_) return false;
    if (!needs_w14_) return true;
    if (const auto* declared = find_attribute(*root_, "xmlns:w14")) {
      return trim_markup_space(attribute_value(text_, *declared)) == kW14Namespace;
    }
    std::string insertion = attribute_text("xmlns:w14", kW14Namespace);
    // Listing w14 as ignorable lets a reader that does not know the namespace skip its attributes.
    // An existing list is extended at its end, so "w15" becomes "w15 w14"; otherwise the attribute
    // is added, with the mc prefix declared if the root lacks it.
    if (const auto* ignorable = find_attribute(*root_, "mc:Ignorable")) {
      if (!lists_token(attribute_value(text_, *ignorable), "w14")) {
        edits_.push_back({ignorable->value_end, ignorable->value_end, " w14"});
      }
    } else if (const auto* mc = find_attribute(*root_, "xmlns:mc")) {
      if (trim_markup_space(attribute_value(text_, *mc)) != kMarkupCompatibilityNamespace) {
        return false;
      }
      insertion += attribute_text("mc:Ignorable", "w14");
    } else {
      insertion += attribute_text("xmlns:mc", kMarkupCompatibilityNamespace);
      insertion += attribute_text("mc:Ignorable", "w14");
    }
    const std::size_t at = root_close_position();
    // This edit is added after those of the paragraphs though it can stand ahead of them in the
    // text, so edits_ is not in position order.
    edits_.push_back({at, at, std::move(insertion)});
    return true;
  }

  bool has_root() const { return root_.has_value(); }
  std::string apply() const { return apply_text_edits(text_, edits_); }

 private:
  void stamp(const MarkupTag& tag, const std::string& id) {
    // A present id has just its value replaced, which keeps the prefix and the quotes the tag
    // already uses.
    if (const auto* existing = id_attribute(tag, scopes_)) {
      edits_.push_back({existing->value_start, existing->value_end, id});
      return;
    }
    const std::size_t at = tag.start + 4;  // just after "<w:p"
    const auto w14 = scopes_.binding("w14");
    if (w14 == kW14Namespace || !w14) {
      // The attribute is written with w14 even though nothing declares it here; the declaration is
      // left to declare_on_root.
      if (!w14) needs_w14_ = true;
      edits_.push_back({at, at, id_attribute_text("w14", id)});
      return;
    }
    // w14 means something else here: use another prefix bound to the w14 namespace, or declare
    // a fresh one on the paragraph itself.
    if (const auto other = scopes_.prefix_bound_to(kW14Namespace, "w14")) {
      edits_.push_back({at, at, id_attribute_text(*other, id)});
      return;
    }
    const std::string prefix = scopes_.first_free_numbered_prefix("w14p", tag);
    edits_.push_back(
        {at, at, attribute_text("xmlns:" + prefix, kW14Namespace) + id_attribute_text(prefix, id)});
    needs_w14_ = true;
  }

  // Just before the ">" of the root start tag, or before the "/" of a self-closing one.
  std::size_t root_close_position() const {
    // The tag's end is one past its ">". For "<r />" at offset 0 the end is 5, so the search
    // starts at 4, finds the "/" just before it and returns 3.
    std::size_t at = root_->end - 1;
    if (!root_->is_self_closing) return at;
    while (text_[at - 1] != '/') --at;
    return at - 1;
  }

  // A view, so the part's text must outlive the Stamper.
  std::string_view text_;
  NamespaceScopes scopes_;
  std::optional<MarkupTag> root_;
  std::vector<TextEdit> edits_;
  // The w:p start tags seen so far, which is also the ordinal of the next one.
  std::uint32_t paragraphs_ = 0;
  bool needs_w14_ = false;
};

}  // namespace

// Gives the paragraphs in the order of their start tags, nested ones included, and none when the
// scanner fails.
std::optional<std::vector<ScannedParagraph>> scan_paragraph_ids(std::string_view part) {
  std::vector<ScannedParagraph> paragraphs;
  // The w:id of each open container, innermost last. One without a w:id is pushed as an empty
  // value, so that its end tag still pops the right entry.
  std::vector<std::optional<std::string>> containers;
  std::vector<std::size_t> open_paragraphs;
  MarkupScanner scanner(part);
  NamespaceScopes scopes(part);
  for (;;) {
    const auto step = scanner.next();
    if (step == MarkupScanner::Step::Failed) return std::nullopt;
    if (step == MarkupScanner::Step::Done) return paragraphs;
    const MarkupTag& tag = scanner.tag();
    scopes.before(tag);
    if (tag.is_end) {
      if (is_container(tag.name) && !containers.empty()) containers.pop_back();
      if (tag.name == "w:p" && !open_paragraphs.empty()) {
        paragraphs[open_paragraphs.back()].element_end = tag.end;
        open_paragraphs.pop_back();
      }
    } else if (is_container(tag.name)) {
      // A self-closing container can hold no paragraph and has no end tag to pop it, so it is not
      // pushed.
      if (!tag.is_self_closing) containers.push_back(unescaped_value(part, find_attribute(tag, "w:id")));
    } else if (tag.name == "w:p") {
      paragraphs.push_back({paragraph_id(part, tag, scopes),
                            containers.empty() ? std::nullopt : containers.back(), tag.start, tag.end,
                            static_cast<std::uint32_t>(paragraphs.size()), tag.is_self_closing ? tag.end : 0});
      // Its element_end stays 0 until the end tag fills it in. Indexes are kept because the vector
      // may move its elements as it grows.
      if (!tag.is_self_closing) open_paragraphs.push_back(paragraphs.size() - 1);
    }
    scopes.after(tag);
  }
}

namespace {

// The w:p start and end tags of a part read whole, from its root's start tag on: every "<" there
// begins markup, since an XML reader refuses one in text or in an attribute value. None when a
// comment, CDATA section, processing instruction or declaration stands among them.
struct ParagraphTagPlaces {
  std::vector<std::size_t> starts;  // the "<" of each "<w:p" start tag
  std::vector<std::size_t> ends;    // the "<" of each "</w:p" end tag
};

bool ends_paragraph_start_name(char c) { return is_markup_space(c) || c == '/' || c == '>'; }
bool ends_paragraph_end_name(char c) { return is_markup_space(c) || c == '>'; }

std::optional<ParagraphTagPlaces> paragraph_tag_places(std::string_view part, std::size_t from) {
  ParagraphTagPlaces places;
  const char* const begin = part.data();
  const char* const end = begin + part.size();
  // A match reads as far as at[5], so at least six bytes must remain, the length of "</w:p>".
  for (const char* at = begin + from; end - at > 5;) {
    at = static_cast<const char*>(std::memchr(at, '<', static_cast<std::size_t>(end - at)));
    if (at == nullptr || end - at <= 5) break;
    // A comment or CDATA section may hold "<w:p" as plain data, which a byte search cannot tell
    // from a tag.
    if (at[1] == '!' || at[1] == '?') return std::nullopt;
    if (at[1] == 'w' && at[2] == ':' && at[3] == 'p' && ends_paragraph_start_name(at[4])) {
      places.starts.push_back(static_cast<std::size_t>(at - begin));
    } else if (at[1] == '/' && at[2] == 'w' && at[3] == ':' && at[4] == 'p' && ends_paragraph_end_name(at[5])) {
      places.ends.push_back(static_cast<std::size_t>(at - begin));
    }
    ++at;
  }
  return places;
}

// The prefixes of the paraId attributes of a tag.
void collect_id_prefixes(const MarkupTag& tag, std::vector<std::string_view>& prefixes) {
  for (const auto& attribute : tag.attributes) {
    const std::size_t colon = attribute.name.find(':');
    if (colon == std::string_view::npos || attribute.name.substr(colon + 1) != "paraId") continue;
    const std::string_view prefix = attribute.name.substr(0, colon);
    if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) prefixes.push_back(prefix);
  }
}

// Whether "xmlns:{prefix}", then "=" or white space, stands anywhere from `from` on.
bool declared_after(std::string_view text, std::string_view prefix, std::size_t from) {
  const std::string declaration = "xmlns:" + std::string(prefix);
  const char* const end = text.data() + text.size();
  for (const char* at = text.data() + from; at < end; ++at) {
    at = static_cast<const char*>(memmem(at, static_cast<std::size_t>(end - at), declaration.data(), declaration.size()));
    if (at == nullptr) return false;
    const char* const after = at + declaration.size();
    // The byte after the prefix has to end the name, so a search for w14 passes over
    // "xmlns:w14p=".
    if (after < end && (*after == '=' || is_markup_space(*after))) return true;
  }
  return false;
}

}  // namespace

// Takes a part that an XML reader has already accepted, since the byte search relies on
// well-formed text. The records never carry a container id. None means the shortcut does not
// apply; a part without paragraphs gives an empty vector.
std::optional<std::vector<ScannedParagraph>> find_paragraphs_of_read_part(std::string_view part) {
  MarkupScanner scanner(part);
  if (scanner.next() != MarkupScanner::Step::Tag || scanner.tag().is_end) return std::nullopt;
  const MarkupTag root = scanner.tag();
  const auto places = paragraph_tag_places(part, root.start);
  if (!places) return std::nullopt;
  NamespaceScopes scopes(part);
  scopes.open_scope(root);
  std::vector<ScannedParagraph> paragraphs;
  paragraphs.reserve(places->starts.size());
  std::vector<std::string_view> id_prefixes;
  std::vector<std::size_t> open_paragraphs;
  std::size_t next_end = 0;
  // Merges the two rising lists of positions: end tags standing before the given position close
  // the innermost open paragraph. With starts at 100 and 200 and ends at 250 and 300, nothing
  // closes before 200, and the last call gives 250 to the second paragraph and 300 to the first.
  const auto close_until = [&](std::size_t position) {
    for (; next_end < places->ends.size() && places->ends[next_end] < position; ++next_end) {
      if (open_paragraphs.empty()) continue;
      paragraphs[open_paragraphs.back()].element_end = part.find('>', places->ends[next_end]) + 1;
      open_paragraphs.pop_back();
    }
  };
  for (const std::size_t start : places->starts) {
    close_until(start);
    scanner.seek(start);
    // The scanner must find a tag exactly where the byte search did; otherwise the two disagree
    // and the shortcut is dropped.
    if (scanner.next() != MarkupScanner::Step::Tag || scanner.tag().start != start) return std::nullopt;
    const MarkupTag& tag = scanner.tag();
    // Each w:p is read in the root's scope and its own: no other tag declares an id's prefix.
    scopes.open_scope(tag);
    paragraphs.push_back({paragraph_id(part, tag, scopes), std::nullopt, tag.start, tag.end,
                          static_cast<std::uint32_t>(paragraphs.size()), tag.is_self_closing ? tag.end : 0});
    scopes.close_scope();
    if (!tag.is_self_closing) open_paragraphs.push_back(paragraphs.size() - 1);
    collect_id_prefixes(tag, id_prefixes);
  }
  // No start tag follows the last paragraph, so this call handles the end tags that remain.
  close_until(part.size());
  // Enforces what the loop above assumes. Scopes between the root and a paragraph were never
  // opened, so a declaration of a used prefix anywhere after the root tag could change an id's
  // meaning, and the result is withheld.
  for (const std::string_view prefix : id_prefixes) {
    if (declared_after(part, prefix, root.end)) return std::nullopt;
  }
  return paragraphs;
}

std::optional<std::string> stamp_para_ids(std::string_view part, const IdsByOrdinal& ids,
                                          bool declare_on_root) {
  Stamper stamper(part);
  // An ordinal that no paragraph has, markup the scanner refuses or a part without a root gives
  // none, never a partly stamped text.
  if (!stamper.scan(ids) || !stamper.has_root()) return std::nullopt;
  if (declare_on_root && !stamper.declare_on_root()) return std::nullopt;
  return stamper.apply();
}

// Records the new id in used before returning, so later calls with the same set take it into
// account. The text is eight upper-case hex digits padded with zeros: 26 becomes "0000001A".
std::string allocate_fresh_para_id(std::string_view seed, reader::ParaIdSet& used) {
  const auto id = reader::allocate_para_id(seed, used);
  if (!id) throw InternalFault("parse budgets keep packages far below 2^31 paragraphs");
  used.insert(*id);
  // Eight digits and the terminating null.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(*id));
  return digits;
}

}  // namespace qo::writer
