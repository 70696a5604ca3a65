// Tracked changes of table, row and cell formatting, and structural row and cell changes.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/json/codec.h"
#include "json_road_cases.h"
#include "parse/model/table_property_change_json.h"

namespace qo::model {
namespace {

using testing::RoadCase;

// Change is deduced from both the list and the writer pointer, so pairing a list with another
// record's writer does not compile.
template <class Change>
void write_list(json::Emitter& out, const std::vector<Change>& changes,
                void (*write_one)(json::Emitter&, const Change&)) {
  // The brackets are written outside the loop, so an empty list still comes out as [].
  out.begin_array();
  for (const Change& change : changes) write_one(out, change);
  out.end_array();
}

// The reader returns either the whole list or one error, so a single bad element, as in ["x"],
// discards the elements around it.
std::string read_table_changes(const json::Content& content) {
  return testing::outcome(read_table_property_changes_from_content(content),
                          [](json::Emitter& out, const std::vector<TablePropertyChange>& changes) {
                            write_list(out, changes, write_table_property_change_json);
                          });
}
// Row changes take the same path as table changes, with row formatting as the nested record.
std::string read_row_changes(const json::Content& content) {
  return testing::outcome(read_table_row_property_changes_from_content(content),
                          [](json::Emitter& out, const std::vector<TableRowPropertyChange>& changes) {
                            write_list(out, changes, write_table_row_property_change_json);
                          });
}
// Cell changes again differ only in their nested formatting record and in the struct name shown in
// errors.
std::string read_cell_changes(const json::Content& content) {
  return testing::outcome(read_table_cell_property_changes_from_content(content),
                          [](json::Emitter& out, const std::vector<TableCellPropertyChange>& changes) {
                            write_list(out, changes, write_table_cell_property_change_json);
                          });
}
// Reads one record, not a list.
std::string read_structural(const json::Content& content) {
  return testing::outcome(read_table_structural_change_info_from_content(content),
                          [](json::Emitter& out, const TableStructuralChangeInfo& change) {
                            // The writer called here emits a "structuralChange" member, key
                            // included, so it needs an open object around it.
                            out.begin_object();
                            write_table_structural_change_info_json(out, change);
                            out.end_object();
                          });
}

// Leaves out the date, which is optional, so these cases also show that no date key is written for
// it.
constexpr const char* kInfo = R"("info":{"id":1,"author":"A"})";
// Builds a list holding one object, for inputs and expected texts alike. With no members,
// change("") gives [{}], an element that lacks every field.
std::string change(const std::string& members) { return "[{" + members + "}]"; }

// Covers the list itself, the required fields type and info, and the two optional formatting
// records.
TEST(TablePropertyChangeJson, TableChanges) {
  // Copied into a std::string because two string literals or pointers cannot be joined with +.
  const std::string info = kInfo;
  // The id is read as f64 and written back as 1.0, so the expected text needs its own version of
  // info.
  const std::string written_info = R"("info":{"id":1.0,"author":"A"})";
  // When both required fields are missing, type is reported first: [{}] complains about type, and
  // info is named only once type is present. A null formatting counts as absent, but a null info
  // is refused by its own reader. In the positional form the third element is previousFormatting
  // and the fourth currentFormatting, so the null in third place leaves only "bidi":true under
  // currentFormatting.
  const std::vector<RoadCase> cases = {
      {"[]", "[]"},
      {"{}", "error: invalid type: map, expected a sequence"},
      {"null", "error: invalid type: null, expected a sequence"},
      {change(R"("type":"tablePropertyChange")"), "error: missing field `info`"},
      {change(""), "error: missing field `type`"},
      {change(info), "error: missing field `type`"},
      {change(R"("type":"t","previousFormatting":{},"currentFormatting":{})"), "error: missing field `info`"},
      {change(R"("type":"tablePropertyChange",)" + info + R"(,"previousFormatting":null)"),
       change(R"("type":"tablePropertyChange",)" + written_info)},
      {change(R"("previousFormatting":{},"type":"tableRowPropertyChange",)" + info),
       change(R"("type":"tableRowPropertyChange",)" + written_info + R"(,"previousFormatting":{})")},
      {change(R"("type":5,)" + info), "error: invalid type: integer `5`, expected a string"},
      {change(R"("type":"t","type":"t",)" + info), "error: duplicate field `type`"},
      {change(R"("type":"t",)" + info + R"(,"currentFormatting":null,"currentFormatting":{})"),
       "error: duplicate field `currentFormatting`"},
      {change(R"("type":"t","info":null)"), "error: invalid type: null, expected struct TrackedChangeInfo"},
      {change(R"("type":"t","info":{"id":1})"), "error: missing field `author`"},
      {change(R"("type":"t",)" + info + R"(,"currentFormatting":{"bidi":1})"),
       "error: invalid type: integer `1`, expected a boolean"},
      {change(R"("Type":"x","type":"t",)" + info + R"(,"rsid":"00A1")"), change(R"("type":"t",)" + written_info)},
      {R"([["t",{"id":1,"author":"A"},null,{"bidi":true}]])",
       change(R"("type":"t",)" + written_info + R"(,"currentFormatting":{"bidi":true})")},
      {R"(["x"])", R"(error: invalid type: string "x", expected struct TablePropertyChange)"},
  };
  testing::check_buffered_cases(cases, read_table_changes);
}

// Repeats the less obvious cases for the other two records, whose errors must name their own
// struct.
TEST(TablePropertyChangeJson, RowAndCellChanges) {
  // The type text is not matched against the record: a row change labelled "tablePropertyChange"
  // is accepted and written back as it was. The nested info may be positional too, so [2,"B",null]
  // becomes id 2.0 and author B without a date.
  const std::vector<RoadCase> row_cases = {
      {R"([["t",{"id":1,"author":"A"},null]])", "error: invalid length 3, expected struct TableRowPropertyChange with 4 elements"},
      {R"([["t",{"id":1,"author":"A"},null,null,null]])", "error: invalid length 5, expected 4 elements in sequence"},
      {R"([{"type":"tablePropertyChange","info":[2,"B",null],"previousFormatting":{"header":true}}])",
       R"([{"type":"tablePropertyChange","info":{"id":2.0,"author":"B"},"previousFormatting":{"header":true}}])"},
      {R"([3])", "error: invalid type: integer `3`, expected struct TableRowPropertyChange"},
  };
  testing::check_buffered_cases(row_cases, read_row_changes);

  // An empty inner array is read as a positional record of length 0 and refused, not treated as a
  // change with nothing set. The date is kept as plain text.
  const std::vector<RoadCase> cell_cases = {
      {R"([{"type":"x","info":{"id":1,"author":"A","date":"2024-05-01T10:00:00Z"},"foo":[1],"previousFormatting":{"gridSpan":2}}])",
       R"([{"type":"x","info":{"id":1.0,"author":"A","date":"2024-05-01T10:00:00Z"},"previousFormatting":{"gridSpan":2.0}}])"},
      {R"([[]])", "error: invalid length 0, expected struct TableCellPropertyChange with 4 elements"},
      {R"([{"type":"x","info":{"id":1,"author":"A"},"currentFormatting":"y"}])",
       R"(error: invalid type: string "y", expected struct TableCellFormatting)"},
  };
  testing::check_buffered_cases(cell_cases, read_cell_changes);
}

// Covers a single change record whose vMerge and vMergeOrig are optional strings.
TEST(TablePropertyChangeJson, StructuralChanges) {
  // Input keys may come in any order, and the output is always type, info, vMerge, vMergeOrig. Any
  // string is accepted for the merge fields, so "rest" passes through unchanged while the number 1
  // is refused. In the positional form a null third element leaves vMerge out and "cont" goes to
  // vMergeOrig.
  const std::vector<RoadCase> cases = {
      {R"({"vMerge":"restart","info":{"id":3,"author":"B"},"type":"tableCellMerge"})",
       R"({"structuralChange":{"type":"tableCellMerge","info":{"id":3.0,"author":"B"},"vMerge":"restart"}})"},
      {R"({"type":"tableRowInsertion","info":{"id":3,"author":"B"},"vMerge":null,"vMergeOrig":"cont"})",
       R"({"structuralChange":{"type":"tableRowInsertion","info":{"id":3.0,"author":"B"},"vMergeOrig":"cont"}})"},
      {R"({"type":"tableRowInsertion","info":{"id":3,"author":"B"},"vMerge":"rest"})",
       R"({"structuralChange":{"type":"tableRowInsertion","info":{"id":3.0,"author":"B"},"vMerge":"rest"}})"},
      {R"({"type":"x"})", "error: missing field `info`"},
      {R"({"info":{"id":3,"author":"B"}})", "error: missing field `type`"},
      {R"({"type":"x","info":{"id":3,"author":"B"},"vMerge":1})", "error: invalid type: integer `1`, expected a string"},
      {R"(["x",{"id":3,"author":"B"},null])", "error: invalid length 3, expected struct TableStructuralChangeInfo with 4 elements"},
      {R"(["x",{"id":3,"author":"B"},null,null,null])", "error: invalid length 5, expected 4 elements in sequence"},
      {R"(["x",{"id":3,"author":"B"},null,"cont"])",
       R"({"structuralChange":{"type":"x","info":{"id":3.0,"author":"B"},"vMergeOrig":"cont"}})"},
      {R"({"type":"x","vMerge":"a","vMerge":"a","info":{"id":3,"author":"B"}})", "error: duplicate field `vMerge`"},
      {R"("tableCellMerge")", R"(error: invalid type: string "tableCellMerge", expected struct TableStructuralChangeInfo)"},
  };
  testing::check_buffered_cases(cases, read_structural);
}

// Checks the value-tree writers, whose keys print in byte order inside nested records too.
TEST(TablePropertyChangeJson, ValueTreeOrderAndAbsentEntries) {
  // The previous formatting is absent and the current one is present but empty, so the first
  // leaves no key and the second gives "currentFormatting":{}.
  const TableRowPropertyChange row_change{"tableRowPropertyChange", {7.0, "A", std::nullopt}, std::nullopt,
                                          TableRowFormatting{}};
  EXPECT_EQ(json::to_compact_text(json::write_value(row_change, kTableRowPropertyChangeJson)),
            R"({"currentFormatting":{},"info":{"author":"A","id":7.0},"type":"tableRowPropertyChange"})");

  json::Object holder;
  // Adds the record under its own "structuralChange" key. The third initializer, "cont", is
  // vMerge, and the absent fourth one is left out.
  table_structural_change_info_to_value(holder, TableStructuralChangeInfo{"tableCellMerge", {1.0, "B", "d"}, "cont", std::nullopt});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"structuralChange":{"info":{"author":"B","date":"d","id":1.0},"type":"tableCellMerge","vMerge":"cont"}})");
  json::Object empty_holder;
  // An absent change still adds the key, with null as its value.
  table_structural_change_info_to_value(empty_holder, std::nullopt);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(empty_holder))), R"({"structuralChange":null})");
}

