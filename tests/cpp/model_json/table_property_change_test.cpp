// Tracked changes of table, row and cell formatting, and structural row and cell changes.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/json/codec.h"
#include "model_json/paragraph_json_roads.h"
#include "model/json/tables/table_property_change_json.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::RoadCase;
using testing::Road;

// A structural change is written by its holders as the member "structuralChange".
std::string structural_outcome(std::string_view text) {
  // Builds the "!" text by hand because a success is not written as the bare record: the member
  // writer adds the "structuralChange" key around it. Inputs are therefore bare records and
  // expectations are wrapped ones.
  auto change = testing::read_buffered(text, kTableStructuralChangeInfoJson);
  if (!change) return "!" + change.error().message;
  return testing::members_text([&](json::Emitter& out) { write_table_structural_change_info_json(out, *change); });
}

// A member without braces, to be joined to others by change().
constexpr const char* kTablePropertyChangeInfo = R"("info":{"id":1,"author":"A"})";
// Wraps the members in a list of one object, for inputs and expectations alike. An empty string
// gives [{}].
std::string change(const std::string& members) { return "[{" + members + "}]"; }

TEST(TablePropertyChangeJson, TableChanges) {
  const std::string info = kTablePropertyChangeInfo;
  // Differs from the input snippet because the id is a floating-point number, so 1 is written as
  // 1.0.
  const std::string written_info = R"("info":{"id":1.0,"author":"A"})";
  // Owned texts, built from the snippets above; the value tree keeps the last of a repeated key.
  const RoadCase cases[] = {
      {"[]", "[]"},
      {"{}", "!invalid type: map, expected a sequence"},
      {"null", "!invalid type: null, expected a sequence"},
      {change(R"("type":"tablePropertyChange")"), "!missing field `info`"},
      {change(""), "!missing field `type`"},
      {change(info), "!missing field `type`"},
      {change(R"("type":"t","previousFormatting":{},"currentFormatting":{})"), "!missing field `info`"},
      {change(R"("type":"tablePropertyChange",)" + info + R"(,"previousFormatting":null)"),
       change(R"("type":"tablePropertyChange",)" + written_info)},
      {change(R"("previousFormatting":{},"type":"tableRowPropertyChange",)" + info),
       change(R"("type":"tableRowPropertyChange",)" + written_info + R"(,"previousFormatting":{})")},
      {change(R"("type":5,)" + info), "!invalid type: integer `5`, expected a string"},
      {change(R"("type":"t","type":"t",)" + info), change(R"("type":"t",)" + written_info),
       "!duplicate field `type`"},
      {change(R"("type":"t",)" + info + R"(,"currentFormatting":null,"currentFormatting":{})"),
       change(R"("type":"t",)" + written_info + R"(,"currentFormatting":{})"), "!duplicate field `currentFormatting`"},
      {change(R"("type":"t","info":null)"), "!invalid type: null, expected struct TrackedChangeInfo"},
      {change(R"("type":"t","info":{"id":1})"), "!missing field `author`"},
      {change(R"("type":"t",)" + info + R"(,"currentFormatting":{"bidi":1})"),
       "!invalid type: integer `1`, expected a boolean"},
      {change(R"("Type":"x","type":"t",)" + info + R"(,"rsid":"00A1")"), change(R"("type":"t",)" + written_info)},
      {R"([["t",{"id":1,"author":"A"},null,{"bidi":true}]])",
       change(R"("type":"t",)" + written_info + R"(,"currentFormatting":{"bidi":true})")},
      {R"(["x"])", R"(!invalid type: string "x", expected struct TablePropertyChange)"},
  };
  testing::expect_roads(kTablePropertyChangesJson, cases);
}

TEST(TablePropertyChangeJson, RowAndCellChanges) {
  // Arrays need exactly four elements, so an absent formatting has to be given as null. The type
  // text is not checked against the kind of list: "tablePropertyChange" is accepted here among row
  // changes and written back as it came.
  const ReadCase row_cases[] = {
      {R"([["t",{"id":1,"author":"A"},null]])",
       "!invalid length 3, expected struct TableRowPropertyChange with 4 elements"},
      {R"([["t",{"id":1,"author":"A"},null,null,null]])", "!invalid length 5, expected 4 elements in sequence",
       Road::Buffered},
      {R"([{"type":"tablePropertyChange","info":[2,"B",null],"previousFormatting":{"header":true}}])",
       R"([{"type":"tablePropertyChange","info":{"id":2.0,"author":"B"},"previousFormatting":{"header":true}}])"},
      {R"([3])", "!invalid type: integer `3`, expected struct TableRowPropertyChange"},
  };
  testing::check_reads(row_cases, kTableRowPropertyChangesJson);

  // The optional date is kept as plain text, and the unknown "foo" is skipped together with its
  // nested array. A formatting that is present must be an object or array, so the string "y" is
  // refused.
  const ReadCase cell_cases[] = {
      {R"([{"type":"x","info":{"id":1,"author":"A","date":"2024-05-01T10:00:00Z"},"foo":[1],)"
       R"("previousFormatting":{"gridSpan":2}}])",
       R"([{"type":"x","info":{"id":1.0,"author":"A","date":"2024-05-01T10:00:00Z"},)"
       R"("previousFormatting":{"gridSpan":2.0}}])"},
      {R"([[]])", "!invalid length 0, expected struct TableCellPropertyChange with 4 elements"},
      {R"([{"type":"x","info":{"id":1,"author":"A"},"currentFormatting":"y"}])",
       R"(!invalid type: string "y", expected struct TableCellFormatting)"},
  };
  testing::check_reads(cell_cases, kTableCellPropertyChangesJson);
}

