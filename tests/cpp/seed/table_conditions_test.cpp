/*
 * Checks which conditional formats of a table style apply to a cell and what paragraph formatting
 * they add up to. The table's look decides which conditions are open, the cell's row and column
 * choose among them, and the band size groups the rows between. The matching pPr objects are then
 * laid over the style's base in the order of the names, so a later name overrides an earlier one.
 */
#include "edit/seed/table_conditions.h"

#include <gtest/gtest.h>

#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using seed_test::text_of;

// A table of `rows` rows of three one-column cells, with the given formatting.
Value table_of(int rows, const char* formatting = nullptr, const char* first_row_formatting = nullptr) {
  std::string text = R"({"rows":[)";
  for (int r = 0; r < rows; ++r) {
    text += r ? "," : "";
    text += "{";
    // Only row 0 gets the extra formatting, which is enough to test gridBefore on the first row.
    if (r == 0 && first_row_formatting) text += std::string(R"("formatting":)") + first_row_formatting + ",";
    text += R"("cells":[{},{},{}]})";
  }
  text += "]";
  if (formatting) text += std::string(R"(,"formatting":)") + formatting;
  return J(text + "}");
}

// Joins the condition names of a cell one column wide in a table of three; the columns are passed
// as a start and an end past the last.
std::string names(const Value& table, const Value* style, std::uint64_t row, std::uint64_t column) {
  std::string out;
  for (auto name : table_condition_names(table, style, row, column, column + 1, 3)) out += (out.empty() ? "" : ",") + std::string(name);
  return out;
}

TEST(TableConditions, ConditionNames) {
  // The list of conditions is empty, yet names are still returned: they follow from look and
  // position, not from what the style defines.
  const Value style = J(R"({"tblStylePr":[]})");
  // Without a look, the first row and first column are on and vertical bands are off. Bands start
  // below the first row, so rows 1, 2 and 3 give band1, band2 and band1. Row 3 is not lastRow,
  // since that flag is off.
  const Value plain = table_of(4);
  const struct {
    const Value* table;
    std::uint64_t row;
    std::uint64_t column;
    const char* names;
  } cases[] = {
      {&plain, 0, 0, "firstCol,firstRow,nwCell"},
      {&plain, 0, 1, "firstRow"},
      {&plain, 0, 2, "firstRow"},
      {&plain, 1, 0, "band1Horz,firstCol"},
      {&plain, 1, 1, "band1Horz"},
      {&plain, 2, 1, "band2Horz"},
      {&plain, 3, 1, "band1Horz"},
  };
  for (const auto& c : cases) EXPECT_EQ(names(*c.table, &style, c.row, c.column), c.names) << c.row << "," << c.column;

  // This look turns on the first and last row and switches off both kinds of bands, so row 1 has
  // no condition.
  const Value look0660 = table_of(4, R"({"look":{"value":"0660"}})");
  EXPECT_EQ(names(look0660, &style, 0, 1), "firstRow");
  EXPECT_EQ(names(look0660, &style, 1, 1), "");
  EXPECT_EQ(names(look0660, &style, 3, 1), "lastRow");

  // With size 2 and the first row set aside, the band index is (row - 1) / 2: rows 1 and 2 give 0,
  // rows 3 and 4 give 1, and row 5 gives 2, which is band1 again.
  const Value banded = table_of(6, R"({"styleRowBandSize":2,"look":{"firstRow":true,"noVBand":true}})");
  std::string rows;
  for (std::uint64_t r = 1; r < 6; ++r) rows += names(banded, &style, r, 1) + ";";
  EXPECT_EQ(rows, "band1Horz;band1Horz;band2Horz;band2Horz;band1Horz;");

  // A size of zero or less turns the row bands off.
  for (const char* size : {R"({"styleRowBandSize":0})", R"({"styleRowBandSize":-2})"})
    EXPECT_EQ(names(table_of(4, size), &style, 2, 1), "") << size;
  // A text band size in the table gives 1, whatever the style says.
  const Value style_bands = J(R"({"tblPr":{"styleRowBandSize":3}})");
  EXPECT_EQ(names(table_of(4, R"({"styleRowBandSize":"x"})"), &style_bands, 2, 1), "band2Horz");
  // Without a size in the table, the style's 3 applies: (2 - 1) / 3 = 0, so row 2 is still in
  // band1.
  EXPECT_EQ(names(table_of(4), &style_bands, 2, 1), "band1Horz");
  // gridBefore shifts the cell off the first column.
  EXPECT_EQ(names(table_of(4, nullptr, R"({"gridBefore":1})"), &style, 0, 0), "firstRow");
  // Vertical bands when the look allows them.
  const Value vertical = table_of(4, R"({"look":{"value":"0000","lastColumn":true}})");
  // Without firstRow and firstColumn the bands count from row 0 and column 0.
  EXPECT_EQ(names(vertical, &style, 1, 1), "band2Horz,band2Vert");
  // The last column takes lastCol in place of a vertical band, while its row band stays.
  EXPECT_EQ(names(vertical, &style, 1, 2), "band2Horz,lastCol");
  EXPECT_EQ(names(vertical, &style, 0, 0), "band1Horz,band1Vert");
}

