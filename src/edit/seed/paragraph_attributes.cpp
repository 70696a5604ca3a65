#include "edit/seed/paragraph_attributes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "edit/core/json_to_any.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/inline_markers.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/seeding_helpers.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

// Sorted by their unsigned bytes, as object members are, so one pass finds them all.
constexpr std::array<std::string_view, 23> kFormattingKeys = {
    "afterAutospacing", "alignment",   "autoSpaceDE",     "autoSpaceDN",      "beforeAutospacing", "bidi",
    "borders",          "contextualSpacing", "indentRight", "keepLines",      "keepNext",          "lineSpacing",
    "lineSpacingRule",  "outlineLevel", "pageBreakBefore", "shading",         "snapToGrid",        "spaceAfter",
    "spaceAfterLines",  "spaceBefore",  "spaceBeforeLines", "tabs",           "widowControl"};
static_assert(std::is_sorted(kFormattingKeys.begin(), kFormattingKeys.end()));
// Put only when styles are resolved.
constexpr std::size_t kContextualSpacing = 7;
static_assert(kFormattingKeys[kContextualSpacing] == "contextualSpacing");

using FormattingValues = std::array<const Value*, kFormattingKeys.size()>;

FormattingValues formatting_values(const Value* object) { return sorted_members(object, kFormattingKeys); }

bool is_zero_number(const Value* value) { return value != nullptr && value->is_number() && value->as_number().as_f64() == 0; }

bool numbering_is_zero(const Value* num_pr) {
  return num_pr != nullptr && num_pr->is_object() && is_zero_number(num_pr->find("numId"));
}

bool is_flat_object(const Value& value) {
  if (!value.is_object() || value.as_object().empty()) return false;
  for (const auto& [key, member] : value.as_object())
    if (member.is_array() || member.is_object()) return false;
  return true;
}

bool non_empty_object(const Value* value) { return value != nullptr && value->is_object() && !value->as_object().empty(); }

// A member of an object that is present and not empty.
const Value* from_non_empty(const Value* object, std::string_view key) {
  return non_empty_object(object) ? object->find(key) : nullptr;
}

// Members gathered in any order and sorted once when taken: a key put twice keeps its last value,
// as with one insert_or_assign after another, without moving the members on every insertion.
// The mark form keeps what the paragraph mark keeps: nulls are dropped as they come, keys take
// their mark names and values lose their nested nulls. Dropping a null at once is safe because
// the only key put twice (numPr) is put the second time only with a value. The held form is the
// mark form built in a document's value arena, each value converted as it is put; a value the
// document cannot hold leaves it failed.
class MemberBatch {
 public:
  enum class Form : std::uint8_t { Map, Mark, Held };
  explicit MemberBatch(Form form) : form_(form) { members_.reserve(48); }
  // The held form's room stays under the size the allocator serves from its large bins: a
  // request that size first merges every small block freed since, once per paragraph.
  explicit MemberBatch(crdt::ValueArena& values) : form_(Form::Held), values_(&values) { held_.reserve(24); }
  explicit MemberBatch(Object&& start) : form_(Form::Map) {
    members_.reserve(start.size() + 40);
    for (auto [key, value] : start) members_.push_back({key, std::move(value)});
  }
  void insert_or_assign(std::string_view key, Value value) {
    if (form_ == Form::Map) {
      members_.push_back({json::String(key), std::move(value)});
      return;
    }
    if (value.is_null()) return;
    const std::optional<std::string_view> name = mark_attribute_name(key);
    if (!name) return;
    if (form_ == Form::Held) {
      hold(*name, value);
      return;
    }
    members_.push_back({json::String(*name), strip_json_nulls(std::move(value))});
  }
  // The same with a copy of `value`, null when missing: the mark forms drop a missing or null
  // value before copying anything, and most of the members they are offered are missing. The
  // held form converts the value where it lies.
  void insert_copy(std::string_view key, const Value* value) {
    if (form_ != Form::Map && (value == nullptr || value->is_null())) return;
    if (form_ == Form::Held) {
      if (const std::optional<std::string_view> name = mark_attribute_name(key)) hold(*name, *value);
      return;
    }
    insert_or_assign(key, copy_or_null(value));
  }
  // An array of `records`, moved out of them.
  void insert_records(std::string_view key, std::vector<Value>& records) {
    json::Array items;
    items.reserve(records.size());
    for (Value& record : records) items.push_back(std::move(record));
    insert_or_assign(key, Value(std::move(items)));
  }
  // A held array of the held `records`, in the held form.
  void insert_held_records(std::string_view key, std::span<crdt::Any> records) {
    auto [array, slots] = values_->array(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) slots[i] = std::move(records[i]);
    held_.emplace_back(values_->key(key), std::move(array));
  }
  Object take() { return Object::from_members(members_); }
  // The held form's entries with room for `spare` more; none when a value could not be held.
  std::optional<HeldEntries> take_held(std::size_t spare) {
    if (failed_) return std::nullopt;
    return sorted_held_entries(std::move(held_), spare);
  }

