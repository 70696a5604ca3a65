#include "package/reader/styles/styles_part_reader.h"

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "package/reader/styles/formatting_merges.h"
#include "package/reader/properties/on_off_rules.h"
#include "package/reader/properties/paragraph_properties_reader.h"
#include "package/reader/properties/property_children.h"
#include "package/reader/properties/property_lookup.h"
#include "package/reader/properties/run_properties_reader.h"
#include "package/reader/styles/style_table_properties_reader.h"
#include "package/reader/styles/tree_markup_pool.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using model::StyleDefinition;
using model::TableStyleConditionalProperties;
using xml::XmlElement;

// The children of w:style and of w:tblStylePr that the reader looks at.
constexpr ChildNames kStyleChildNames{"name",   "basedOn",        "next",    "link",
                                      "uiPriority", "hidden",     "semiHidden", "unhideWhenUsed",
                                      "qFormat", "personal",      "pPr",     "rPr",
                                      "tblPr",  "trPr",           "tcPr",    "tblStylePr"};
using StyleChildren = PropertyChildren<kStyleChildNames>;
constexpr std::array<std::string_view, 3> kStyleAttributes{"default", "styleId", "type"};

// The records read so far from the paragraph, run and cell properties of the sheet's styles and
// conditional formats, from the formats' table properties and from the fonts of every run
// property set, by their markup.
struct SheetPools {
  TreeMarkupPool<model::SharedOptional<model::ParagraphFormatting>> paragraphs;
  TreeMarkupPool<model::SharedOptional<model::TextFormatting>> runs;
  TreeMarkupPool<model::SharedOptional<model::TableFormatting>> tables;
  TreeMarkupPool<model::SharedOptional<model::TableCellFormatting>> cells;
  TreeMarkupPool<model::SharedOptional<model::FontFamily>> fonts;
};

// read_run_properties into `slot`, a fresh holder, with the fonts read before from fonts written
// alike, so that the styles naming one font set hold it once and read it once.
void read_style_run_properties(const XmlElement* rpr, const model::Theme* theme, SheetPools& pools,
                               model::SharedOptional<model::TextFormatting>& slot) {
  const RunPropertyChildren children(rpr);
  const XmlElement* fonts = children["rFonts"];
  const std::optional<std::uint64_t> digest =
      fonts == nullptr ? std::nullopt : viewed_markup_digest(*fonts);
  const model::SharedOptional<model::FontFamily>* kept =
      digest ? pools.fonts.find(*fonts, *digest) : nullptr;
  read_run_properties(children, theme, kept, slot);
  // A w:rPr with a w:rFonts child always gives a record with fonts.
  if (digest && kept == nullptr) pools.fonts.remember(*fonts, *digest, slot->font_family);
}

// Reads `element` into `slot`, a fresh holder, as `read` reads it into a holder, or shares the
// record of the markup written alike that was read before.
template <class Record, class Read>
void read_shared(const XmlElement* element, TreeMarkupPool<model::SharedOptional<Record>>& pool,
                 model::SharedOptional<Record>& slot, Read read) {
  if (element == nullptr) return;
  const std::optional<std::uint64_t> digest = viewed_markup_digest(*element);
  if (digest) {
    if (const auto* kept = pool.find(*element, *digest)) {
      slot = *kept;
      return;
    }
  }
  read(element, slot);
  if (digest) pool.remember(*element, *digest, slot);
}

// The five formatting slots a style and each of its conditional formats carry.
template <typename Target>
void read_formattings(const StyleChildren& element, const model::Theme* theme, SheetPools& pools,
                      Target& target) {
  read_shared(element["pPr"], pools.paragraphs, target.p_pr,
              [theme](const XmlElement* ppr, auto& slot) {
                read_paragraph_properties(ppr, theme, slot);
              });
  read_shared(element["rPr"], pools.runs, target.r_pr,
              [theme, &pools](const XmlElement* rpr, auto& slot) {
                read_style_run_properties(rpr, theme, pools, slot);
              });
  using TableHolder = decltype(target.tbl_pr);
  if constexpr (std::is_same_v<TableHolder, model::OwnedOptional<model::TableFormatting>>) {
    // A table style's own table properties are mostly laid over its parent's, which a shared
    // record would first copy for.
    read_style_table_properties(element["tblPr"], target.tbl_pr);
  } else {
    read_shared(element["tblPr"], pools.tables, target.tbl_pr,
                [](const XmlElement* tblpr, auto& slot) {
                  read_style_table_properties(tblpr, slot);
                });
  }
  read_style_row_properties(element["trPr"], target.tr_pr);
  read_shared(element["tcPr"], pools.cells, target.tc_pr,
              [](const XmlElement* tcpr, auto& slot) {
                read_style_cell_properties(tcpr, slot);
              });
}

