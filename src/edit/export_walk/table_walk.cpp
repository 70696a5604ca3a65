/*
 * Turns a table of the editing model into an export block with rows, cells, column positions and
 * vertical merges. walk_table first refuses tables whose tracked changes the chosen revision view
 * cannot express, then uses one of two row builders. The source grid serves while its cells still
 * name the same stories as the table's; otherwise positions are computed from the editing model,
 * with OccupiedColumns remembering merges that reach down from earlier rows. Both builders append
 * to one TableWalk, whose row count numbers the output rows, so excluded rows leave no gap. Cell
 * stories are walked as nested stories, and their projections are forgotten once the rows are
 * built.
 */
#include "edit/export_walk/table_walk.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "common/json/number_text.h"
#include "edit/core/editing_doc.h"
#include "edit/export_walk/source_access.h"
#include "edit/export_walk/walk_values.h"

namespace qo::structured {

namespace table_walking {

// The ceiling at which column sums and row spans stop growing instead of wrapping.
constexpr std::uint32_t kLastColumn = std::numeric_limits<std::uint32_t>::max();

// Adds in 64 bits and then caps the result: column 4294967290 with span 10 gives 4294967295, where
// a 32-bit sum would wrap to 4.
std::uint32_t column_sum(std::uint32_t column, std::uint64_t span) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{column} + span, kLastColumn));
}

// Gives null for a null map, a missing key and a value of another kind alike, so lookups can be
// nested without a check between them.
const crdt::AnyMap* sub_map(const crdt::AnyMap* map, std::string_view key) {
  const auto* value = map != nullptr ? map->find(key) : nullptr;
  return value != nullptr ? value->if_map() : nullptr;
}

const crdt::AnyArray* sub_array(const crdt::AnyMap* map, std::string_view key) {
  const auto* value = map != nullptr ? map->find(key) : nullptr;
  return value != nullptr ? value->if_array() : nullptr;
}

// The map elements of an array, in order; other elements are passed over.
std::vector<const crdt::Any*> map_elements(const crdt::AnyArray* array) {
  std::vector<const crdt::Any*> maps;
  if (array == nullptr) return maps;
  for (const auto& element : *array) {
    if (element.if_map() != nullptr) maps.push_back(&element);
  }
  return maps;
}

// A number, a big integer or a text holding a decimal number.
std::optional<double> numeric_reading(const crdt::Any* value) {
  if (value == nullptr) return std::nullopt;
  switch (value->kind()) {
    case crdt::Any::Kind::Number: return value->as_number();
    case crdt::Any::Kind::Integer: return static_cast<double>(value->as_integer());
    case crdt::Any::Kind::Text: return json::parse_float_literal(value->as_text());
    default: return std::nullopt;
  }
}

// Makes a missing key and a value that is_present rejects look the same, which lets
// tracked_change_alters treat both as absent.
const crdt::Any* present_entry(const crdt::AnyMap* map, std::string_view key) {
  const auto* value = map != nullptr ? map->find(key) : nullptr;
  return is_present(value) ? value : nullptr;
}

// Columns held by the editing-model vertical merges still open, as intervals: a cell spanning
// 65535 columns is one entry, and lowering counts over a span touches only the intervals it
// covers.
class OccupiedColumns {
 public:
  // `row` and `origin` name the place of the cell that started the merge, and `remaining` counts
  // the later rows it still covers. A split copies these fields to both pieces, so `origin` can
  // differ from a piece's own first column.
  struct Span {
    std::uint64_t end = 0;  // one past the last column
    std::uint32_t row = 0;
    std::uint32_t origin = 0;
    std::uint32_t span = 1;
    std::uint32_t remaining = 0;
  };

  void occupy(std::uint64_t from, std::uint64_t to, Span value) {
    if (from >= to) return;
    // Cutting at both ends first means the erase removes whole intervals lying inside the range.
    // Occupying [3,5) over an existing [2,6) leaves [2,3), the new [3,5) and [5,6).
    split_at(from);
    split_at(to);
    spans_.erase(spans_.lower_bound(from), spans_.lower_bound(to));
    value.end = to;
    spans_.emplace(from, value);
  }