 private:
  void hold(std::string_view name, const Value& value) {
    if (failed_) return;
    // An object of scalars (a tracked revision) is mostly that of the paragraph before: it is
    // held once for them all.
    const bool flat = is_flat_object(value);
    auto converted = flat ? edit::json_to_any_without_nulls(value) : edit::json_to_any_without_nulls(value, *values_);
    if (!converted) {
      failed_ = true;
      return;
    }
    held_.emplace_back(values_->key(name), flat ? values_->repeated(std::move(*converted)) : std::move(*converted));
  }

  Form form_;
  std::vector<Object::Member> members_;
  crdt::ValueArena* values_ = nullptr;
  HeldEntries held_;
  bool failed_ = false;
};

void put_list_keys(MemberBatch& map, const Value* list) {
  const Value* l = list != nullptr && list->is_object() ? list : nullptr;
  // Without a list every key would be null, and the leading members lose their nulls.
  if (l == nullptr) return;
  auto copy = [&](std::string_view key, std::string_view source) { map.insert_copy(key, member(l, source)); };
  auto truthy_copy = [&](std::string_view key, std::string_view source) {
    const Value* v = member(l, source);
    map.insert_copy(key, v != nullptr && json::json_truthy(*v) ? v : nullptr);
  };
  auto text = [&](std::string_view key, std::string_view source) {
    const Value* v = string_member(l, source);
    map.insert_copy(key, v != nullptr && !v->as_string().empty() ? v : nullptr);
  };
  copy("listNumFmt", "numFmt");
  copy("listIsBullet", "isBullet");
  copy("listMarker", "marker");
  truthy_copy("listMarkerHidden", "markerHidden");
  text("listMarkerFontFamily", "markerFontFamily");
  const Value* size = member(l, "markerFontSize");
  const double points = size != nullptr && size->is_number() ? size->as_number().as_f64() : 0;
  map.insert_or_assign("listMarkerFontSize", points != 0 && std::isfinite(points) ? Value(points) : Value());
  copy("listMarkerBold", "markerBold");
  copy("listMarkerItalic", "markerItalic");
  copy("listMarkerColor", "markerColor");
  text("listMarkerSuffix", "markerSuffix");
  truthy_copy("listLevelNumFmts", "levelNumFmts");
  copy("listAbstractNumId", "abstractNumId");
  copy("listStartOverride", "startOverride");
}

struct FirstLine {
  const Value* first = nullptr;
  const Value* hanging = nullptr;
};

// A paragraph's own zero first-line indentation gives way to the list level's; any other own
// value wins.
FirstLine choose_first_line(FirstLine own, const Value* l) {
  if (own.first != nullptr && !is_zero_number(own.first)) return own;
  if (l != nullptr && l->is_object())
    if (const Value* listed = l->find("indentFirstLine")) return {listed, l->find("hangingIndent")};
  if (own.first != nullptr) return own;
  return {};
}

Value revision_record(const Value& change) {
  Object record;
  record.insert_or_assign("revisionId", copy_or_null(member(&change, "id")));
  record.insert_or_assign("author", copy_or_null(member(&change, "author")));
  record.insert_or_assign("date", copy_or_null(member(&change, "date")));
  return Value(std::move(record));
}