// `field` laid over `base` in place, as `merge(base, field)` gives it. Every merge takes the side
// that has a value when the other has none, so a merged record is built only when both have one.
template <typename Holder, typename Merge>
void inherit_field(const Holder& base, Holder& field, Merge merge) {
  if (!base) return;
  if (!field) {
    field = base;
    return;
  }
  field = merge(*base, *field);
}

// The same for the records that have an underlay: `base` is laid under `field` where it stands,
// so the fields `field` sets are never copied.
template <typename Holder, typename T>
void underlay_field(const Holder& base, Holder& field, void (*underlay)(T& record, const T& base)) {
  if (!base) return;
  if (!field) {
    field = base;
    return;
  }
  underlay(*field, *base);
}

// The same for a shared record. A record laid under itself stays as it is, every underlay being
// idempotent; one that others hold too is copied, and the copy kept only when the base changes
// it, so the styles whose alike properties their parents leave alone keep sharing them.
template <typename T>
void underlay_field(const model::SharedOptional<T>& base, model::SharedOptional<T>& field,
                    void (*underlay)(T& record, const T& base)) {
  if (!base || field.same_record(base)) return;
  if (!field) {
    field = base;
    return;
  }
  if (!field.shared()) {
    underlay(field.unshare(), *base);
    return;
  }
  T laid = *field;
  underlay(laid, *base);
  if (!(laid == *field)) field = model::SharedOptional<T>(std::move(laid));
}

// The slots each style and each of its conditional formats carries, laid over `base`'s in place.
template <typename Target>
void inherit_formattings(const Target& base, Target& target) {
  underlay_field(base.p_pr, target.p_pr, underlay_paragraph_properties);
  underlay_field(base.r_pr, target.r_pr, underlay_run_properties);
}

template <typename Target>
void inherit_table_formattings(const Target& base, Target& target) {
  underlay_field(base.tbl_pr, target.tbl_pr, underlay_table_properties);
  underlay_field(base.tr_pr, target.tr_pr, underlay_table_row_formatting);
  underlay_field(base.tc_pr, target.tc_pr, underlay_cell_properties);
}

// By local name, as qname_matches takes it, compared without a library call: a table style
// holds a dozen of these among its children.
bool is_conditional_format(const XmlElement& element) {
  return same_name(xml::local_name(element.name), "tblStylePr");
}

std::size_t count_conditional_formats(const XmlElement& style) {
  std::size_t count = 0;
  for (const xml::XmlNode& child : style.children) {
    const XmlElement* element = child.as_element();
    if (element && is_conditional_format(*element)) ++count;
  }
  return count;
}

std::expected<std::optional<std::vector<TableStyleConditionalProperties>>, package::DocxParseError>
read_conditional_formats(const XmlElement& style, const model::Theme* theme,
                         std::string_view part_name, package::ParseBudget& budget,
                         SheetPools& pools) {
  // Present once any w:tblStylePr is, even when none of them is kept.
  std::optional<std::vector<TableStyleConditionalProperties>> kept;
  for (const xml::XmlNode& child : style.children) {
    const XmlElement* element = child.as_element();
    if (!element || !is_conditional_format(*element)) continue;
    // Sized once, so the large records are not moved while the list grows.
    if (!kept) kept.emplace().reserve(count_conditional_formats(style));
    if (auto charged = budget.count_leaf_value(part_name); !charged) {
      return std::unexpected(charged.error());
    }
    const auto type = find_w_attr(*element, "type");
    if (!type || type->empty()) continue;
    // Read where the format will stay, so the large record is not moved into place.
    TableStyleConditionalProperties& format = kept->emplace_back();
    format.type.assign(*type);
    read_formattings(StyleChildren(element), theme, pools, format);
  }
  return kept;
}

