/*
 * Reads one paragraph element into its record: ids and other attributes, the page break before it,
 * its properties and its content. read_paragraph_into sets the order, and the content itself comes
 * from read_paragraph_content. Properties are shared through an optional pool: a hit is copied
 * into the paragraph before the content is read, while on a miss the formatting is completed and
 * stored after it. Missing text ids are generated from a state kept in the context, so they depend
 * on the order in which paragraphs are read.
 */
#include "package/reader/content/paragraph_reader.h"

#include <array>
#include <string>

#include "package/reader/properties/body_paragraph_properties.h"
#include "package/reader/content/content_wrappers.h"
#include "package/reader/identity/hex_digits.h"
#include "package/reader/identity/para_id.h"
#include "package/reader/numbering/list_rendering_pool.h"
#include "package/reader/properties/markup_pool.h"
#include "package/reader/numbering/paragraph_list_rendering.h"
#include "package/reader/properties/property_children.h"
#include "package/reader/sections/section_properties_reader.h"
#include "package/reader/content/subtree_walks.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// The highest text id accepted, itself included. Generated ids stay within it too, as next_text_id
// takes the remainder by a divisor one higher.
constexpr std::uint32_t kMaxTextId = 0x7FFFFFFE;

// Both members are set together or both stay empty.
struct ParagraphIdentity {
  std::optional<std::string> para_id;
  std::optional<std::string> accepted_name;  // the attribute the accepted id came from
};

// The value under the recorded paragraph-id name, else paraId, else w:paraId.
std::optional<std::pair<std::string, std::string>> find_para_id(const XmlElement& paragraph) {
  // Compares the full name, prefix included, and returns the first attribute that has it.
  auto lookup = [&](std::string_view name) -> std::optional<std::pair<std::string, std::string>> {
    for (const xml::XmlAttribute& attribute : paragraph.attributes) {
      if (attribute.name == name) return std::pair{attribute.name, attribute.value};
    }
    return std::nullopt;
  };
  // If the recorded name matches no attribute, the search goes on with the fixed names.
  if (const auto name = paragraph.para_id_name()) {
    if (auto found = lookup(*name)) return found;
  }
  if (auto found = lookup("paraId")) return found;
  return lookup("w:paraId");
}

ParagraphIdentity paragraph_reader_read_identity(const XmlElement& paragraph) {
  ParagraphIdentity identity;
  const auto found = find_para_id(paragraph);
  // Only the value found first is tested: if it does not parse, the other names are not tried and
  // the paragraph has no id. The refused attribute then stays among the extra attributes, because
  // only an accepted name is left out there.
  if (found && parse_para_id(found->second)) {
    identity.para_id = found->second;
    identity.accepted_name = found->first;
  }
  return identity;
}

