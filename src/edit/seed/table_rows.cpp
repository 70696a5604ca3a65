/*
 * Turns a table's JSON into seeded rows and cells: attribute maps for the table, its rows and its
 * cells, plus the paragraph formatting the style gives each cell. seed_table_block chooses the
 * style, gathers what the rows share into one TableSeedContext and calls seed_table_row for each
 * row with the grid of vertical merges. held_table_properties or seed_table_properties then packs
 * the row and cell attributes under story keys, moving attributes out of the rows as it goes.
 * Seeded cells borrow their blocks from the table JSON, which must outlive them.
 */
#include "edit/seed/table_rows.h"

#include <cmath>
#include <span>
#include <string>
#include <unordered_set>

#include "common/json/number_text.h"
#include "common/json/value_ops.h"
#include "edit/core/json_to_any.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/table_conditions.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

// Limits how many basedOn ids style_cascade collects, and so how far it walks up the parents.
constexpr std::size_t kMaxCascade = 32;

bool is_truthy(const Value* value) { return value != nullptr && json::json_truthy(*value); }

// Sums the numeric widths in [from, to). `to` may lie past the end, even at the saturated maximum,
// because the index is also checked against the size; a non-number adds nothing.
double width_sum(std::span<const Value> widths, std::uint64_t from, std::uint64_t to) {
  double sum = 0;
  for (std::uint64_t i = from; i < to && i < widths.size(); ++i)
    if (widths[i].is_number()) sum += widths[i].as_number().as_f64();
  return sum;
}

Object row_attributes(const Value& row) {
  const Value* f = row.find("formatting");
  // `f` is kept as found for _originalFormatting, while the named attributes are read only from an
  // object. Without one they come out null and are dropped below, except isHeader, which stays as
  // false.
  const Value* f_object = f != nullptr && f->is_object() ? f : nullptr;
  Object attributes;
  attributes.insert_or_assign("height", copy_or_null(member(object_member(f_object, "height"), "value")));
  attributes.insert_or_assign("heightRule", copy_or_null(member(f_object, "heightRule")));
  attributes.insert_or_assign("isHeader", Value(is_truthy(member(f_object, "header"))));
  attributes.insert_or_assign("_originalFormatting", copy_or_null(f));
  attributes = json_map_without_nulls(Value(std::move(attributes)));
  if (const Value* change = row.find("structuralChange")) {
    static const Value kNull;
    const Value* info = change->find("info");
    const Value* type = change->find("type");
    const std::string_view kind = type != nullptr && type->is_string() ? type->as_string() : std::string_view();
    // Other kinds of structural change add no marker. A missing info is passed on as a JSON null,
    // because seed_revision_info takes a reference.
    if (kind == "tableRowDeletion" || kind == "tableRowInsertion")
      attributes.insert_or_assign(kind == "tableRowDeletion" ? "trDel" : "trIns",
                                  Value(seed_revision_info(info != nullptr ? *info : kNull)));
  }
  if (const Value* changes = row.find("propertyChanges"); changes != nullptr && changes->is_array() && !changes->as_array().empty())
    attributes.insert_or_assign("trPrChange", *changes);
  return json_map_without_nulls(Value(std::move(attributes)));
}

// The pointers borrow from the table's formatting and from the style map, so a choice must not
// outlive either. own_id can be set while selected is null, when no style has that id.
struct StyleChoice {
  const Value* own_id = nullptr;  // F's styleId text
  const Value* selected = nullptr;
  const Value* fallback = nullptr;  // the default table style's record
};

const Value* style_record(const SeedStyleContext& styles, std::string_view id) {
  const auto it = styles.styles.find(id);
  return it != styles.styles.end() ? &it->second : nullptr;
}

