// Path walkers over story containers and tables, the bounded drawing searches, and the whole-
// subtree walks on trees far deeper than any limit.
#include <gtest/gtest.h>

#include "reader/body_reading.h"
#include "package/reader/content/container_paths.h"
#include "package/reader/content/element_searches.h"
#include "package/reader/fields/field_spans.h"
#include "package/reader/content/paragraph_content_reader.h"
#include "package/reader/content/paragraph_reader.h"

namespace {

using namespace qo::reader::testing;
using qo::xml::XmlElement;
using qo::xml::XmlNode;

// Drops the elements and keeps their paths, so that whole results can be compared at once.
std::vector<std::vector<std::uint32_t>> paths(const std::vector<qo::reader::LocatedElement>& found) {
  std::vector<std::vector<std::uint32_t>> result;
  for (const auto& entry : found) result.push_back(entry.path);
  return result;
}

TEST(ContainerPaths, BlockPathsFollowTheWalker) {
  // A path holds child positions from the root, and skipped siblings still count. The sectPr at 2
  // is not listed, yet the table after it is 3. Positions 5 to 7 give nothing, while the foreign
  // x:para at 4 and the unprefixed element at 8 are listed. In the last block the Choice is passed
  // over; its Fallback is child 1 and the paragraph there comes after a sectPr, hence 10, 1, 1.
  Fragment body(
      "<w:body xmlns:x=\"urn:x\"><w:p/><w:customXml><w:p/><w:p/></w:customXml><w:sectPr/><w:tbl/>"
      "<x:para/><w:bookmarkStart/><mc:AlternateContent/><w14:foo/><plain/><w:dir><w:p/></w:dir>"
      "<mc:AlternateContent><mc:Choice Requires=\"x\"><w:p/></mc:Choice><mc:Fallback><w:sectPr/><w:p/>"
      "</mc:Fallback></mc:AlternateContent></w:body>");
  EXPECT_EQ(paths(qo::reader::collect_block_paths(body.root())),
            (std::vector<std::vector<std::uint32_t>>{{0}, {1, 0}, {1, 1}, {3}, {4}, {8}, {9, 0}, {10, 1, 1}}));
}

TEST(ContainerPaths, RowsThroughContentControls) {
  // The second row is reached through the sdt at 2, its sdtContent at 1 and position 1 after the
  // bookmark. The search does not go into a row it has found, so the nested w:tr is not listed,
  // and the empty sdt adds nothing.
  Fragment table(
      "<w:tbl><w:tblPr/><w:tr/><w:sdt><w:sdtPr/><w:sdtContent><w:bookmarkStart/><w:tr><w:tr/></w:tr>"
      "</w:sdtContent></w:sdt><w:sdt/></w:tbl>");
  const auto rows = qo::reader::find_elements_through_containers(table.root(), "tr");
  EXPECT_EQ(paths(rows), (std::vector<std::vector<std::uint32_t>>{{1}, {2, 1, 1}}));
}

// A chain of `depth` elements named `name` below a root, built without recursion.
XmlElement chain(std::size_t depth, const std::string& name, const std::string& leaf) {
  XmlElement root("w:p");
  XmlElement* current = &root;
  for (std::size_t i = 0; i < depth; ++i) {
    current->children.push_back(XmlNode{XmlElement(name)});
    // The pointer stays valid because the list that holds this element gets no further children;
    // the next push goes into the element's own list.
    current = current->children.back().as_element();
  }
  current->children.push_back(XmlNode{XmlElement(leaf)});
  return root;
}

TEST(ContainerPaths, TTextsTakeOnlyTheTextDirectlyInsideEachT) {
  // The name is matched without its prefix, so the w:t counts too. From the second m:t only "b" is
  // taken: the text of the nested m:t and the CDATA section are both left out.
  Fragment math(
      "<m:oMath xmlns:m=\"urn:m\"><m:r><m:t>a</m:t></m:r><m:r><m:t>b<m:t>nested</m:t><![CDATA[c]]></m:t>"
      "</m:r><m:e><w:t>d</w:t></m:e></m:oMath>");
  std::string text;
  qo::reader::append_t_texts(math.root(), text);
  EXPECT_EQ(text, "abd");
}

TEST(ContainerPaths, BoundedDrawingSearches) {
  // With 63 wrappers the shape lies 64 levels below the root and is found; one wrapper more puts
  // it out of reach. The searches return pointers into the temporary tree, which lives only until
  // the end of the statement, so they are compared at once and not kept.
  EXPECT_NE(qo::reader::find_wps_shape(chain(63, "a:g", "wps:wsp"), 0), nullptr);
  EXPECT_EQ(qo::reader::find_wps_shape(chain(64, "a:g", "wps:wsp"), 0), nullptr);
  // The shape search needs the prefix wps itself, not one that starts with it, while the chart
  // search below takes the name with or without a prefix.
  EXPECT_EQ(qo::reader::find_wps_shape(chain(1, "a:g", "wpsx:wsp"), 0), nullptr);
  EXPECT_NE(qo::reader::find_chart_element(chain(1, "a:g", "chart"), 0), nullptr);
  EXPECT_NE(qo::reader::find_chart_element(chain(1, "a:g", "c:chart"), 0), nullptr);
}

TEST(DeepTrees, WalksDoNotRecursePerLevel) {
  // Deep enough that a walk using one call frame per level would risk running out of stack.
  constexpr std::size_t kDepth = 100000;
  const XmlElement wrappers = chain(kDepth, "w:smartTag", "w:p");
  EXPECT_EQ(qo::reader::collect_block_children(wrappers, true).size(), 1u);
  // One position for each wrapper and one for the paragraph at the bottom.
  EXPECT_EQ(qo::reader::collect_block_paths(wrappers).at(0).path.size(), kDepth + 1);
  EXPECT_EQ(qo::reader::find_elements_through_containers(chain(kDepth, "w:customXml", "w:tr"), "tr")
                .size(),
            1u);

  const XmlElement foreign = chain(kDepth, "w:r", "x:y");
  EXPECT_TRUE(qo::reader::has_foreign_content(foreign));
  EXPECT_FALSE(qo::reader::has_foreign_content(chain(kDepth, "w:r", "w:t")));

  XmlElement texts = chain(kDepth, "m:e", "m:t");
  std::string text;
  qo::reader::append_t_texts(texts, text);
  // The m:t at the bottom is empty, so this checks that the walk finishes, not what it collects.
  EXPECT_EQ(text, "");

  bool seen = false;
  // The break is reported through seen even though the result itself stays Undecided.
  EXPECT_EQ(qo::reader::find_rendered_page_break(chain(kDepth, "w:ins", "w:lastRenderedPageBreak"), seen),
            qo::reader::RenderedBreak::Undecided);
  EXPECT_TRUE(seen);

  const XmlElement renamed = qo::reader::rename_deleted_text(chain(kDepth, "w:x", "w:delText"));
  // Follows the last child down to the leaf with a loop, since the check must not recurse either;
  // the w:delText there has to come back as w:t.
  const XmlElement* current = &renamed;
  while (!current->children.empty()) current = current->children.back().as_element();
  EXPECT_EQ(current->name, "w:t");

  qo::reader::FieldSpanState state;
  const auto scan = qo::reader::scan_block_fields(chain(kDepth, "w:x", "w:fldChar"), state);
  EXPECT_TRUE(scan.open_separated.empty()) << "a fldChar without a type counts nothing";
}

}  // namespace
