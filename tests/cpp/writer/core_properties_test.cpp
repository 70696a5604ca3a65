#include "package/writer/core_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qo::writer {
namespace {

constexpr std::string_view kClock = "2024-05-06T07:08:09.123Z";
constexpr std::string_view kModified =
    R"(<dcterms:modified xsi:type="dcterms:W3CDTF">2024-05-06T07:08:09.123Z</dcterms:modified>)";
constexpr std::string_view kOpen = R"(<?xml version="1.0"?><cp:coreProperties xmlns:cp="c">)";
constexpr std::string_view kClose = "</cp:coreProperties>";

ByteBuffer core_properties_bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct Outcome {
  std::string text;
  bool present = false;
};

Outcome updated(std::string_view part, const CorePropertiesOptions& options) {
  const std::vector<PackageEntry> entries = {{"docProps/core.xml", core_properties_bytes(part)}};
  PackageParts parts(entries, "word/document.xml", "word/_rels/document.xml.rels");
  update_core_properties(options, parts, kClock);
  const auto text = parts.get_part_text("docProps/core.xml");
  return {text ? std::string(*text) : std::string(), text.has_value()};
}

std::string core(std::string_view children) {
  return std::string(kOpen) + std::string(children) + std::string(kClose);
}

CorePropertiesOptions options(std::optional<std::string> modified_by, bool update_modified_date) {
  CorePropertiesOptions result;
  result.modified_by = std::move(modified_by);
  result.update_modified_date = update_modified_date;
  return result;
}

TEST(CoreProperties, PlacesEachElement) {
  const CorePropertiesOptions both = options("A&B", true);
  const CorePropertiesOptions date_only = options(std::nullopt, true);
  const CorePropertiesOptions author_only = options("A<B", false);
  struct Case {
    const char* label;
    std::string part;
    CorePropertiesOptions options;
    std::string expected;
  };
  const std::string author = "<cp:lastModifiedBy>A&amp;B</cp:lastModifiedBy>";
  const std::vector<Case> cases = {
      {"neither element: both inserted before the end tag", core("<dc:title>T</dc:title>"), both,
       core("<dc:title>T</dc:title>" + std::string(kModified) + author)},
      {"existing elements replaced in place",
       core("<cp:lastModifiedBy>old</cp:lastModifiedBy><dcterms:modified xsi:type='x>y' a=\"1\">2000</dcterms:modified><x/>"),
       both, core(author + std::string(kModified) + "<x/>")},
      {"a self-closing element is replaced alone", core("<dcterms:modified/><x/>"), date_only,
       core(std::string(kModified) + "<x/>")},
      {"markup inside the element goes with it",
       core("<dcterms:modified><!-- c --><b>old</b></dcterms:modified>"), date_only,
       core(std::string(kModified))},
      {"a longer name is another element", core("<dcterms:modifiedX>1</dcterms:modifiedX>"), date_only,
       core("<dcterms:modifiedX>1</dcterms:modifiedX>" + std::string(kModified))},
      {"an element without its end tag stays alone", core("<dcterms:modified>1"), date_only,
       core("<dcterms:modified>1")},
      {"no root end tag and no element", "<x:coreProperties></x:coreProperties>", both,
       "<x:coreProperties></x:coreProperties>"},
      {"a part the scanner cannot read", core("<!-- open"), date_only, core("<!-- open")},
      {"author escaped", core(""), author_only, core("<cp:lastModifiedBy>A&lt;B</cp:lastModifiedBy>")},
      {"empty author with no date rewrites the same text", core("<a/>"), options("", false), core("<a/>")},
  };
  for (const auto& c : cases) {
    const auto outcome = updated(c.part, c.options);
    EXPECT_EQ(outcome.text, c.expected) << c.label;
  }
}

TEST(CoreProperties, LeavesThePackageAloneWithoutOptionsOrPart) {
  const std::string part = "not even xml \xff";
  EXPECT_EQ(updated(part, {}).text, part);
  const std::vector<PackageEntry> entries = {{"word/document.xml", core_properties_bytes("<d/>")}};
  PackageParts parts(entries, "word/document.xml", "word/_rels/document.xml.rels");
  update_core_properties(options("A", true), parts, kClock);
  EXPECT_FALSE(parts.get_part("docProps/core.xml").has_value());
}

TEST(CoreProperties, InvalidUtf8KeepsItsBytes) {
  const std::string part = core("<dc:title>\xC3(</dc:title>");
  EXPECT_EQ(updated(part, options("A", true)).text, part);
}

TEST(CoreProperties, TextOperations) {
  EXPECT_EQ(replace_core_property("<a><n>1</n><n>2</n></a>", "n", "<n/>"), "<a><n/><n>2</n></a>");
  EXPECT_EQ(replace_core_property("<a></a>", "n", "<n/>"), std::nullopt);
  EXPECT_EQ(insert_core_property("<cp:coreProperties></cp:coreProperties>", "<n/>"),
            "<cp:coreProperties><n/></cp:coreProperties>");
  EXPECT_EQ(insert_core_property("<cp:coreProperties>", "<n/>"), std::nullopt);
}

}  // namespace
}  // namespace qo::writer
