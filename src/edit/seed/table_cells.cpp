/*
 * Seeds one table cell: its attributes, drawn from the cell's own formatting and from what the
 * table gives it through the context, and the blocks of its content. The members needed are looked
 * up once, then put_cell_attributes writes them through CellAttributes, which hides whether the
 * result is a JSON map or entries in a document's value arena. If the arena form meets a value it
 * cannot hold, the same steps run again to give the JSON form.
 */
#include "edit/seed/table_cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "edit/core/json_to_any.h"
#include "edit/seed/cell_fill.h"
#include "edit/seed/held_entries.h"
#include "edit/seed/json_reading.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

// The `value` of a side that is an object holding one.
const Value* side_value(const Value* sides, std::string_view key) { return member(object_member(sides, key), "value"); }

// A side on the table's edge takes the table's outer border and any other side the inner one. In a
// table of three rows, a cell in the first row takes "top" above and "insideH" below; a cell in
// the middle row takes "insideH" for both.
Value default_borders(const Value& table, const CellSeedContext& context) {
  Object borders;
  borders.insert_or_assign("top", copy_or_null(table.find(context.first_row ? "top" : "insideH")));
  borders.insert_or_assign("bottom", copy_or_null(table.find(context.last_row ? "bottom" : "insideH")));
  borders.insert_or_assign("left", copy_or_null(table.find(context.first_column ? "left" : "insideV")));
  borders.insert_or_assign("right", copy_or_null(table.find(context.last_column ? "right" : "insideV")));
  return Value(std::move(borders));
}

// Explicit left and right win; start and end only fill in for them, swapped when the table runs
// right to left. With just start 5 and end 9, left is 5 and right 9, but with `bidi` set left is 9
// and right 5.
Value cell_margins(const Value& margins, bool bidi) {
  const Value* leading = side_value(&margins, bidi ? "end" : "start");
  const Value* trailing = side_value(&margins, bidi ? "start" : "end");
  const Value* left = side_value(&margins, "left");
  const Value* right = side_value(&margins, "right");
  Object out;
  out.insert_or_assign("top", copy_or_null(side_value(&margins, "top")));
  out.insert_or_assign("bottom", copy_or_null(side_value(&margins, "bottom")));
  out.insert_or_assign("left", copy_or_null(left != nullptr ? left : leading));
  out.insert_or_assign("right", copy_or_null(right != nullptr ? right : trailing));
  return Value(std::move(out));
}

// Gives no marker for a change whose type is missing, not a string or not one of the three kinds
// below, so the cell then carries no `cellMarker`.
std::optional<Value> cell_marker(const Value& change) {
  static const Value kNull;
  const Value* info = change.find("info");
  Value record(seed_revision_info(info != nullptr ? *info : kNull));
  const Value* type = change.find("type");
  if (type == nullptr || !type->is_string()) return std::nullopt;
  Object marker;
  const std::string_view kind = type->as_string();
  if (kind == "tableCellInsertion") {
    marker.insert_or_assign("kind", Value("ins"));
  } else if (kind == "tableCellDeletion") {
    marker.insert_or_assign("kind", Value("del"));
  } else if (kind == "tableCellMerge") {
    marker.insert_or_assign("kind", Value("merge"));
    const Value* v_merge = change.find("vMerge");
    // A merge marker always has a `vMerge`, "cont" unless the change names one as a string, while
    // `vMergeOrig` is put only when it is a non-empty string.
    marker.insert_or_assign("vMerge", v_merge != nullptr && v_merge->is_string() ? *v_merge : Value("cont"));
    const Value* original = change.find("vMergeOrig");
    if (original != nullptr && original->is_string() && !original->as_string().empty())
      marker.insert_or_assign("vMergeOrig", *original);
  } else {
    return std::nullopt;
  }
  marker.insert_or_assign("info", std::move(record));
  return Value(std::move(marker));
}

}  // namespace

// The source's `id` is renamed `revisionId`. All three keys are set, null where the source lacks
// them, so a caller that wants no nulls has to strip them.
Object seed_revision_info(const Value& info) {
  Object record;
  record.insert_or_assign("revisionId", copy_or_null(info.find("id")));
  record.insert_or_assign("author", copy_or_null(info.find("author")));
  record.insert_or_assign("date", copy_or_null(info.find("date")));
  return record;
}

