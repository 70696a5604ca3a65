// The table walk over an editing-model grid whose cells span 65535 columns: a first cell merged
// down 65535 rows, then rows of one wide cell each, so every row also continues the merge. Each
// size twice, to show time linear in the cells rather than in the columns they cover.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "edit/export_walk/table_walk.h"
#include "edit/export_walk/walk_session.h"
#include "export_walk/story_fixture.h"

namespace {

namespace s = qo::structured;
using export_walk_test::Any;
using export_walk_test::AnyMap;

Any wide_row(double rowspan) {
  const AnyMap properties{{"colspan", Any::number(65535)}, {"rowspan", Any::number(rowspan)}};
  return Any::map(AnyMap{{"cells", Any::array({Any::map(AnyMap{{"tcPr", Any::map(properties)}})})}});
}

double time_table(std::size_t rows, std::size_t& cells) {
  qo::crdt::AnyArray table_rows;
  table_rows.push_back(wide_row(65535));
  for (std::size_t r = 1; r < rows; ++r) table_rows.push_back(wide_row(1));
  const AnyMap table_map{{"rows", Any::array(std::move(table_rows))}};
  const s::BorrowedEntries table(table_map);
  const auto options = export_walk_test::normalized({.max_bytes = 67108864});
  qo::edit::EditingDoc doc;
  return qo::bench::best_seconds([&] {
    s::ExportWalker walker = s::make_export_walker(options);
    s::SessionContext session(doc);
    s::StoryWalkContext context;
    context.story = "body";
    s::ListState lists;
    const s::Anchor anchor{s::TableAnchor{"body", 0}};
    s::Block block = s::walk_table(walker, session, context, table, anchor, 0, lists);
    cells = 0;
    for (const auto& row : std::get<s::TableBlock>(block.kind.kind).table.rows) cells += row.cells.size();
    return cells > 0;
  });
}

}  // namespace

int main() {
  for (std::size_t rows : {1000u, 2000u}) {
    std::size_t cells = 0;
    const double seconds = time_table(rows, cells);
    std::printf("table walk, %zu rows of 65535-column cells: %zu cells in %.4f s\n", rows, cells, seconds);
  }
  return 0;
}