  const Span* at(std::uint64_t column) const {
    // The interval that could hold the column is the last one starting at or before it, which is
    // the one just ahead of upper_bound. Its end is then tested, since there may be gaps between
    // intervals.
    auto found = spans_.upper_bound(column);
    if (found == spans_.begin()) return nullptr;
    --found;
    return found->second.end > column ? &found->second : nullptr;
  }

  // A count already at 0 stays there: a wrapped count would continue the merge in every later row.
  void lower(std::uint64_t from, std::uint64_t to) {
    if (from >= to) return;
    // The cuts confine the lowering to the given columns. Intervals that reach 0 stay in the map,
    // so a reader must check `remaining` as well as the column.
    split_at(from);
    split_at(to);
    for (auto it = spans_.lower_bound(from); it != spans_.end() && it->first < to; ++it) {
      if (it->second.remaining > 0) --it->second.remaining;
    }
  }

 private:
  void split_at(std::uint64_t column) {
    auto found = spans_.upper_bound(column);
    if (found == spans_.begin()) return;
    --found;
    // A column at the start of an interval or past its end needs no cut. The right piece keeps the
    // old origin, and emit_merge_continuations therefore does not take it for the start of a
    // merge.
    if (found->first < column && found->second.end > column) {
      Span right = found->second;
      found->second.end = column;
      spans_.emplace(column, right);
    }
  }

  std::map<std::uint64_t, Span> spans_;
};

// Places the starting cell by output row and index within that row, because it may sit in a row
// already stored or in the one still being built.
struct OpenMerge {
  std::uint32_t row = 0;
  std::size_t cell = 0;
  std::uint32_t span = 1;
};

// Lives for one walk_table call and borrows nearly everything by reference. It is initialised by
// position there, so the order of the fields matters. The size of `rows` is the number of the next
// output row.
struct TableWalk {
  ExportWalker& walker;
  SessionContext& session;
  StoryWalkContext& context;
  const Anchor& table_anchor;
  std::uint64_t depth;
  ListState& list_state;
  std::vector<TableRow> rows;
  std::vector<std::string> cell_stories;  // whose projections the walk may have read

  // Anchors a cell to its first paragraph, provided that paragraph's id occurs once in the cell; a
  // repeated id would not single out one paragraph. The table's anchor stands in when there is no
  // story, when reading it is not allowed, or when it has no paragraphs.
  Anchor cell_anchor(const std::optional<std::string>& story) {
    if (!story) return table_anchor;
    SessionStory& entry = session_story(session, *story);
    if (!walker.read_allowed(entry.length)) return table_anchor;
    auto projection = cached_story_projection(session, entry, *story, ProjectionMode::Accepted);
    if (!projection || projection->paragraphs.empty()) return table_anchor;
    const std::string& first = projection->paragraphs.front().para_id;
    const auto occurrences = std::ranges::count_if(
        projection->paragraphs, [&](const ParagraphProjection& paragraph) { return paragraph.para_id == first; });
    if (occurrences != 1) return table_anchor;
    return effective_anchor(context, Anchor{ParagraphAnchor{projection->story, first}});
  }

  std::vector<Block> cell_blocks(const std::optional<std::string>& story) {
    if (!story) return {};
    // cell_anchor reads a projection without recording its story. The row builders call this
    // method with the same story right after it, so this entry covers both reads when walk_table
    // forgets the projections.
    cell_stories.push_back(*story);
    return walk_nested_story(walker, session, context, *story, depth, list_state, table_anchor);
  }

  // Cell stories are named only where the walked story is the editing document's own.
  std::optional<std::string> exported_story(std::optional<std::string> story) const {
    if (context.session_source) return std::nullopt;
    return story;
  }

  bool continuation_holds_content(const seed::TableLayoutCell& cell) {
    if (cell.visible_content) return true;
    if (!cell.cell_id) return false;
    SessionStory& entry = session_story(session, *cell.cell_id);
    // A story that may not be read counts as holding content, so a possible omission is reported
    // instead of passing unnoticed.
    if (!walker.read_allowed(entry.length)) return true;
    cell_stories.push_back(*cell.cell_id);
    auto projection = cached_story_projection(session, entry, *cell.cell_id, ProjectionMode::Accepted);
    return projection && std::ranges::any_of(projection->paragraphs,
                                             [](const ParagraphProjection& paragraph) { return !paragraph.text.empty(); });
  }