TEST(TableConditions, LookFlags) {
  const struct {
    const char* look;  // nullptr: no look
    // In order: first row, last row, first column, last column, no row bands, no column bands. A
    // named flag overrides the same flag from the hexadecimal value, as firstColumn does with
    // 04A0. A look that is not an object, a value that is too large or not hexadecimal, and a flag
    // that is not a boolean set nothing.
    TableLookFlags flags;
  } cases[] = {
      {nullptr, {true, false, true, false, false, true}},
      {"7", {}},
      {R"({"value":"04A0","firstColumn":false})", {true, false, false, false, false, true}},
      {R"({"firstRow":true})", {true, false, false, false, false, false}},
      {R"({"value":"+0660"})", {true, true, false, false, true, true}},
      {R"({"value":"1FFFFFFFF"})", {}},
      {R"({"value":"zz","noHBand":1})", {}},
  };
  for (const auto& c : cases) {
    const Value look = c.look ? J(c.look) : Value();
    EXPECT_EQ(table_look_flags(c.look ? &look : nullptr), c.flags) << (c.look ? c.look : "none");
  }
}

TEST(TableConditions, MergedParagraphFormatting) {
  const Value style = J(R"({"pPr":{"spaceAfter":0,"jc":"left"},"tblStylePr":[
      {"type":"firstRow","pPr":{"jc":"center","keepNext":true}},
      {"type":"firstRow","pPr":{"jc":"right"}},
      {"type":"nwCell","pPr":{"spaceAfter":5}},
      {"type":"wholeTable","pPr":{"spaceAfter":99}},
      {"type":"band1Horz","pPr":{"spaceBefore":1}}]})");
  const Value table = table_of(4);
  auto result = [&](std::uint64_t row, std::uint64_t column) {
    const OptValue p = apply_table_style_conditions(table, &style, row, column, column + 1, 3);
    return p ? text_of(*p) : "none";
  };
  // The base gives jc left and spaceAfter 0, firstRow sets jc center and keepNext, and nwCell
  // raises spaceAfter to 5. The second firstRow entry is passed over, and the wholeTable entry has
  // no effect.
  EXPECT_EQ(result(0, 0), R"({"jc":"center","keepNext":true,"spaceAfter":5})");
  EXPECT_EQ(result(0, 1), R"({"jc":"center","keepNext":true,"spaceAfter":0})");
  EXPECT_EQ(result(1, 1), R"({"jc":"left","spaceAfter":0,"spaceBefore":1})");

  const Value no_conditions = J(R"({"pPr":{"a":1},"tblStylePr":[{"type":"firstRow"}]})");
  // A matching condition without pPr leaves the base as it is.
  EXPECT_EQ(text_of(*apply_table_style_conditions(table, &no_conditions, 0, 0, 1, 3)), R"({"a":1})");
  EXPECT_FALSE(apply_table_style_conditions(table, nullptr, 0, 0, 1, 3));
  // Without a base the result starts from the first matching condition; without a style there is
  // no result.
  const Value no_base = J(R"({"tblStylePr":[{"type":"firstRow","pPr":{"b":2}}]})");
  EXPECT_EQ(text_of(*apply_table_style_conditions(table, &no_base, 0, 1, 2, 3)), R"({"b":2})");
}

}  // namespace
