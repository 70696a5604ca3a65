/*
 * Builds one large page in the form the layout bridge writes, reads it with read_layout_in and
 * compares the printed result key for key. bridged_layout joins JSON text, lets the layout input's
 * own writer add the columns, wraps the page in a layout and normalizes the numbers at the end.
 * The paragraph's pmStart is its one parameter: a whole number must give the full round trip, a
 * fractional one must fail the layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "build_input_cases.h"
#include "common/json/emit.h"
#include "layout/build_input/page_in_json.h"
#include "layout/input/page_geometry_json.h"

namespace qo::build_input {
namespace {

using testing::tree;

// A page as the bridge writes it from a layout result: numbers as floats, every optional key of
// every fragment kind present, the keys the readers skip included, the columns from the layout
// input's writer.
json::Value bridged_layout(std::string_view paragraph_pm_start) {
  // paragraph_pm_start is inserted without quotes so that it is parsed as a number, which means
  // the caller has to pass a valid JSON number.
  const std::string page = std::string(R"({"number":1.0,"size":{"w":816.0,"h":1056.0},)")
      + R"("margins":{"top":96.0,"right":96.0,"bottom":96.0,"left":96.0,"header":48.0,"footer":48.0},)"
      + R"("orientation":"portrait","footnoteIds":["1"],"footnoteReservedHeight":40.0,"sectionIndex":0.0,)"
      + R"("sectionPageIndex":0.0,"sectionPageNumber":1.0,"sectionId":"s0","pageLabel":"1","parityFiller":false,)"
      + R"("headerFooterRefs":{"headerDefault":"rId8"},"pageBorders":{"top":{}},"watermark":{"kind":"text"},)"
      + R"("fragments":[)"
      + R"({"kind":"paragraph","blockId":"p1","x":96.0,"y":96.0,"width":624.0,"pmStart":)"
      + std::string(paragraph_pm_start)
      + R"(,"pmEnd":9.0,"fromLine":1,"toLine":3,"height":40.5,"carriedFromPrev":true,"carriedToNext":true,)"
      + R"("resolvedLines":[{"segments":[{"run":{"kind":"text","text":"ab"},"text":"ab"}]}]},)"
      + R"({"kind":"table","blockId":2.0,"x":96.0,"y":140.0,"width":300.0,"pmStart":10.0,"pmEnd":20.0,)"
      + R"("rowStart":0,"rowEnd":2,"height":50.0,"isFloating":true,"carriedFromPrev":false,"carriedToNext":true,)"
      + R"("headerRowCount":1.0,"clipTop":2.5,"clipBottom":30.0},)"
      + R"({"kind":"image","blockId":"i","x":1.0,"y":2.0,"width":3.0,"pmStart":21.0,"pmEnd":22.0,"height":4.0,)"
      + R"("isAnchored":true,"zIndex":3.0},)"
      + R"({"kind":"shape","blockId":"s","x":1.0,"y":2.0,"width":3.0,"pmStart":23.0,"pmEnd":24.0,"height":4.0,)"
      + R"("docStart":5.0,"docEnd":6.0,"isAnchored":true,"zIndex":-1.0},)"
      + R"({"kind":"chart","blockId":"c","x":1.0,"y":2.0,"width":3.0,"pmStart":25.0,"pmEnd":26.0,"height":4.0,)"
      + R"("docStart":7.0,"docEnd":8.0,"isAnchored":false,"zIndex":2.0},)"
      + R"({"kind":"textBox","blockId":"t","x":1.0,"y":2.0,"width":3.0,"pmStart":27.0,"pmEnd":28.0,"height":4.0,)"
      + R"("isFloating":true,"zIndex":2147483647.0}],)"
      + R"("noteAreas":[{"pageIndex":0,"sectionId":"s0","kind":"footnote","placement":"pageBottom","y":900.0,)"
      + R"("height":60.0,"columns":1,"separator":{"kind":"separator","blocks":[{"kind":"paragraph","id":"sep"}],)"
      + R"("measures":[{"kind":"paragraph"}],"height":12.0},)"
      + R"("notes":[{"kind":"footnote","id":1,"displayLabel":"1","blocks":[{"kind":"paragraph","id":"n1"}],)"
      + R"("measures":[{"kind":"paragraph","totalHeight":14.0}],"height":14.0,"anchorDocStart":3,"anchorDocEnd":4,)"
      + R"("customMarkFollows":false}]}]})";
  json::Value page_value = tree(page);
  layout::ColumnLayout columns;
  columns.count = 2;
  columns.gap = 48;
  columns.equal_width = true;
  columns.separator = true;
  // The second column has no space, so the absent value is followed through writer and reader: it
  // comes back as `{"width":288.0}` with no space key.
  columns.columns = std::vector<layout::ColumnDefinition>{{288.0, 48.0}, {288.0, std::nullopt}};
  // Writes into the page's own object, so it has to run before page_value is moved into the list.
  // Using the layout input's writer ties the two sides together: if it spelled a key differently
  // from what the page reader matches, the expected columns would no longer come back.
  layout::column_layout_to_value(page_value.as_object(), columns);
  json::Array pages;
  pages.push_back(std::move(page_value));
  json::Object layout;
  layout.insert_or_assign("pages", json::Value(std::move(pages)));
  json::Value value(std::move(layout));
  // Runs last so that it covers the whole tree, the columns included. Whole floats such as the
  // pmEnd of 9.0 become integers that an integer key can take, while 1.5 has no whole form and
  // stays a float.
  json::normalize_integral_numbers(value);
  return value;
}

TEST(LayoutInRoundTrip, EveryDeclaredKeyReadsBackAndSkippedKeysDrop) {
  auto read = read_layout_in(bridged_layout("1.0"));
  // Shows the reader's message on failure and stops before `*read` is used.
  ASSERT_TRUE(read) << read.error().message;
  // The print follows the order of kLayoutInJson, not that of the input: number leads the page
  // above but comes after size and margins here. Skipped keys such as orientation, watermark and
  // resolvedLines are gone, and isAnchored and zIndex are lost for the image and the chart though
  // the shape keeps both. Note blocks and measures gain values that were never given, such as an
  // empty runs list. The text box's zIndex of 2147483647, the largest signed 32-bit value, must
  // come back exact.
  EXPECT_EQ(json::write_text(*read, kLayoutInJson),
            R"({"pages":[{"size":{"w":816.0,"h":1056.0},)"
            R"("margins":{"top":96.0,"right":96.0,"bottom":96.0,"left":96.0,"header":48.0,"footer":48.0},)"
            R"("number":1,"pageLabel":"1","sectionId":"s0","sectionIndex":0,"sectionPageIndex":0,)"
            R"("sectionPageNumber":1,"headerFooterRefs":{"headerDefault":"rId8"},"parityFiller":false,)"
            R"("columns":{"count":2,"gap":48.0,"equalWidth":true,"separator":true,)"
            R"("columns":[{"width":288.0,"space":48.0},{"width":288.0}]},)"
            R"("noteAreas":[{"kind":"footnote","y":900.0,"height":60.0,"columns":1,"sectionId":"s0",)"
            R"("separator":{"blocks":[{"kind":"paragraph","sdtGroups":[],"id":"sep","runs":[]}],)"
            R"("measures":[{"kind":"paragraph","lines":[],"totalHeight":0.0}],"height":12.0},)"
            R"("notes":[{"id":1,"blocks":[{"kind":"paragraph","sdtGroups":[],"id":"n1","runs":[]}],)"
            R"("measures":[{"kind":"paragraph","lines":[],"totalHeight":14.0}],"height":14.0,"anchorDocStart":3,)"
            R"("anchorDocEnd":4,"displayLabel":"1"}]}],)"
            R"("fragments":[)"
            R"({"kind":"paragraph","blockId":"p1","x":96.0,"y":96.0,"width":624.0,"height":40.5,"fromLine":1,)"
            R"("toLine":3,"pmStart":1,"pmEnd":9,"carriedFromPrev":true,"carriedToNext":true},)"
            R"({"kind":"table","blockId":2,"x":96.0,"y":140.0,"width":300.0,"height":50.0,"rowStart":0,)"
            R"("rowEnd":2,"clipTop":2.5,"clipBottom":30.0,"headerRowCount":1,"carriedFromPrev":false,)"
            R"("carriedToNext":true},)"
            R"({"kind":"image","blockId":"i","x":1.0,"y":2.0,"width":3.0,"height":4.0,"pmStart":21,"pmEnd":22},)"
            R"({"kind":"shape","blockId":"s","x":1.0,"y":2.0,"width":3.0,"height":4.0,"docStart":5,"docEnd":6,)"
            R"("pmStart":23,"pmEnd":24,"isAnchored":true,"zIndex":-1},)"
            R"({"kind":"chart","blockId":"c","x":1.0,"y":2.0,"width":3.0,"height":4.0,"docStart":7,"docEnd":8,)"
            R"("pmStart":25,"pmEnd":26},)"
            R"({"kind":"textBox","blockId":"t","x":1.0,"y":2.0,"width":3.0,"height":4.0,"pmStart":27,)"
            R"("pmEnd":28,"isFloating":true,"zIndex":2147483647}]}]})");
}

TEST(LayoutInRoundTrip, FractionalPositionFailsTheWholeLayout) {
  // The 1.5 lands in the first fragment's pmStart; the rest of the input equals that of the test
  // above. One bad position is enough to lose the whole layout, and the message names the number
  // and the expected type but not the key.
  auto read = read_layout_in(bridged_layout("1.5"));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().message, "invalid type: floating point `1.5`, expected i64");
}

}  // namespace
}  // namespace qo::build_input
