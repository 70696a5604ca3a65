/*
 * Pins down the JSON form of image sizes, positions, wraps and rotation bounds, including the
 * exact error texts. Read tests pass tables of input and expected output to check_reads, where a
 * leading `!` marks an expected refusal; the other tests build values in code and check what the
 * writers make of them. Across the records, objects accept keys in any order and skip unknown
 * ones, while arrays must supply a slot for each member, with null standing for an absent optional
 * one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/json/drawing/image_placement_json.h"
#include "model/json/drawing/image_size_json.h"
#include "model_json/json_roads.h"

namespace qo::drawingml {
namespace {

using model::testing::ReadCase;
using model::testing::Road;

// Both sides are required, and the first missing one in declaration order is named: `{}` reports
// `width`, `{"width":1}` reports `height`. No range is enforced, so -2.5 is accepted. Arrays that
// are too short and too long fail with different messages: `[1]` names the struct, while `[1,2,3]`
// on the buffered road speaks only of a sequence of 2 elements.
TEST(ImageSizeJson, ReadsBothNumbersAndRefusesNull) {
  const ReadCase cases[] = {
      {R"([100,50])", R"({"width":100.0,"height":50.0})"},
      {R"({"height":-2.5,"width":914400,"w":1})", R"({"width":914400.0,"height":-2.5})"},
      {R"({"width":1})", "!missing field `height`"},
      {R"({})", "!missing field `width`"},
      {R"({"width":null,"height":1})", "!invalid type: null, expected f64"},
      {R"([null,1])", "!invalid type: null, expected f64"},
      {R"([1])", "!invalid length 1, expected struct ImageSize with 2 elements"},
      {R"([1,2,3])", "!invalid length 3, expected 2 elements in sequence", Road::Buffered},
      {R"("1x2")", R"(!invalid type: string "1x2", expected struct ImageSize)"},
      {R"(null)", "!invalid type: null, expected struct ImageSize"},
      {R"({"width":1,"width":2,"height":3})", "!duplicate field `width`", Road::Buffered},
  };
  model::testing::check_reads(cases, kImageSizeJson);
}

// Infinity has no JSON form and is written as null, but a side is a required number, so the reader
// rejects the writer's own output. The finite side is unaffected and still comes out as `2.0`.
TEST(ImageSizeJson, NonFiniteSideIsWrittenNullAndRefusedOnReadingBack) {
  const ImageSize size{std::numeric_limits<double>::infinity(), 2.0};
  const std::string text = json::write_text(size, kImageSizeJson);
  EXPECT_EQ(text, R"({"width":null,"height":2.0})");
  EXPECT_EQ(model::testing::tree_text(size, kImageSizeJson), R"({"height":2.0,"width":null})");
  EXPECT_EQ(model::testing::outcome(model::testing::read_buffered(text, kImageSizeJson), kImageSizeJson),
            "!invalid type: null, expected f64");
}

// The eight array slots follow the written order: useSimplePos, simplePos, relativeHeight,
// behindDoc, hidden, locked, horizontal, vertical. The last two are required, hence the six nulls
// before them in the shortest valid array. For the optional simplePos, null means absent and is
// dropped on writing, whereas `{}` is a present point without coordinates and is written again as
// `{}`.
TEST(ImagePositionJson, ReadsAxesAndOptionalMembers) {
  const ReadCase cases[] = {
      {R"({"horizontal":{"relativeTo":"column"},"vertical":{"relativeTo":"paragraph"}})",
       R"({"horizontal":{"relativeTo":"column"},"vertical":{"relativeTo":"paragraph"}})"},
      {R"({"horizontal":{"relativeTo":"column"}})", "!missing field `vertical`"},
      {R"({"horizontal":null,"vertical":{"relativeTo":"page"}})", "!invalid type: null, expected struct PositionAxis"},
      {R"({"simplePos":{},"horizontal":["page",null,null,null],"vertical":["page","top",null,null]})",
       R"({"simplePos":{},"horizontal":{"relativeTo":"page"},"vertical":{"relativeTo":"page","alignment":"top"}})"},
      {R"({"simplePos":null,"horizontal":{"relativeTo":"a"},"vertical":{"relativeTo":"b"}})",
       R"({"horizontal":{"relativeTo":"a"},"vertical":{"relativeTo":"b"}})"},
      {R"({"behindDoc":false,"relativeHeight":251658240,"useSimplePos":true,"simplePos":[10,null],)"
       R"("hidden":true,"locked":false,"horizontal":{"relativeTo":"a"},"vertical":{"relativeTo":"b"}})",
       R"({"useSimplePos":true,"simplePos":{"x":10.0},"relativeHeight":251658240.0,"behindDoc":false,)"
       R"("hidden":true,"locked":false,"horizontal":{"relativeTo":"a"},"vertical":{"relativeTo":"b"}})"},
      {R"([null,null,null,null,null,null,{"relativeTo":"a"},{"relativeTo":"b"}])",
       R"({"horizontal":{"relativeTo":"a"},"vertical":{"relativeTo":"b"}})"},
      {R"([null,null,null,null,null,null,{"relativeTo":"a"}])",
       "!invalid length 7, expected struct ImagePosition with 8 elements"},
      {R"({"behindDoc":"1","horizontal":{"relativeTo":"a"},"vertical":{"relativeTo":"b"}})",
       R"(!invalid type: string "1", expected a boolean)"},
      {R"(7)", "!invalid type: integer `7`, expected struct ImagePosition"},
  };
  model::testing::check_reads(cases, kImagePositionJson);
}

// An axis holds relativeTo, alignment, posOffset and offset, in that order, and neither offset
// replaces the other: 0 and 12700 both survive, whichever key came first. Only relativeTo is
// required, and an empty string satisfies it. A three-element array is refused even though the
// slot it lacks is optional.
TEST(PositionAxisJson, KeepsBothOffsetsInDeclarationOrder) {
  const ReadCase cases[] = {
      {R"({"offset":12700,"posOffset":0,"relativeTo":"page"})", R"({"relativeTo":"page","posOffset":0.0,"offset":12700.0})"},
      {R"({"posOffset":914400,"alignment":"center","relativeTo":"margin"})",
       R"({"relativeTo":"margin","alignment":"center","posOffset":914400.0})"},
      {R"({"relativeTo":"","RelativeTo":"page"})", R"({"relativeTo":""})"},
      {R"({"relativeFrom":"page"})", "!missing field `relativeTo`"},
      {R"({"relativeTo":"page","relativeTo":"column"})", "!duplicate field `relativeTo`", Road::Buffered},
      {R"({"relativeTo":1})", "!invalid type: integer `1`, expected a string"},
      {R"(["page",null,null])", "!invalid length 3, expected struct PositionAxis with 4 elements"},
  };
  model::testing::check_reads(cases, kPositionAxisJson);
}

// The type is free text, so `anything` passes, but it must be present and may not be null. An
// empty polygon stays an empty list, while a null one disappears. Inside the list a point may lack
// either coordinate, as `{}` and `{"y":3}` do, yet null in place of a point is an error.
TEST(ImageWrapJson, ReadsTypePolygonAndDistances) {
  const ReadCase cases[] = {
      {R"({"type":"tight"})", R"({"type":"tight"})"},
      {R"({"type":"anything","wrapText":"bothSides","distT":0,"distR":114300})",
       R"({"type":"anything","wrapText":"bothSides","distT":0.0,"distR":114300.0})"},
      {R"({"type":"square","polygon":[]})", R"({"type":"square","polygon":[]})"},
      {R"({"type":"square","polygon":null})", R"({"type":"square"})"},
      {R"({"type":"tight","polygon":[[10,-20],{},{"y":3}]})",
       R"({"type":"tight","polygon":[{"x":10.0,"y":-20.0},{},{"y":3.0}]})"},
      {R"({"type":"tight","polygon":{}})", "!invalid type: map, expected a sequence"},
      {R"({"type":"tight","polygon":[null]})", "!invalid type: null, expected struct ImageWrapPoint"},
      {R"({"wrapText":"left"})", "!missing field `type`"},
      {R"({"type":null})", "!invalid type: null, expected a string"},
      {R"({"type":"square","distT":"0"})", R"(!invalid type: string "0", expected f64)"},
      {R"(["inline",null,null,null,null,null])", "!invalid length 6, expected struct ImageWrap with 7 elements"},
      {R"(["inline",null,null,null,null,null,null])", R"({"type":"inline"})"},
  };
  model::testing::check_reads(cases, kImageWrapJson);
}

// Leaving members out works only in object form. `{}` is valid, but `[1,2,3]` is refused because
// its fourth slot, offsetY, is not filled.
TEST(ImageRotationBoundsJson, AllMembersOptional) {
  const ReadCase cases[] = {
      {R"({})", "{}"},
      {R"({"offsetY":-1,"width":2,"extra":{"a":[1]}})", R"({"width":2.0,"offsetY":-1.0})"},
      {R"([1,2,3,4])", R"({"width":1.0,"height":2.0,"offsetX":3.0,"offsetY":4.0})"},
      {R"([1,2,3])", "!invalid length 3, expected struct ImageRotationBounds with 4 elements"},
      {R"(true)", "!invalid type: boolean `true`, expected struct ImageRotationBounds"},
  };
  model::testing::check_reads(cases, kImageRotationBoundsJson);
}

TEST(ImagePlacementJson, ValueTreesListKeysInByteOrder) {
  ImagePosition position;
  position.relative_height = 3;
  position.behind_doc = true;
  // The initializer follows declaration order: relativeTo, alignment, posOffset, offset. The 0.0
  // is a present value, so it must appear in the tree, unlike the nullopt before it.
  position.horizontal = {"page", std::nullopt, 0.0, 12700.0};
  position.vertical = {"paragraph", "top", std::nullopt, std::nullopt};
  EXPECT_EQ(model::testing::tree_text(position, kImagePositionJson),
            R"({"behindDoc":true,"horizontal":{"offset":12700.0,"posOffset":0.0,"relativeTo":"page"},)"
            R"("relativeHeight":3.0,"vertical":{"alignment":"top","relativeTo":"paragraph"}})");
  model::testing::expect_round_trip(position, kImagePositionJson);

  ImageWrap wrap;
  wrap.type = "through";
  wrap.dist_l = 1;
  // The second point has no y, so it is written as `{"x":21600.0}` and has to come back still
  // without one for the round trip to hold.
  wrap.polygon = std::vector<ImageWrapPoint>{{0.0, 0.0}, {21600.0, std::nullopt}};
  EXPECT_EQ(model::testing::tree_text(wrap, kImageWrapJson),
            R"({"distL":1.0,"polygon":[{"x":0.0,"y":0.0},{"x":21600.0}],"type":"through"})");
  model::testing::expect_round_trip(wrap, kImageWrapJson);
}

}  // namespace
}  // namespace qo::drawingml
