/*
 * Covers the page-level steps of the display list: page record, column boxes, watermark, page
 * borders, render options and CSS colours. The string helpers read JSON fixtures into typed input,
 * run one step and return its result as JSON or a short marker word. The expectations are
 * therefore plain text that also pins member order and number rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"
#include "common/json/value_ops.h"
#include "layout/build_input/page_in_json.h"
#include "layout/build_input/watermark_in_json.h"
#include "layout/display_list/builder/css_color.h"
#include "layout/display_list/builder/page_border.h"
#include "layout/display_list/builder/page_setup.h"
#include "layout/display_list/builder/render_options.h"
#include "layout/display_list/builder/watermark.h"
#include "layout/display_list/display_list_json.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

json::Value page_steps_tree(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value();
  json::normalize_integral_numbers(value);
  return value;
}

build_input::PageIn page_steps_page_of(std::string_view text) {
  auto pages = build_input::read_page_in(page_steps_tree("[" + std::string(text) + "]"));
  EXPECT_TRUE(pages.has_value()) << text;
  return pages ? pages->at(0) : build_input::PageIn{};
}

// The content box is 816 - 2 x 96 = 624 wide and 1056 - 2 x 96 = 864 high; many numbers below
// start from it.
constexpr std::string_view kLetterPage = R"({"size":{"w":816,"h":1056},"margins":{"top":96,"right":96,"bottom":96,"left":96}})";

// The page record as the display list writes it.
std::string page_record(std::string_view page_text) {
  display::DisplayList list;
  assemblePageRecord(page_steps_page_of(page_text), 0, PagePaint{}, list.pages);
  return display::write_display_list(list);
}

TEST(PageSetup, PageRecordAndContentBox) {
  EXPECT_EQ(page_record(kLetterPage),
            R"({"pages":[{"pageIndex":0,"width":816,"height":1056,"contentBounds":{"x":96,"y":96,"width":624,)"
            R"("height":864},"columnBounds":[{"x":96,"y":96,"width":624,"height":864}],"primitives":[]}]})");
  // Margins of 400 + 400 exceed the page width, and the content width stops at 0 instead of going
  // negative. Missing top and bottom margins count as 0.
  EXPECT_EQ(page_record(R"({"size":{"w":612.0004,"h":612.5},"margins":{"left":400,"right":400},"sectionId":"s",)"
                        R"("pageLabel":"ii","sectionIndex":1,"background":"#fff"})"),
            R"({"pages":[{"pageIndex":0,"width":612,"height":612.5,"contentBounds":{"x":400,"y":0,"width":0,)"
            R"("height":612.5},"columnBounds":[{"x":400,"y":0,"width":0,"height":612.5}],"sectionId":"s",)"
            R"("sectionIndex":1,"pageLabel":"ii","primitives":[],"background":"#fff"})"
            R"(]})");
}

// Column boxes as (x, width) pairs.
std::string columns_of(std::string_view columns) {
  const std::string page = R"({"size":{"w":816,"h":1056},"margins":{"top":96,"right":96,"bottom":96,"left":96},)"
                           R"("columns":)" + std::string(columns) + "}";
  std::string out;
  for (const auto& box : pageColumnBounds(page_steps_page_of(page))) {
    if (!out.empty()) out += ' ';
    out += json::to_compact_text(json::Value(box.x)) + "+" + json::to_compact_text(json::Value(box.width));
  }
  return out;
}

TEST(PageSetup, ColumnBoxes) {
  // A count of 0 still gives one full column.
  EXPECT_EQ(columns_of(R"({"count":0})"), "96+624");
  // (624 - 48) / 2 = 288, and the second column starts at 96 + 288 + 48 = 432.
  EXPECT_EQ(columns_of(R"({"count":2,"gap":48,"equalWidth":true})"), "96+288 432+288");
  EXPECT_EQ(columns_of(R"({"count":2,"gap":48,"columns":[]})"), "96+288 432+288");
  // A negative gap counts as 0, so the columns are 624 / 2 = 312 wide and touch.
  EXPECT_EQ(columns_of(R"({"count":2,"gap":-5})"), "96+312 408+312");
  EXPECT_EQ(pageColumnBounds(page_steps_page_of(R"({"size":{"w":816},"columns":{"count":100}})")).size(), 45u);
  // The largest 64-bit count gives the same 45 boxes as 100 does, so the count has to be bounded
  // before boxes are made.
  EXPECT_EQ(pageColumnBounds(page_steps_page_of(R"({"size":{"w":816},"columns":{"count":18446744073709551615}})")).size(), 45u);
  // Explicit widths: a missing width takes what is left; too wide a set is scaled down.
  EXPECT_EQ(columns_of(R"({"count":2,"equalWidth":false,"columns":[{"width":100,"space":20},{}]})"),
            "96+100 216+504");
  // 300 + 20 + 300 = 620 fits in 624, so the widths are kept and not stretched.
  EXPECT_EQ(columns_of(R"({"count":2,"gap":20,"columns":[{"width":300},{"width":300}]})"), "96+300 416+300");
  // Without margins, 400 - 20 = 380 is left for 600 of wanted width, so each 300 shrinks to 190.
  EXPECT_EQ(pageColumnBounds(page_steps_page_of(R"({"size":{"w":400},"columns":{"count":2,"gap":20,)"
                                     R"("columns":[{"width":300},{"width":300}]}})"))
                .at(1)
                .width,
            json::Number::from_u64(190));
}

std::string watermark_of(std::string_view watermark, std::string_view page = kLetterPage) {
  auto read = build_input::read_watermark_in(page_steps_tree(watermark));
  // An unreadable watermark is marked with "!", while one that is read but draws nothing gives
  // "none".
  if (!read) return "!" + read.error().message;
  auto paint = prepareWatermark(*read);
  if (!paint) return "none";
  return display::primitive_text(watermarkPrimitive(*paint, page_steps_page_of(page)));
}

TEST(Watermark, TextAndPicture) {
  // The width matches 0.62 of the font size per character: 5 x 0.62 x 180 = 558, centred at (816 -
  // 558) / 2 = 129. The baseline lies 36, a fifth of the size, below the page's middle at 528.
  EXPECT_EQ(watermark_of(R"({"kind":"text","text":"HELLO"})"),
            R"({"kind":"text","text":"HELLO","x":129,"baselineY":564,"width":558,)"
            R"("font":"700 180px Calibri, sans-serif","color":"#C0C0C0","opacity":0.85,"decorative":true})");
  EXPECT_EQ(watermark_of(R"({"kind":"text","text":"HELLO","layout":"diagonal","semitransparent":true,)"
                         R"("decorative":false,"color":"red","font":"Arial"})"),
            R"({"kind":"text","text":"HELLO","x":129,"baselineY":564,"width":558,)"
            R"("font":"700 180px Arial, sans-serif","color":"red","opacity":0.5,"rotationDeg":-45,"decorative":false})");
  // Forty characters are fitted to the content width, 624 / (40 x 0.62) = 25.161, where the short
  // word stops at 180.
  EXPECT_NE(watermark_of(R"({"kind":"text","text":")" + std::string(40, 'x') + R"("})").find("700 25.161px Calibri"),
            std::string::npos);
  // The given size is in points: 36 x 96 / 72 = 48 pixels.
  EXPECT_NE(watermark_of(R"({"kind":"text","text":"A long watermark text","fontSize":36})").find("700 48px"),
            std::string::npos);
  // The layout word is matched with its case, so "Diagonal" gives no rotation.
  EXPECT_EQ(watermark_of(R"({"kind":"text","text":"HELLO","layout":"Diagonal"})").find("rotationDeg"),
            std::string::npos);
  EXPECT_EQ(watermark_of(R"({"kind":"text"})"), "none");
  // Without a size the picture is a square of 0.75 x 624 = 468, centred at x = (816 - 468) / 2 =
  // 174 and y = (1056 - 468) / 2 = 294.
  EXPECT_EQ(watermark_of(R"({"kind":"picture","relId":"rId7"})"),
            R"({"kind":"image","relId":"rId7","x":174,"y":294,"w":468,"h":468,"decorative":true})");
  // The scale shrinks the square to 234 about the same centre. The j delimiter is needed because
  // the filter text ends in a bracket and a quote, which would close a plain raw string.
  EXPECT_EQ(watermark_of(R"({"kind":"picture","relId":"rId7","scale":0.5,"washout":true})"),
            R"({"kind":"image","relId":"rId7","x":291,"y":411,"w":234,"h":234,"opacity":0.5,)"
            R"j("filter":"brightness(1.4) contrast(0.4)","decorative":true})j");
  // 914400 EMU are one inch or 96 pixels, so the box is 96 by 48.
  EXPECT_EQ(watermark_of(R"({"kind":"picture","relId":"rId7","widthEmu":914400,"heightEmu":457200})"),
            R"({"kind":"image","relId":"rId7","x":360,"y":504,"w":96,"h":48,"decorative":true})");
  EXPECT_EQ(watermark_of(R"({"kind":"picture","dataUrl":"","relId":"rId7"})"), "none");
  // The drawn text is cut to 2048 characters.
  const std::string long_text = watermark_of(R"({"kind":"text","text":")" + std::string(3000, 'y') + R"("})");
  EXPECT_NE(long_text.find(std::string(2048, 'y') + "\""), std::string::npos);
  // A longer run would also end in 2048 characters and a quote, so this second check is what pins
  // the limit.
  EXPECT_EQ(long_text.find(std::string(2049, 'y')), std::string::npos);
}

// Returns "none" when the options hold no readable borders, and "no border" when they do but this
// page gets no box.
std::string border_of(std::string_view options, std::string_view page = kLetterPage, std::uint64_t number = 1) {
  const RenderOptionsIn read = readRenderOptions(page_steps_tree(options));
  if (!read.page_borders) return "none";
  auto border = pageBorderPrimitive(*read.page_borders, page_steps_page_of(page), number);
  if (!border) return "no border";
  display::DisplayList list;
  display::DisplayPage display_page;
  display_page.page_borders.push_back(*border);
  list.pages.push_back(display_page);
  const std::string text = display::write_display_list(list);
  const auto at = text.find(R"("pageBorders":)");
  // 14 is the length of the member name with its quotes and colon, and 3 drops the closing
  // brackets of page, page list and document. This works because pageBorders is the last member
  // written for the page.
  return text.substr(at + 14, text.size() - at - 14 - 3);
}

constexpr std::string_view kFourSides =
    R"({"pageBorders":{"top":{"style":"single","size":4,"space":24},"right":{"style":"single","size":4,"space":24},)"
    R"("bottom":{"style":"single","size":4,"space":24},"left":{"style":"single","size":4,"space":24}}})";


TEST(PageBorder, BoxSidesAndDisplayWords) {
  // Spaces are points: 24 become 32 pixels, so the box starts at 96 - 32 = 64 and is 624 + 2 x 32
  // = 688 wide.
  EXPECT_EQ(border_of(kFourSides),
            R"([{"x":64,"y":64,"w":688,"h":928,"zOrder":"front","top":{"width":1,"color":"#000000","style":"solid"},)"
            R"("right":{"width":1,"color":"#000000","style":"solid"},"bottom":{"width":1,"color":"#000000",)"
            R"("style":"solid"},"left":{"width":1,"color":"#000000","style":"solid"}}])");
  // Measured from the page edge, the top space alone moves the box: y is 32 and the height 1056 -
  // 32 = 1024.
  EXPECT_EQ(border_of(R"({"pageBorders":{"offsetFrom":"page","zOrder":"back","top":{"style":"double","size":4,)"
                      R"("space":24,"color":"C0504D"},"left":{"style":"none"}}})"),
            R"([{"x":0,"y":32,"w":816,"h":1024,"zOrder":"back","top":{"width":3,"color":"#C0504D","style":"double"}}])");
  // A left space of 200 points would pass the page edge, so x stops at 0 and the width reaches to
  // the right content edge at 720. For the top colour, auto goes ahead of rgb.
  EXPECT_EQ(border_of(R"({"pageBorders":{"top":{"style":"threeDEmboss","size":24,"color":{"auto":true,"rgb":"00FF00"}},)"
                      R"("left":{"color":{"rgb":"00FF00"},"space":200}}})"),
            R"([{"x":0,"y":96,"w":720,"h":864,"zOrder":"front","top":{"width":4,"color":"#000000","style":"ridge"},)"
            R"("left":{"width":1,"color":"#00FF00","style":"solid"}}])");
  EXPECT_EQ(border_of(R"({"pageBorders":{"top":{"style":"none"},"bottom":{"style":"nil"}}})"), "no border");
  EXPECT_EQ(border_of(R"({"pageBorders":{}})"), "no border");

  const std::string first_page = R"({"pageBorders":{"display":"firstPage","top":{}}})";
  const std::string not_first = R"({"pageBorders":{"display":"notFirstPage","top":{}}})";
  const std::string other_case = R"({"pageBorders":{"display":"FirstPage","top":{}}})";
  std::string shown;
  // Each page adds three characters, giving F-A for page 1 and -NA for pages 2 and 3. "FirstPage"
  // in another case does not restrict the pages.
  for (std::uint64_t number : {1, 2, 3}) {
    shown += border_of(first_page, kLetterPage, number) != "no border" ? "F" : "-";
    shown += border_of(not_first, kLetterPage, number) != "no border" ? "N" : "-";
    shown += border_of(other_case, kLetterPage, number) != "no border" ? "A" : "-";
  }
  EXPECT_EQ(shown, "F-A-NA-NA");
}

TEST(RenderOptions, UnreadableOptionsGiveNoBorders) {
  const std::string border = R"({"top":{"style":"single"}})";
  // A one-element array gives the borders by position; the two-element array below is rejected.
  EXPECT_EQ(border_of("[" + border + "]"), border_of(R"({"pageBorders":)" + border + "}"));
  const std::string unreadable[] = {"null", R"("x")", "true", "[" + border + "," + border + "]", R"({"pageBorders":null})",
        R"({"pageBorders":"x"})", R"({"pageBorders":{"display":3,"top":{}}})", "[null]", "[]"};
  for (const std::string& options : unreadable) EXPECT_EQ(border_of(options), "none") << options;
}

TEST(CssColor, DocumentColoursBecomeCssColours) {
  // Exactly six hex digits gain a # and keep their case; five or seven digits, or a g among them,
  // leave the word unchanged.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},           {"#abc", "#abc"},       {"rgba(1,2,3,0.5)", "rgba(1,2,3,0.5)"},
      {"AUTO", "#000000"}, {"auto", "#000000"},   {"transparent", "transparent"},
      {"c0504D", "#c0504D"}, {"abc", "abc"},      {"red", "red"},
      {"1234567", "1234567"}, {"12345g", "12345g"}, {"FF0000", "#FF0000"},
      {"#ff0000", "#ff0000"}, {"ff000", "ff000"},     {"Auto", "#000000"},
      {"automatic", "automatic"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalizeCssColor(in), out) << in;
}

}  // namespace
}  // namespace qo::display_builder
