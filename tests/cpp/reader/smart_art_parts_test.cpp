// SmartArt building blocks: part paths, the texts of a data part, fallback boxes and the layout
// families.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/json/pictures_shapes/shape_json.h"
#include "package/reader/drawing/smart_art/smart_art_boxes.h"
#include "package/reader/drawing/smart_art/smart_art_layout.h"
#include "package/reader/drawing/smart_art/smart_art_part_path.h"
#include "package/reader/drawing/smart_art/smart_art_points.h"
#include "reader_fragment.h"

namespace {

using namespace qo::reader;
using qo::reader::testing::Fragment;

TEST(SmartArtParts, PartPathsOfTargets) {
  struct Case {
    std::string target;
    std::optional<std::string> path;
  };
  // A letter followed by letters, digits, "+", "-" or "." and then a colon is a scheme, so even
  // "C:/x" has no path. ":x" and "1a:x" do not begin with a letter and stay ordinary names.
  // Surplus ".." segments are dropped, so "diagrams/../../x.xml" still ends up under word.
  const std::vector<Case> cases{
      {"diagrams/data1.xml", "word/diagrams/data1.xml"},
      {"../diagrams/data1.xml", "word/diagrams/data1.xml"},
      {"/word/diagrams/data1.xml", "word/diagrams/data1.xml"},
      {"word/./diagrams//data1.xml", "word/diagrams/data1.xml"},
      {"file:data1.xml", std::nullopt},
      {"C:/x", std::nullopt},
      {"a+b-c.d:x", std::nullopt},
      {":x", "word/:x"},
      {"1a:x", "word/1a:x"},
      {"diagrams/../../x.xml", "word/x.xml"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_smart_art_part_path(c.target), c.path) << c.target;
}

TEST(SmartArtParts, PointsOfDataPart) {
  const Fragment data(
      "<dgm:dataModel><dgm:ptLst>"
      "<dgm:pt modelId=\"{0}\" type=\"doc\"><dgm:t><a:p><a:r><a:t>doc</a:t></a:r></a:p></dgm:t></dgm:pt>"
      "<dgm:pt modelId=\"{1}\"><dgm:t><a:p><a:r><a:t> one </a:t></a:r></a:p></dgm:t></dgm:pt>"
      "<dgm:pt><dgm:t><a:p><a:r><a:t>   </a:t></a:r></a:p></dgm:t></dgm:pt>"
      "<dgm:pt type=\"node\"><a:t>two<a:t>deep</a:t></a:t><a:t><![CDATA[ & more]]></a:t></dgm:pt>"
      "</dgm:ptLst></dgm:dataModel>");
  // The doc point and the blank one are dropped, and " one " is trimmed. The last point has no
  // modelId and takes the number of points kept before it, "1". Of its nested t elements only the
  // inner text counts, so "two" is missing, and the CDATA follows as it stands.
  const std::vector<SmartArtPoint> expected{{"{1}", "one"}, {"1", "deep & more"}};
  EXPECT_EQ(collect_smart_art_points(data.root()), expected);

  std::string many = "<dgm:dataModel>";
  // The points sit directly under the root and all have the same text: neither a ptLst nor
  // distinct texts are needed. The list stops at 4096 of the 4100.
  for (int i = 0; i < 4100; ++i) many += "<dgm:pt><dgm:t>x</dgm:t></dgm:pt>";
  EXPECT_EQ(collect_smart_art_points(Fragment(many + "</dgm:dataModel>").root()).size(), 4096u);

  // A point 33 levels below the root is not read; its text 33 levels below the point neither.
  std::string deep = "<r>";
  for (int i = 0; i < 32; ++i) deep += "<x>";
  deep += "<dgm:pt><dgm:t>far</dgm:t></dgm:pt>";
  for (int i = 0; i < 32; ++i) deep += "</x>";
  EXPECT_TRUE(collect_smart_art_points(Fragment(deep + "</r>").root()).empty());
}

TEST(SmartArtParts, ProcessRowOfChevrons) {
  const std::vector<SmartArtPoint> points{{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}};
  // Each box starts at gap + slot × (width + gap). The second one is at 182880 + 1 × (1143000 +
  // 182880) = 1508760.
  const auto boxes = build_smart_art_row(points, 0, true, 182880, 1143000, 880110, 1440180);
  ASSERT_EQ(boxes.size(), 4u);
  std::string json;
  qo::model::write_shape_json(boxes[1], json);
  EXPECT_EQ(json,
            "{\"type\":\"shape\",\"shapeType\":\"chevron\",\"size\":{\"width\":1143000.0,"
            "\"height\":1440180.0},\"offset\":{\"x\":1508760.0,\"y\":880110.0},\"fill\":{\"type\":"
            "\"solid\",\"color\":{\"themeColor\":\"accent1\"}},\"outline\":{\"width\":9525.0,"
            "\"color\":{\"themeColor\":\"dk1\"}},\"textBody\":{\"content\":[{\"content\":"
            "[{\"content\":[{\"text\":\"B\",\"type\":\"text\"}],\"type\":\"run\"}],\"formatting\":"
            "{\"alignment\":\"center\"},\"type\":\"paragraph\"}]}}");
  std::vector<double> xs;
  for (const auto& box : boxes) xs.push_back(box.offset->x);
  EXPECT_EQ(xs, (std::vector<double>{182880, 1508760, 2834640, 4160520}));

  const auto rounded = build_smart_art_row(std::span(points).first(3), 0, false, 10, 100, 0, 5);
  EXPECT_EQ(rounded[2].offset->x, 230);
  EXPECT_EQ(rounded[0].shape_type, "roundRect");
  // The second argument is the slot of the first box, so a single point in slot 2 lands where the
  // third of three did: 10 + 2 × 110 = 230.
  EXPECT_EQ(build_smart_art_row(std::span(points).first(1), 2, false, 10, 100, 0, 5)[0].offset->x,
            230);

  std::string group;
  // Without children the group still writes an empty list, while a missing scene leaves its key
  // out.
  qo::model::write_shape_json(build_smart_art_group(10, 20, {}, std::nullopt), group);
  EXPECT_EQ(group,
            "{\"type\":\"shape\",\"shapeType\":\"rect\",\"size\":{\"width\":10.0,\"height\":20.0},"
            "\"fill\":{\"type\":\"none\"},\"outline\":{\"width\":0.0},\"children\":[]}");
}

TEST(SmartArtParts, LayoutFamilies) {
  using Family = SmartArtLayoutFamily;
  struct Case {
    std::string text;
    std::optional<Family> family;
  };
  // Words are looked for without regard to case in the whole text, nested elements included. An
  // excluded word such as Cycle or Pyramid outranks a family word, so "Pyramid list" has no
  // family.
  const std::vector<Case> cases{
      {"<layoutDef uniqueId=\"urn:x/layout/hierarchy1\"><title val=\"Cycle\"/></layoutDef>",
       std::nullopt},
      {"<layoutDef uniqueId=\"urn:x/layout/orgChart1\"/>", Family::Hierarchy},
      {"<a name=\"Basic Chevron Process\"/>", Family::Process},
      {"<a name=\"vertical bullet list\"/>", Family::BasicList},
      {"<a name=\"Pyramid list\"/>", std::nullopt},
      {"<a/>", std::nullopt},
      {"\xFF\xFEprocess", Family::Process},
  };
  for (const Case& c : cases) {
    // The classifier takes raw bytes, so a text that is neither valid UTF-8 nor XML, like the last
    // case, can still be classified.
    const std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
    EXPECT_EQ(classify_smart_art_layout(bytes), c.family) << c.text;
  }
}

}  // namespace
