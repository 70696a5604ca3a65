// Where the edited-paragraph save finds a paragraph: among the opened body paragraphs, by place
// when the counts agree and the id there matches, else by an id that one body paragraph carries,
// else by its place in a full write of the model.
#include "package/writer/edited_paragraphs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/paragraph.h"

namespace qo::writer {
namespace {

std::string paragraph(const char* id, const std::string& content = "") {
  return std::string("<w:p w14:paraId=\"") + id + "\">" + content + "</w:p>";
}

// A text box whose paragraph carries `id`, inside a run.
std::string text_box(const char* id) {
  return "<w:r><w:pict><v:textbox><w:txbxContent>" + paragraph(id) + "</w:txbxContent></v:textbox></w:pict></w:r>";
}

TEST(EditedParagraphs, BodyParagraphsLeaveTextBoxesOut) {
  const std::string text = "<w:body>" + paragraph("00000001", text_box("00000002")) + "<w:p w14:paraId=\"00000002\"/>" +
                           "<w:tbl><w:tr><w:tc><w:p w14:paraId=\"00000003\"></w:p\n></w:tc></w:tr></w:tbl></w:body>";
  const auto opened = scan_opened_paragraphs(text);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->scanned.size(), 4u);
  EXPECT_EQ(opened->body, (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_FALSE(scan_opened_paragraphs("<w:body><w:p><w:r/></w:body>"));  // a paragraph left open
}

TEST(EditedParagraphs, LocatesByPlaceElseByAnIdOneBodyParagraphCarries) {
  // Two body paragraphs carry 0000000A; a text box in the first carries 0000000B, as does the third.
  const std::string text = "<w:body>" + paragraph("0000000A", text_box("0000000B")) + paragraph("0000000A") +
                           paragraph("0000000B") + "</w:body>";
  const auto opened = scan_opened_paragraphs(text);
  ASSERT_TRUE(opened);
  const struct {
    std::uint64_t count;
    EditedParagraph paragraph;
    std::optional<std::size_t> found;
  } cases[] = {
      {3, {1, "0000000A"}, 2},              // by its place
      {3, {2, "0000000B"}, 3},              // by its place, the text box's copy of its id passed by
      {4, {1, "0000000A"}, std::nullopt},   // the counts disagree, and two body paragraphs carry it
      {4, {2, "0000000B"}, 3},              // the counts disagree, and one body paragraph carries it
      {3, {0, "0000000B"}, 3},              // the place holds another id: the one carrier of its own
      {3, {1, "0000000C"}, std::nullopt},   // carried nowhere
  };
  for (const auto& c : cases) {
    EXPECT_EQ(locate_edited_paragraph(*opened, {}, c.count, c.paragraph), c.found)
        << c.count << " " << c.paragraph.ordinal << " " << c.paragraph.opened_id;
  }
}

TEST(EditedParagraphs, LocatesByThePlaceOfAFullWriteWhenARawBlockHoldsParagraphs) {
  // The raw block's w:p is no paragraph of the model, so the body paragraphs outnumber the
  // model's; a full write would replay it, so the count of all w:p elements agrees.
  const std::string raw = R"(<x:wrap xmlns:x="urn:x" xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:p/></x:wrap>)";
  const std::string text = "<w:body>" + raw + paragraph("0000000A") + paragraph("0000000A") + "</w:body>";
  const auto opened = scan_opened_paragraphs(text);
  ASSERT_TRUE(opened);
  auto block = model::Shared<model::RawInlineXml>::make();
  block.unshare().xml = raw;
  std::vector<model::BlockContent> blocks = {model::BlockContent(block)};
  for (int i = 0; i < 2; ++i) {
    auto carrier = model::Shared<model::Paragraph>::make();
    carrier.unshare().para_id = "0000000A";
    blocks.emplace_back(carrier);
  }
  EXPECT_EQ(locate_edited_paragraph(*opened, blocks, 2, {1, "0000000A"}), 2u);
  EXPECT_EQ(locate_edited_paragraph(*opened, {}, 2, {1, "0000000A"}), std::nullopt);  // no such write
}

}  // namespace
}  // namespace qo::writer