  // A continuation has row span 0, no story and no blocks; its origin points to the cell that
  // carries them.
  TableCell continuation_cell(std::uint32_t column, std::uint32_t span, CellPosition origin) const {
    return TableCell{table_anchor, std::nullopt, column, span, 0, VerticalMerge::Continue, origin, {}};
  }

  // Emits a continuation for each open merge starting exactly at `column` and moves the column
  // past it. A cell at column 0 with colspan 2 and rowspan 3 leaves a count of 2: the next row
  // emits a continuation, lowers the count to 1 and goes on at column 2, the row after lowers it
  // to 0, and the following row emits none.
  void emit_merge_continuations(OccupiedColumns& occupied, std::uint32_t& column, std::vector<TableCell>& cells) {
    for (;;) {
      const auto* held = occupied.at(column);
      if (held == nullptr || held->remaining == 0 || held->origin != column) return;
      const std::uint32_t span = held->span;
      const std::uint32_t origin_row = held->row;
      occupied.lower(column, std::uint64_t{column} + span);
      cells.push_back(continuation_cell(column, span, CellPosition{origin_row, column}));
      // At the ceiling column_sum can no longer advance, so the loop ends here.
      if (column == kLastColumn) return;
      column = column_sum(column, span);
    }
  }
};

// Requires equal row counts and, in each row, the same story ids in the same order. Source cells
// without an id are passed over: ids A, none, B match model cells A, B, but not B, A or A, B, C.
bool source_grid_matches(const seed::TableLayout& grid, const std::vector<const crdt::Any*>& rows) {
  if (grid.rows.size() != rows.size()) return false;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto cells = map_elements(sub_array(rows[r]->if_map(), "cells"));
    std::size_t matched = 0;
    for (const auto& source_cell : grid.rows[r].cells) {
      if (!source_cell.cell_id) continue;
      if (matched >= cells.size()) return false;
      const auto story = any_as_text(cells[matched]->if_map()->find("story"));
      if (!story || *story != *source_cell.cell_id) return false;
      ++matched;
    }
    if (matched != cells.size()) return false;
  }
  return true;
}

// Looks at every row, excluded ones included, because a merge may start in or run through a row
// the view removes.
bool editing_model_has_vertical_merge(const std::vector<const crdt::Any*>& rows) {
  for (const auto* row : rows) {
    for (const auto* cell : map_elements(sub_array(row->if_map(), "cells"))) {
      const auto* properties = sub_map(cell->if_map(), "tcPr");
      auto span = numeric_reading(properties != nullptr ? properties->find("rowspan") : nullptr);
      if (span && *span > 1) return true;
    }
  }
  return false;
}

// A continuation counts as a merge even if no cell starts it.
bool source_grid_has_vertical_merge(const seed::TableLayout& grid) {
  return std::ranges::any_of(grid.rows, [](const seed::TableLayoutRow& row) {
    return std::ranges::any_of(row.cells, [](const seed::TableLayoutCell& cell) {
      return cell.vertical_merge != seed::VerticalMerge::None;
    });
  });
}

const seed::TableLayout* source_grid_of(const ExportWalker& walker, const StoryWalkContext& context,
                                        const std::optional<std::string>& key) {
  if (!key) return nullptr;
  // A session source is answered from its own tables alone, with no fallback to those of the
  // walker's source view.
  const seed::SeedTables* tables = context.session_source ? &context.session_source->omitted_source
                                                          : source_seed_tables(walker.source_view.get());
  if (tables == nullptr) return nullptr;
  auto found = tables->table_layouts.find(*key);
  return found != tables->table_layouts.end() ? &found->second : nullptr;
}