// A styleId string on the table settles `selected` alone: if it has no record, the default is not
// selected in its place and remains only as the fallback. Without such a string, the styleId
// inside the default record is looked up instead.
StyleChoice choose_style(const Value* formatting, const SeedStyleContext& styles) {
  StyleChoice choice;
  if (styles.default_table_style) choice.fallback = style_record(styles, *styles.default_table_style);
  const Value* id = member(formatting, "styleId");
  if (id != nullptr && id->is_string()) {
    choice.own_id = id;
    choice.selected = style_record(styles, id->as_string());
  } else if (const Value* default_id = member(choice.fallback, "styleId"); default_id != nullptr && default_id->is_string()) {
    choice.selected = style_record(styles, default_id->as_string());
  }
  return choice;
}

// The first of the formatting's member and the selected and default styles' tblPr member.
const Value* table_level(const Value* formatting, const StyleChoice& choice, std::string_view key) {
  if (const Value* own = member(formatting, key)) return own;
  // Parents reached through basedOn are not searched here; style_cascade merely lists their ids.
  if (const Value* styled = member(object_member(choice.selected, "tblPr"), key)) return styled;
  return member(object_member(choice.fallback, "tblPr"), key);
}

// Maps the start and end sides to left and right, swapped when bidi is set; an explicit left or
// right value wins. With start 100, end 50 and bidi, left is 50 and right is 100; a left of 80
// would then replace the 50. Sides without a value are dropped.
Value table_cell_margins(const Value& margins, bool bidi) {
  const Value* leading = member(object_member(&margins, bidi ? "end" : "start"), "value");
  const Value* trailing = member(object_member(&margins, bidi ? "start" : "end"), "value");
  const Value* left = member(object_member(&margins, "left"), "value");
  const Value* right = member(object_member(&margins, "right"), "value");
  Object out;
  out.insert_or_assign("top", copy_or_null(member(member(&margins, "top"), "value")));
  out.insert_or_assign("bottom", copy_or_null(member(member(&margins, "bottom"), "value")));
  out.insert_or_assign("left", copy_or_null(left != nullptr ? left : leading));
  out.insert_or_assign("right", copy_or_null(right != nullptr ? right : trailing));
  return strip_json_nulls(Value(std::move(out)));
}

Value style_cascade(const StyleChoice& choice, const SeedStyleContext& styles) {
  Object cascade;
  if (choice.own_id != nullptr && !choice.own_id->as_string().empty())
    cascade.insert_or_assign("selectedStyleId", *choice.own_id);
  if (const Value* id = member(choice.fallback, "styleId"); id != nullptr && id->is_string())
    cascade.insert_or_assign("defaultStyleId", *id);
  std::vector<std::string> chain;  // nearest parent first
  std::unordered_set<std::string> seen;
  const Value* current = choice.selected;
  while (chain.size() < kMaxCascade) {
    const Value* parent = member(current, "basedOn");
    if (parent == nullptr || !parent->is_string()) break;
    std::string id(parent->as_string());
    // An id met before means the basedOn links form a loop, so the walk stops.
    if (!seen.insert(id).second) break;
    // A parent without a record still goes into the chain, but it makes `current` null and the
    // next turn ends the walk. The lookup has to come before `id` is moved from.
    current = style_record(styles, id);
    chain.push_back(std::move(id));
  }
  if (!chain.empty()) {
    json::Array ids;
    // Reversed so that the farthest ancestor comes first: a style based on B, which is based on C,
    // gives [C, B].
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) ids.push_back(Value(*it));
    cascade.insert_or_assign("basedOnStyleIds", Value(std::move(ids)));
  }
  return strip_json_nulls(Value(std::move(cascade)));
}

}  // namespace

// Any column widths decide the count, even when a row's spans add up to more; otherwise the widest
// row does. Rows spanning 2 + 1 and 1 + 1 give 3. gridBefore and gridAfter are left out, unlike in
// grid_column_count.
std::uint64_t row_column_count(const Value& table) {
  const auto widths = array_member(table, "columnWidths");
  if (!widths.empty()) return widths.size();
  std::uint64_t widest = 0;
  for (const Value& row : array_member(table, "rows")) {
    std::uint64_t total = 0;
    for (const Value& cell : array_member(row, "cells")) total = saturating_add(total, cell_span(cell));
    if (total > widest) widest = total;
  }
  return widest;
}