// The cell's and its formatting's members the cell reads, sorted by their unsigned bytes so that
// one pass over each finds them all.
enum CellKey : std::size_t { kCellContent, kCellFormatting, kCellPropertyChanges, kCellStructuralChange, kCellKeyCount };
// The enumerators index this array and the results of sorted_members, so both must list the keys
// in the same order: kCellFormatting is 1 and "formatting" stands at 1. A new key goes into the
// enum and the array at its sorted place.
constexpr std::array<std::string_view, kCellKeyCount> kCellKeys = {"content", "formatting", "propertyChanges",
                                                                   "structuralChange"};
// This also catches a key missing from the array, since the unfilled last element would be an
// empty view, which sorts before the others. It does not check that the enumerators match.
static_assert(std::is_sorted(kCellKeys.begin(), kCellKeys.end()));
enum CellFormattingKey : std::size_t {
  kCellBorders,
  kCellGridSpan,
  kCellMargins,
  kCellNoWrap,
  kCellTextDirection,
  kCellVerticalAlign,
  kCellWidth,
  kCellFormattingKeyCount
};
constexpr std::array<std::string_view, kCellFormattingKeyCount> kCellFormattingKeys = {
    "borders", "gridSpan", "margins", "noWrap", "textDirection", "verticalAlign", "width"};
static_assert(std::is_sorted(kCellFormattingKeys.begin(), kCellFormattingKeys.end()));

namespace {

// A cell's attributes as they are put, each without its nested nulls and none null: a JSON map,
// or entries held in the arena of the document the cell is written into, where a member of the
// source is converted where it lies instead of being copied first. A value the document cannot
// hold leaves the held form refused.
class CellAttributes {
 public:
  explicit CellAttributes(crdt::ValueArena* values) : values_(values) {
    // Room for every attribute put_cell_attributes can put, at most 15, so the entries do not move
    // as they are added.
    if (values_ != nullptr) held_.reserve(16);
  }

  void put(std::string_view key, Value value) {
    if (values_ == nullptr) {
      put_without_nulls(json_, key, std::move(value));
      return;
    }
    put_held(key, value);
  }
  // Puts a copy of `value`, none when it is absent.
  void put_copy(std::string_view key, const Value* value) {
    if (value == nullptr) return;
    if (values_ == nullptr) {
      put_without_nulls(json_, key, *value);
      return;
    }
    put_held(key, *value);
  }

  bool refused() const { return refused_; }
  Object take_json() { return std::move(json_); }
  // Needs an arena and may be called once, as it moves the entries out. Check refused() first:
  // after a refusal the entries are incomplete.
  crdt::Any take_held() {
    HeldEntries sorted = sorted_held_entries(std::move(held_), 0);
    auto [map, entries] = values_->map(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) entries[i] = {std::move(sorted[i].first), std::move(sorted[i].second)};
    return std::move(map);
  }

 private:
  void put_held(std::string_view key, const Value& value) {
    // Nulls are left out as in the JSON form. After one refusal the remaining values are skipped,
    // since the held result will not be used.
    if (value.is_null() || refused_) return;
    auto converted = edit::json_to_any_without_nulls(value, *values_);
    if (!converted) {
      refused_ = true;
      return;
    }
    held_.emplace_back(values_->key(key), std::move(*converted));
  }

