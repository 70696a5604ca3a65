/*
 * Stamps paragraph ids by source ordinal and gathers the ids already in use, both in JSON trees
 * and in typed records. An object's sourceOrdinal belongs to the first w:p of its raw XML, and
 * each later w:p counts one up from there. The JSON walk and the record restamps take the same
 * callback, stamp_raw_xml_paragraphs, to write ids into that text. The gathering functions fill a
 * ParaIdSet from paraId fields and from raw XML alike.
 */
#include "package/writer/json_source_ordinals.h"

#include <gtest/gtest.h>

#include <string>

#include "common/json/text_reader.h"
#include "common/json/value.h"
#include "model/json/document/source_ordinal_walk.h"
#include "model/paragraph.h"
#include "model/table.h"
#include "package/paragraph_id_restamp.h"

namespace qo::writer {
namespace {

// A parse failure is recorded but does not stop the test; the empty value returned then avoids
// reading a missing result.
json::Value parse(const std::string& text) {
  auto value = json::parse_value(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value ? *value : json::Value();
}

constexpr const char* kThree = "<w:p/><w:p></w:p><w:p/>";

TEST(JsonSourceOrdinals, StampsRawXmlByOrdinalRange) {
  // Ordinal 11 is left out on purpose of the range 10 to 12 that kThree covers from ordinal 10:
  // the first and third paragraphs get ids and the middle one stays bare. Id 13 lies just past
  // that range.
  const IdsByOrdinal ids{{10, "0000000A"}, {12, "0000000C"}, {13, "0000000D"}};
  struct Case {
    const char* label;
    std::string input;
    std::string expected;
  };
  // An ordinal that is negative or fractional leaves the text alone, as does XML that cannot be
  // scanned. For a paragraph object the id goes into its paraId field and repeatedParaId is
  // dropped, while its xml text stays as it was.
  const std::vector<Case> cases = {
      {"first and third of three",
       std::string(R"({"type":"rawXml","sourceOrdinal":10,"xml":")") + kThree + R"("})",
       R"({"type":"rawXml","sourceOrdinal":10,"xml":"<w:p w14:paraId=\"0000000A\"/><w:p></w:p><w:p w14:paraId=\"0000000C\"/>"})"},
      {"a note's verbatim XML",
       R"({"type":"footnote","sourceOrdinal":13,"verbatimXml":"<w:footnote><w:p/></w:footnote>"})",
       R"({"type":"footnote","sourceOrdinal":13,"verbatimXml":"<w:footnote><w:p w14:paraId=\"0000000D\"/></w:footnote>"})"},
      {"no ids in range", std::string(R"({"sourceOrdinal":0,"xml":")") + kThree + R"("})",
       std::string(R"({"sourceOrdinal":0,"xml":")") + kThree + R"("})"},
      {"negative ordinal", std::string(R"({"sourceOrdinal":-1,"xml":")") + kThree + R"("})",
       std::string(R"({"sourceOrdinal":-1,"xml":")") + kThree + R"("})"},
      {"fractional ordinal", std::string(R"({"sourceOrdinal":1.5,"xml":")") + kThree + R"("})",
       std::string(R"({"sourceOrdinal":1.5,"xml":")") + kThree + R"("})"},
      {"text that cannot be scanned stays", R"({"sourceOrdinal":10,"xml":"<w:p a>"})",
       R"({"sourceOrdinal":10,"xml":"<w:p a>"})"},
      {"paragraph objects as before, raw text of a paragraph untouched",
       R"({"type":"paragraph","sourceOrdinal":12,"repeatedParaId":true,"xml":"<w:p/>"})",
       R"({"type":"paragraph","sourceOrdinal":12,"paraId":"0000000C","xml":"<w:p/>"})"},
      {"nested under an object without ordinal",
       R"({"type":"paragraph","content":[{"sourceOrdinal":13,"xml":"<w:p/>"}]})",
       R"({"type":"paragraph","content":[{"sourceOrdinal":13,"xml":"<w:p w14:paraId=\"0000000D\"/>"}]})"},
  };
  for (const auto& c : cases) {
    auto tree = parse(c.input);
    // The walk changes the tree in place. Comparing parsed values keeps the spacing of the JSON
    // text out of the result.
    model::walk_json_source_ordinals(tree, ids, stamp_raw_xml_paragraphs);
    EXPECT_EQ(tree, parse(c.expected)) << c.label;
  }
}

TEST(JsonSourceOrdinals, RangeStopsAtTheLastOrdinal) {
  // The first w:p has ordinal 4294967294 and the second would have 4294967295, the largest 32-bit
  // value. The second stays bare although the map holds an id for it, so the range ends before
  // that value.
  auto tree = parse(R"({"sourceOrdinal":4294967294,"xml":"<w:p/><w:p/>"})");
  model::walk_json_source_ordinals(tree, {{4294967294u, "00000001"}, {4294967295u, "00000002"}},
                                   stamp_raw_xml_paragraphs);
  EXPECT_EQ(tree, parse(R"({"sourceOrdinal":4294967294,"xml":"<w:p w14:paraId=\"00000001\"/><w:p/>"})"));
}

TEST(JsonSourceOrdinals, StoryRestampsReachRawXml) {
  model::DocumentBody body;
  // The raw table block carries ordinal 4, which goes to its first w:p, however deep in the cells
  // it stands.
  body.content.push_back(model::BlockContent(
      model::Shared<model::RawInlineXml>(model::RawInlineXml{"<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>", 4})));
  ASSERT_TRUE(model::restamp_body_paragraph_ids(body, {{4, "00000004"}}, stamp_raw_xml_paragraphs));
  EXPECT_EQ((*body.content[0].get_if<model::RawInlineXml>())->xml,
            R"(<w:tbl><w:tr><w:tc><w:p w14:paraId="00000004"/></w:tc></w:tr></w:tbl>)");

  std::vector<model::Note> notes(1);
  notes[0].type = "footnote";
  notes[0].note_type = "normal";
  // Ordinal 2 is the note's first paragraph, which has no entry in the map and keeps its id; the
  // second paragraph is ordinal 3 and is stamped.
  notes[0].source_ordinal = 2;
  notes[0].verbatim_xml = R"(<w:footnote w:id="1"><w:p w14:paraId="00000001"/><w:p/></w:footnote>)";
  ASSERT_TRUE(model::restamp_note_paragraph_ids(notes, {{3, "00000003"}}, stamp_raw_xml_paragraphs));
  EXPECT_EQ(notes[0].verbatim_xml,
            R"(<w:footnote w:id="1"><w:p w14:paraId="00000001"/><w:p w14:paraId="00000003"/></w:footnote>)");
}

std::vector<std::uint32_t> collected(const std::string& text) {
  reader::ParaIdSet used;
  collect_para_ids_from_json(parse(text), used);
  std::vector<std::uint32_t> ids;
  // The set is asked about fixed candidates in ascending order, so the result is sorted whatever
  // order the ids were found in.
  for (std::uint32_t id : {0x1u, 0x2u, 0x3u, 0x4u, 0x5u, 0x7FFFFFFFu}) {
    if (used.contains(id)) ids.push_back(id);
  }
  return ids;
}

TEST(JsonSourceOrdinals, CollectsIdsEverywhere) {
  EXPECT_EQ(collected(R"({"paraId":"00000001","content":[{"rows":[{"cells":[{"content":[)"
                      R"({"paraId":"00000002"}]}]}]}]})"),
            (std::vector<std::uint32_t>{1, 2}));
  // Both w14:paraId and a bare paraId attribute on a w:p are gathered, and text that cannot be
  // scanned adds nothing without stopping the walk.
  EXPECT_EQ(collected(R"([{"verbatimXml":"<w:p w14:paraId=\"00000003\"/><w:p w14:paraId=\"80000000\"/>"},)"
                      R"({"xml":"<a><w:p paraId=\"00000004\"/></a>"},{"xml":"<w:p a>"}])"),
            (std::vector<std::uint32_t>{3, 4}));
  // A paraId that is a number does not end the descent: the object nested beside it still yields
  // 5.
  EXPECT_EQ(collected(R"({"paraId":"80000000","x":{"paraId":"7FFFFFFF"},"y":{"paraId":5,"z":{"paraId":"00000005"}}})"),
            (std::vector<std::uint32_t>{5, 0x7FFFFFFF}));
  // A text box's blocks inside a run's shape.
  EXPECT_EQ(collected(R"({"type":"paragraph","content":[{"content":[{"type":"shape","shape":{"textBody":)"
                      R"({"content":[{"type":"paragraph","paraId":"00000001"}]}}}]}]})"),
            (std::vector<std::uint32_t>{1}));
}

TEST(JsonSourceOrdinals, CollectsFromRecords) {
  // This paragraph is placed both in a table cell here and in the header below. Each check uses
  // its own set, so the header's id 2 cannot come from the body.
  model::Paragraph inner;
  inner.para_id = "00000002";
  model::TableCell cell;
  cell.content.push_back(model::BlockContent(model::Shared<model::Paragraph>(inner)));
  model::TableRow row;
  row.cells.push_back(cell);
  model::Table table;
  table.rows.push_back(row);
  model::DocumentBody body;
  body.content.push_back(model::BlockContent(model::Shared<model::Table>(table)));
  // Gathering needs no source ordinal, so a raw block without one still yields its ids.
  body.content.push_back(model::BlockContent(
      model::Shared<model::RawInlineXml>(model::RawInlineXml{R"(<w:p w14:paraId="00000003"/>)", std::nullopt})));
  reader::ParaIdSet used;
  collect_body_para_ids(body, used);
  EXPECT_TRUE(used.contains(2));
  EXPECT_TRUE(used.contains(3));

  model::HeaderFooterEntry header{"rId1", {"header", "default", {}, {}, std::nullopt}};
  header.record.content.push_back(model::BlockContent(model::Shared<model::Paragraph>(inner)));
  reader::ParaIdSet header_ids;
  collect_header_footer_para_ids({header}, header_ids);
  EXPECT_TRUE(header_ids.contains(2));

  model::Note note;
  note.type = "footnote";
  note.note_type = "normal";
  note.verbatim_xml = R"(<w:footnote><w:p w14:paraId="00000004"/></w:footnote>)";
  reader::ParaIdSet note_ids;
  collect_note_para_ids({note}, note_ids);
  EXPECT_TRUE(note_ids.contains(4));
}

}  // namespace
}  // namespace qo::writer