// `own` is the paragraph's runProperties member. A layer that is not an object leaves the one
// below as it is, so only real layers are merged into copies.
Value default_text_formatting(const Value* own, const SeedStyleContext& context, const OptValue& style_run) {
  if (!context.resolve_styles) return copy_or_null(own);
  const Value* default_style = nullptr;
  if (context.default_paragraph_style)
    if (auto it = context.styles.find(*context.default_paragraph_style); it != context.styles.end() && it->second.is_object())
      default_style = &it->second;
  OptValue merged_base;
  const Value* base = opt_ptr(style_run);
  if (const Value* r_pr = member(default_style, "rPr"); r_pr != nullptr && r_pr->is_object()) {
    merged_base = merge_formatting(base, r_pr);
    base = opt_ptr(merged_base);
  }
  OptValue chain;
  if (const Value* character = string_member(own != nullptr && own->is_object() ? own : nullptr, "styleId")) {
    const Value* defaults = opt_ptr(context.document_defaults);
    const Value* x = defaults != nullptr && defaults->is_object() ? defaults->find("rPr") : nullptr;
    chain = merge_formatting(x, member(default_style, "rPr"));
    if (auto it = context.styles.find(character->as_string()); it != context.styles.end())
      chain = merge_formatting(opt_ptr(chain), member(&it->second, "rPr"));
  }
  OptValue merged_layers;
  const Value* layered = opt_ptr(chain);
  if (own != nullptr && own->is_object()) {
    merged_layers = merge_formatting(layered, own);
    layered = opt_ptr(merged_layers);
  }
  OptValue result = merge_formatting(base, layered);
  return result ? std::move(*result) : Value();
}

void put_bookmarks(MemberBatch& map, std::span<const Value> content, std::span<const StoryItem> items,
                   std::span<const std::uint64_t> counts) {
  json::Array records;
  std::uint32_t offset = 0;
  std::uint64_t cursor = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const Value& element = content[i];
    const std::string_view type = element.is_object() ? type_of(element) : std::string_view();
    if (type == "bookmarkStart" || type == "bookmarkEnd") {
      Object record;
      record.insert_or_assign("id", copy_or_null(element.find("id")));
      record.insert_or_assign("kind", Value(type == "bookmarkStart" ? "start" : "end"));
      record.insert_or_assign("offset", Value(offset));
      if (type == "bookmarkStart") {
        record.insert_or_assign("name", copy_or_null(element.find("name")));
        for (std::string_view key : {"colFirst", "colLast"})
          if (const Value* v = element.find(key)) record.insert_or_assign(key, *v);
      }
      records.push_back(Value(std::move(record)));
      continue;
    }
    const std::uint64_t n = i < counts.size() ? counts[i] : 0;
    for (std::uint64_t k = 0; k < n; ++k)
      if (cursor + k < items.size()) offset += items[cursor + k].length;
    cursor += n;
  }
  if (!records.empty()) map.insert_or_assign("bookmarks", Value(std::move(records)));
}

// The paragraph's members the attributes read, sorted by their unsigned bytes so that one pass
// over the paragraph finds them all; the same for its formatting.
enum ParagraphKey : std::size_t {
  kParagraphContent,
  kParagraphFormatting,
  kParagraphListRendering,
  kParagraphPPrDel,
  kParagraphPPrIns,
  kParagraphPropertyChanges,
  kParagraphSectionProperties,
  kParagraphKeyCount
};
constexpr std::array<std::string_view, kParagraphKeyCount> kParagraphKeys = {
    "content", "formatting", "listRendering", "pPrDel", "pPrIns", "propertyChanges", "sectionProperties"};
static_assert(std::is_sorted(kParagraphKeys.begin(), kParagraphKeys.end()));
enum OwnKey : std::size_t {
  kOwnHangingIndent,
  kOwnIndentFirstLine,
  kOwnIndentLeft,
  kOwnNumPr,
  kOwnRunProperties,
  kOwnSpacingExplicit,
  kOwnStyleId,
  kOwnKeyCount
};
constexpr std::array<std::string_view, kOwnKeyCount> kOwnKeys = {
    "hangingIndent", "indentFirstLine", "indentLeft", "numPr", "runProperties", "spacingExplicit", "styleId"};
static_assert(std::is_sorted(kOwnKeys.begin(), kOwnKeys.end()));
using ParagraphValues = std::array<const Value*, kParagraphKeyCount>;