// The w:val of `element` as w_attr gives it, built in `slot`, which is unset, where it stays.
void keep_val(const XmlElement* element, std::optional<std::string>& slot) {
  if (element == nullptr) return;
  if (const auto value = find_w_attr(*element, "val")) slot.emplace(*value);
}

// Fills `style`, a fresh definition.
package::ParseResult read_style(const XmlElement& element, const model::Theme* theme,
                                std::string_view part_name, package::ParseBudget& budget,
                                SheetPools& pools, StyleDefinition& style) {
  enum : std::size_t { kDefault, kStyleId, kType };
  const auto found = w_attrs<kStyleAttributes>(element);
  style.is_default = strict_true_flag(found[kDefault]);
  style.style_id = found[kStyleId].value_or("");
  style.type = found[kType].value_or("paragraph");
  const StyleChildren children(&element);
  keep_val(children["name"], style.name);
  keep_val(children["basedOn"], style.based_on);
  keep_val(children["next"], style.next);
  keep_val(children["link"], style.link);
  style.ui_priority = w_attr_number(children["uiPriority"], "val");
  style.hidden = on_off_toggle(children["hidden"]);
  style.semi_hidden = on_off_toggle(children["semiHidden"]);
  style.unhide_when_used = on_off_toggle(children["unhideWhenUsed"]);
  style.q_format = on_off_toggle(children["qFormat"]);
  style.personal = on_off_toggle(children["personal"]);
  read_formattings(children, theme, pools, style);
  // A style with no child of that local name has no w:tblStylePr, so most are not scanned again.
  if (children["tblStylePr"] == nullptr) return {};
  auto formats = read_conditional_formats(element, theme, part_name, budget, pools);
  if (!formats) return std::unexpected(formats.error());
  style.tbl_style_pr = std::move(*formats);
  return {};
}

// Definitions in first-seen order; a repeated id keeps its place and takes the later content.
struct OrderedStyles {
  std::vector<StyleDefinition> definitions;
  StyleTable::Index index;

  // Settles the definition just read into the last place: one without an id is dropped, and
  // one whose id came before moves into that earlier place.
  void settle_last() {
    StyleDefinition& style = definitions.back();
    if (style.style_id.empty()) {
      definitions.pop_back();
      return;
    }
    const auto [place, added] = index.emplace(style.style_id, definitions.size() - 1, definitions);
    if (!added) {
      definitions[place] = std::move(style);
      definitions.pop_back();
    }
  }

  std::optional<std::size_t> find(std::string_view id) const {
    return index.find(id, definitions);
  }
};

std::vector<TableStyleConditionalProperties> merge_conditional_formats(
    const std::vector<TableStyleConditionalProperties>& base,
    const std::vector<TableStyleConditionalProperties>& overlay) {
  std::vector<TableStyleConditionalProperties> merged = base;
  for (const TableStyleConditionalProperties& entry : overlay) {
    const auto same_type = std::ranges::find(merged, entry.type, &TableStyleConditionalProperties::type);
    if (same_type == merged.end()) {
      merged.push_back(entry);
      continue;
    }
    TableStyleConditionalProperties combined = entry;
    inherit_formattings(*same_type, combined);
    inherit_table_formattings(*same_type, combined);
    *same_type = std::move(combined);
  }
  return merged;
}

// One inheritance step, in place: `style` laid over what its ancestors resolved to.
void inherit_into(const StyleDefinition& inherited, StyleDefinition& style) {
  inherit_formattings(inherited, style);
  if (same_name(style.type, "table")) {
    inherit_table_formattings(inherited, style);
    inherit_field(inherited.tbl_style_pr, style.tbl_style_pr, merge_conditional_formats);
  }
}

StyleDefinition inherit(const StyleDefinition& inherited, const StyleDefinition& style) {
  StyleDefinition next = style;
  inherit_into(inherited, next);
  return next;
}