std::optional<std::string> accepted_text_id(const XmlElement& paragraph) {
  for (std::string_view name : {"w14:textId", "textId", "w:textId"}) {
    for (const xml::XmlAttribute& attribute : paragraph.attributes) {
      if (attribute.name != name) continue;
      // The length is tested first, so a short value such as "1A2B" is refused without being
      // parsed.
      const auto value = attribute.value.size() == 8 ? parse_hex_word(attribute.value) : std::nullopt;
      if (value && *value <= kMaxTextId) return attribute.value;
      // The first attribute found decides. A w14:textId that is refused ends the search even if a
      // textId follows, and the paragraph then gets a generated id.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// The elements the break search enters. Runs inside an element that is neither listed here nor
// known to content_in_place_of have no say in the outcome.
bool is_container_for_breaks(std::string_view local) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "hyperlink", "fldSimple", "sdt", "sdtContent", "ins", "del", "moveFrom", "moveTo"};
  for (std::string_view name : kNames) {
    if (local == name) return true;
  }
  return false;
}

// Names that count as content standing before any later page break. "br" is among them because
// other breaks are content; scan_run tests for a page break before it looks here.
bool is_run_content_name(std::string_view local) {
  static constexpr std::array<std::string_view, 26> kNames = {
      "br",         "cr",         "t",           "tab",         "sym",
      "pict",       "ptab",       "pgNum",       "object",      "drawing",
      "fldChar",    "instrText",  "separator",   "continuationSeparator",
      "softHyphen", "noBreakHyphen", "footnoteRef", "endnoteRef", "footnoteReference",
      "endnoteReference", "dayShort", "dayLong", "monthShort", "monthLong",
      "yearShort",  "yearLong"};
  for (std::string_view name : kNames) {
    if (local == name) return true;
  }
  return false;
}

RenderedBreak scan_run(const XmlElement& run, bool& seen) {
  RenderedBreak outcome = RenderedBreak::Undecided;
  for_each_run_child(std::span<const xml::XmlNode>(run.children), [&](const XmlElement& child) {
    // The callback cannot end the loop, so once the outcome is known the remaining children are
    // passed over. Without this a later child would replace the first answer.
    if (outcome != RenderedBreak::Undecided) return;
    const std::string_view local = xml::local_name(child.name);
    if (same_name(local, "rPr")) return;  // met in most runs, and neither content nor a break
    if (same_name(local, "br") && child.attr("w", "type") == std::optional<std::string_view>("page")) {
      outcome = RenderedBreak::PageBreakFirst;
    } else if (is_run_content_name(local) || local == "ruby") {
      outcome = RenderedBreak::ContentFirst;
    } else if (local == "lastRenderedPageBreak") {
      // The mark decides nothing by itself, so the scan goes on to what follows. The flag belongs
      // to the caller and is not reset here, so a mark in one run still counts when the content
      // comes in a later run.
      seen = true;
    }
  });
  return outcome;
}

// Reads what the w:pPr states beside the formatting, which is read into `formatting` for the
// caller to complete: a change compares against the formatting as stated.
void paragraph_reader_read_properties(const ReadContext& context, const XmlElement& ppr,
                                      model::Paragraph& paragraph,
                                      model::OwnedOptional<model::ParagraphFormatting>& formatting) {
  const ParagraphPropertyChildren children(&ppr);
  // Has to come before the loop, which passes the formatting read here to read_ppr_change.
  read_body_paragraph_properties(children, &context.theme, formatting);
  std::vector<model::ParagraphPropertyChange> changes;
  for (const xml::XmlNode& node : ppr.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr || !xml::qname_matches(child->name, "w", "pPrChange")) continue;
    if (auto change = read_ppr_change(*child, &context.theme, formatting)) {
      changes.push_back(std::move(*change));
    }
  }
  // Without changes the member stays unset and is not an empty list;
  // only_shareable_properties_read depends on that.
  if (!changes.empty()) paragraph.property_changes = std::move(changes);
  if (const XmlElement* rpr = children["rPr"]) {
    // Inside the paragraph's own run properties, w:ins and w:del speak of the paragraph mark, not
    // of the text.
    if (const XmlElement* ins = xml::find_child(*rpr, "w", "ins")) {
      paragraph.p_pr_ins = read_paragraph_mark_revision(*ins);
    }
    if (const XmlElement* del = xml::find_child(*rpr, "w", "del")) {
      paragraph.p_pr_del = read_paragraph_mark_revision(*del);
    }
  }
  if (const XmlElement* section = children["sectPr"]) {
    paragraph.section_properties = read_section_properties(section->children);
  }
}

// True when the w:pPr gave the paragraph its formatting and mark revisions alone, which another
// paragraph with the same markup may then share.
bool only_shareable_properties_read(const model::Paragraph& paragraph) {
  // The pooled record has room for formatting, list rendering and mark revisions only. A paragraph
  // with property changes or a section must stay out of the pool, or one sharing its record would
  // lose them.
  return !paragraph.property_changes && !paragraph.section_properties;
}

// Completes the formatting with its list rendering and hands both to the paragraph.
void paragraph_reader_finish_properties(const ReadContext& context, const XmlElement* ppr,
                                        model::OwnedOptional<model::ParagraphFormatting>& formatting,
                                        model::Paragraph& paragraph) {
  // Without formatting no list rendering is computed either, and both members keep their state.
  if (!formatting) return;
  // Needs the formatting in place, so it comes before the last line moves that into the paragraph.
  auto rendering =
      compute_paragraph_list_rendering(*formatting, ppr, &context.styles, &context.numbering);
  if (context.list_renderings != nullptr) {
    paragraph.list_rendering = context.list_renderings->share(std::move(rendering));
  } else {
    paragraph.list_rendering = std::move(rendering);
  }
  paragraph.formatting = std::move(*formatting);
}

}  // namespace

