/*
 * Runs image descriptions written as JSON through seed_drawing and compares the resulting payload,
 * as text, with an exact expected string. Each table row is independent: J parses the input,
 * seed_drawing builds the payload and text_of prints it. Because the whole text is compared, a row
 * also proves which keys are left out, not just which are present.
 */
#include "edit/seed/drawing_payload.h"

#include <gtest/gtest.h>

#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using seed_test::J;
using seed_test::text_of;

TEST(DrawingPayload, Cases) {
  const struct {
    // Inputs that are not objects (null, [1]) still give the four base keys. Flips go by
    // truthiness, so the string "false" flips and the number 0 does not; a rotation of 0 writes no
    // rotate().
    const char* image;
    // Keys stand in alphabetical order, so a new expected key must be put in its sorted place. The
    // j delimiter is needed because a transform such as scaleX(-1) ends in a bracket followed by a
    // quote, which would close a plain raw string.
    const char* expected;
  } cases[] = {
      {"null", R"j({"cssFloat":"none","displayMode":"block","src":"","wrapType":""})j"},
      {"[1]", R"j({"cssFloat":"none","displayMode":"block","src":"","wrapType":""})j"},
      {R"j({"size":{"width":914400,"height":76200}})j",
       R"j({"cssFloat":"none","displayMode":"block","height":8.0,"src":"","width":96.0,"wrapType":""})j"},
      {R"j({"size":{"width":0,"height":"9"}})j", R"j({"cssFloat":"none","displayMode":"block","src":"","wrapType":""})j"},
      {R"j({"wrap":{"type":"square","distT":0,"distL":9525},"padding":{"top":0}})j",
       R"j({"cssFloat":"none","displayMode":"block","distLeft":1.0,"distTop":0.0,"src":"","wrapType":"square"})j"},
      {R"j({"wrap":{"type":"square","wrapText":"right"},"position":{"horizontal":{"relativeTo":"page","alignment":"right"}}})j",
       R"j({"cssFloat":"left","displayMode":"float","position":{"horizontal":{"align":"right","relativeTo":"page"}},"src":"","wrapText":"right","wrapType":"square"})j"},
      {R"j({"wrap":{"type":"tight","wrapText":"bothSides"},"position":{"horizontal":{"alignment":"right"}}})j",
       R"j({"cssFloat":"right","displayMode":"float","position":{"horizontal":{"align":"right"}},"src":"","wrapText":"bothSides","wrapType":"tight"})j"},
      {R"j({"wrap":{"type":"through"},"position":{"horizontal":{"alignment":"center"}}})j",
       R"j({"cssFloat":"none","displayMode":"block","position":{"horizontal":{"align":"center"}},"src":"","wrapType":"through"})j"},
      {R"j({"wrap":{"type":"behind"}})j", R"j({"cssFloat":"none","displayMode":"float","src":"","wrapType":"behind"})j"},
      {R"j({"wrap":{"type":"inFront"}})j", R"j({"cssFloat":"none","displayMode":"float","src":"","wrapType":"inFront"})j"},
      {R"j({"wrap":{"type":"topAndBottom"}})j", R"j({"cssFloat":"none","displayMode":"block","src":"","wrapType":"topAndBottom"})j"},
      {R"j({"wrap":{"type":"inline","wrapText":"left"}})j",
       R"j({"cssFloat":"none","displayMode":"inline","src":"","wrapText":"left","wrapType":"inline"})j"},
      {R"j({"transform":{"rotation":90,"flipH":true}})j",
       R"j({"cssFloat":"none","displayMode":"block","src":"","transform":"rotate(90deg) scaleX(-1)","wrapType":""})j"},
      {R"j({"transform":{"rotation":-22.5}})j",
       R"j({"cssFloat":"none","displayMode":"block","src":"","transform":"rotate(-22.5deg)","wrapType":""})j"},
      {R"j({"transform":{"rotation":0,"flipV":true}})j",
       R"j({"cssFloat":"none","displayMode":"block","src":"","transform":"scaleY(-1)","wrapType":""})j"},
      {R"j({"transform":{"flipH":"false","flipV":0}})j",
       R"j({"cssFloat":"none","displayMode":"block","src":"","transform":"scaleX(-1)","wrapType":""})j"},
      {R"j({"outline":{"width":12700,"style":"sysDash","color":{"rgb":"FF0000"}}})j",
       R"j({"borderColor":"#FF0000","borderStyle":"dashed","borderWidth":1.33,"cssFloat":"none","displayMode":"block","src":"","wrapType":""})j"},
      {R"j({"outline":{"style":"sysDot","color":{"rgb":"ab"}}})j",
       R"j({"borderColor":"#ab","cssFloat":"none","displayMode":"block","src":"","wrapType":""})j"},
      {R"j({"outline":{"width":30}})j",
       R"j({"borderStyle":"solid","borderWidth":0.0,"cssFloat":"none","displayMode":"block","src":"","wrapType":""})j"},
      {R"j({"position":{"horizontal":{"relativeTo":"column","alignment":"center","offset":5},"vertical":null,"relativeHeight":3}})j",
       R"j({"cssFloat":"none","displayMode":"block","position":{"horizontal":{"align":"center","relativeTo":"column"},"relativeHeight":3,"vertical":{}},"src":"","wrapType":""})j"},
      {R"j({"position":7})j", R"j({"cssFloat":"none","displayMode":"block","position":{},"src":"","wrapType":""})j"},
      {R"j({"crop":{"top":"1","left":null,"right":{"a":null}},"src":"x.png","alt":null,"opacity":0.5})j",
       R"j({"cropRight":{},"cropTop":"1","cssFloat":"none","displayMode":"block","opacity":0.5,"src":"x.png","wrapType":""})j"},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed input tells which row
  // failed.
  for (const auto& c : cases) EXPECT_EQ(text_of(seed_drawing(J(c.image))), c.expected) << c.image;
}

}  // namespace