std::string grid_place(std::uint32_t row, std::uint32_t column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

void rows_from_source_grid(TableWalk& walk, const seed::TableLayout& grid, const std::vector<const crdt::Any*>& rows,
                           const std::vector<bool>& excluded) {
  // The merges the next row may continue, keyed by start column.
  std::map<std::uint32_t, OpenMerge> open;
  walk.rows.reserve(grid.rows.size());
  for (std::size_t i = 0; i < grid.rows.size(); ++i) {
    // `excluded` has one entry per model row. Indexing it by source row relies on
    // source_grid_matches having found the two counts equal.
    if (walk.walker.stopped || excluded[i]) continue;
    // Numbers the output rows: once source row 1 is excluded, source row 2 becomes row 1. Merge
    // origins and messages use this number.
    const auto r = static_cast<std::uint32_t>(walk.rows.size());
    const auto& source_row = grid.rows[i];
    std::set<std::uint32_t> continued;
    TableRow row{false, source_row.grid_before, source_row.grid_after, {}};
    row.cells.reserve(source_row.cells.size());
    for (const auto& cell : source_row.cells) {
      const std::uint32_t column = cell.start_column;
      auto merge = open.find(column);
      // A continuation joins only a merge with the same start column and the same span. After a
      // restart at column 1 with span 2, a continuation at column 1 with span 1 falls through, is
      // reported and becomes a cell of its own.
      if (merge != open.end() && merge->second.span == cell.span && cell.vertical_merge == seed::VerticalMerge::Continue) {
        continued.insert(column);
        if (walk.continuation_holds_content(cell)) {
          add_diagnostic(walk.walker, DiagnosticCode::MergeContinuationContentOmitted, Severity::Warning,
                         walk.table_anchor,
                         "The merged continuation cell at " + grid_place(r, column) + " holds content the export omits.");
        }
        // The current row is not in walk.rows yet, so a merge opened in this same row has to be
        // looked up in row.cells.
        auto& origin_cells = merge->second.row == r ? row.cells : walk.rows[merge->second.row].cells;
        auto& origin = origin_cells[merge->second.cell];
        if (origin.row_span < kLastColumn) ++origin.row_span;
        row.cells.push_back(walk.continuation_cell(column, cell.span, CellPosition{merge->second.row, origin.column}));
        continue;
      }
      if (cell.vertical_merge == seed::VerticalMerge::Continue) {
        add_diagnostic(walk.walker, DiagnosticCode::UnsupportedContent, Severity::Warning, walk.table_anchor,
                       "The cell at " + grid_place(r, column) +
                           " continues a vertical merge no cell above starts, so it is exported as a cell of its own.");
      }
      Anchor anchor = walk.cell_anchor(cell.cell_id);
      std::vector<Block> blocks = walk.cell_blocks(cell.cell_id);
      const bool restart = cell.vertical_merge == seed::VerticalMerge::Restart;
      // Stores the index the cell is about to get, so this must come before the push_back. An
      // older merge at the same column is replaced.
      if (restart) open.insert_or_assign(column, OpenMerge{r, row.cells.size(), cell.span});
      row.cells.push_back(TableCell{std::move(anchor), walk.exported_story(cell.cell_id), column, cell.span, 1,
                                    restart ? VerticalMerge::Restart : VerticalMerge::None, std::nullopt,
                                    std::move(blocks)});
    }
    // Closes merges that this row neither opened nor continued. With restart, plain and
    // continuation cells in one column, the plain cell ends the merge and the last cell is
    // reported as having no start.
    std::erase_if(open, [&](const auto& entry) { return entry.second.row != r && !continued.contains(entry.first); });
    row.header = i < rows.size() && row_is_header(*rows[i]);
    walk.rows.push_back(std::move(row));
  }
}

// Returns the widest extent any row reaches, skipped columns at both ends included. A row with
// gridBefore 1, cells of colspan 2 and 1 and gridAfter 1 places its cells at columns 1 and 3, ends
// at 4 and gives width 5.
std::uint32_t rows_from_editing_model(TableWalk& walk, const std::vector<const crdt::Any*>& rows,
                                      const std::vector<bool>& excluded) {
  std::uint32_t width = 0;
  OccupiedColumns occupied;
  for (std::size_t i = 0; i < rows.size() && !walk.walker.stopped; ++i) {
    if (excluded[i]) continue;
    const auto* original = sub_map(sub_map(rows[i]->if_map(), "trPr"), "_originalFormatting");
    TableRow row{false, formatting_count(original, "gridBefore"), formatting_count(original, "gridAfter"), {}};
    std::uint32_t column = row.grid_before;
    const auto r = static_cast<std::uint32_t>(walk.rows.size());
    for (const auto* cell : map_elements(sub_array(rows[i]->if_map(), "cells"))) {
      // Runs before each cell so that the cell lands on the first column no merge from above
      // holds.
      walk.emit_merge_continuations(occupied, column, row.cells);
      const std::uint32_t colspan = cell_span(*cell, "colspan");
      const std::uint32_t rowspan = cell_span(*cell, "rowspan");
      const auto story = any_as_text(cell->if_map()->find("story"));
      Anchor anchor = walk.cell_anchor(story);
      std::vector<Block> blocks = walk.cell_blocks(story);
      // The count is rowspan - 1 because the starting row is emitted here as a real cell. The 0
      // given as end is a placeholder that occupy overwrites.
      if (rowspan > 1) {
        occupied.occupy(column, std::uint64_t{column_sum(column, colspan)},
                        OccupiedColumns::Span{0, r, column, colspan, rowspan - 1});
      }
      row.cells.push_back(TableCell{std::move(anchor), walk.exported_story(story), column, colspan, rowspan,
                                    rowspan > 1 ? VerticalMerge::Restart : VerticalMerge::None, std::nullopt,
                                    std::move(blocks)});
      column = column_sum(column, colspan);
    }
    // Emits the merges directly to the right of the last cell; without this call they would be
    // missing from the row and from its width.
    walk.emit_merge_continuations(occupied, column, row.cells);
    width = std::max(width, column_sum(column, row.grid_after));
    row.header = row_is_header(*rows[i]);
    walk.rows.push_back(std::move(row));
  }
  return width;
}

}  // namespace table_walking

