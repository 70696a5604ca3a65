#include "edit/content_controls/table_control_walk.h"

#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "edit/content_controls/control_snapshots.h"
#include "edit/content_controls/control_tree_walk.h"
#include "edit/content_controls/raw_control_snapshots.h"

namespace qo::controls {

namespace {

using source::TableControl;
using structured::ControlValue;
using structured::ControlValueReason;

// A control whose rows or cells are being walked, with the text gathered so far.
struct OpenControl {
  std::size_t position;  // in the context's controls
  bool around_cells;
  std::uint32_t end;  // the row, or cell, after the last one wrapped
  std::string text;
  std::uint32_t rows = 0;   // rows begun
  std::uint32_t cells = 0;  // cells of the current row
  bool tracked = false;
  bool non_text = false;
};

// The controls of one kind in document order, opened in turn.
struct ControlQueue {
  std::span<const TableControl> controls;
  std::size_t next = 0;

  // The next control when it starts at or before `at` of row `row` (a row index for controls
  // around rows, a cell index for controls around cells).
  const TableControl* starting(std::uint32_t row, std::uint32_t at) const {
    if (next == controls.size()) return nullptr;
    const TableControl& control = controls[next];
    const std::uint32_t start = control.first_cell.value_or(control.row);
    return (control.first_cell ? control.row == row : true) && start <= at ? &control : nullptr;
  }
};

struct TableControlWalker {
  ControlWalkContext& context;
  const std::string& story;
  const seed::TableLayout& layout;
  std::uint8_t category;
  bool listable;
  std::uint32_t depth;
  StoryWalk& walked;
  ControlAncestors chain;  // the walk's ancestors, then the open controls
  ControlQueue around_rows;
  ControlQueue around_cells;
  std::vector<OpenControl> open{};

  WalkStatus open_next(ControlQueue& queue, std::uint32_t at) {
    if (auto refusal = count_chunk(context)) return refusal;
    const TableControl& control = queue.controls[queue.next++];
    CollectedControl collected =
        package_control(control.properties, control.anchor, true, chain, story, category, listable);
    chain.push_back(ControlAncestor{collected.snapshot.metadata.control_id, collected.snapshot.metadata.lock});
    context.controls.push_back(std::move(collected));
    walked.has_nested_controls = true;
    open.push_back(OpenControl{context.controls.size() - 1, control.first_cell.has_value(), at + control.count, {}});
    if (control.count == 0) close_top();
    return std::nullopt;
  }

  void close_top() {
    OpenControl& closing = open.back();
    ControlValue value{structured::TextControlValue{std::move(closing.text)}};
    if (closing.tracked) {
      value = ControlValue{structured::UnavailableControlValue{ControlValueReason::TrackedRevisions}};
    } else if (closing.non_text) {
      value = ControlValue{structured::UnavailableControlValue{ControlValueReason::NonTextContent}};
    }
    const bool nested = context.controls.size() > closing.position + 1;
    set_control_value(context.controls, closing.position, std::move(value), nested);
    open.pop_back();
    chain.pop_back();
  }

  // Closes the open controls of the kind given that end at or before `end`; all of them when
  // `end` is none.
  void close_ending(bool cells, std::optional<std::uint32_t> end) {
    while (!open.empty() && open.back().around_cells == cells && (!end || open.back().end <= *end)) close_top();
  }

  WalkStatus cell(const seed::TableLayoutCell& cell) {
    std::string text;
    bool tracked = false;
    bool non_text = false;
    if (cell.cell_id) {
      // Each control around the cell nests its content one level deeper, as a block control's.
      const auto nesting = static_cast<std::uint32_t>(open.size());
      auto walk = walk_control_tree(context, *cell.cell_id, category, listable, chain, depth + 1 + nesting);
      if (!walk) return std::move(walk.error());
      for (std::size_t i = 0; i < walk->paragraph_texts.size(); ++i) {
        if (i > 0) text += '\n';
        text += walk->paragraph_texts[i];
      }
      tracked = walk->has_tracked_changes;
      non_text = walk->has_non_text_content;
      walked.has_nested_controls = walked.has_nested_controls || walk->has_nested_controls;
    }
    for (OpenControl& control : open) {
      if (control.cells++ > 0) control.text += '\t';
      control.text += text;
      control.tracked = control.tracked || tracked;
      control.non_text = control.non_text || non_text;
    }
    return std::nullopt;
  }

  WalkStatus row(std::uint32_t r) {
    for (OpenControl& control : open) {
      if (control.rows++ > 0) control.text += '\n';
      control.cells = 0;
    }
    const std::vector<seed::TableLayoutCell>& cells = layout.rows[r].cells;
    const auto count = static_cast<std::uint32_t>(cells.size());
    for (std::uint32_t c = 0; c <= count; ++c) {
      // Controls after the row's last cell wrap none of its cells.
      while (around_cells.starting(r, c == count ? std::numeric_limits<std::uint32_t>::max() : c)) {
        if (auto refusal = open_next(around_cells, c)) return refusal;
      }
      if (c == count) break;
      if (auto refusal = cell(cells[c])) return refusal;
      close_ending(true, c + 1);
    }
    close_ending(true, std::nullopt);
    return std::nullopt;
  }

  WalkStatus walk() {
    const auto rows = static_cast<std::uint32_t>(layout.rows.size());
    for (std::uint32_t r = 0; r < rows; ++r) {
      while (around_rows.starting(r, r)) {
        if (auto refusal = open_next(around_rows, r)) return refusal;
      }
      if (auto refusal = row(r)) return refusal;
      close_ending(false, r + 1);
    }
    while (!open.empty()) close_top();
    // Controls past the last row the session holds wrap nothing it holds.
    for (ControlQueue* queue : {&around_rows, &around_cells}) {
      while (queue->next < queue->controls.size()) {
        if (auto refusal = open_next(*queue, rows)) return refusal;
        while (!open.empty()) close_top();
      }
    }
    return std::nullopt;
  }
};

}  // namespace

WalkStatus walk_table_controls(ControlWalkContext& context, const std::string& story, const std::string& table_key,
                               std::uint8_t category, bool listable, const ControlAncestors& ancestors,
                               std::uint32_t depth, StoryWalk& walked) {
  if (context.snapshot == nullptr) return std::nullopt;
  const auto controls = context.snapshot->table_controls.find(table_key);
  if (controls == context.snapshot->table_controls.end()) return std::nullopt;
  const auto layout = context.snapshot->seed_tables.table_layouts.find(table_key);
  if (layout == context.snapshot->seed_tables.table_layouts.end()) return std::nullopt;
  // Controls around rows come first, then those around cells.
  const std::span<const TableControl> all(controls->second);
  std::size_t split = 0;
  while (split < all.size() && !all[split].first_cell) ++split;
  TableControlWalker walker{context, story, layout->second, category, listable, depth, walked, ancestors,
                            ControlQueue{all.first(split)}, ControlQueue{all.subspan(split)}};
  return walker.walk();
}

}  // namespace qo::controls
