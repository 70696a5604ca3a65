// Parsing a part while the children of one container element are handed over one at a time.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::xml {
namespace {

// Takes the children of the first root child named `b` under a root named `d`, keeping a copy
// of each and a view of each name; it charges one event per child, as a reader may.
class RecordingConsumer final : public XmlChildConsumer {
 public:
  explicit RecordingConsumer(XmlBudget& budget) : budget_(budget) {}

  bool takes_children_of(const XmlElement& root, const XmlElement& element) override {
    return root.name == "d" && element.name == "b";
  }
  void take_child(const XmlElement& child, bool holds_field_char) override {
    children.push_back(child.to_xml_string());
    field_chars.push_back(holds_field_char);
    names.push_back(child.name);
    (void)budget_.count_xml_event("t.xml");
  }

  std::vector<std::string> children;
  std::vector<std::string_view> names;
  std::vector<bool> field_chars;

 private:
  XmlBudget& budget_;
};

std::vector<std::string> element_children_of(const XmlElement& element) {
  std::vector<std::string> out;
  for (const XmlNode& node : element.children) {
    if (const XmlElement* child = node.as_element()) out.push_back(child->to_xml_string());
  }
  return out;
}

std::string repeated(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// The children handed over are those the whole tree's container holds, which keeps only its
// character data; any other container, or none, leaves the tree whole.
TEST(ChildStream, HandsOverTheFirstContainersChildrenOnly) {
  const std::string large = "<p v='" + repeated("x", 70000) + "'>" + repeated("t&amp;", 9000) + "</p>";
  const struct {
    const char* what;
    std::string input;
    std::string tree;  // as left by the parse
    std::size_t handed;
  } cases[] = {
      {"children and text", "<d><b><p>1</p> <p x='y'><r/></p><s/></b><e/></d>",
       "<d><b> </b><e/></d>", 3},
      {"text before and in the container", "<d>\n<b>\n<p/>\n</b>\n</d>", "<d>\n<b>\n\n</b>\n</d>", 1},
      {"only the first container", "<d><a/><b><p/></b><b><q/></b></d>",
       "<d><a/><b/><b><q/></b></d>", 1},
      {"an empty first container", "<d><b/><b><p/></b></d>", "<d><b/><b><p/></b></d>", 0},
      {"an empty one with declarations", "<d><b xmlns:v='u'/><b><p/></b></d>",
       "<d><b xmlns:v=\"u\"/><b><p/></b></d>", 0},
      {"another root", "<x><b><p/></b></x>", "<x><b><p/></b></x>", 0},
      {"a deeper one", "<d><a><b><p/></b></a></d>", "<d><a><b><p/></b></a></d>", 0},
      {"declarations carried into a child",
       "<d xmlns:w='w' xmlns:v='v'><b><w:p xmlns:o='o'><w:pict><v:shape o:a='1'/></w:pict></w:p>"
       "<w:p/></b></d>",
       "<d xmlns:w=\"w\" xmlns:v=\"v\"><b/></d>", 2},
      {"children larger than a block", "<d><b>" + large + large + "<p/>" + large + "</b></d>",
       "<d><b/></d>", 4},
  };
  for (const auto& c : cases) {
    for (const XmlInput input : {XmlInput::Transient, XmlInput::Lasting}) {
      XmlLimits limits;
      XmlBudget whole_budget(limits);
      const auto whole = parse_part_xml(c.input, "t.xml", whole_budget, input);
      ASSERT_TRUE(whole) << c.what;
      XmlBudget budget(limits);
      RecordingConsumer consumer(budget);
      const auto streamed = parse_part_xml(c.input, "t.xml", budget, input, consumer);
      ASSERT_TRUE(streamed) << c.what;
      EXPECT_EQ(streamed->root()->to_xml_string(), c.tree) << c.what;
      EXPECT_EQ(consumer.children.size(), c.handed) << c.what;
      if (c.handed > 0) {
        const XmlElement* container = find_child(*whole->root(), "", "b");
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(consumer.children, element_children_of(*container)) << c.what;
      }
      // Names outlive the children; the consumer's events are counted with the parse's.
      for (std::size_t i = 0; i < consumer.names.size(); ++i) {
        EXPECT_EQ(std::string(consumer.names[i]), consumer.children[i].substr(1, consumer.names[i].size()));
      }
      EXPECT_EQ(budget.xmlEvents, whole_budget.xmlEvents + c.handed) << c.what;
      EXPECT_EQ(budget.xmlTextBytes, whole_budget.xmlTextBytes) << c.what;
    }
  }
}

// A fault after some children were handed over fails the parse as it fails the whole tree.
TEST(ChildStream, FaultsFailAsForTheWholeTree) {
  const struct {
    const char* input;
    std::uint64_t events;
    const char* error;
  } cases[] = {
      {"<d><b><p/><p/></b><e>", 100, "malformed XML in t.xml at byte 21: unclosed element"},
      {"<d><b><p/><p/><q/></b></d>", 7, "resource limit xmlEvents exceeded in t.xml"},
  };
  for (const auto& c : cases) {
    XmlLimits limits;
    limits.xmlEvents = c.events;
    XmlBudget whole_budget(limits);
    const auto whole = parse_part_xml(c.input, "t.xml", whole_budget);
    ASSERT_FALSE(whole) << c.input;
    EXPECT_EQ(whole.error().message(), c.error) << c.input;
    XmlBudget budget(limits);
    RecordingConsumer consumer(budget);
    const auto streamed = parse_part_xml(c.input, "t.xml", budget, XmlInput::Lasting, consumer);
    ASSERT_FALSE(streamed) << c.input;
    EXPECT_EQ(streamed.error().message(), c.error) << c.input;
  }
}

// Each child reports whether it or an element below it is named fldChar, under any prefix; the
// name in an attribute, in text or as part of a longer name does not count.
TEST(ChildStream, ReportsChildrenThatHoldAFieldChar) {
  const std::string input =
      "<d xmlns:w='u'><b><p><r><w:fldChar/></r></p><p><fldCharX/><r a='fldChar'>fldChar</r></p>"
      "<fldChar/><p><r/></p><w:p><w:r><fldChar></fldChar></w:r></w:p></b></d>";
  for (const XmlInput use : {XmlInput::Transient, XmlInput::Lasting}) {
    XmlLimits limits;
    XmlBudget budget(limits);
    RecordingConsumer consumer(budget);
    ASSERT_TRUE(parse_part_xml(input, "t.xml", budget, use, consumer));
    EXPECT_EQ(consumer.field_chars, (std::vector<bool>{true, false, true, false, true}));
  }
}

}  // namespace
}  // namespace qo::xml