SeededTableRow seed_table_row(const Value& row, const Value& table, std::uint64_t row_index, const TableGrid& grid,
                              const TableSeedContext& context) {
  SeededTableRow seeded;
  seeded.attributes = row_attributes(row);

  // seed_table_block fills row_columns and conditions once for the whole table. When either is
  // missing from the context, it is worked out here for this row alone.
  const std::uint64_t m = context.row_columns ? *context.row_columns : row_column_count(table);
  const auto widths = array_member(table, "columnWidths");
  const double total = width_sum(widths, 0, widths.size());
  const Value* table_formatting = object_member(&table, "formatting");
  const auto rows = array_member(table, "rows");
  const Value* table_rows = table.find("rows");

  CellSeedContext cell_context;
  cell_context.table_borders = context.table_borders;
  cell_context.cell_margins = opt_ptr(context.cell_margins);
  cell_context.theme = context.theme;
  cell_context.values = context.values;
  cell_context.first_row = row_index == 0;
  cell_context.header_row = row_index == 0 && is_truthy(member(object_member(table_formatting, "look"), "firstRow"));
  cell_context.last_row = table_rows != nullptr && table_rows->is_array() && row_index + 1 == rows.size();
  cell_context.bidi = is_truthy(member(table_formatting, "bidi"));

  // Declared at function level so that the reference below stays valid for all the cells; a source
  // shared through the context is used without copying it.
  std::optional<TableConditionSource> own_conditions;
  if (!context.conditions) own_conditions = TableConditionSource::of(table, context.table_style);
  const TableConditionSource& conditions = context.conditions ? *context.conditions : *own_conditions;

  // All cells of the row share cell_context, and this overwrites its per-cell fields on each call.
  // A new per-cell field must be set both here and in the placeholder branch below, or it keeps
  // the previous cell's value.
  auto seed_cell = [&](const Value& cell, std::uint64_t start, std::uint64_t span, std::optional<double> percent,
                       std::uint64_t row_span) {
    const std::uint64_t end = saturating_add(start, span);
    cell_context.width_percent = percent;
    cell_context.row_span = row_span;
    cell_context.first_column = start == 0;
    cell_context.last_column = end == m;
    SeededTableCell made = seed_table_cell_formatting(cell, cell_context);
    // start and end go in without gridBefore, which names adds itself. That is why this takes
    // context.column_count, which includes the skipped columns, while last_column above is tested
    // against m, which does not.
    made.paragraph_formatting = conditions.apply(row_index, start, end, context.column_count);
    seeded.cells.push_back(std::move(made));
  };

  const auto cells = array_member(row, "cells");
  seeded.cells.reserve(cells.empty() ? 1 : cells.size());
  std::uint64_t column = 0;
  for (const Value& cell : cells) {
    const std::uint64_t span = cell_span(cell);
    const auto slot = grid.find({row_index, column});
    if (slot != grid.end() && slot->second.hidden) {
      // A hidden cell produces nothing but still takes up its columns; without this step the cells
      // after it would look up the wrong slots and widths.
      column = saturating_add(column, span);
      continue;
    }
    std::optional<double> percent;
    // With widths 100, 200 and 100, a cell at column 1 spanning 2 gets 300 / 400 * 100 = 75. A
    // total of 0 leaves the percentage unset instead of dividing by zero.
    if (total > 0)
      percent = json::round_half_away(width_sum(widths, column, saturating_add(column, span)) / total * 100);
    seed_cell(cell, column, span, percent, slot != grid.end() ? slot->second.row_span : 1);
    column = saturating_add(column, span);
  }

  // A row that yielded no cell gets one empty cell across all m columns, so a seeded row has at
  // least one cell.
  if (seeded.cells.empty()) {
    Object paragraph;
    paragraph.insert_or_assign("content", Value(json::Array()));
    paragraph.insert_or_assign("type", Value("paragraph"));
    json::Array content;
    content.push_back(Value(std::move(paragraph)));
    Object placeholder;
    placeholder.insert_or_assign("content", Value(std::move(content)));
    placeholder.insert_or_assign("type", Value("tableCell"));
    // A span is written only from 2 up, since cell_span reads a missing gridSpan as 1.
    if (m >= 2) {
      Object formatting;
      formatting.insert_or_assign("gridSpan", Value(m));
      placeholder.insert_or_assign("formatting", Value(std::move(formatting)));
    }
    const Value cell(std::move(placeholder));
    cell_context.width_percent = total > 0 ? std::optional(100.0) : std::nullopt;
    cell_context.row_span = 1;
    cell_context.first_column = true;
    cell_context.last_column = true;
    SeededTableCell made = seed_table_cell_formatting(cell, cell_context);
    made.content = empty_cell_blocks();  // the placeholder's own blocks end with this scope
    made.paragraph_formatting = conditions.apply(row_index, 0, m, context.column_count);
    seeded.cells.push_back(std::move(made));
  }
  return seeded;
}