// Walks up the basedOn chain of one style and lays the chain over its root, nearest first. The
// definitions already resolved stand in the chain as resolved, the others as read.
std::expected<StyleDefinition, package::DocxParseError> resolve_from_root(
    const OrderedStyles& styles, std::size_t start, std::string_view part_name,
    std::uint64_t depth_limit) {
  std::vector<std::size_t> chain;  // the styles below the root, the resolved one first
  std::vector<std::size_t> visited;
  std::size_t current = start;
  for (std::uint64_t depth = 0;; ++depth) {
    if (depth > depth_limit) {
      return std::unexpected(package::resource_limit_error("nestingDepth", std::string(part_name)));
    }
    if (std::ranges::find(visited, current) != visited.end()) break;
    visited.push_back(current);
    const auto& based_on = styles.definitions[current].based_on;
    const auto parent = based_on ? styles.find(*based_on) : std::nullopt;
    if (!parent) break;
    chain.push_back(current);
    current = *parent;
  }
  StyleDefinition resolved = styles.definitions[current];
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    resolved = inherit(resolved, styles.definitions[*it]);
  }
  return resolved;
}

// Every merge is associative and idempotent, so laying a resolved ancestor over the ancestors it
// already holds changes nothing, and a style resolves to its resolved parent with the style laid
// over it. The one exception is a list of conditional formats naming one type twice: the second
// entry merges into the first, so laying such a list again is not idempotent.
bool conditional_types_repeat(const std::vector<StyleDefinition>& definitions) {
  for (const StyleDefinition& style : definitions) {
    if (!style.tbl_style_pr) continue;
    const auto& formats = *style.tbl_style_pr;
    for (std::size_t i = 0; i < formats.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (formats[j].type == formats[i].type) return true;
      }
    }
  }
  return false;
}

// Where each style's basedOn chain leads: to a root after `length` styles (the style itself
// included), or into a cycle.
struct ChainEnd {
  enum class Kind : std::uint8_t { Unknown, Root, Cycle } kind = Kind::Unknown;
  std::uint64_t length = 0;
};

std::vector<ChainEnd> chain_ends(const OrderedStyles& styles,
                                 const std::vector<std::optional<std::size_t>>& parents) {
  std::vector<ChainEnd> ends(styles.definitions.size());
  std::vector<std::uint8_t> on_walk(styles.definitions.size(), 0);
  std::vector<std::size_t> walk;
  for (std::size_t start = 0; start < ends.size(); ++start) {
    walk.clear();
    std::size_t current = start;
    ChainEnd below;  // what the walk reached
    while (true) {
      if (ends[current].kind != ChainEnd::Kind::Unknown) {
        below = ends[current];
        break;
      }
      if (on_walk[current]) {
        below.kind = ChainEnd::Kind::Cycle;
        break;
      }
      on_walk[current] = 1;
      walk.push_back(current);
      if (!parents[current]) break;  // a root: `below` stays a chain of no styles
      current = *parents[current];
    }
    if (below.kind == ChainEnd::Kind::Unknown) below.kind = ChainEnd::Kind::Root;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
      if (below.kind == ChainEnd::Kind::Root) ++below.length;
      ends[*it] = below;
      on_walk[*it] = 0;
    }
  }
  return ends;
}

// The styles whose chains end at a root and that have a parent, shorter chains first and in
// table order within one length. A chain holds at most every style, so the lengths are counted
// into buckets instead of compared.
std::vector<std::size_t> rooted_by_chain_length(const std::vector<ChainEnd>& ends,
                                                const std::vector<std::optional<std::size_t>>& parents) {
  const auto is_rooted = [&](std::size_t i) { return ends[i].kind == ChainEnd::Kind::Root && parents[i]; };
  std::vector<std::size_t> starts(ends.size() + 2, 0);  // by length, then running totals
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (is_rooted(i)) ++starts[ends[i].length + 1];
  }
  for (std::size_t length = 1; length < starts.size(); ++length) starts[length] += starts[length - 1];
  std::vector<std::size_t> rooted(starts.back());
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (is_rooted(i)) rooted[starts[ends[i].length]++] = i;
  }
  return rooted;
}