  crdt::ValueArena* values_;
  Object json_;
  HeldEntries held_;
  bool refused_ = false;
};

// Runs once per form, and twice for a cell whose held form is refused, so it must only read
// `members` and `context`.
void put_cell_attributes(CellAttributes& attributes, const std::array<const Value*, kCellKeyCount>& members,
                         const CellSeedContext& context) {
  const Value* f = members[kCellFormatting];
  // Formatting that is not an object counts as absent for the lookups, yet `_originalFormatting`
  // below still copies it as it stands.
  const Value* f_object = f != nullptr && f->is_object() ? f : nullptr;
  const auto own = sorted_members(f_object, kCellFormattingKeys);

  auto put = [&attributes](std::string_view key, Value value) { attributes.put(key, std::move(value)); };

  if (const std::optional<std::string> fill = resolve_cell_fill(f_object, context.theme)) {
    put("backgroundColor", Value(*fill));
    put("_originalResolvedFill", Value(*fill));
  }

  const Value* width = own[kCellWidth] != nullptr && own[kCellWidth]->is_object() ? own[kCellWidth] : nullptr;
  // The cell's own width wins; the context's percentage fills in only when finite, as JSON has no
  // form for infinity or NaN.
  if (const Value* value = member(width, "value"))
    attributes.put_copy("width", value);
  else if (context.width_percent && std::isfinite(*context.width_percent))
    put("width", Value(*context.width_percent));
  if (const Value* type = member(width, "type"))
    attributes.put_copy("widthType", type);
  else if (context.width_percent)
    put("widthType", Value("pct"));

  const bool has_defaults = context.table_borders != nullptr && context.table_borders->is_object();
  const Value* own_borders = own[kCellBorders];
  if (own_borders != nullptr && own_borders->is_object()) {
    // The defaults depend on the cell's place in the table, so they are worked out for this cell
    // before its own borders are merged with them.
    const Value defaults = has_defaults ? default_borders(*context.table_borders, context) : Value();
    put("borders", *merge_json_objects(has_defaults ? &defaults : nullptr, own_borders));
  } else if (has_defaults) {
    put("borders", default_borders(*context.table_borders, context));
  }

  // The cell's margins replace the context's as a whole: a cell that sets only `top` gets nothing
  // from the context for the other sides. The context's margins are put as they come, without the
  // start and end mapping of cell_margins.
  if (const Value* margins = own[kCellMargins])
    put("margins", cell_margins(*margins, context.bidi));
  else if (context.cell_margins != nullptr)
    attributes.put_copy("margins", context.cell_margins);

  const Value* span = own[kCellGridSpan];
  // A missing or non-numeric span counts as 1, so ordinary cells still carry a `colspan`.
  const double colspan = span != nullptr && span->is_number() ? span->as_number().as_f64() : 1.0;
  if (std::isfinite(colspan)) put("colspan", Value(colspan));
  put("rowspan", Value(context.row_span));
  attributes.put_copy("verticalAlign", own[kCellVerticalAlign]);
  attributes.put_copy("textDirection", own[kCellTextDirection]);
  const Value* no_wrap = own[kCellNoWrap];
  put("noWrap", Value(no_wrap != nullptr && no_wrap->is_bool() && no_wrap->as_bool()));
  attributes.put_copy("_originalFormatting", f);

  if (const Value* change = members[kCellStructuralChange])
    if (auto marker = cell_marker(*change)) put("cellMarker", std::move(*marker));
  // An empty list of changes is treated like none, so `tcPrChange` is present only when there is
  // something in it.
  if (const Value* changes = members[kCellPropertyChanges]; changes != nullptr && changes->is_array() && !changes->as_array().empty())
    attributes.put_copy("tcPrChange", changes);
  if (context.header_row) put("header", Value(true));
}

}  // namespace

SeededTableCell seed_table_cell_formatting(const Value& cell, const CellSeedContext& context) {
  const auto members = sorted_members(&cell, kCellKeys);
  SeededTableCell seeded;
  CellAttributes attributes(context.values);
  put_cell_attributes(attributes, members, context);
  // Only one of the two forms is filled. A caller that passed an arena must therefore still be
  // ready for `attributes` in place of `held_attributes`.
  if (context.values != nullptr && !attributes.refused()) {
    seeded.held_attributes = attributes.take_held();
  } else if (context.values != nullptr) {
    CellAttributes json(nullptr);  // the JSON form, whose conversion tells which value was refused
    put_cell_attributes(json, members, context);
    seeded.attributes = json.take_json();
  } else {
    seeded.attributes = attributes.take_json();
  }
  const Value* content = members[kCellContent];
  // The blocks are borrowed from `cell`, not copied, so the cell must outlive the result. Missing
  // or empty content gets the shared empty paragraph, so a seeded cell always has at least one
  // block.
  if (content != nullptr && content->is_array() && !content->as_array().empty())
    seeded.content = {content->as_array().data(), content->as_array().size()};
  else
    seeded.content = empty_cell_blocks();
  return seeded;
}

std::span<const Value> empty_cell_blocks() {
  // Built on first use and kept for the life of the program, so the span handed out stays valid
  // and all empty cells can share it.
  static const Value kEmptyParagraph = [] {
    Object paragraph;
    paragraph.insert_or_assign("content", Value(json::Array()));
    paragraph.insert_or_assign("type", Value("paragraph"));
    return Value(std::move(paragraph));
  }();
  return {&kEmptyParagraph, 1};
}

}  // namespace qo::seed
