// The two small readers of list-level tab stops and embedded-font references, over their edge cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "package/reader/fonts_settings/font_table_reader.h"
#include "package/reader/properties/tab_stop_reader.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// Runs small XML snippets through read_tab_stop and read_embedded_font_ref and compares the whole
// result, or its absence, with the row's expectation. Each snippet is parsed by a Fragment that
// stays alive while its root is read, and the snippet is printed on a mismatch, so a new edge case
// needs just another row. The two tests share no state.
TEST(TabStopReader, EdgeCases) {
  struct Case {
    const char* xml;
    std::optional<model::TabStop> expected;
  };
  // A stop needs both an alignment and a position: an absent or empty val, or a pos that does not
  // start with a number, gives no stop. Numbers are read from the front, so "720abc" is 720.
  // Alignment and leader match by exact case but differ on a miss: "Center" and "end" fall back to
  // "left", while "MiddleDot" just leaves the leader out.
  const Case cases[] = {
      {R"(<w:tab w:val="left"/>)", std::nullopt},
      {R"(<w:tab w:val="left" w:pos="abc"/>)", std::nullopt},
      {R"(<w:tab w:val="right" w:pos="720abc"/>)", model::TabStop{720, "right", std::nullopt}},
      {R"(<w:tab w:val="end" w:pos="10"/>)", model::TabStop{10, "left", std::nullopt}},
      {R"(<w:tab w:val="Center" w:pos="10"/>)", model::TabStop{10, "left", std::nullopt}},
      {R"(<w:tab w:val="start" w:pos="10"/>)", model::TabStop{10, "left", std::nullopt}},
      {R"(<w:tab w:val="both" w:pos="10"/>)", model::TabStop{10, "left", std::nullopt}},
      {R"(<w:tab w:val="decimal" w:pos=" -360 "/>)", model::TabStop{-360, "decimal", std::nullopt}},
      {R"(<w:tab w:val="" w:pos="10"/>)", std::nullopt},
      {R"(<w:tab w:pos="10"/>)", std::nullopt},
      {R"(<w:tab w:val="bar" w:pos="10" w:leader="middleDot"/>)", model::TabStop{10, "bar", "middleDot"}},
      {R"(<w:tab w:val="bar" w:pos="10" w:leader="MiddleDot"/>)", model::TabStop{10, "bar", std::nullopt}},
      {R"(<w:tab w:val="bar" w:pos="10" w:leader="dash"/>)", model::TabStop{10, "bar", std::nullopt}},
      {R"(<w:tab val="clear" pos="5" leader="none"/>)", model::TabStop{5, "clear", "none"}},
  };
  for (const Case& c : cases) {
    Fragment fragment(c.xml);
    EXPECT_EQ(read_tab_stop(fragment.root()), c.expected) << c.xml;
  }
}

TEST(EmbeddedFontReferenceReader, EdgeCases) {
  struct Case {
    const char* children;
    const char* local;
    std::optional<model::EmbeddedFontReference> expected;
  };
  // The first child with the wanted local name decides, whatever its prefix: the bare embedRegular
  // ahead of the one with rId2 gives no reference. An empty id does the same, an empty fontKey is
  // dropped, and a false subsetted reads as unset, not as false.
  const Case cases[] = {
      {R"(<w:embedBold r:id="rId1" w:subsetted="false"/>)", "embedBold", model::EmbeddedFontReference{"rId1", std::nullopt, std::nullopt}},
      {R"(<w:embedBold r:id="rId1" w:subsetted="0"/>)", "embedBold", model::EmbeddedFontReference{"rId1", std::nullopt, std::nullopt}},
      {R"(<w:embedBold r:id="rId1" w:subsetted="true"/>)", "embedBold", model::EmbeddedFontReference{"rId1", std::nullopt, true}},
      {R"(<w:embedBold r:id="rId1" w:subsetted="1" w:fontKey="{K}"/>)", "embedBold", model::EmbeddedFontReference{"rId1", "{K}", true}},
      {R"(<w:embedBold r:id="rId1" w:fontKey=""/>)", "embedBold", model::EmbeddedFontReference{"rId1", std::nullopt, std::nullopt}},
      {R"(<w:embedRegular/><w:embedRegular r:id="rId2"/>)", "embedRegular", std::nullopt},
      {R"(<w:embedRegular r:id=""/>)", "embedRegular", std::nullopt},
      {R"(text<w:embedItalic r:id="rId3"/>)", "embedItalic", model::EmbeddedFontReference{"rId3", std::nullopt, std::nullopt}},
      {R"(<x:embedItalic r:id="rId4"/>)", "embedItalic", model::EmbeddedFontReference{"rId4", std::nullopt, std::nullopt}},
      {R"(<w:embedItalic r:id="rId3"/>)", "embedBoldItalic", std::nullopt},
  };
  for (const Case& c : cases) {
    Fragment fragment(std::string("<w:font xmlns:x=\"urn:x\" w:name=\"F\">") + c.children + "</w:font>");
    EXPECT_EQ(read_embedded_font_ref(fragment.root(), c.local), c.expected) << c.children;
  }
}

}  // namespace
}  // namespace qo::reader