// Resolves every style in table order, each exactly as resolve_from_root would. A style whose
// chain ends at a root is its resolved parent with the style laid over it, so each of those costs
// one merge; styles whose chains run into a cycle keep the walk from the root.
std::expected<void, package::DocxParseError> resolve_all(OrderedStyles& styles,
                                                         std::string_view part_name,
                                                         std::uint64_t depth_limit) {
  const std::size_t count = styles.definitions.size();
  if (conditional_types_repeat(styles.definitions)) {
    for (std::size_t i = 0; i < count; ++i) {
      auto resolved = resolve_from_root(styles, i, part_name, depth_limit);
      if (!resolved) return std::unexpected(resolved.error());
      styles.definitions[i] = std::move(*resolved);
    }
    return {};
  }
  std::vector<std::optional<std::size_t>> parents(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto& based_on = styles.definitions[i].based_on;
    if (based_on) parents[i] = styles.find(*based_on);
  }
  const std::vector<ChainEnd> ends = chain_ends(styles, parents);
  // The walk from the root fails when it takes more than depth_limit steps up the chain.
  for (const ChainEnd& end : ends) {
    if (end.kind == ChainEnd::Kind::Root && end.length - 1 > depth_limit) {
      return std::unexpected(package::resource_limit_error("nestingDepth", std::string(part_name)));
    }
  }
  // Shorter chains first, so a parent is resolved before its children. No chain through a cycle
  // holds a style whose chain ends at a root, so resolving these out of table order leaves what
  // the cycle walks read unchanged.
  for (const std::size_t i : rooted_by_chain_length(ends, parents)) {
    inherit_into(styles.definitions[*parents[i]], styles.definitions[i]);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (ends[i].kind != ChainEnd::Kind::Cycle) continue;
    auto resolved = resolve_from_root(styles, i, part_name, depth_limit);
    if (!resolved) return std::unexpected(resolved.error());
    styles.definitions[i] = std::move(*resolved);
  }
  return {};
}

// A w:style, whatever its prefix, compared without a library call: a sheet has many.
bool is_style_element(const XmlElement& element) {
  return same_name(xml::local_name(element.name), "style");
}

// Definitions are large records: sizing the table once avoids moving them while it grows.
std::size_t count_style_elements(std::span<const xml::XmlNode> children) {
  std::size_t count = 0;
  for (const xml::XmlNode& child : children) {
    const XmlElement* element = child.as_element();
    if (element && is_style_element(*element)) ++count;
  }
  return count;
}

}  // namespace

std::expected<StyleTable, package::DocxParseError> read_styles_part(
    std::span<const xml::XmlNode> children, const model::Theme* theme, std::string_view part_name,
    package::ParseBudget& budget) {
  OrderedStyles styles;
  const std::size_t count = count_style_elements(children);
  styles.definitions.reserve(count);
  styles.index.reserve(count);
  {
    // Dropped before the styles resolve, so that a record no other style shares is laid over
    // its parent's where it stands, not copied.
    SheetPools pools;  // views `children`, which outlive it
    // Most styles state paragraph or run properties, which each give the pool a fragment.
    pools.paragraphs.reserve(count);
    pools.runs.reserve(count);
    for (const xml::XmlNode& child : children) {
      const XmlElement* element = child.as_element();
      if (!element || !is_style_element(*element)) continue;
      if (auto charged = budget.count_leaf_value(part_name); !charged) {
        return std::unexpected(charged.error());
      }
      // Read where the definition will stay, so the large record is not moved into place.
      StyleDefinition& style = styles.definitions.emplace_back();
      if (auto read = read_style(*element, theme, part_name, budget, pools, style); !read) {
        return std::unexpected(read.error());
      }
      styles.settle_last();
    }
  }
  if (auto resolved = resolve_all(styles, part_name, budget.limits.nestingDepth); !resolved) {
    return std::unexpected(resolved.error());
  }
  return StyleTable(std::move(styles.definitions), std::move(styles.index));
}

}  // namespace qo::reader
