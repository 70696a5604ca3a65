// Table-level formatting with its measurements, cell margins, look flags and floating position.
// Tables are read from buffered content; the value-tree road differs only where a key repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model_json/paragraph_json_roads.h"
#include "model/json/tables/table_formatting_json.h"
#include "model/json/tables/table_measurement_json.h"

namespace qo::model {
namespace {

using testing::positional;
using testing::ReadCase;
using testing::Road;

// Gives one comparable string for both results: the table written back as JSON, or "!" and the
// error message.
std::string read_buffered(std::string_view text) {
  return testing::outcome(testing::read_buffered(text, kTableFormattingJson), kTableFormattingJson);
}

// Each case reads a text and compares either the rewritten table or the error. Rewriting also
// shows the normal form: fields in a fixed order, whole numbers with ".0", and unknown keys gone.
TEST(TableFormattingJson, ReadAndWrittenBack) {
  // The record has 15 fields, so these arrays are one short, exact and one too long. The exact one
  // reads back as {}, which means its elements all count as absent.
  const std::string n14 = positional(14), n15 = positional(15), n16 = positional(16);
  // Floating has ten fields, so nine elements are one too few.
  const std::string nine_floating = "{\"floating\":" + positional(9) + "}";
  // A null optional member such as width counts as absent, but a null value inside width is an
  // error because that number is required. Empty look, floating and cellMargins objects are kept
  // as {}, so present but empty differs from absent. Keys match by exact case, which is why
  // "TblLook" and "Bidi" are skipped like any unknown key. An empty width reports `value`, the
  // first required field in order, even though `type` is missing too.
  const ReadCase cases[] = {
      {"{}", "{}"},
      {R"({"width":{"type":"pct","value":5000}})", R"({"width":{"value":5000.0,"type":"pct"}})"},
      {R"({"width":{"type":"dxa"}})", "!missing field `value`"},
      {R"({"width":{"value":1}})", "!missing field `type`"},
      {R"({"width":{}})", "!missing field `value`"},
      {R"({"width":{"value":null,"type":"dxa"}})", "!invalid type: null, expected f64"},
      {R"({"width":{"value":"5000","type":"dxa"}})", R"(!invalid type: string "5000", expected f64)"},
      {R"({"width":[2,"dxa"]})", R"({"width":{"value":2.0,"type":"dxa"}})"},
      {R"({"width":[2]})", "!invalid length 1, expected struct TableMeasurement with 2 elements"},
      {R"({"width":[2,"dxa",3]})", "!invalid length 3, expected 2 elements in sequence", Road::Buffered},
      {R"({"width":"auto"})", R"(!invalid type: string "auto", expected struct TableMeasurement)"},
      {R"({"width":null})", "{}"},
      {R"({"width":null,"width":{"value":1,"type":"dxa"}})", "!duplicate field `width`", Road::Buffered},
      {R"({"styleId":"A","styleId":"A"})", "!duplicate field `styleId`", Road::Buffered},
      {R"({"styleId":5})", "!invalid type: integer `5`, expected a string"},
      {R"({"bidi":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"bidi":"true"})", R"(!invalid type: string "true", expected a boolean)"},
      {R"({"bidi":false})", R"({"bidi":false})"},
      {R"({"styleRowBandSize":"2"})", R"(!invalid type: string "2", expected f64)"},
      {R"({"styleRowBandSize":2,"styleColBandSize":5000})", R"({"styleRowBandSize":2.0,"styleColBandSize":5000.0})"},
      {R"({"tblW":{"w":1},"TblLook":[1,{}],"Bidi":true})", "{}"},
      {R"({"bidi":true,"layout":"fixed","overlap":"sometimes","justification":"start"})",
       R"({"justification":"start","layout":"fixed","overlap":"sometimes","bidi":true})"},
      {R"({"look":{}})", R"({"look":{}})"},
      {R"({"look":{"value":"04A0"}})", R"({"look":{"value":"04A0"}})"},
      {R"({"look":{"firstRow":true,"firstColumn":false,"noVBand":true}})",
       R"({"look":{"firstColumn":false,"firstRow":true,"noVBand":true}})"},
      {R"({"look":[true,null,null,null,null,null]})", "!invalid length 6, expected struct TableLook with 7 elements"},
      {R"({"look":{"firstRow":0}})", "!invalid type: integer `0`, expected a boolean"},
      {R"({"floating":{"tblpX":10,"foo":{"bar":1},"horzAnchor":"page"}})",
       R"({"floating":{"horzAnchor":"page","tblpX":10.0}})"},
      {nine_floating, "!invalid length 9, expected struct FloatingTableProperties with 10 elements"},
      {R"({"floating":{}})", R"({"floating":{}})"},
      {R"({"cellMargins":{}})", R"({"cellMargins":{}})"},
      {R"({"cellMargins":{"end":{"value":0,"type":"dxa"},"top":{"value":108,"type":"dxa"}}})",
       R"({"cellMargins":{"top":{"value":108.0,"type":"dxa"},"end":{"value":0.0,"type":"dxa"}}})"},
      {R"({"cellMargins":[null,null,null,null,null]})",
       "!invalid length 5, expected struct CellMargins with 6 elements"},
      {R"({"cellMargins":{"left":{"type":"dxa"}}})", "!missing field `value`"},
      {R"({"borders":{"insideH":{"style":"single","size":4}},"shading":{"fill":{"rgb":"FFFF00"},"pattern":"clear"}})",
       R"({"borders":{"insideH":{"style":"single","size":4.0}},)"
       R"("shading":{"fill":{"rgb":"FFFF00"},"pattern":"clear"}})"},
      {R"({"borders":{"top":{}}})", "!missing field `style`"},
      {R"({"shading":"clear"})", R"(!invalid type: string "clear", expected struct ShadingProperties)"},
      {n15, "{}"},
      {n14, "!invalid length 14, expected struct TableFormatting with 15 elements"},
      {n16, "!invalid length 16, expected 15 elements in sequence", Road::Buffered},
      {R"("x")", R"(!invalid type: string "x", expected struct TableFormatting)"},
      {"null", "!invalid type: null, expected struct TableFormatting"},
  };
  // Cases marked Road::Buffered expect wording that belongs to that road: a tree has already
  // merged repeated keys and reports overlong arrays differently.
  testing::check_reads(cases, kTableFormattingJson);
}

TEST(TableFormattingJson, ValueTreeSortsKeysAndEntryFormsWriteNullWhenAbsent) {
  // The parse result is dereferenced unchecked, which relies on the literal being valid JSON. The
  // read result is checked on the next line.
  auto read = read_table_formatting_from_content(
      *json::parse_content(R"({"bidi":true,"width":{"type":"pct","value":5000},"look":{"value":"04A0"}})"));
  ASSERT_TRUE(read.has_value());
  json::Object holder;
  table_formatting_to_value(holder, "tblPr", *read);
  // Added second but printed first, since the tree orders its keys by name. An absent table still
  // gets its key, with null as the value.
  table_formatting_to_value(holder, "formatting", std::nullopt);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"formatting":null,)"
            R"("tblPr":{"bidi":true,"look":{"value":"04A0"},"width":{"type":"pct","value":5000.0}}})");