SeededTable seed_table_block(const Value& table, const SeedStyleContext& styles, const Value* theme,
                             std::uint8_t compatibility_mode, crdt::ValueArena* values, const TableGrid* grid) {
  const Value* f = object_member(&table, "formatting");
  const StyleChoice choice = choose_style(f, styles);

  TableSeedContext context;
  // A table whose styleId has no record still takes its conditions and paragraph formatting from
  // the default style.
  context.table_style = choice.selected != nullptr ? choice.selected : choice.fallback;
  context.table_borders = table_level(f, choice, "borders");
  context.theme = theme;
  context.values = values;
  const bool bidi = is_truthy(member(f, "bidi"));
  if (const Value* margins = table_level(f, choice, "cellMargins")) context.cell_margins = table_cell_margins(*margins, bidi);

  const auto rows = array_member(table, "rows");
  const auto widths = table.find("columnWidths");
  context.row_columns = row_column_count(table);
  context.conditions = TableConditionSource::of(table, context.table_style);
  // Starting from the number of widths keeps narrow rows from shrinking the grid: 4 widths with
  // rows that add up to 3 give 4.
  context.column_count = grid_column_count(rows, widths != nullptr && widths->is_array() ? widths->as_array().size() : 0);

  Object attributes;
  // Written even when no style has this id. A table without its own id gets no styleId here; the
  // default style's id appears only inside styleCascade.
  if (choice.own_id != nullptr) attributes.insert_or_assign("styleId", *choice.own_id);
  const Value* width = object_member(f, "width");
  attributes.insert_or_assign("width", copy_or_null(member(width, "value")));
  attributes.insert_or_assign("widthType", copy_or_null(member(width, "type")));
  attributes.insert_or_assign("justification", copy_or_null(member(f, "justification")));
  attributes.insert_or_assign("columnWidths", copy_or_null(widths));
  attributes.insert_or_assign("tableLayout", copy_or_null(member(f, "layout")));
  attributes.insert_or_assign("floating", copy_or_null(member(f, "floating")));
  if (context.cell_margins) attributes.insert_or_assign("cellMargins", *context.cell_margins);
  attributes.insert_or_assign("look", copy_or_null(member(f, "look")));
  attributes.insert_or_assign("bidi", Value(bidi));
  // Mode 12 is expressed by leaving the attribute out; any other mode is written as a number.
  if (compatibility_mode != 12) attributes.insert_or_assign("compatibilityMode", Value(static_cast<double>(compatibility_mode)));
  // Works on a copy, so the source JSON is unchanged. A table without a formatting object starts
  // from an empty one, and a styleCascade already present is replaced.
  Object original = f != nullptr ? f->as_object() : Object();
  original.insert_or_assign("styleCascade", style_cascade(choice, styles));
  attributes.insert_or_assign("_originalFormatting", Value(std::move(original)));
  attributes = json_map_without_nulls(Value(std::move(attributes)));
  // Added after the nulls are dropped, so that step does not touch the change records; a row's
  // trPrChange does pass through it.
  if (const Value* changes = table.find("propertyChanges"); changes != nullptr && changes->is_array() && !changes->as_array().empty())
    attributes.insert_or_assign("tblPrChange", *changes);

  SeededTable seeded;
  seeded.attributes = std::move(attributes);
  std::optional<TableGrid> own_grid;
  // own_grid lives until the function returns, so `grid` can point into it during the loop. A grid
  // passed in must come from this same table, because it is keyed by row index and start column.
  if (grid == nullptr) grid = &own_grid.emplace(table_grid(table));
  seeded.rows.reserve(rows.size());
  for (std::uint64_t index = 0; index < rows.size(); ++index)
    seeded.rows.push_back(seed_table_row(rows[index], table, index, *grid, context));
  return seeded;
}