void put_section_revision_and_bookmarks(MemberBatch& map, const Value& paragraph, const ParagraphValues& members,
                                        bool page_break_before_run, std::span<const StoryItem> items,
                                        std::span<const std::uint64_t> counts) {
  if (!paragraph.is_object()) return;
  if (const Value* section = members[kParagraphSectionProperties]) {
    map.insert_copy("_sectionProperties", section);
    if (const Value* start = string_member(section, "sectionStart")) {
      const std::string_view kind = start->as_string();
      if (kind == "nextPage" || kind == "oddPage" || kind == "evenPage" || kind == "continuous" || kind == "nextColumn")
        map.insert_copy("sectionBreakType", start);
    }
  }
  if (page_break_before_run) map.insert_or_assign("pageBreakBeforeRun", Value(true));
  if (const Value* change = members[kParagraphPPrIns]) map.insert_or_assign("pPrIns", revision_record(*change));
  if (const Value* change = members[kParagraphPPrDel]) map.insert_or_assign("pPrDel", revision_record(*change));
  if (const Value* changes = members[kParagraphPropertyChanges]; changes != nullptr && changes->is_array() && !changes->as_array().empty())
    map.insert_copy("pPrChange", changes);
  const Value* content = members[kParagraphContent];
  put_bookmarks(map,
                content != nullptr && content->is_array()
                    ? std::span<const Value>(content->as_array().data(), content->as_array().size())
                    : std::span<const Value>(),
                items, counts);
}

// What both forms of the paragraph's attributes read.
struct ParagraphSource {
  const Value& paragraph;
  const SeedStyleContext& context;
  const StyleFormatting& style;
  ParagraphValues members;
  std::array<const Value*, kOwnKeyCount> own;  // of the formatting
  const Value* f = nullptr;         // the formatting member
  const Value* f_object = nullptr;  // the same when it is an object
  const Value* style_id = nullptr;
  const Value* list = nullptr;

  ParagraphSource(const Value& p, const SeedStyleContext& c, const StyleFormatting& s)
      : paragraph(p), context(c), style(s), members(sorted_members(&p, kParagraphKeys)) {
    f = members[kParagraphFormatting];
    f_object = f != nullptr && f->is_object() ? f : nullptr;
    own = sorted_members(f_object, kOwnKeys);
    style_id = own[kOwnStyleId] != nullptr && own[kOwnStyleId]->is_string() ? own[kOwnStyleId] : nullptr;
    list = members[kParagraphListRendering];
  }
};

// Style, numbering, list marker and the original formatting: the members whose nulls are
// removed before the others are put.
void put_leading_members(MemberBatch& map, const ParagraphSource& source) {
  map.insert_copy("styleId", source.style_id);
  map.insert_copy("numPr", source.own[kOwnNumPr]);
  put_list_keys(map, source.list);
  map.insert_copy("_originalFormatting", source.f);
}