bool row_has_tracked_mark(const crdt::Any& row, std::string_view key) {
  const auto* properties = table_walking::sub_map(row.if_map(), "trPr");
  return properties != nullptr && !properties->empty() && is_present(properties->find(key));
}

// Compares each recorded previous value with the current one under "_originalFormatting". A key
// present on one side only counts as altered, so a gridSpan that is absent before and 2 now gives
// true, while 2 on both sides gives false. A change without previous formatting is treated as
// having had none of the keys.
bool tracked_change_alters(const crdt::AnyMap* properties, std::string_view change_key,
                           std::initializer_list<std::string_view> keys) {
  if (properties == nullptr || properties->empty()) return false;
  const auto* changes = table_walking::sub_array(properties, change_key);
  if (changes == nullptr) return false;
  const auto* original = table_walking::sub_map(properties, "_originalFormatting");
  for (const auto& change : *changes) {
    const auto* change_map = change.if_map();
    const auto* previous =
        change_map != nullptr && !change_map->empty() ? table_walking::sub_map(change_map, "previousFormatting") : nullptr;
    for (const auto key : keys) {
      const auto* before = table_walking::present_entry(previous, key);
      const auto* now = table_walking::present_entry(original, key);
      if ((before == nullptr) != (now == nullptr)) return true;
      if (before != nullptr && !(*before == *now)) return true;
    }
  }
  return false;
}

// Only a boolean true marks a header row; a number or a text in its place does not.
bool row_is_header(const crdt::Any& row) {
  const auto* properties = table_walking::sub_map(row.if_map(), "trPr");
  const auto* header = properties != nullptr ? properties->find("isHeader") : nullptr;
  return header != nullptr && header->is(crdt::Any::Kind::Boolean) && header->as_boolean();
}

// A missing or unreadable count is 0, and larger values are capped at 65535.
std::uint32_t formatting_count(const crdt::AnyMap* map, std::string_view key) {
  auto value = table_walking::numeric_reading(map != nullptr ? map->find(key) : nullptr);
  return value ? json::clamp_u32(*value, 0, 65535) : 0;
}

// Never less than 1, so each cell takes up at least one column and one row: a colspan of 0 is read
// as 1, and 70000 as 65535.
std::uint32_t cell_span(const crdt::Any& cell, std::string_view key) {
  const auto* cell_map = cell.if_map();
  if (cell_map == nullptr || cell_map->empty()) return 1;
  const auto* properties = table_walking::sub_map(cell_map, "tcPr");
  if (properties == nullptr || properties->empty()) return 1;
  auto value = table_walking::numeric_reading(properties->find(key));
  return value ? json::clamp_u32(*value, 1, 65535) : 1;
}

