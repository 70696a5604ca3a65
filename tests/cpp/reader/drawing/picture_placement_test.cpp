/*
 * Checks the reading of where a picture frame sits: its text wrap, position, size, effect extent
 * and cell flags. One call to read_picture_placement fills them all from a wp:inline or wp:anchor
 * element plus the hidden flag of the docPr. The first test compares wrap and position as JSON
 * over a table of frames, and the second looks at the remaining fields directly.
 */
#include "package/reader/drawing/pictures/picture_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "common/json/codec.h"
#include "model/json/drawing/image_placement_json.h"
#include "reader/drawing/drawing_json.h"
#include "model/json/pictures_shapes/image_appearance_json.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;
using testing::json_or_none;

struct PlacementCase {
  const char* label;
  const char* frame;
  // Handed to the reader as a separate argument, since this flag comes from the docPr and not from
  // the frame element.
  bool doc_pr_hidden;
  const char* wrap;
  // "none" means that no position was produced at all, which differs from a position holding only
  // defaults.
  const char* position;
};

// A position appears once there is a readable relativeHeight, a hidden flag or a positionH or
// positionV; a simplePos point or behindDoc alone does not create one. Missing axes then default
// to column and paragraph. In the square wrap the unreadable distL="x" gives way to the anchor's
// 635. The polygon puts its start point first although a lineTo precedes it, and drops the point
// whose x is 1000000001, so three points become two.
TEST(PicturePlacement, ReadsInlineAndAnchoredFrames) {
  const PlacementCase cases[] = {
      {"inline distances", R"(<wp:inline distL="635" distR="635" distT="x"/>)", false,
       R"({"type":"inline","distL":635.0,"distR":635.0})", "none"},
      {"anchor without placement items",
       R"(<wp:anchor behindDoc="0" hidden="0" simplePos="0"><wp:simplePos x="1" y="2"/></wp:anchor>)",
       false, R"({"type":"inFront"})", "none"},
      {"blank relative height reads 0", R"(<wp:anchor relativeHeight=" "/>)", false,
       R"({"type":"inFront"})",
       R"({"relativeHeight":0.0,"horizontal":{"relativeTo":"column"},"vertical":{"relativeTo":"paragraph"}})"},
      {"relative height as a decimal float", R"(<wp:anchor relativeHeight="2.5e2" behindDoc="1"/>)",
       false, R"({"type":"behind"})",
       R"({"relativeHeight":250.0,"behindDoc":true,"horizontal":{"relativeTo":"column"},)"
       R"("vertical":{"relativeTo":"paragraph"}})"},
      {"hexadecimal relative height is unreadable", R"(<wp:anchor relativeHeight="0x10"/>)", false,
       R"({"type":"inFront"})", "none"},
      {"hidden by the docPr", R"(<wp:anchor/>)", true, R"({"type":"inFront"})",
       R"({"hidden":true,"horizontal":{"relativeTo":"column"},"vertical":{"relativeTo":"paragraph"}})"},
      {"simple point read without the flag, locks, alignment over offset",
       R"(<wp:anchor simplePos="0" distL="635"><wp:simplePos x="10" y="20"/>)"
       R"(<wp:positionH relativeFrom="page"><wp:posOffset>12.5</wp:posOffset><wp:align>left</wp:align>)"
       R"(</wp:positionH><wp:positionV><wp:posOffset>abc</wp:posOffset></wp:positionV>)"
       R"(<wp:wrapSquare wrapText="bothSides" distL="x"/><a:graphicFrameLocks/></wp:anchor>)",
       false, R"({"type":"square","wrapText":"bothSides","distL":635.0})",
       R"({"simplePos":{"x":10.0,"y":20.0},"locked":true,"horizontal":{"relativeTo":"page",)"
       R"("alignment":"left"},"vertical":{"relativeTo":"paragraph","posOffset":0.0}})"},
      {"tight wrap with a polygon in start-then-lineTo order",
       R"(<wp:anchor behindDoc="1"><wp:wrapTight><wp:wrapPolygon><wp:lineTo x="5" y="6"/>)"
       R"(<wp:start x="1" y="2"/><wp:lineTo x="1000000001" y="0"/></wp:wrapPolygon></wp:wrapTight></wp:anchor>)",
       false, R"({"type":"tight","polygon":[{"x":1.0,"y":2.0},{"x":5.0,"y":6.0}]})", "none"},
      {"wrap none behind the text", R"(<wp:anchor behindDoc="1"><wp:wrapNone/></wp:anchor>)", false,
       R"({"type":"behind"})", "none"},
  };
  for (const PlacementCase& c : cases) {
    // Declares the wp prefix on the frame itself, which keeps the table short. The search finds
    // the end of the element name, be it a space, a slash or a closing bracket: in <wp:anchor/>
    // that is index 10, right before the slash.
    Fragment frame(std::string(c.frame).insert(std::string(c.frame).find_first_of(" />", 1),
                                               R"( xmlns:wp="urn:wp")"));
    const PicturePlacement placement = read_picture_placement(frame.root(), c.doc_pr_hidden);
    EXPECT_EQ(json::write_text(placement.wrap, drawingml::kImageWrapJson), c.wrap) << c.label;
    EXPECT_EQ(json_or_none(placement.position, drawingml::kImagePositionJson), c.position) << c.label;
  }
}

// Size is cut to whole numbers, 12.7 to 12, and an unreadable side becomes 0. The word "true" does
// not switch layoutInCell on, while "1" does for allowOverlap.
TEST(PicturePlacement, ReadsSizeEffectExtentAndCellFlags) {
  Fragment anchor(R"(<wp:anchor xmlns:wp="urn:wp" layoutInCell="true" allowOverlap="1">)"
                  R"(<wp:extent cx="12.7" cy="z"/><wp:effectExtent l="500"/></wp:anchor>)");
  const PicturePlacement placement = read_picture_placement(anchor.root(), false);
  EXPECT_EQ(placement.size, (drawingml::ImageSize{12.0, 0.0}));
  // One non-zero side is enough for an extent, and the sides not given are filled with 0.
  EXPECT_EQ(json_or_none(placement.effect_extent, model::kImagePaddingJson),
            R"({"top":0.0,"bottom":0.0,"left":500.0,"right":0.0})");
  EXPECT_EQ(placement.layout_in_cell, false);
  EXPECT_EQ(placement.allow_overlap, true);

  Fragment bare(R"(<wp:inline xmlns:wp="urn:wp"><wp:effectExtent l="0" t="0" r="0" b="0"/></wp:inline>)");
  const PicturePlacement inline_placement = read_picture_placement(bare.root(), false);
  EXPECT_EQ(inline_placement.size, drawingml::ImageSize{});
  // An extent with four zero sides counts as no extent.
  EXPECT_FALSE(inline_placement.effect_extent);
  EXPECT_FALSE(inline_placement.layout_in_cell);
}

}  // namespace
}  // namespace qo::reader
