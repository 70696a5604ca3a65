// Seeding a large table: 5,000 rows of 40 cells, with column widths, a vertical merge in every
// other row, cell borders and shading from the theme, and a table style with conditional
// paragraph formatting, so every step of the row and cell seeding runs for every cell.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "common/json/text_reader.h"
#include "edit/seed/table_rows.h"

namespace {

using qo::json::Value;

Value parse(const std::string& text) { return Value(qo::json::parse_value(text).value().root()); }

std::string big_table(int rows, int columns, bool with_widths) {
  std::string text = R"({"formatting":{"styleId":"Grid","borders":{"top":{"style":"single"},"insideH":{"style":"single"}}},)";
  if (with_widths) {
    text += R"("columnWidths":[)";
    for (int c = 0; c < columns; ++c) text += (c ? ",1000" : "1000");
    text += "],";
  }
  text += R"("rows":[)";
  for (int r = 0; r < rows; ++r) {
    text += r ? ",{" : "{";
    text += R"("formatting":{"height":{"value":300}},"cells":[)";
    for (int c = 0; c < columns; ++c) {
      text += c ? "," : "";
      if (c == 0)
        text += r % 2 == 0 ? R"({"formatting":{"vMerge":"restart"},"content":[{"type":"paragraph"}]})"
                           : R"({"formatting":{"vMerge":"continue"},"content":[{"type":"paragraph"}]})";
      else
        text += R"({"formatting":{"shading":{"fill":{"themeColor":"accent1","themeTint":"99"}}},"content":[{"type":"paragraph"}]})";
    }
    text += "]}";
  }
  return text + "]}";
}

}  // namespace

int main() {
  qo::seed::SeedStyleContext styles;
  styles.styles.emplace("Grid", parse(R"({"styleId":"Grid","pPr":{"spaceAfter":0},"tblStylePr":[
      {"type":"firstRow","pPr":{"jc":"center"}},{"type":"band1Horz","pPr":{"spaceBefore":1}},{"type":"firstCol","pPr":{"b":1}}]})"));
  const Value theme = parse(R"({"colorScheme":{"accent1":"4472C4"}})");
  for (const bool with_widths : {true, false}) {
    const Value table = parse(big_table(5000, 40, with_widths));
    std::size_t cells = 0;
    const double seconds = qo::bench::best_seconds([&] {
      const qo::seed::SeededTable seeded = qo::seed::seed_table_block(table, styles, &theme, 15);
      cells = 0;
      for (const auto& row : seeded.rows) cells += row.cells.size();
      return cells > 0;
    });
    std::printf("table seeding: 5000 x 40 cells %s column widths, %zu seeded, %.3f s\n",
                with_widths ? "with" : "without", cells, seconds);
    if (seconds < 0) return 1;
  }
  return 0;
}