namespace {

// Story "main", table 2, row 0, cell 1 give "main:t2:r0c1". The callers number the seeded cells,
// so hidden cells take no number.
std::string cell_story_key(std::string_view story_key, std::uint64_t table_number, std::size_t row, std::size_t cell) {
  return std::string(story_key) + ":t" + std::to_string(table_number) + ":r" + std::to_string(row) + "c" +
         std::to_string(cell);
}

// {story, tcPr} of one cell, its keys in ascending order as the map's must be.
edit::AnyResult held_cell(SeededTableCell& cell, std::string_view story, crdt::ValueArena& values) {
  // Moving from held_attributes leaves the optional set but its value spent, so a cell can be
  // packed only once.
  auto properties = cell.held_attributes ? edit::AnyResult(std::move(*cell.held_attributes))
                                         : edit::json_to_any_without_nulls(cell.attributes, values);
  if (!properties) return properties;
  auto [held, entries] = values.map(2);
  entries[0] = {values.key("story"), values.text(story)};
  entries[1] = {values.key("tcPr"), std::move(*properties)};
  return std::move(held);
}

}  // namespace

// Builds an array in the arena with one {cells, trPr} map per row, finishing each cell and row
// before moving it into its parent's slot. The first failed conversion is returned at once; cells
// packed before it have already given up their held attributes.
edit::AnyResult held_table_properties(std::span<SeededTableRow> rows, std::string_view story_key,
                                      std::uint64_t table_number, crdt::ValueArena& values) {
  auto [held_rows, row_slots] = values.array(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    auto [cells, cell_slots] = values.array(rows[r].cells.size());
    for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
      auto cell = held_cell(rows[r].cells[c], cell_story_key(story_key, table_number, r, c), values);
      if (!cell) return cell;
      cell_slots[c] = std::move(*cell);
    }
    auto properties = edit::json_to_any_without_nulls(rows[r].attributes, values);
    if (!properties) return properties;
    auto [row, entries] = values.map(2);
    // The keys are in ascending order here too, as in held_cell.
    entries[0] = {values.key("cells"), std::move(cells)};
    entries[1] = {values.key("trPr"), std::move(*properties)};
    row_slots[r] = std::move(row);
  }
  return std::move(held_rows);
}

// Gives the same shape and story keys as held_table_properties, but as plain JSON and with no
// error path. It reads only `attributes`, which is empty for a cell whose attributes were built in
// an arena, so it suits rows seeded without one. The attribute objects are moved out, leaving the
// rows spent.
std::vector<Value> seed_table_properties(std::span<SeededTableRow> rows, std::string_view story_key,
                                         std::uint64_t table_number) {
  std::vector<Value> out;
  out.reserve(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    json::Array cells;
    for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
      Object cell;
      cell.insert_or_assign("story", Value(cell_story_key(story_key, table_number, r, c)));
      cell.insert_or_assign("tcPr", Value(std::move(rows[r].cells[c].attributes)));
      cells.push_back(Value(std::move(cell)));
    }
    Object row;
    row.insert_or_assign("cells", Value(std::move(cells)));
    row.insert_or_assign("trPr", Value(std::move(rows[r].attributes)));
    out.emplace_back(std::move(row));
  }
  return out;
}

}  // namespace qo::seed