  // These writers emit the key themselves, in call order. An absent table becomes null and an
  // empty one {}, whereas absent fields inside a table are left out altogether.
  const std::string text = testing::members_text([&](json::Emitter& out) {
    write_table_formatting_json(out, "tblPr", TableFormatting{});
    write_table_formatting_json(out, "previousFormatting", std::nullopt);
    write_table_measurement_json(out, "width", TableMeasurement{1.0, "nil"});
  });
  EXPECT_EQ(text, R"({"tblPr":{},"previousFormatting":null,"width":{"value":1.0,"type":"nil"}})");
}

TEST(TableFormattingJson, NonFiniteMeasurementIsWrittenNullAndRefusedOnReadBack) {
  // Puts one non-finite number in a required place (the measurement's value) and one in an
  // optional place (the band size), because their nulls are treated differently on reading.
  TableFormatting table;
  table.width = TableMeasurement{std::numeric_limits<double>::quiet_NaN(), "dxa"};
  table.style_row_band_size = std::numeric_limits<double>::infinity();
  const std::string text =
      testing::members_text([&](json::Emitter& out) { write_table_formatting_json(out, "t", table); });
  EXPECT_EQ(text, R"({"t":{"width":{"value":null,"type":"dxa"},"styleRowBandSize":null}})");
  // The overload without a key writes the bare object, with the same contents as the keyed one.
  EXPECT_EQ(testing::value_text([&](json::Emitter& out) { write_table_formatting_json(out, table); }),
            R"({"width":{"value":null,"type":"dxa"},"styleRowBandSize":null})");
  // The error comes from the null inside width. The null styleRowBandSize is accepted as absent.
  EXPECT_EQ(read_buffered(json::write_text(table, kTableFormattingJson)), "!invalid type: null, expected f64");

  // With width gone the infinite band size is still written as null, but reading now succeeds and
  // yields an empty table. A non-finite optional number is therefore lost without an error.
  table.width.reset();
  EXPECT_EQ(read_buffered(json::write_text(table, kTableFormattingJson)), "{}");
}

// A matcher returns the field's zero-based place, or the number of fields when the key is unknown.
// Table formatting has 15, so its last field gives 14 and "tblW" gives 15; look has 7 and cell
// margins 6. "Value" and "End" differ from real keys by case alone and count as unknown.
TEST(TableFormattingJson, KeyMatchersAreExact) {
  EXPECT_EQ(match_table_formatting_field("width"), 0u);
  EXPECT_EQ(match_table_formatting_field("styleColBandSize"), 14u);
  EXPECT_EQ(match_table_formatting_field("tblW"), 15u);
  EXPECT_EQ(match_table_look_field("firstColumn"), 0u);
  EXPECT_EQ(match_table_look_field("firstRow"), 1u);
  EXPECT_EQ(match_table_look_field("Value"), 7u);
  EXPECT_EQ(match_floating_table_properties_field("rightFromText"), 9u);
  EXPECT_EQ(match_cell_margins_field("end"), 5u);
  EXPECT_EQ(match_cell_margins_field("End"), 6u);
}

}  // namespace
}  // namespace qo::model