void put_trailing_members(MemberBatch& map, const ParagraphSource& source, bool page_break_before_run,
                          std::span<const StoryItem> items, std::span<const std::uint64_t> item_counts) {
  const SeedStyleContext& context = source.context;
  const Value* f_object = source.f_object;
  const Value* l = source.list != nullptr && source.list->is_object() ? source.list : nullptr;
  const auto& own_values = source.own;
  const FirstLine first_line = choose_first_line({own_values[kOwnIndentFirstLine], own_values[kOwnHangingIndent]}, l);

  const Value* sp = opt_ptr(source.style.paragraph);
  const FormattingValues own = formatting_values(f_object);
  const FormattingValues styled = context.resolve_styles && non_empty_object(sp) ? formatting_values(sp) : FormattingValues{};
  for (std::size_t k = 0; k < kFormattingKeys.size(); ++k) {
    if (k == kContextualSpacing && !context.resolve_styles) continue;
    map.insert_copy(kFormattingKeys[k], own[k] != nullptr ? own[k] : styled[k]);
  }
  const Value* explicit_spacing = own_values[kOwnSpacingExplicit];
  map.insert_copy("spacingExplicit", explicit_spacing != nullptr && json::json_truthy(*explicit_spacing) ? explicit_spacing : nullptr);

  // Indentation: own, list level, then the style.
  const bool numbering_removed = context.resolve_styles && numbering_is_zero(own_values[kOwnNumPr]) &&
                                 member(sp, "numPr") != nullptr && !numbering_is_zero(member(sp, "numPr"));
  const Value* left = own_values[kOwnIndentLeft];
  if (left == nullptr) left = from_non_empty(l, "indentLeft");
  if (left == nullptr && context.resolve_styles) left = from_non_empty(sp, "indentLeft");
  map.insert_copy("indentLeft", left);
  const bool style_indents = context.resolve_styles && non_empty_object(sp) && !numbering_removed;
  const Value* hanging = nullptr;
  if (first_line.first != nullptr) {
    map.insert_copy("indentFirstLine", first_line.first);
    hanging = first_line.hanging;
  } else {
    map.insert_copy("indentFirstLine", style_indents ? sp->find("indentFirstLine") : nullptr);
    hanging = style_indents ? sp->find("hangingIndent") : nullptr;
  }
  if (hanging != nullptr)
    map.insert_copy("hangingIndent", hanging);
  else
    map.insert_or_assign("hangingIndent", Value(false));

  map.insert_or_assign("defaultTextFormatting", default_text_formatting(own_values[kOwnRunProperties], context, source.style.run));

  if (context.resolve_styles && own_values[kOwnNumPr] == nullptr)
    if (const Value* styled_numbering = member(sp, "numPr"); styled_numbering != nullptr && !numbering_is_zero(styled_numbering))
      map.insert_copy("numPr", styled_numbering);

  put_section_revision_and_bookmarks(map, source.paragraph, source.members, page_break_before_run, items, item_counts);
}

}  // namespace

bool opens_with_page_break(std::span<const std::string_view> markers) {
  return !markers.empty() && markers.front() == kPageBreakMarker &&
         std::find(markers.begin(), markers.end(), kVisibleMarker) != markers.end();
}

Object seed_paragraph(const Value& paragraph, const SeedStyleContext& context, std::span<const StoryItem> items,
                      std::span<const std::uint64_t> item_counts, std::optional<std::vector<Value>> run_boundaries) {
  const Value* formatting = object_member(&paragraph, "formatting");
  const Value* style_id = string_member(formatting, "styleId");
  StyleFormatting style;
  if (context.resolve_styles)
    style = resolve_style_formatting(context, style_id ? std::optional(style_id->as_string()) : std::nullopt);
  const ParagraphSource source(paragraph, context, style);
  std::vector<std::string_view> markers;
  collect_visible_runs(array_member(paragraph, "content"), markers);

  MemberBatch first(MemberBatch::Form::Map);
  put_leading_members(first, source);
  MemberBatch map(json_map_without_nulls(Value(first.take())));
  put_trailing_members(map, source, opens_with_page_break(markers), items, item_counts);
  if (run_boundaries && !run_boundaries->empty()) map.insert_records("_originalRunBoundaries", *run_boundaries);
  return map.take();
}

Object seed_paragraph_mark(const Value& paragraph, const SeedStyleContext& context, const StyleFormatting& style,
                           bool page_break_before_run, std::span<const StoryItem> items,
                           std::span<const std::uint64_t> item_counts, std::optional<std::vector<Value>> run_boundaries) {
  const ParagraphSource source(paragraph, context, style);
  MemberBatch mark(MemberBatch::Form::Mark);
  put_leading_members(mark, source);
  put_trailing_members(mark, source, page_break_before_run, items, item_counts);
  if (run_boundaries && !run_boundaries->empty()) mark.insert_records("_originalRunBoundaries", *run_boundaries);
  return mark.take();
}

std::optional<HeldEntries> seed_held_paragraph_mark(const Value& paragraph, const SeedStyleContext& context,
                                                    const StyleFormatting& style, bool page_break_before_run,
                                                    std::span<const StoryItem> items,
                                                    std::span<const std::uint64_t> item_counts,
                                                    std::span<crdt::Any> run_boundaries, crdt::ValueArena& values,
                                                    std::size_t spare) {
  const ParagraphSource source(paragraph, context, style);
  MemberBatch mark(values);
  put_leading_members(mark, source);
  put_trailing_members(mark, source, page_break_before_run, items, item_counts);
  if (!run_boundaries.empty()) mark.insert_held_records("_originalRunBoundaries", run_boundaries);
  return mark.take_held(spare);
}

}  // namespace qo::seed
