/*
 * Checks how a:xfrm elements become matrices that carry points from a group's child space into the
 * space around the group, and how such matrices chain through nested groups. Two further tests
 * cover the lookups around this: which transform element belongs to an object, and which
 * relationship id a drawing refers to. Both lookups have a fixed order of preference that can end
 * without a result.
 */
#include "package/reader/drawing/anchors/scene_matrix.h"

#include <gtest/gtest.h>

#include <string>

#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// A default SceneMatrix leaves points where they are, so the result shows the effect of this one
// transform alone.
ScenePoint mapped(const std::string& xfrm, double x, double y) {
  Fragment element(xfrm);
  return read_group_transform(SceneMatrix{}, &element.root()).apply(x, y);
}

TEST(SceneMatrix, GroupTransformMapsChildPoints) {
  struct Case {
    const char* why;
    const char* xfrm;
    double x, y, expected_x, expected_y;
  };
  // A point is taken relative to the child offset, scaled by extent over child extent, then moved
  // to the offset. In the first case x is 2000 * 1000 / 2000 + 100 = 1100 and y is 1000 * 500 /
  // 1000 + 200 = 700. Rotation is given in 60000ths of a degree, so 5400000 is 90: the centre is
  // (50, 25), the corner lies at (-50, -25) from it, turns to (25, -50) and lands at (75, -25).
  const Case cases[] = {
      {"child extent scaled onto the extent",
       R"(<a:xfrm><a:off x="100" y="200"/><a:ext cx="1000" cy="500"/><a:chOff x="0" y="0"/>)"
       R"(<a:chExt cx="2000" cy="1000"/></a:xfrm>)",
       2000, 1000, 1100, 700},
      {"child extent defaults to the extent",
       R"(<a:xfrm><a:off x="100" y="200"/><a:ext cx="1000" cy="500"/></a:xfrm>)", 10, 20, 110, 220},
      {"a zero child extent counts as 1",
       R"(<a:xfrm><a:ext cx="1000" cy="500"/><a:chExt cx="0" cy="500"/></a:xfrm>)", 1, 1, 1000, 1},
      {"child offset lands on the offset",
       R"(<a:xfrm><a:off x="5" y="6"/><a:ext cx="10" cy="10"/><a:chOff x="50" y="60"/></a:xfrm>)",
       50, 60, 5, 6},
      {"rotated 90 degrees about the centre",
       R"(<a:xfrm rot="5400000"><a:ext cx="100" cy="50"/></a:xfrm>)", 0, 0, 75, -25},
      {"flipH 1 mirrors",
       R"(<a:xfrm flipH="1"><a:ext cx="100" cy="50"/></a:xfrm>)", 0, 0, 100, 0},
      {"flipH true does not mirror",
       R"(<a:xfrm flipH="true"><a:ext cx="100" cy="50"/></a:xfrm>)", 0, 0, 0, 0},
      {"an extent past 1e12 is ignored (default 1)",
       R"(<a:xfrm><a:ext cx="2000000000000" cy="4"/><a:chExt cx="2" cy="2"/></a:xfrm>)", 2, 2, 1, 4},
  };
  for (const Case& c : cases) {
    const ScenePoint p = mapped(c.xfrm, c.x, c.y);
    EXPECT_NEAR(p.x, c.expected_x, 1e-9) << c.why;
    EXPECT_NEAR(p.y, c.expected_y, 1e-9) << c.why;
  }
}

TEST(SceneMatrix, ComposesDownNestedGroups) {
  Fragment outer(R"(<a:xfrm><a:off x="100" y="0"/><a:ext cx="10" cy="10"/><a:chExt cx="1" cy="1"/></a:xfrm>)");
  Fragment inner(R"(<a:xfrm flipH="1"><a:off x="1" y="1"/><a:ext cx="2" cy="2"/></a:xfrm>)");
  const SceneMatrix outer_matrix = read_group_transform(SceneMatrix{}, &outer.root());
  // The parent's matrix goes in first, but a point meets the inner transform first and the outer
  // one second. Swapping the two would scale the inner offsets wrongly.
  const SceneMatrix both = read_group_transform(outer_matrix, &inner.root());
  // Inner child (0, 0) mirrors to the inner box's right edge (3, 1), which lands at (130, 10).
  const ScenePoint p = both.apply(0, 0);
  EXPECT_NEAR(p.x, 130, 1e-9);
  EXPECT_NEAR(p.y, 10, 1e-9);
  EXPECT_TRUE(both.mirrors());
  // The scale is a size without a sign: the inner group scales by 1 and flips, the outer one
  // scales by 10, and the result is 10, not -10. The flip is reported by mirrors alone.
  EXPECT_NEAR(both.x_scale(), 10, 1e-9);
  // Without a transform element the parent's matrix is passed on unchanged.
  EXPECT_EQ(read_group_transform(outer_matrix, nullptr).m4, outer_matrix.m4);
}

TEST(SceneMatrix, TransformElementChoice) {
  struct Case {
    const char* element;
    const char* expected_rot;  // the rot of the xfrm found, "" for none
  };
  // The transform in grpSpPr is preferred to the one in spPr, and that one to a direct a:xfrm,
  // wherever they stand. Once a properties element is there, its lack of an a:xfrm is final: the
  // third case does not fall back to rot 1.
  const Case cases[] = {
      {R"(<g><a:xfrm rot="1"/><p:spPr xmlns:p="urn:p"><a:xfrm rot="2"/></p:spPr><grpSpPr><a:xfrm rot="3"/></grpSpPr></g>)", "3"},
      {R"(<g><a:xfrm rot="1"/><spPr><a:xfrm rot="2"/></spPr></g>)", "2"},
      {R"(<g><a:xfrm rot="1"/><spPr/></g>)", ""},
      {R"(<g><x/><a:xfrm rot="1"/></g>)", "1"},
  };
  for (const Case& c : cases) {
    Fragment element(c.element);
    const xml::XmlElement* xfrm = find_transform_element(element.children());
    // The question mark keeps an element found without a rot apart from no element found.
    const std::string rot = xfrm ? std::string(xfrm->attr(std::nullopt, "rot").value_or("?")) : "";
    EXPECT_EQ(rot, c.expected_rot) << c.element;
  }
}

TEST(SceneMatrix, DrawingReference) {
  struct Case {
    const char* element;
    std::optional<std::string> expected;
  };
  // A chart wins over a picture even when it comes later, and a picture wins over a content part.
  // A blip without an id still ends the search, so the ink id after it is not used. The id may be
  // written without its prefix. The element passed in is not itself a candidate, as the last case
  // shows.
  const Case cases[] = {
      {R"(<f><a:blip r:embed="img"/><c:chart xmlns:c="urn:c" r:id="ch"/></f>)", "ch"},
      {R"(<f><a:blip r:embed="img"/></f>)", "img"},
      {R"(<f><a:blip embed="plain"/></f>)", "plain"},
      {R"(<f><x:contentPart xmlns:x="urn:x" r:id="ink"/></f>)", "ink"},
      {R"(<f><a:blip/><x:contentPart xmlns:x="urn:x" r:id="ink"/></f>)", std::nullopt},
      {R"(<chart r:id="self"/>)", std::nullopt},
  };
  for (const Case& c : cases) {
    Fragment element(c.element);
    EXPECT_EQ(read_drawing_reference(element.root()), c.expected) << c.element;
  }
}

}  // namespace
}  // namespace qo::reader