// JSON has no notation for NaN, so the writer falls back to null. The id is required, so reading
// that text back fails and does not produce a change without an id.
TEST(TablePropertyChangeJson, NonFiniteChangeIdIsWrittenNullAndRefusedOnReadBack) {
  const TableStructuralChangeInfo change{"x", {std::numeric_limits<double>::quiet_NaN(), "A", std::nullopt},
                                         std::nullopt, std::nullopt};
  // Going through the codec gives the bare record without the "structuralChange" key, which is the
  // form read_structural takes.
  const std::string text = json::write_text(change, kTableStructuralChangeInfoJson);
  EXPECT_EQ(text, R"({"type":"x","info":{"id":null,"author":"A"}})");
  EXPECT_EQ(read_structural(testing::content_of(text)), "error: invalid type: null, expected f64");
}

// Positions follow the field order, and 4, the field count, means unknown. Case matters, so
// "vmerge" is unknown.
TEST(TablePropertyChangeJson, StructuralKeyMatcher) {
  EXPECT_EQ(match_table_structural_change_field_bytes("type"), 0u);
  EXPECT_EQ(match_table_structural_change_field_bytes("vMergeOrig"), 3u);
  EXPECT_EQ(match_table_structural_change_field_bytes("vmerge"), 4u);
}

}  // namespace
}  // namespace qo::model
