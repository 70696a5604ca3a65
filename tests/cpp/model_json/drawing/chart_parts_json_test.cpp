/*
 * Checks the smaller chart records, from lines, markers and text properties to legends, points,
 * data labels and number lists, in their JSON object and array forms. Most tests are tables for
 * check_reads, where a leading `!` marks an expected error message and other expectations are the
 * text written after reading. The remaining tests build records in code to cover non-finite
 * numbers and the sorted keys of the tree. Data labels and point labels contain each other, so
 * their tests also cover recursion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/json/drawing/chart_parts_json.h"
#include "model_json/json_roads.h"

namespace qo::drawingml {
namespace {

using model::testing::check_reads;
using model::testing::ReadCase;
using model::testing::Road;
using model::testing::tree_text;

// `none` comes first and is the sole required field, so `[true]` is a complete array while `[]` is
// too short. The error still quotes all three places.
TEST(ChartLineJson, RequiresNoneAndMayLeaveOffItsTail) {
  const ReadCase cases[] = {
      {R"({"widthEmu":12700,"none":false,"color":"#000000"})", R"({"none":false,"color":"#000000","widthEmu":12700.0})"},
      {R"({"none":true,"color":null})", R"({"none":true})"},
      {R"({"color":"#FFFFFF"})", "!missing field `none`"},
      {R"({"none":null})", "!invalid type: null, expected a boolean"},
      {R"([true])", R"({"none":true})"},
      {R"([false,"#111111"])", R"({"none":false,"color":"#111111"})"},
      {R"([])", "!invalid length 0, expected struct ChartLine with 3 elements"},
      {R"([true,null,null,null])", "!invalid length 4, expected 3 elements in sequence", Road::Buffered},
      {R"({"none":true,"none":false})", "!duplicate field `none`", Road::Buffered},
      {R"("none")", R"(!invalid type: string "none", expected struct ChartLine)"},
  };
  check_reads(cases, kChartLineJson);
}

// The object form may be empty, but the array form must reach `size`: `[null,5]` reads and
// `[null]` fails, although a null symbol is fine in itself. Only the trailing colour can be left
// off.
TEST(ChartMarkerJson, ReadsTwoLeadingElementsAtLeast) {
  const ReadCase cases[] = {
      {R"({})", R"({})"},
      {R"({"color":"#ED7D31","size":7,"symbol":"circle"})", R"({"symbol":"circle","size":7.0,"color":"#ED7D31"})"},
      {R"([null,5])", R"({"size":5.0})"},
      {R"([null])", "!invalid length 1, expected struct ChartMarker with 3 elements"},
      {R"({"size":"5"})", R"(!invalid type: string "5", expected f64)"},
  };
  check_reads(cases, kChartMarkerJson);
}

// Because nothing is required, even `[]` reads as an empty record; only more than six elements
// make an array's length wrong.
TEST(ChartTextPropertiesJson, EveryFieldIsOptional) {
  const ReadCase cases[] = {
      {R"({})", R"({})"},
      {R"([])", R"({})"},
      {R"(["Calibri",10.5])", R"({"font":"Calibri","sizePt":10.5})"},
      {R"({"spacingPt":-1,"color":"#595959","italic":false,"bold":true,"sizePt":9,"font":"Aptos"})",
       R"({"font":"Aptos","sizePt":9.0,"bold":true,"italic":false,"color":"#595959","spacingPt":-1.0})"},
      {R"({"bold":null,"italic":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"([null,null,null,null,null,null,null])", "!invalid length 7, expected 6 elements in sequence", Road::Buffered},
  };
  check_reads(cases, kChartTextPropertiesJson);
}

// An overlay of false disappears from the output, so a given false and a missing key cannot be
// told apart after writing. Null is still refused, since the flag is a plain boolean with a
// default. `visible` is second and required, which makes two elements the shortest array.
TEST(ChartLegendJson, WritesOverlayOnlyWhenTrue) {
  const ReadCase cases[] = {
      {R"({"visible":false,"overlay":false})", R"({"visible":false})"},
      {R"({"overlay":true,"visible":true,"position":"right","text":{}})",
       R"({"position":"right","visible":true,"overlay":true,"text":{}})"},
      {R"({"visible":true,"overlay":null})", "!invalid type: null, expected a boolean"},
      {R"({"position":"top"})", "!missing field `visible`"},
      {R"(["left",true])", R"({"position":"left","visible":true})"},
      {R"([null])", "!invalid length 1, expected struct ChartLegend with 4 elements"},
  };
  check_reads(cases, kChartLegendJson);
}

// The required colour is the last of three places, so the array cannot be shortened. A repeated
// `index` is refused even when the first one was null, which means duplicates are judged by key
// and not by whether a value was stored.
TEST(ChartPointJson, RequiresColourAndExactArray) {
  const ReadCase cases[] = {
      {R"({"color":"#4472C4"})", R"({"color":"#4472C4"})"},
      {R"({"index":2})", "!missing field `color`"},
      {R"({"index":1,"color":"#ED7D31","index":2})", "!duplicate field `index`", Road::Buffered},
      {R"({"index":null,"index":2,"color":"#ED7D31"})", "!duplicate field `index`", Road::Buffered},
      {R"([null,25,"#A5A5A5"])", R"({"explosion":25.0,"color":"#A5A5A5"})"},
      {R"([null,25])", "!invalid length 2, expected struct ChartPoint with 3 elements"},
      {R"([null,25,"#A5A5A5",1])", "!invalid length 4, expected 3 elements in sequence", Road::Buffered},
      {R"({"color":null})", "!invalid type: null, expected a string"},
      {R"({"color":"#000000","extra":[{"a":1}]})", R"({"color":"#000000"})"},
  };
  check_reads(cases, kChartPointJson);
}

// The key is written with null rather than dropped, but reading gives an absent explosion, so the
// second writing omits the key.
TEST(ChartPointJson, NonFiniteExplosionIsWrittenNullAndReadsBackAbsent) {
  const ChartPoint point{1.0, std::numeric_limits<double>::quiet_NaN(), "#FFC000"};
  const std::string text = json::write_text(point, kChartPointJson);
  EXPECT_EQ(text, R"({"index":1.0,"explosion":null,"color":"#FFC000"})");
  EXPECT_EQ(tree_text(point, kChartPointJson), R"({"color":"#FFC000","explosion":null,"index":1.0})");
  EXPECT_EQ(model::testing::outcome(model::testing::read_buffered(text, kChartPointJson), kChartPointJson),
            R"({"index":1.0,"color":"#FFC000"})");
}

// `labels` is the fourth and last place and the only required one. Shorter arrays are all reported
// with length 3, the number of places before it: both `[]` and `[1,"a"]` give that figure instead
// of 0 or 2.
TEST(ChartPointLabelJson, NeedsLabelsAndReadsRuns) {
  // A run is a map with exactly one key, `text` or `field`, holding a string. A bare string is
  // taken as a variant name: `"text"` is known but lacks its content, while `"bold"` is unknown,
  // so the two fail with different messages. Numbers and null are neither form.
  const ReadCase cases[] = {
      {R"({"labels":{}})", R"({"labels":{}})"},
      {R"([null,null,null,{}])", R"({"labels":{}})"},
      {R"([])", "!invalid length 3, expected struct ChartPointLabel with 4 elements"},
      {R"([1,"a"])", "!invalid length 3, expected struct ChartPointLabel with 4 elements"},
      {R"([null,null,null,{},null])", "!invalid length 5, expected 4 elements in sequence", Road::Buffered},
      {R"({"index":0})", "!missing field `labels`"},
      {R"({"labels":null})", "!invalid type: null, expected struct ChartDataLabels"},
      {R"({"labels":{},"runs":[{"text":"Q"},{"field":"[VALUE]"}],"text":"Q1","index":3})",
       R"({"index":3.0,"text":"Q1","runs":[{"text":"Q"},{"field":"[VALUE]"}],"labels":{}})"},
      {R"({"runs":null,"labels":{}})", R"({"labels":{}})"},
      {R"({"runs":[],"labels":{}})", R"({"runs":[],"labels":{}})"},
      {R"({"runs":["text"],"labels":{}})", "!invalid type: unit variant, expected newtype variant"},
      {R"({"runs":["bold"],"labels":{}})", "!unknown variant `bold`, expected `text` or `field`"},
      {R"({"runs":[{"text":"a","field":"b"}],"labels":{}})", "!invalid value: map, expected map with a single key"},
      {R"({"runs":[{}],"labels":{}})", "!invalid value: map, expected map with a single key"},
      {R"({"runs":[{"bold":"x"}],"labels":{}})", "!unknown variant `bold`, expected `text` or `field`"},
      {R"({"runs":[{"text":1}],"labels":{}})", "!invalid type: integer `1`, expected a string"},
      {R"({"runs":[7],"labels":{}})", "!invalid type: integer `7`, expected string or map"},
      {R"({"runs":[null],"labels":{}})", "!invalid type: null, expected string or map"},
      {R"({"runs":{"text":"a"},"labels":{}})", "!invalid type: map, expected a sequence"},
  };
  check_reads(cases, kChartPointLabelJson);
}

// Null `points` reads as absent, whereas an empty list is kept and written as `[]`. The bad index
// two levels down shows that an inner error comes up through the recursion with its message
// unchanged.
TEST(ChartDataLabelsJson, NestsPointLabelsAndKeepsKeyOrder) {
  const ReadCase cases[] = {
      {R"({})", R"({})"},
      {R"([])", R"({})"},
      {R"({"points":[],"delete":false})", R"({"delete":false,"points":[]})"},
      {R"({"points":null})", R"({})"},
      {R"({"numberFormat":"0%","position":"outEnd","separator":", ","showBubbleSize":false,"showLegendKey":false,)"
       R"("showPercent":true,"showSeriesName":false,"showCategoryName":true,"showValue":true,"delete":false,)"
       R"("text":{"bold":true},"points":[{"index":1,"labels":{"showValue":false}}]})",
       R"({"delete":false,"showValue":true,"showCategoryName":true,"showSeriesName":false,"showPercent":true,)"
       R"("showLegendKey":false,"showBubbleSize":false,"separator":", ","position":"outEnd","numberFormat":"0%",)"
       R"("text":{"bold":true},"points":[{"index":1.0,"labels":{"showValue":false}}]})"},
      {R"({"points":[{"labels":{"points":[{"index":"1","labels":{}}]}}]})",
       R"(!invalid type: string "1", expected f64)"},
      {R"({"delete":null,"delete":true})", "!duplicate field `delete`", Road::Buffered},
      {R"(true)", "!invalid type: boolean `true`, expected struct ChartDataLabels"},
  };
  check_reads(cases, kChartDataLabelsJson);
}

TEST(ChartDataLabelsJson, ValueTreeSortsKeys) {
  ChartDataLabels labels;
  labels.show_value = true;
  labels.deleted = false;
  labels.points.emplace();
  // The inner labels are left empty, yet `"labels":{}` must still be written because a point label
  // cannot be read without it. Sorting applies inside nested objects as well, which puts `labels`
  // before `runs` and `text`.
  labels.points->push_back(ChartPointLabel{2.0, "x", std::vector<ChartLabelRun>{{ChartLabelRun::Kind::Field, "f"}}, {}});
  EXPECT_EQ(tree_text(labels, kChartDataLabelsJson),
            R"({"delete":false,"points":[{"index":2.0,"labels":{},"runs":[{"field":"f"}],"text":"x"}],"showValue":true})");
  model::testing::expect_round_trip(labels, kChartDataLabelsJson);
}

// Null is accepted for an element but not for the list. Strings and booleans are not converted to
// numbers.
TEST(ChartNumberListJson, NullIsNaNAndOtherElementsAreRefused) {
  const ReadCase cases[] = {
      {R"([1.5,null,3])", R"([1.5,null,3.0])"},
      {R"([])", R"([])"},
      {R"(["1"])", R"(!invalid type: string "1", expected f64)"},
      {R"([true])", "!invalid type: boolean `true`, expected f64"},
      {R"(null)", "!invalid type: null, expected a sequence"},
  };
  check_reads(cases, kChartNumberListJson);

  // Infinity goes out as null and comes back as NaN, so the kind of non-finite value is lost while
  // the list keeps its length and the -2.0 its position.
  const std::vector<double> values{std::numeric_limits<double>::infinity(), -2.0};
  const std::string text = json::write_text(values, kChartNumberListJson);
  EXPECT_EQ(text, "[null,-2.0]");
  auto back = model::testing::read_buffered(text, kChartNumberListJson);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_TRUE(std::isnan((*back)[0]));
  EXPECT_EQ((*back)[1], -2.0);
}

}  // namespace
}  // namespace qo::drawingml
