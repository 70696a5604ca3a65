// Section properties and the records they hold: page decorations, columns, header and footer
// references, note properties. Read from a value tree and from buffered content.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model_json/paragraph_json_roads.h"
#include "model/json/document/section_column_json.h"
#include "model/json/document/section_page_parts_json.h"
#include "model/json/document/section_properties_json.h"
#include "model/json/document/story_reference_json.h"

namespace qo::model {
namespace {

using testing::positional;
using testing::ReadCase;
using testing::Road;

// Through the text writer's entry point, which appends to a caller's emitter.
std::string section_properties_text_of(const SectionProperties& section) {
  // The string is declared before the sink and the emitter that write into it, so it outlives
  // both.
  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter out(sink);
  write_section_properties_json(out, section);
  return text;
}
// Takes the other way out: the record becomes a value tree first and is printed from there, so
// keys come sorted by name and not in member order.
std::string tree_text_of(const SectionProperties& section) {
  return json::to_compact_text(section_properties_to_value(section));
}

// All 33 fields are optional, so {} is a valid record. Numbers are plain doubles without range or
// integer checks: 2.5 columns and a margin of -720 are kept. Texts aren't held to known names, so
// "sideways" survives. Flags take only true, false or null, neither 0 nor "false". Keys must match
// in case: "PageWidth" is unknown and skipped, and its text value raises no type error.
TEST(SectionPropertiesJson, RecordFieldsAndForms) {
  // Arrays one short of, equal to and one past the 33 fields. Only the middle one reads, and its
  // result {} shows that its elements leave each field absent.
  const std::string n32 = positional(32), n33 = positional(33), n34 = positional(34);
  // The value 18446744073709551615 is 2^64 - 1, which a double can't hold; it rounds to 2^64 and
  // is written as 1.8446744073709552e19. With a repeated gutter the roads differ: buffered content
  // refuses the second key, even after a null or an equal value, while the tree has kept the last
  // value, 1.
  const ReadCase cases[] = {
      {"{}", "{}"},
      {R"({"pageWidth":12240})", R"({"pageWidth":12240.0})"},
      {R"({"pageWidth":"12240"})", R"(!invalid type: string "12240", expected f64)"},
      {R"({"columnCount":2.5,"marginTop":-720})", R"({"marginTop":-720.0,"columnCount":2.5})"},
      {R"({"paperSrcFirst":18446744073709551615})", R"({"paperSrcFirst":1.8446744073709552e19})"},
      {R"({"titlePg":null})", "{}"},
      {R"({"equalWidth":false})", R"({"equalWidth":false})"},
      {R"({"equalWidth":0})", "!invalid type: integer `0`, expected a boolean"},
      {R"({"equalWidth":"false"})", R"(!invalid type: string "false", expected a boolean)"},
      {R"({"orientation":"sideways","sectionStart":"NEXTPAGE","verticalAlign":""})",
       R"({"orientation":"sideways","sectionStart":"NEXTPAGE","verticalAlign":""})"},
      {R"({"orientation":1})", "!invalid type: integer `1`, expected a string"},
      {R"({"pageSize":{"w":[1,{"x":null}]},"PageWidth":"x","sectionid":7})", "{}"},
      {n33, "{}"},
      {n32, "!invalid length 32, expected struct SectionProperties with 33 elements"},
      {n34, "!invalid length 34, expected fewer elements in array", Road::Tree},
      {n34, "!invalid length 34, expected 33 elements in sequence", Road::Buffered},
      {R"("x")", R"(!invalid type: string "x", expected struct SectionProperties)"},
      {"12240", "!invalid type: integer `12240`, expected struct SectionProperties"},
      {"true", "!invalid type: boolean `true`, expected struct SectionProperties"},
      {"null", "!invalid type: null, expected struct SectionProperties"},
      {R"({"gutter":null,"gutter":1})", "!duplicate field `gutter`", Road::Buffered},
      {R"({"gutter":720,"gutter":720})", "!duplicate field `gutter`", Road::Buffered},
      {R"({"gutter":null,"gutter":1})", R"({"gutter":1.0})", Road::Tree},
      // A value tree meets keys in byte order, so the fault under the first key is reported.
      {R"({"titlePg":1,"bidi":"x"})", R"(!invalid type: string "x", expected a boolean)", Road::Tree},
      {R"({"titlePg":1,"bidi":"x"})", "!invalid type: integer `1`, expected a boolean", Road::Buffered},
  };
  testing::check_reads(cases, kSectionPropertiesJson);
}

// Each decoration can be null, an object, or an array with exactly as many elements as the record
// has members. Null makes it absent, while {} keeps it as a present, empty record that is written
// back as {}. A short array is refused even if the missing tail could have been null: [1,5,360]
// fails for lineNumbers, which has four members.
TEST(SectionPropertiesJson, PageDecorations) {
  // Page borders have seven members, so eight elements are one too many. The array sits inside an
  // object to show that nested records follow the length rule too.
  const std::string eight_borders = "{\"pageBorders\":" + positional(8) + "}";
  // In the array form of pageBorders the second slot is the bottom side and the last three are
  // display, offsetFrom and zOrder. A side may be null, but once it is given it needs a style, so
  // a side with just a color fails. In a six-element endnotePr the first four slots are position,
  // numFmt, numStart and numRestart.
  const ReadCase cases[] = {
      {R"({"docGrid":360})", "!invalid type: integer `360`, expected struct DocumentGrid"},
      {R"({"lineNumbers":[1,5,360]})", "!invalid length 3, expected struct LineNumbering with 4 elements"},
      {R"({"lineNumbers":[1,5,360,"newPage"]})",
       R"({"lineNumbers":{"start":1.0,"countBy":5.0,"distance":360.0,"restart":"newPage"}})"},
      {R"({"lineNumbers":null})", "{}"},
      {R"({"lineNumbers":{"countBy":5,"lnNumType":[1],"CountBy":"x"}})", R"({"lineNumbers":{"countBy":5.0}})"},
      {R"({"lineNumbers":{"distance":"360"}})", R"(!invalid type: string "360", expected f64)"},
      {R"({"lineNumbers":{"start":1.5,"restart":"NewPage"}})", R"({"lineNumbers":{"start":1.5,"restart":"NewPage"}})"},
      {R"({"lineNumbers":{"start":null,"start":1}})", "!duplicate field `start`", Road::Buffered},
      {R"({"lineNumbers":"x"})", R"(!invalid type: string "x", expected struct LineNumbering)"},
      {R"({"lineNumbers":{},"pageNumbering":{},"pageBorders":{},"background":{},"docGrid":{}})",
       R"({"lineNumbers":{},"pageNumbering":{},"pageBorders":{},"background":{},"docGrid":{}})"},
      {R"({"pageNumbering":{"chapterSeparator":"emDash","start":0,"format":"upperRoman","chapterStyle":1}})",
       R"({"pageNumbering":{"start":0.0,"format":"upperRoman","chapterStyle":1.0,"chapterSeparator":"emDash"}})"},
      {R"({"pageNumbering":[1,"x",3]})", "!invalid length 3, expected struct PageNumberingProperties with 4 elements"},
      {R"({"pageBorders":{"top":{"color":{"rgb":"FF0000"}}}})", "!missing field `style`"},
      {R"({"pageBorders":{"top":"single"}})", R"(!invalid type: string "single", expected struct BorderSpec)"},
      {R"({"pageBorders":{"zOrder":"back","display":"firstPage","top":null}})",
       R"({"pageBorders":{"display":"firstPage","zOrder":"back"}})"},
      {R"({"pageBorders":[null,{"style":"double","size":4},null,null,"allPages","page","front"]})",
       R"({"pageBorders":{"bottom":{"style":"double","size":4.0},)"
       R"("display":"allPages","offsetFrom":"page","zOrder":"front"}})"},
      {R"({"pageBorders":[null,null,null,null,null,null]})",
       "!invalid length 6, expected struct PageBorders with 7 elements"},
      {eight_borders, "!invalid length 8, expected fewer elements in array", Road::Tree},
      {eight_borders, "!invalid length 8, expected 7 elements in sequence",
       Road::Buffered},
      {R"({"background":{"themeColor":"accent1"}})", R"({"background":{"themeColor":"accent1"}})"},
      {R"({"background":{"color":{"rgb":"FFFFFF"},"themeShade":"BF"}})",
       R"({"background":{"color":{"rgb":"FFFFFF"},"themeShade":"BF"}})"},
      {R"({"background":{"color":"FF0000"}})", R"(!invalid type: string "FF0000", expected struct ColorValue)"},
      {R"({"docGrid":[null,null,null]})", R"({"docGrid":{}})"},
      {R"({"docGrid":[null,null]})", "!invalid length 2, expected struct DocumentGrid with 3 elements"},
      {R"({"docGrid":{"charSpace":-1,"linePitch":360,"type":"weird","LinePitch":"x"}})",
       R"({"docGrid":{"type":"weird","linePitch":360.0,"charSpace":-1.0}})"},
      {R"({"docGrid":{"linePitch":"360"}})", R"(!invalid type: string "360", expected f64)"},
      {R"({"footnotePr":{"numStart":2}})", R"({"footnotePr":{"numStart":2.0}})"},
      {R"({"footnotePr":[null,null,null,null,null]})",
       "!invalid length 5, expected struct NoteProperties with 6 elements"},
      {R"({"endnotePr":["docEnd","decimal",1,"continuous",null,null],"footnotePr":null})",
       R"({"endnotePr":{"position":"docEnd","numFmt":"decimal","numStart":1.0,"numRestart":"continuous"}})"},
  };
  testing::check_reads(cases, kSectionPropertiesJson);
}

// An empty list stays present and is written as [], while a null list is absent. Null isn't
// accepted as an element, although a column may be {} because both its members are optional. A
// story reference needs both type and rId, and an empty rId is still a value.
TEST(SectionPropertiesJson, ColumnsAndStoryReferences) {
  // Type is looked for before rId, so {} reports `type` and {"type":"first"} reports `rId`. Key
  // case matters here as well: "RId" doesn't fill rId, and "RID":5 is skipped without a type
  // error. Two equal footer references are both kept, whichever order their keys come in.
  const ReadCase cases[] = {
      {R"({"columns":[]})", R"({"columns":[]})"},
      {R"({"columns":null})", "{}"},
      {R"({"columns":[[4320]]})", "!invalid length 1, expected struct Column with 2 elements"},
      {R"({"columns":[[4320,null],{"space":720},{},[null,720]]})",
       R"({"columns":[{"width":4320.0},{"space":720.0},{},{"space":720.0}]})"},
      {R"({"columns":[[1,2,3]]})", "!invalid length 3, expected fewer elements in array", Road::Tree},
      {R"({"columns":[[1,2,3]]})", "!invalid length 3, expected 2 elements in sequence", Road::Buffered},
      {R"({"columns":[{"width":"4320"}]})", R"(!invalid type: string "4320", expected f64)"},
      {R"({"columns":[null]})", "!invalid type: null, expected struct Column"},
      {R"({"columns":{}})", "!invalid type: map, expected a sequence"},
      {R"({"columns":[{"Width":1,"space":1}]})", R"({"columns":[{"space":1.0}]})"},
      {R"({"columns":[{"space":null,"space":1}]})", "!duplicate field `space`", Road::Buffered},
      {R"({"headerReferences":[{"type":"first"}]})", "!missing field `rId`"},
      {R"({"headerReferences":[{}]})", "!missing field `type`"},
      {R"({"headerReferences":[["even","rId7"]]})", R"({"headerReferences":[{"type":"even","rId":"rId7"}]})"},
      {R"({"headerReferences":[["even"]]})", "!invalid length 1, expected struct StoryReference with 2 elements"},
      {R"({"footerReferences":[{"rId":"rId3","type":"first"},{"type":"first","rId":"rId3"}]})",
       R"({"footerReferences":[{"type":"first","rId":"rId3"},{"type":"first","rId":"rId3"}]})"},
      {R"({"headerReferences":[{"type":"first","rId":null}]})", "!invalid type: null, expected a string"},
      {R"({"headerReferences":[{"type":"odd","rId":"","RID":5}]})",
       R"({"headerReferences":[{"type":"odd","rId":""}]})"},
      {R"({"headerReferences":[{"type":"odd","RId":"rId1"}]})", "!missing field `rId`"},
      {R"({"headerReferences":[3]})", "!invalid type: integer `3`, expected struct StoryReference"},
      {R"({"headerReferences":[null]})", "!invalid type: null, expected struct StoryReference"},
      {R"({"headerReferences":[{"type":"a","type":"b","rId":"r"}]})", "!duplicate field `type`",
       Road::Buffered},
      {R"({"footerReferences":{"type":"default","rId":"r"}})", "!invalid type: map, expected a sequence"},
  };
  testing::check_reads(cases, kSectionPropertiesJson);
}

// Sets all 33 fields, since an absent one writes no key and would be missing from the key order
// test. A field added to the record needs a line here and an entry in the expected key list.
SectionProperties every_field_present() {
  // Filled by position: the style comes first and the size third, and the rest stay absent. The
  // order test looks for these two keys in the bottom side.
  BorderSpec side{"single", std::nullopt, 4.0, std::nullopt, std::nullopt, std::nullopt};
  SectionProperties s;
  s.section_id = "s1";
  s.page_width = 12240;
  s.page_height = 15840;
  s.orientation = "portrait";
  s.margin_top = s.margin_bottom = s.margin_left = s.margin_right = 1440;
  s.header_distance = s.footer_distance = 720;
  // Zero, like the false flags further down, is a present value and must still produce its key.
  s.gutter = 0;
  s.column_count = 2;
  s.column_space = 720;
  s.equal_width = false;
  s.separator = true;
  s.columns = std::vector<Column>{{4320.0, 720.0}};
  s.footnote_columns = 1;
  s.section_start = "nextPage";
  s.vertical_align = "top";
  s.bidi = false;
  s.header_references = std::vector<StoryReference>{{"default", "rId1"}};
  // Present but empty, so that the text must contain "footerReferences":[] instead of leaving the
  // key out.
  s.footer_references = std::vector<StoryReference>{};
  s.title_pg = true;
  s.even_and_odd_headers = false;
  s.line_numbers = LineNumbering{1.0, 5.0, 360.0, "newPage"};
  s.page_numbering = PageNumberingProperties{1.0, "decimal", std::nullopt, std::nullopt};
  s.page_borders = PageBorders{side, side, std::nullopt, std::nullopt, "allPages", "page", "front"};
  // Set by name, so the other members of the color stay absent without being listed.
  ColorValue white;
  white.rgb = "FFFFFF";
  s.background = SectionBackground{white, std::nullopt, std::nullopt, std::nullopt};
  // The record must exist before its member can be set through ->. The endnote record below is
  // left empty on purpose of coverage: an empty record still writes its key.
  s.footnote_pr = NoteProperties{};
  s.footnote_pr->num_start = 1.0;
  s.endnote_pr = NoteProperties{};
  s.doc_grid = DocumentGrid{"lines", 360.0, std::nullopt};
  s.paper_src_first = 7;
  s.paper_src_other = 8;
  return s;
}

// Collects the keys in the order in which the object yields them, so comparing the result checks
// the order as well as the set of keys.
std::vector<std::string> keys_of(const json::Value& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.as_object()) keys.push_back(key.str());
  return keys;
}

TEST(SectionPropertiesJson, KeyOrderPerWriter) {
  const SectionProperties section = every_field_present();
  // Bytes decide the order, so capitals come before small letters: after the common "column" the
  // next letters are C, S and s, which gives columnCount, columnSpace, columns.
  const std::vector<std::string> byte_order = {
      "background",      "bidi",           "columnCount",    "columnSpace",      "columns",
      "docGrid",         "endnotePr",      "equalWidth",     "evenAndOddHeaders", "footerDistance",
      "footerReferences", "footnoteColumns", "footnotePr",   "gutter",           "headerDistance",
      "headerReferences", "lineNumbers",   "marginBottom",   "marginLeft",       "marginRight",
      "marginTop",       "orientation",    "pageBorders",    "pageHeight",       "pageNumbering",
      "pageWidth",       "paperSrcFirst",  "paperSrcOther",  "sectionId",        "sectionStart",
      "separator",       "titlePg",        "verticalAlign"};
  // Comparing whole vectors fails on a missing key, an extra key or a changed position.
  EXPECT_EQ(keys_of(section_properties_to_value(section)), byte_order);

  const std::string text = section_properties_text_of(section);
  // The text follows member order, so only its start, its end and the empty list are pinned.
  // Sorted output would begin with "background" instead.
  EXPECT_TRUE(text.starts_with(R"({"sectionId":"s1","pageWidth":12240.0,)")) << text;
  EXPECT_TRUE(text.ends_with(R"("paperSrcFirst":7.0,"paperSrcOther":8.0})")) << text;
  EXPECT_NE(text.find(R"("footerReferences":[],)"), std::string::npos) << text;

  // Nested records sort in the tree too: a page border side lists "size" before "style".
  EXPECT_NE(tree_text_of(section).find(R"("bottom":{"size":4.0,"style":"single"})"), std::string::npos);
  SectionProperties references;
  // A reference shows the difference in its smallest form: the tree puts rId before type because r
  // sorts before t, while the text writer keeps type first.
  references.header_references = std::vector<StoryReference>{{"first", "rId3"}};
  EXPECT_EQ(tree_text_of(references), R"({"headerReferences":[{"rId":"rId3","type":"first"}]})");
  EXPECT_EQ(section_properties_text_of(references), R"({"headerReferences":[{"type":"first","rId":"rId3"}]})");
}

// JSON has no form for NaN or infinity, so both writers put null there, and null reads back as an
// absent number. The round trip is therefore not exact, and the test states what is left.
TEST(SectionPropertiesJson, NonFiniteNumbersAreWrittenNullAndReadBackAbsent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  SectionProperties section;
  section.margin_top = nan;
  section.columns = std::vector<Column>{{1440.0, nan}};
  // The first member is absent and writes no key, the second is present but not finite and writes
  // null, and the third is an ordinary zero.
  section.doc_grid = DocumentGrid{std::nullopt, -inf, 0.0};
  section.footnote_pr = NoteProperties{};
  section.footnote_pr->num_start = inf;

  const std::string expected =
      R"({"marginTop":null,"columns":[{"width":1440.0,"space":null}],"footnotePr":{"numStart":null},)"
      R"("docGrid":{"linePitch":null,"charSpace":0.0}})";
  EXPECT_EQ(section_properties_text_of(section), expected);

  // The record expected after reading: marginTop is gone, the column keeps its width, and
  // footnotePr remains as an empty record. It is built separately because the source record holds
  // NaN, which is unequal even to itself, so comparing with that one could never succeed.
  SectionProperties finite;
  finite.columns = std::vector<Column>{{1440.0, std::nullopt}};
  finite.doc_grid = DocumentGrid{std::nullopt, std::nullopt, 0.0};
  finite.footnote_pr = NoteProperties{};
  auto from_text = read_section_properties_from_content(*json::parse_content(expected));
  ASSERT_TRUE(from_text.has_value());
  EXPECT_EQ(*from_text, finite);
  // Repeats the check through the tree, whose writer must also have turned the non-finite numbers
  // into something that reads as absent.
  auto from_tree = read_section_properties_from_value(section_properties_to_value(section));
  ASSERT_TRUE(from_tree.has_value());
  EXPECT_EQ(*from_tree, finite);
}

// These readers return a result around an optional. The outer layer tells whether reading
// succeeded, the inner one whether there was a value, so null is a success with nothing inside and
// not an error.
TEST(SectionPropertiesJson, ListReadersTakeNullAsAbsent) {
  auto columns = read_column_list_from_value(json::Value());
  ASSERT_TRUE(columns.has_value());
  // The arrow reaches through the result to the optional, so this asks about the inner layer; the
  // line above asked about the outer one.
  EXPECT_FALSE(columns->has_value());
  auto references = read_story_reference_list_from_content(json::Content());
  ASSERT_TRUE(references.has_value());
  EXPECT_FALSE(references->has_value());
  auto grid = read_document_grid_from_value(json::Value());
  ASSERT_TRUE(grid.has_value());
  EXPECT_FALSE(grid->has_value());
  auto empty = read_column_list_from_content(*json::parse_content("[]"));
  // The && keeps the order: the inner optional is only asked once the read is known to have
  // succeeded. Unlike null, [] gives a list that is present and empty.
  ASSERT_TRUE(empty.has_value() && empty->has_value());
  EXPECT_TRUE((*empty)->empty());
}

// A matcher returns the position of a key in member order, the same order the array form uses. For
// an unknown key it returns the number of members, one past the last position.
TEST(SectionPropertiesJson, KeyMatchersAreExact) {
  struct Match {
    // All matchers share this signature, so one table can hold a row for each of them through a
    // plain function pointer.
    std::size_t (*matcher)(std::string_view);
    const char* key;
    std::size_t field;
  };
  // With 33 section fields the last, paperSrcOther, is 32, and 33 means no match, as for
  // "PageWidth" and the empty key. Likewise linePitch is 1 of 3 in the grid, and "LinePitch" gives
  // 3. Inserting a member shifts the numbers behind it as well as the no-match value.
  const Match matches[] = {
      {match_section_properties_field, "sectionId", 0},
      {match_section_properties_field, "columns", 15},
      {match_section_properties_field, "paperSrcOther", 32},
      {match_section_properties_field, "PageWidth", 33},
      {match_section_properties_field, "", 33},
      {match_line_numbering_field, "restart", 3},
      {match_line_numbering_field, "countby", 4},
      {match_page_numbering_field, "chapterSeparator", 3},
      {match_page_borders_field, "zOrder", 6},
      {match_page_borders_field, "insideH", 7},
      {match_section_background_field, "themeShade", 3},
      {match_document_grid_field, "linePitch", 1},
      {match_document_grid_field, "LinePitch", 3},
      {match_column_field, "space", 1},
      {match_column_field, "w", 2},
      {match_story_reference_field, "rId", 1},
      {match_story_reference_field, "RId", 2},
  };
  // The key is printed on failure because the numbers alone don't tell which row went wrong.
  for (const Match& m : matches) EXPECT_EQ(m.matcher(m.key), m.field) << m.key;
}

}  // namespace
}  // namespace qo::model
