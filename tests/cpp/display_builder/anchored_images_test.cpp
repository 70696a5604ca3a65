/*
 * Paints image runs of a paragraph and checks where they land on the page and which members are
 * written for them. Each test gives its paragraph as JSON, which is parsed and read into the
 * layout input type, painted into a fresh list and, for the most part, compared as the JSON text
 * of the resulting primitive. The page frame is the same throughout, so expected positions follow
 * from its margins and the run's own numbers. One test goes through a whole paragraph instead, to
 * see which runs each of the two painting passes picks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/block_in_json.h"
#include "layout/display_list/builder/anchored_images.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

// Integral numbers are normalized before the block reader sees the value. A failure is recorded
// with EXPECT, since ASSERT cannot be used in a function that returns a value, and an empty
// paragraph comes back. The result is a copy because the parsed block ends with this function.
build_input::ParagraphBlockIn anchored_paragraph(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value();
  json::normalize_integral_numbers(value);
  auto block = build_input::read_block_in(value);
  EXPECT_TRUE(block.has_value()) << text << (block ? "" : block.error().message);
  const auto* paragraph = block ? std::get_if<build_input::ParagraphBlockIn>(&*block) : nullptr;
  return paragraph ? *paragraph : build_input::ParagraphBlockIn{};
}

// A Letter page with one-inch margins.
constexpr PageFrame kLetter{816, 1056, 96, 96, 624, 864};

// Members are initialized in the order they are declared, so items and budget must stay above
// list, which is built from them. What is painted through list shows up in items.
struct AnchoredOutput {
  std::vector<display::Primitive> items;
  BuildBudget budget;
  PrimitiveList list{items, budget};
};

// The written primitive of the paragraph's first run painted at `top`.
std::string anchored_image(std::string_view run, double top = 200, std::string_view paragraph_members = "",
                           const PageFrame& frame = kLetter) {
  // The pieces are joined as raw text: paragraph_members must end with a comma if it is not empty,
  // and run must hold at least one member and end without a comma.
  const auto paragraph = anchored_paragraph(R"({"kind":"paragraph","id":1,)" + std::string(paragraph_members) +
                                            R"("runs":[{"kind":"image",)" + std::string(run) + "}]}");
  AnchoredOutput out;
  paintImageObject(out.list, paragraph, std::get<build_input::ImageRunIn>(paragraph.runs.at(0)), top, frame);
  EXPECT_EQ(out.items.size(), 1u);
  return out.items.empty() ? "" : display::primitive_text(out.items[0]);
}

// The written image without the members after "h".
std::string placed(std::string_view run, double top = 200) {
  // Looks for the first comma and quote after "h" and cuts there, so the result has no closing
  // brace. For example ,"h":100,"blockId":1} is cut to ,"h":100 by this.
  const std::string text = anchored_image(run, top);
  return text.substr(0, text.find(",\"", text.find("\"h\":")));
}

// Without a position, a right float ends at the right edge of the content: 96 + 624 = 720, less
// the width of 100, gives 620. The y is the top passed in.
TEST(AnchoredImages, FloatRightWithoutPosition) {
  EXPECT_EQ(anchored_image(R"("src":"rId5","width":100,"height":50,"cssFloat":"right","wrapType":"square",)"
                           R"("pmStart":3,"pmEnd":4)"),
            R"({"kind":"image","relId":"rId5","x":620,"y":200,"w":100,"h":50,"docStart":3,"docEnd":4,"blockId":1})");
}

// An offset is in EMU, 9525 to a pixel: 914400 is 96 pixels, so x is 96 + 96 = 192. 4763 is just
// over half a pixel and rounds up to 97, 4762 just under and stays at 96. Centering on the page
// gives (816 - 216) / 2 = 300, and the left margin aligned right gives 96 - 50 = 46. An axis
// without a position falls back to the left content edge, 96, or to the given top, 200.
TEST(AnchoredImages, AnchorsAgainstReferenceAreas) {
  struct Case {
    std::string run;
    std::string expected;
  };
  // Alignment does nothing against a character or a paragraph, so those cases keep 96 and 200.
  // Down the page, the bottom margin gives 1056 - 10 = 1046 and the page center (1056 - 10) / 2 =
  // 523. In the last case the rotation bounds replace the run's size, both in the output and in
  // the alignment: 720 - 60 = 660.
  const std::vector<Case> cases = {
      {R"("width":216,"height":10,"position":{"horizontal":{"relativeTo":"page","align":"center"}})",
       R"("x":300,"y":200)"},
      {R"("width":50,"height":10,"position":{"horizontal":{"relativeTo":"character","align":"right"}})",
       R"("x":96,"y":200)"},
      {R"("width":50,"height":10,"position":{"horizontal":{"relativeTo":"margin","posOffset":914400}})",
       R"("x":192,"y":200)"},
      {R"("width":50,"height":10,"position":{"horizontal":{"posOffset":4763}})", R"("x":97,"y":200)"},
      {R"("width":50,"height":10,"position":{"horizontal":{"posOffset":4762}})", R"("x":96,"y":200)"},
      {R"("width":50,"height":10,"position":{"horizontal":{"relativeTo":"rightMargin","align":"left"}})",
       R"("x":720,"y":200)"},
      {R"("width":50,"height":10,"position":{"horizontal":{"relativeTo":"leftMargin","align":"right"}})",
       R"("x":46,"y":200)"},
      {R"("width":50,"height":10,"position":{"vertical":{"relativeTo":"paragraph","align":"bottom"}})",
       R"("x":96,"y":200)"},
      {R"("width":50,"height":10,"position":{"vertical":{"relativeTo":"bottomMargin","align":"bottom"}})",
       R"("x":96,"y":1046)"},
      {R"("width":50,"height":10,"position":{"vertical":{"relativeTo":"page","align":"center"}})",
       R"("x":96,"y":523)"},
      {R"("width":50,"height":10,"position":{"vertical":{"relativeTo":"line","posOffset":95250}})",
       R"("x":96,"y":210)"},
      {R"("width":50,"height":10,"position":{"vertical":{"relativeTo":"topMargin","align":"top"}})",
       R"("x":96,"y":0)"},
      {R"("width":50,"height":20,"rotationBounds":{"width":60,"height":30},)"
       R"("position":{"horizontal":{"align":"right"}})",
       R"("x":660,"y":200,"w":60,"h":30)"},
  };
  for (const Case& c : cases)
    EXPECT_NE(anchored_image(c.run).find(c.expected), std::string::npos) << c.run << " gave " << anchored_image(c.run);
}

TEST(AnchoredImages, WrappedImagesStayOnThePage) {
  // 9525000 EMU is 1000 pixels, so a picture 100 high would end at 1100 on a page of 1056. With
  // square wrapping it moves up to 1056 - 100 = 956; in front of the text it stays at 1000.
  const std::string below = R"("width":50,"height":100,"position":{"vertical":{"relativeTo":"page","posOffset":9525000}},)";
  EXPECT_EQ(placed(below + R"("wrapType":"square")"), R"({"kind":"image","relId":"","x":96,"y":956,"w":50,"h":100)");
  EXPECT_EQ(placed(below + R"("wrapType":"inFront")"), R"({"kind":"image","relId":"","x":96,"y":1000,"w":50,"h":100)");
  EXPECT_EQ(placed(R"("width":50,"height":100,"wrapType":"topAndBottom")", -40),
            R"({"kind":"image","relId":"","x":96,"y":0,"w":50,"h":100)");
  // A page shorter than the picture puts it at the top.
  const auto paragraph = anchored_paragraph(
      R"({"kind":"paragraph","id":null,"runs":[{"kind":"image","width":5,"height":2000,"wrapType":"tight"}]})");
  // Moving the picture up to fit would give 1056 - 2000 = -944, so the limit at the top of the
  // page has to win over the one at the bottom.
  AnchoredOutput out;
  paintImageObject(out.list, paragraph, std::get<build_input::ImageRunIn>(paragraph.runs[0]), 500, kLetter);
  EXPECT_EQ(display::primitive_text(out.items.at(0)), R"({"kind":"image","relId":"","x":96,"y":0,"w":5,"h":2000})");
}

TEST(AnchoredImages, RotationCropAltAndControls) {
  // An explicit rotationDeg goes before the transform, even when it is 0, and a rotation of 0 is
  // not written. The ~ in the raw string is needed because the text itself holds a parenthesis
  // followed by a quote.
  EXPECT_EQ(anchored_image(R"~("width":1,"height":1,"rotationDeg":0,"transform":"rotate(30deg)")~").find("rotationDeg"),
            std::string::npos);
  EXPECT_NE(anchored_image(R"~("width":1,"height":1,"transform":"rotate(-90deg)")~").find(R"("rotationDeg":270)"),
            std::string::npos);
  // Crops that are all 0 leave the member out. Once one side is set, all four are written, rounded
  // to three decimals.
  EXPECT_EQ(anchored_image(R"("width":1,"height":1,"cropTop":0,"cropLeft":0)").find("crop"), std::string::npos);
  EXPECT_NE(anchored_image(R"("width":1,"height":1,"cropLeft":0.12345)")
                .find(R"("crop":{"top":0,"right":0,"bottom":0,"left":0.123})"),
            std::string::npos);
  const std::string long_alt(3000, 'a');
  const std::string with_alt = anchored_image(R"("width":1,"height":1,"alt":")" + long_alt + "\"");
  // The closing quote is part of the search, so an alt text longer than 2048 characters would not
  // match.
  EXPECT_NE(with_alt.find("\"altText\":\"" + long_alt.substr(0, 2048) + "\""), std::string::npos);
  EXPECT_EQ(anchored_image(R"("width":1,"height":1,"alt":"")").find("altText"), std::string::npos);

  // Groups are listed from the outside in and depth counts from 1. The innermost one becomes "sdt"
  // and the whole chain becomes "sdtPath".
  const std::string controlled = anchored_image(
      R"("width":1,"height":1)", 200,
      R"("sdtGroups":[{"id":"outer","sdtType":"richText"},{"id":"inner","sdtType":"text","tag":"t"}],)");
  EXPECT_NE(controlled.find(R"("sdt":{"groupId":"inner","sdtType":"text","depth":2,"tag":"t"})"), std::string::npos)
      << controlled;
  EXPECT_NE(controlled.find(R"("sdtPath":[{"groupId":"outer","sdtType":"richText","depth":1},)"
                            R"({"groupId":"inner","sdtType":"text","depth":2,"tag":"t"}])"),
            std::string::npos)
      << controlled;
  // Neither blockId nor blockKey for an id that is no number or text; a text id is a key.
  const auto keyed = anchored_paragraph(R"({"kind":"paragraph","id":"p9","runs":[{"kind":"image"}]})");
  AnchoredOutput out;
  paintImageObject(out.list, keyed, std::get<build_input::ImageRunIn>(keyed.runs[0]), 0, kLetter);
  EXPECT_NE(display::primitive_text(out.items.at(0)).find(R"("blockKey":"p9")"), std::string::npos);
  const auto unnamed = anchored_paragraph(R"({"kind":"paragraph","id":{"a":1},"runs":[{"kind":"image"}]})");
  // Painted into the same list as the run before, so its primitive is the second one. Searching
  // for "block" rules out both members at once.
  paintImageObject(out.list, unnamed, std::get<build_input::ImageRunIn>(unnamed.runs[0]), 0, kLetter);
  EXPECT_EQ(display::primitive_text(out.items.at(1)).find("block"), std::string::npos);
}

TEST(AnchoredImages, FloatingRunsOfEachPass) {
  const auto paragraph = anchored_paragraph(
      R"({"kind":"paragraph","id":1,"runs":[{"kind":"image","src":"behind","wrapType":"behind"},)"
      R"({"kind":"text","text":"x"},{"kind":"image","src":"square","wrapType":"square"},)"
      R"({"kind":"image","src":"inline"},{"kind":"image","src":"float","wrapType":"topAndBottom","displayMode":"float"},)"
      R"({"kind":"image","src":"tight","wrapType":"tight"},{"kind":"image","src":"through","wrapType":"through"},)"
      R"({"kind":"image","src":"front","wrapType":"inFront"}]})");
  PageContext context;
  // Each call paints into a new list, so the passes cannot mix. Within a pass the images keep the
  // order of their runs, and the image without a wrap type belongs to neither pass.
  const auto sources = [&](bool behind) {
    AnchoredOutput out;
    paintParagraphFloatingImages(out.list, paragraph, 100, kLetter, behind, context);
    std::vector<std::string> names;
    for (const auto& p : out.items) names.push_back(std::get<display::ImagePrimitive>(p).rel_id);
    return names;
  };
  EXPECT_EQ(sources(true), (std::vector<std::string>{"behind"}));
  EXPECT_EQ(sources(false), (std::vector<std::string>{"square", "float", "tight", "through", "front"}));
}

TEST(AnchoredImages, LongAltIsCutInLinearTime) {
  std::string alt(1'000'000, 'x');
  const auto paragraph = anchored_paragraph(R"({"kind":"paragraph","id":1,"runs":[{"kind":"image","alt":")" + alt +
                                            "\"}]}");
  AnchoredOutput out;
  paintImageObject(out.list, paragraph, std::get<build_input::ImageRunIn>(paragraph.runs[0]), 0, kLetter);
  // The letters are one byte each, so the size in bytes is also the number of characters kept.
  EXPECT_EQ(std::get<display::ImagePrimitive>(out.items.at(0)).alt_text->size(), 2048u);
}

}  // namespace
}  // namespace qo::display_builder