// A xorshift step on 32 bits gives the next state, and the id is made from it. From state 1 the
// shifts give 0x2001, again 0x2001, then 0x42021, so the id is "00042021". The state must not
// start at 0, since 0 gives 0 again and every id would be "00000000".
std::string next_text_id(std::uint32_t& state) {
  std::uint32_t x = state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  // The full value is kept as the state; the remainder taken below serves the id alone.
  state = x;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::uint32_t value = x % 0x7FFFFFFFu;
  std::string id(8, '0');
  // Fills the digits from the right, four bits at a time, so small values keep their leading zeros
  // and the id has 8 digits.
  for (int i = 7; i >= 0; --i, value >>= 4) id[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return id;
}

std::vector<model::RawAttribute> collect_extra_attributes(
    std::span<const xml::XmlAttribute> attributes,
    std::optional<std::string_view> accepted_para_id_name) {
  std::vector<model::RawAttribute> extra;
  for (const xml::XmlAttribute& attribute : attributes) {
    // Left out even when the value was refused, because read_paragraph_into gives the paragraph a
    // text id in either case.
    if (attribute.name == "w:textId" || attribute.name == "w14:textId") continue;
    if (accepted_para_id_name && attribute.name == *accepted_para_id_name) continue;
    extra.push_back({attribute.name, attribute.value});
  }
  return extra;
}

namespace {

// find_rendered_page_break through the wrappers and containers of runs.
RenderedBreak walk_for_rendered_page_break(const XmlElement& element, bool& seen) {
  // A place in one element's child list; `next` is the child to look at next. The stack of these
  // replaces recursion.
  struct Cursor {
    const XmlElement* element;
    std::size_t next = 0;
  };
  WalkStack<Cursor> walk;
  std::pmr::vector<Cursor>& stack = walk.items();
  stack.push_back({&element});
  while (!stack.empty()) {
    Cursor& top = stack.back();
    if (top.next == top.element->children.size()) {
      stack.pop_back();
      continue;
    }
    // `next` is advanced before anything is pushed: a push may move the cursors in memory, and
    // `top` must not be used after it.
    const XmlElement* child = top.element->children[top.next++].as_element();
    if (child == nullptr) continue;
    const std::string_view local = xml::local_name(child->name);
    if (same_name(local, "r")) {
      const RenderedBreak outcome = scan_run(*child, seen);
      // Children are met in document order, so the first run that decides settles the question for
      // the whole paragraph.
      if (outcome != RenderedBreak::Undecided) return outcome;
    } else if (same_name(local, "pPr")) {
      continue;  // met in most paragraphs, and neither content nor a wrapper
    } else if (const auto wrapped = content_in_place_of(*child)) {
      // A wrapper can be recognised and still have no content to enter; then it is passed over
      // whole.
      if (*wrapped != nullptr) stack.push_back({*wrapped});
    } else if (is_container_for_breaks(local)) {
      stack.push_back({child});
    } else if (local == "lastRenderedPageBreak") {
      // A mark standing outside a run counts the same as one inside.
      seen = true;
    }
  }
  return RenderedBreak::Undecided;
}

}  // namespace

RenderedBreak find_rendered_page_break(const XmlElement& element, bool& seen) {
  // Most paragraphs hold their properties and runs alone, and their first run decides: that
  // needs no walk. Anything else is walked from the start, meeting the same runs again.
  for (const xml::XmlNode& node : element.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    const std::string_view local = xml::local_name(child->name);
    if (same_name(local, "pPr")) continue;
    // Earlier runs may have set `seen` already. The walk only ever sets it to true, so scanning
    // those runs again does no harm.
    if (!same_name(local, "r")) return walk_for_rendered_page_break(element, seen);
    const RenderedBreak outcome = scan_run(*child, seen);
    // A run with nothing but properties or a rendered mark decides nothing, and the next child is
    // looked at.
    if (outcome != RenderedBreak::Undecided) return outcome;
  }
  return RenderedBreak::Undecided;
}

std::expected<model::Paragraph, package::DocxParseError> read_paragraph(
    const ReadContext& context, const XmlElement& element, std::uint64_t depth,
    bool in_header_footer, std::vector<RunPlacement>* placements) {
  // On failure this record, perhaps partly filled, is dropped and only the error is returned.
  model::Paragraph paragraph;
  auto read = read_paragraph_into(context, element, depth, in_header_footer, paragraph, placements);
  if (!read) return std::unexpected(std::move(read.error()));
  return paragraph;
}

package::ParseResult read_paragraph_into(const ReadContext& context, const XmlElement& element,
                                         std::uint64_t depth, bool in_header_footer,
                                         model::Paragraph& paragraph,
                                         std::vector<RunPlacement>* placements) {
  if (depth > context.budget.limits.nestingDepth) {
    return std::unexpected(package::resource_limit_error("nestingDepth", context.part_name));
  }
  // Counted before anything is read, so the limit on paragraphs takes effect early; a paragraph
  // that fails later has still been counted.
  if (auto counted = context.budget.count_paragraph(context.part_name); !counted) {
    return std::unexpected(std::move(counted.error()));
  }
  // Needed before the extra attributes are collected, which leave out the attribute the id was
  // accepted from.
  const ParagraphIdentity identity = paragraph_reader_read_identity(element);
  paragraph.para_id = identity.para_id;
  if (paragraph.para_id) context.met_paragraph_id();
  paragraph.extra_attributes = collect_extra_attributes(element.attributes, identity.accepted_name);
  const auto para_id_name = element.para_id_name();
  // Keeps the recorded name when it is not the usual one and did not give the accepted id. If the
  // id under w:paraId was refused, the accepted name is empty, the two differ and "w:paraId" is
  // stored.
  if (para_id_name && *para_id_name != "w14:paraId" && para_id_name != identity.accepted_name) {
    paragraph.para_id_attribute = std::string(*para_id_name);
  }
  paragraph.text_id = accepted_text_id(element);
  // Advances the state in the context. A paragraph that brings an accepted id takes no step, so it
  // does not shift the ids generated after it.
  if (!paragraph.text_id) paragraph.text_id = next_text_id(context.text_id_state);
  if (context.budget.record_source_ordinals) paragraph.source_ordinal = element.ordinal;

  if (!in_header_footer) {
    bool seen = false;
    const RenderedBreak outcome = find_rendered_page_break(element, seen);
    // A page break ahead of all content is enough alone; content first counts only if a rendered
    // mark came before it. A mark followed by text sets the flag, while text followed by a mark
    // does not, since the scan was decided at the text.
    if (outcome == RenderedBreak::PageBreakFirst ||
        (outcome == RenderedBreak::ContentFirst && seen)) {
      paragraph.rendered_page_break_before = true;
    }
  }
  const XmlElement* ppr = xml::find_child(element, "w", "pPr");
  ParagraphPropertiesPool* pool = context.paragraph_properties;
  // Without a pool or properties the lookup is empty and counts as a miss. Its digest is kept for
  // storing the record later.
  const ParagraphPropertiesPool::Lookup lookup =
      (pool && ppr) ? pool->find(*ppr) : ParagraphPropertiesPool::Lookup{};
  const PooledParagraphProperties* pooled = lookup.record;
  const bool shared = pooled != nullptr;
  model::OwnedOptional<model::ParagraphFormatting> formatting;
  if (shared) {
    // Taken now: reading the content may read nested paragraphs, which change the pool.
    paragraph.formatting = pooled->formatting;
    paragraph.list_rendering = pooled->list_rendering;
    paragraph.p_pr_ins = pooled->p_pr_ins;
    paragraph.p_pr_del = pooled->p_pr_del;
  } else if (ppr != nullptr) {
    // On a miss the formatting waits in the local variable until the content has been read; the
    // rest goes into the paragraph at once.
    paragraph_reader_read_properties(context, *ppr, paragraph, formatting);
  }

  // The depth is passed on unchanged, as nested containers add their own level. The content starts
  // outside any deletion, hence false.
  auto content = read_paragraph_content(context, element, depth, false, placements);
  if (!content) return std::unexpected(std::move(content.error()));
  paragraph.content = std::move(*content);

  if (!shared && ppr != nullptr) {
    // Has to come before the record is stored, so that the pool gets the completed formatting and
    // its list rendering.
    paragraph_reader_finish_properties(context, ppr, formatting, paragraph);
    if (pool && only_shareable_properties_read(paragraph)) {
      // Uses only the digest of the earlier lookup, which stays valid even if reading the content
      // has changed the pool. The braces copy the four members, so the paragraph keeps its own.
      pool->remember(*ppr, lookup.digest,
                     {paragraph.formatting, paragraph.list_rendering, paragraph.p_pr_ins, paragraph.p_pr_del});
    }
  }
  return {};
}

}  // namespace qo::reader