TEST(TablePropertyChangeJson, StructuralChanges) {
  // The type does not limit which merge members may appear: a row insertion keeps its vMerge.
  // Their values are free text, as "rest" shows, but must be strings. Null counts as absent and is
  // not written back.
  const ReadCase cases[] = {
      {R"({"vMerge":"restart","info":{"id":3,"author":"B"},"type":"tableCellMerge"})",
       R"({"structuralChange":{"type":"tableCellMerge","info":{"id":3.0,"author":"B"},"vMerge":"restart"}})"},
      {R"({"type":"tableRowInsertion","info":{"id":3,"author":"B"},"vMerge":null,"vMergeOrig":"cont"})",
       R"({"structuralChange":{"type":"tableRowInsertion","info":{"id":3.0,"author":"B"},"vMergeOrig":"cont"}})"},
      {R"({"type":"tableRowInsertion","info":{"id":3,"author":"B"},"vMerge":"rest"})",
       R"({"structuralChange":{"type":"tableRowInsertion","info":{"id":3.0,"author":"B"},"vMerge":"rest"}})"},
      {R"({"type":"x"})", "!missing field `info`"},
      {R"({"info":{"id":3,"author":"B"}})", "!missing field `type`"},
      {R"({"type":"x","info":{"id":3,"author":"B"},"vMerge":1})", "!invalid type: integer `1`, expected a string"},
      {R"(["x",{"id":3,"author":"B"},null])",
       "!invalid length 3, expected struct TableStructuralChangeInfo with 4 elements"},
      {R"(["x",{"id":3,"author":"B"},null,null,null])", "!invalid length 5, expected 4 elements in sequence"},
      {R"(["x",{"id":3,"author":"B"},null,"cont"])",
       R"({"structuralChange":{"type":"x","info":{"id":3.0,"author":"B"},"vMergeOrig":"cont"}})"},
      {R"({"type":"x","vMerge":"a","vMerge":"a","info":{"id":3,"author":"B"}})", "!duplicate field `vMerge`"},
      {R"("tableCellMerge")", R"(!invalid type: string "tableCellMerge", expected struct TableStructuralChangeInfo)"},
  };
  // Runs the buffered road alone, so the duplicate-key and overlong-array cases need no road mark
  // here.
  for (const ReadCase& c : cases) EXPECT_EQ(structural_outcome(c.input), c.expect) << c.input;
}

TEST(TablePropertyChangeJson, ValueTreeOrderAndAbsentEntries) {
  // The inner braces are id, author and date. Previous formatting is absent and current is present
  // but empty, so one is left out of the output and the other is written as {}.
  const TableRowPropertyChange row_change{"tableRowPropertyChange", {7.0, "A", std::nullopt}, std::nullopt,
                                          TableRowFormatting{}};
  EXPECT_EQ(json::to_compact_text(json::write_value(row_change, kTableRowPropertyChangeJson)),
            R"({"currentFormatting":{},"info":{"author":"A","id":7.0},"type":"tableRowPropertyChange"})");

  json::Object holder;
  // The last two values are vMerge and vMergeOrig, in that order; the absent one leaves no key in
  // the output.
  const TableStructuralChangeInfo merge{"tableCellMerge", {1.0, "B", "d"}, "cont", std::nullopt};
  table_structural_change_info_to_value(holder, merge);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"structuralChange":{"info":{"author":"B","date":"d","id":1.0},)"
            R"("type":"tableCellMerge","vMerge":"cont"}})");
  json::Object empty_holder;
  // An absent change still gets its key, with null as the value, unlike absent fields inside the
  // record.
  table_structural_change_info_to_value(empty_holder, std::nullopt);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(empty_holder))), R"({"structuralChange":null})");
}

TEST(TablePropertyChangeJson, NonFiniteChangeIdIsWrittenNullAndRefusedOnReadBack) {
  // This local hides the change() helper above for the rest of the test.
  const TableStructuralChangeInfo change{"x", {std::numeric_limits<double>::quiet_NaN(), "A", std::nullopt},
                                         std::nullopt, std::nullopt};
  // write_text gives the bare record without the "structuralChange" key, which is the form
  // structural_outcome reads, so the text can go straight back in.
  const std::string text = json::write_text(change, kTableStructuralChangeInfoJson);
  EXPECT_EQ(text, R"({"type":"x","info":{"id":null,"author":"A"}})");
  // The id is required and must be a number, so the null that stands for NaN fails instead of
  // turning into some default id.
  EXPECT_EQ(structural_outcome(text), "!invalid type: null, expected f64");
}

// Four fields give places 0 to 3, and 4 means unknown. "vmerge" misses because of one letter's
// case.
TEST(TablePropertyChangeJson, StructuralKeyMatcher) {
  EXPECT_EQ(match_table_structural_change_field_bytes("type"), 0u);
  EXPECT_EQ(match_table_structural_change_field_bytes("vMergeOrig"), 3u);
  EXPECT_EQ(match_table_structural_change_field_bytes("vmerge"), 4u);
}

}  // namespace
}  // namespace qo::model