// Every refusal comes before the first cell is walked, so a refused table gives one unsupported
// block and no partly built rows.
Block walk_table(ExportWalker& walker, SessionContext& session, StoryWalkContext& context, const BorrowedEntries& table,
                 const Anchor& table_anchor, std::uint64_t depth, ListState& list_state) {
  using namespace table_walking;
  const RevisionView view = walker.options->revision_view;
  auto refuse = [&](const char* message) { return unsupported_revision_block(walker, table_anchor, "w:tbl", message); };

  const crdt::Any* rows_entry = table.find("rows");
  const auto rows = map_elements(rows_entry != nullptr ? rows_entry->if_array() : nullptr);
  std::vector<bool> excluded(rows.size(), false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const crdt::Any& row = *rows[i];
    const bool inserted = row_has_tracked_mark(row, "trIns");
    const bool deleted = row_has_tracked_mark(row, "trDel");
    if (view == RevisionView::Markup && (inserted || deleted)) {
      return refuse("Tracked row insertions and deletions cannot be attributed in the markup view.");
    }
    // The accepted view drops deleted rows and the original view drops inserted ones. In the
    // markup view nothing is excluded, since a tracked row has already led to a refusal.
    excluded[i] = view == RevisionView::Accepted ? deleted : view == RevisionView::Original && inserted;
  }

  for (const auto* row : rows) {
    if (view != RevisionView::Accepted &&
        tracked_change_alters(sub_map(row->if_map(), "trPr"), "trPrChange", {"gridBefore", "gridAfter", "header"})) {
      return refuse(
          "A tracked row property change alters the table's grid or header rows, which this view cannot reconstruct.");
    }
    for (const auto* cell : map_elements(sub_array(row->if_map(), "cells"))) {
      const auto* properties = sub_map(cell->if_map(), "tcPr");
      if (const auto* marker = sub_map(properties, "cellMarker")) {
        // An inserted cell belongs to the accepted result, so that view lets it through. Any other
        // marker, or one without a kind, is refused in every view.
        if (view != RevisionView::Accepted || any_as_text(marker->find("kind")) != "ins") {
          return refuse("A tracked cell insertion, deletion or merge changes the table's grid, which this view cannot "
                        "reconstruct.");
        }
      }
      if (view != RevisionView::Accepted && tracked_change_alters(properties, "tcPrChange", {"gridSpan", "vMerge"})) {
        return refuse("A tracked cell property change alters the table's merges, which this view cannot reconstruct.");
      }
    }
  }

  const auto key = table_story_key(rows_entry);
  const seed::TableLayout* grid = source_grid_of(walker, context, key);
  if (grid != nullptr && !source_grid_matches(*grid, rows)) grid = nullptr;

  if (std::ranges::find(excluded, true) != excluded.end()) {
    // Set ahead of the merge check, so the exclusion is on record even when the table is then
    // refused.
    walker.revision_content_excluded = true;
    // The source grid is preferred for this test because the editing model does not keep every
    // vertical merge.
    const bool merged = grid != nullptr ? source_grid_has_vertical_merge(*grid) : editing_model_has_vertical_merge(rows);
    if (merged) return refuse("Vertically merged cells cross tracked row changes, which this view cannot reconstruct.");
  }

  const crdt::Any* grid_entry = table.find("grid");
  const auto* grid_array = grid_entry != nullptr ? grid_entry->if_array() : nullptr;
  const auto grid_length = static_cast<std::uint32_t>(
      std::min<std::size_t>(grid_array != nullptr ? grid_array->size() : 0, kLastColumn));

  TableWalk walk{walker, session, context, table_anchor, depth, list_state, {}, {}};
  std::uint32_t width = 0;
  if (grid != nullptr) {
    rows_from_source_grid(walk, *grid, rows, excluded);
    width = grid->column_count;
  } else {
    // Reported only where a grid from the package could have been expected: the table has a key, a
    // source view exists and the story does not come from a session source.
    if (key && !context.session_source && walker.source_view) {
      add_diagnostic(walker, DiagnosticCode::ProvenanceUnavailable, Severity::Warning, table_anchor,
                     "The table's rows or cells changed since it was read from the package, so its grid comes from "
                     "the editing model, which does not keep every vertical merge or skipped grid column.");
    }
    if (!walker.stopped) width = rows_from_editing_model(walk, rows, excluded);
  }
  // Each cell's story is read only while its table is walked.
  for (const std::string& story : walk.cell_stories) forget_story_projections(session, story);
  // Takes the larger of the width the rows reach and the length of the model's grid: rows ending
  // at column 4 in a grid of 5 columns give 5.
  return Block{"", table_anchor, BlockKind{TableBlock{TableData{std::max(width, grid_length), std::move(walk.rows)}}}};
}

}  // namespace qo::structured
