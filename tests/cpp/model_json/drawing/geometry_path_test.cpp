/*
 * Checks how path commands and whole paths are read from JSON and written back. The read tests
 * hand a table of cases to check_reads: the first string is the input, the second is the text
 * expected after writing the value again or, behind a leading `!`, the expected error message, and
 * Road::Buffered ties a row to the buffered reader. The last test goes the other way, from values
 * to text and to a value tree, and ends with a value that can be written but not read back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/json/drawing/geometry_path_json.h"
#include "model_json/json_roads.h"

namespace qo::drawingml {
namespace {

using model::testing::ReadCase;
using model::testing::Road;

// The tag may be a name or an index counted from 0 in the order move, line, quad, cubic, close, so
// `3` reads as cubic, `4` as close, and `5` is out of range. In array form the tag comes first and
// the fields follow in written order. Length errors leave the tag out of the count:
// `["quad",0.1,0.2,1]` holds four elements but reports 3. Unknown keys are skipped, and integers
// become doubles, so `1` is written as `1.0`.
TEST(GeometryPathCommandJson, ReadsTaggedObjectsAndArrays) {
  const ReadCase cases[] = {
      {R"({"x":1,"type":"line","y":2})", R"({"type":"line","x":1.0,"y":2.0})"},
      {R"({"type":"move","x":0,"y":0,"z":5,"note":"a"})", R"({"type":"move","x":0.0,"y":0.0})"},
      {R"({"type":"close","x":1})", R"({"type":"close"})"},
      {R"({"type":"close","type2":[{}]})", R"({"type":"close"})"},
      {R"({"type":3,"cp1x":0,"cp1y":0,"cp2x":1,"cp2y":1,"x":1,"y":0})",
       R"({"type":"cubic","cp1x":0.0,"cp1y":0.0,"cp2x":1.0,"cp2y":1.0,"x":1.0,"y":0.0})", Road::Buffered},
      {R"({"type":4})", R"({"type":"close"})", Road::Buffered},
      {R"(["quad",0.1,0.2,1,1])", R"({"type":"quad","cpx":0.1,"cpy":0.2,"x":1.0,"y":1.0})"},
      {R"(["close"])", R"({"type":"close"})"},
      {R"(["move",-10000,1e4])", R"({"type":"move","x":-10000.0,"y":10000.0})"},
      // Refusals.
      {R"(["quad",0.1,0.2,1])", "!invalid length 3, expected struct variant GeometryPathCommand::Quad with 4 elements"},
      {R"(["line",1,2,3])", "!invalid length 3, expected 2 elements in sequence", Road::Buffered},
      {R"(["close",1])", "!invalid length 1, expected 0 elements in sequence", Road::Buffered},
      {R"({"type":5})", "!invalid value: integer `5`, expected variant index 0 <= i < 5", Road::Buffered},
      {R"({"type":"arc","x":1,"y":1})",
       "!unknown variant `arc`, expected one of `move`, `line`, `quad`, `cubic`, `close`"},
      {R"({"type":"Move","x":1,"y":1})",
       "!unknown variant `Move`, expected one of `move`, `line`, `quad`, `cubic`, `close`"},
      {R"({"type":"line","x":"1","y":0})", R"(!invalid type: string "1", expected f64)"},
      {R"({"type":"line","x":null,"y":0})", "!invalid type: null, expected f64"},
      {R"({"type":"quad","cpx":0.5,"x":1,"y":1})", "!missing field `cpy`"},
      {R"({"type":"cubic","cp1x":0,"cp1x":0,"cp1y":0,"cp2x":1,"cp2y":1,"x":1,"y":0})", "!duplicate field `cp1x`",
       Road::Buffered},
      {R"({"type":"line","type":"move","x":0,"y":0})", "!duplicate field `type`", Road::Buffered},
      {R"({"x":1,"y":2})", "!missing field `type`"},
      {R"([])", "!missing field `type`"},
      {R"({"type":-1})", "!invalid type: integer `-1`, expected variant identifier"},
      {R"({"type":1.5})", "!invalid type: floating point `1.5`, expected variant identifier"},
      {R"({"type":true})", "!invalid type: boolean `true`, expected variant identifier"},
      {R"({"type":null})", "!invalid type: null, expected variant identifier"},
      {R"("line")", R"(!invalid type: string "line", expected internally tagged enum GeometryPathCommand)"},
  };
  model::testing::check_reads(cases, kGeometryPathCommandJson);
}

// An error inside one command refuses the whole path, and its message comes up without the index
// of the failing element. An empty array is a valid path with no commands.
TEST(GeometryPathJson, PathIsAnArrayAndTellsEmptyFromMissing) {
  const ReadCase cases[] = {
      {R"([])", "[]"},
      {R"([{"type":"move","x":0,"y":0},{"type":"line","x":1,"y":0},{"type":"close"}])",
       R"([{"type":"move","x":0.0,"y":0.0},{"type":"line","x":1.0,"y":0.0},{"type":"close"}])"},
      {R"({})", "!invalid type: map, expected a sequence"},
      {R"([{"type":"close"},{"type":"line","x":1}])", "!missing field `y`"},
  };
  model::testing::check_reads(cases, kGeometryPathJson);
}

TEST(GeometryPathJson, WritersAgreeAndNonFiniteCoordinatesAreNull) {
  const GeometryPath path = {geometry_path::Move{0, 0.5}, geometry_path::Quad{0.25, 0, 1, 1},
                             geometry_path::Cubic{0, 1, 1, 0, 1, 1}, geometry_path::Close{}};
  EXPECT_EQ(json::write_text(path, kGeometryPathJson),
            R"([{"type":"move","x":0.0,"y":0.5},{"type":"quad","cpx":0.25,"cpy":0.0,"x":1.0,"y":1.0},)"
            R"({"type":"cubic","cp1x":0.0,"cp1y":1.0,"cp2x":1.0,"cp2y":0.0,"x":1.0,"y":1.0},{"type":"close"}])");
  // Keys of each object are sorted in the tree, so the quad's `cpx` and `cpy` move ahead of
  // `type`. The move command looks the same on both sides because `type` already sorts before `x`.
  EXPECT_EQ(model::testing::tree_text(path, kGeometryPathJson),
            R"([{"type":"move","x":0.0,"y":0.5},{"cpx":0.25,"cpy":0.0,"type":"quad","x":1.0,"y":1.0},)"
            R"({"cp1x":0.0,"cp1y":1.0,"cp2x":1.0,"cp2y":0.0,"type":"cubic","x":1.0,"y":1.0},{"type":"close"}])");
  model::testing::expect_round_trip(path, kGeometryPathJson);

  // JSON has no NaN, so the writer puts null in its place without reporting an error, while the
  // reader refuses null for a coordinate. The round trip above therefore holds for finite values
  // but would fail for this path.
  const GeometryPath bad = {geometry_path::Line{std::numeric_limits<double>::quiet_NaN(), 1}};
  const std::string text = json::write_text(bad, kGeometryPathJson);
  EXPECT_EQ(text, R"([{"type":"line","x":null,"y":1.0}])");
  EXPECT_EQ(model::testing::outcome(model::testing::read_buffered(text, kGeometryPathJson), kGeometryPathJson),
            "!invalid type: null, expected f64");
}

}  // namespace
}  // namespace qo::drawingml
