// Header and footer parts read through the package reader, with their watermarks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/json/pictures_shapes/watermark_json.h"
#include "reader/story_packages.h"

namespace {

using qo::test::open_story_package;
using qo::test::PackageFiles;
using qo::test::word_part;

// The tag is left open on purpose: rels() adds the relationships and the closing tag, so this
// string is not well-formed on its own.
constexpr const char* kRelsStart =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
constexpr const char* kHeaderType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
constexpr const char* kFooterType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
constexpr const char* kImageType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// Nothing is escaped, so arguments must already be valid inside double-quoted attributes. The
// extra text follows the closing quote of Target directly and must begin with a space, as in "
// TargetMode=\"External\"".
std::string relationship(const std::string& id, const std::string& type,
                         const std::string& target, const std::string& extra = "") {
  return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"" +
         extra + "/>";
}

std::string rels(const std::string& inner) { return kRelsStart + inner + "</Relationships>"; }

// The q1 prefix is declared beside the usual w, v, o and r so that StoriesInRelationshipOrder can
// check which root bindings a header keeps: only q1 is expected there. The inner markup can use
// the other four prefixes without declaring them.
std::string header(const std::string& inner) {
  return "<w:hdr xmlns:w=\"urn:w\" xmlns:v=\"urn:schemas-microsoft-com:vml\" "
         "xmlns:o=\"urn:o\" xmlns:r=\"urn:r\" xmlns:q1=\"urn:q\">" + inner + "</w:hdr>";
}

// An absent watermark becomes the word none, which no expected JSON equals, so a missing watermark
// fails as a readable comparison instead of dereferencing an empty optional.
std::string watermark_json(const std::optional<qo::model::Watermark>& watermark) {
  if (!watermark) return "none";
  std::string out;
  qo::model::write_watermark_json(*watermark, out);
  return out;
}

TEST(HeaderFooterLoader, StoriesInRelationshipOrder) {
  // Eight relationships give three headers and one footer. The external target, the missing part,
  // the empty part and the relationship whose type uses the purl.oclc.org address give no entry.
  // The order of the ids matters: rH2 stands before rH1, so a list sorted by id would fail.
  auto parsed = open_story_package(
      {{"word/_rels/document.xml.rels",
        rels(relationship("rF", kFooterType, "footer1.xml") +
             relationship("rH2", kHeaderType, "header1.xml") +
             relationship("rH1", kHeaderType, "HEADER1.XML") +
             relationship("rX", kHeaderType, "http://x/h.xml", " TargetMode=\"External\"") +
             relationship("rM", kHeaderType, "missing.xml") +
             relationship("rE", kHeaderType, "empty.xml") +
             relationship("rS", "http://purl.oclc.org/ooxml/officeDocument/relationships/header",
                          "header1.xml") +
             relationship("rW", kHeaderType, "wrong.xml"))},
       {"word/header1.xml", header("<w:p/><w:p/>")},
       {"word/footer1.xml", "<w:ftr xmlns:w=\"urn:w\"><w:p/></w:ftr>"},
       {"word/empty.xml", ""},
       {"word/wrong.xml", "<w:ftr xmlns:w=\"urn:w\"><w:p/></w:ftr>"}});
  // The message is streamed only when the assertion fails, so error() is not called on a
  // successful result.
  ASSERT_TRUE(parsed) << parsed.error().message();
  const auto& package = parsed->document.package;
  ASSERT_TRUE(package.header_entries);
  const auto& headers = *package.header_entries;
  ASSERT_EQ(headers.size(), 3u);
  EXPECT_EQ(headers[0].key, "rH2");
  EXPECT_EQ(headers[1].key, "rH1");
  EXPECT_EQ(headers[2].key, "rW");
  // rH2 and rH1 both lead to word/header1.xml, the second through the target HEADER1.XML, so part
  // names are matched ignoring case. Each relationship gets its own entry with both paragraphs,
  // even though the part is the same.
  EXPECT_EQ(headers[0].record.content.size(), 2u);
  EXPECT_EQ(headers[1].record.content.size(), 2u);
  // The part behind rW has a w:ftr root. A header relationship to such a part still gives an
  // entry, but one without blocks, so the paragraph inside it is not read.
  EXPECT_TRUE(headers[2].record.content.empty());
  const std::vector<qo::model::RawAttribute> bindings{{"xmlns:q1", "urn:q"}};
  EXPECT_EQ(headers[0].record.custom_root_bindings, bindings);
  for (const auto& entry : headers) {
    EXPECT_EQ(entry.record.type, "header");
    EXPECT_EQ(entry.record.hdr_ftr_type, "default");
  }
  ASSERT_TRUE(package.footer_entries);
  ASSERT_EQ(package.footer_entries->size(), 1u);
  EXPECT_EQ(package.footer_entries->at(0).record.type, "footer");
  EXPECT_EQ(package.footer_entries->at(0).record.content.size(), 1u);
  EXPECT_EQ(parsed->document.warnings, std::nullopt) << "skipped relationships warn of nothing";
}

TEST(HeaderFooterLoader, Failures) {
  struct Case {
    PackageFiles files;
    std::uint64_t relationships_limit;
    std::string message;
  };
  // In the first case the target climbs out of word/ and then above the package root, and the high
  // limit keeps the count from failing first. In the second, each relationships part lists one
  // relationship and the limit is 2, yet the error is expected in _rels/.rels, so the count cannot
  // start afresh in each part.
  const std::vector<Case> cases{
      {{{"word/_rels/document.xml.rels", rels(relationship("rH", kHeaderType, "../../x.xml"))}},
       100000,
       "invalid relationship in word/document.xml: unsafe internal target path ../../x.xml"},
      {{{"_rels/.rels",
         rels(relationship("r1",
                           "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                           "officeDocument",
                           "word/document.xml"))},
        {"word/_rels/document.xml.rels", rels(relationship("rH", kHeaderType, "header1.xml"))},
        {"word/header1.xml", header("<w:p/>")}},
       2,
       "resource limit relationships exceeded in _rels/.rels"}};
  for (const Case& c : cases) {
    qo::package::ParseLimits limits;
    limits.relationships = c.relationships_limit;
    auto parsed = open_story_package(c.files, limits);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message(), c.message);
  }
}

// Reads the watermark of a package with a single header, related as rH. The files are taken by
// value because the document relationships, the header and perhaps its relationships are added to
// them, so callers must not pass parts with those names themselves.
std::optional<qo::model::Watermark> watermark_of(const std::string& header_inner,
                                                 PackageFiles more = {},
                                                 const std::string& header_rels = "") {
  more.push_back({"word/_rels/document.xml.rels", rels(relationship("rH", kHeaderType, "header1.xml"))});
  more.push_back({"word/header1.xml", header(header_inner)});
  // Without header_rels the header has no relationships part of its own, and the document's
  // relationships hold only rH, so an image id such as rI then leads nowhere.
  if (!header_rels.empty()) more.push_back({"word/_rels/header1.xml.rels", rels(header_rels)});
  auto parsed = open_story_package(more);
  // A fatal assertion needs a function returning void, so a failed open is recorded here and the
  // next line leaves before the result is used.
  EXPECT_TRUE(parsed) << parsed.error().message();
  if (!parsed || !parsed->document.package.header_entries) return std::nullopt;
  return parsed->document.package.header_entries->at(0).record.watermark;
}

TEST(HeaderWatermark, TextWatermarks) {
  struct Case {
    std::string shapes;
    std::string json;
  };
  // The first shape names no font and gets Calibri; rotation 315 reads as diagonal and opacity .5
  // as semitransparent. In the second, the first v:fill decides, the quotes around Arial Black are
  // dropped, a missing fillcolor becomes #C0C0C0 and rotation 5 reads as horizontal. In the third,
  // the shape named WaterMarkX has neither text nor picture and is passed over for the one inside
  // the group, which comes before the shape with the text later. An empty font name falls back to
  // Calibri and a missing string gives empty text.
  const std::vector<Case> cases{
      {"<w:p><w:r><w:pict><v:shape style=\"rotation:315\" fillcolor=\"silver\">"
       "<v:fill opacity=\".5\"/><v:textpath string=\"DRAFT\"/></v:shape></w:pict></w:r></w:p>",
       R"({"kind":"text","text":"DRAFT","font":"Calibri","color":"silver","semitransparent":true,"layout":"diagonal"})"},
      {"<v:shape id=\"plain\" style=\"rotation:5\"><v:fill opacity=\"1\"/><v:fill opacity=\".1\"/>"
       "<v:textpath string=\"A\" style=\"font-family:&quot;Arial Black&quot;\"/></v:shape>",
       R"({"kind":"text","text":"A","font":"Arial Black","color":"#C0C0C0","semitransparent":false,"layout":"horizontal"})"},
      {"<v:shape id=\"WaterMarkX\"/><v:group><v:shape style=\"rotation:-45\" fillcolor=\"#fff\">"
       "<v:fill opacity=\"32768f\"/><v:textpath style=\"font-family:''\"/></v:shape></v:group>"
       "<v:shape><v:textpath string=\"later\"/></v:shape>",
       R"({"kind":"text","text":"","font":"Calibri","color":"#fff","semitransparent":false,"layout":"diagonal"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(watermark_json(watermark_of(c.shapes)), c.json) << c.shapes;
}

TEST(HeaderWatermark, TextIsCutToWholeCharactersWithin32767Bytes) {
  // These 32766 letters and one two-byte character make 32768 bytes. A plain cut at 32767 would
  // keep half of that character, so it has to go whole, leaving 32766 bytes.
  const std::string straddling = std::string(32766, 'b') + "\xC3\xA9";
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {std::string(40000, 'a'), std::string(32767, 'a')},
      {std::string(32767, 'a'), std::string(32767, 'a')},
      {straddling, std::string(32766, 'b')},
  };
  for (const auto& c : cases) {
    // The shape has no id: a v:textpath is enough to make it a watermark.
    const auto watermark = watermark_of("<v:shape><v:textpath string=\"" + c.text + "\"/></v:shape>");
    ASSERT_TRUE(watermark);
    const auto* text = std::get_if<qo::model::watermark::Text>(&*watermark);
    ASSERT_NE(text, nullptr);
    // The sizes are compared as well, so a wrong cut shows up as two short numbers and not just as
    // two very long strings.
    EXPECT_EQ(text->text.size(), c.kept.size());
    EXPECT_EQ(text->text, c.kept);
  }
}

TEST(HeaderWatermark, PictureWidths) {
  struct Case {
    std::string width;
    std::optional<double> emu;
  };
  // A point is 12700 EMU and an inch 914400, so 468 * 12700 and 6.5 * 914400 both give 5943600. A
  // bare number counts as points: 100 * 12700 = 1270000. The unit pc and a space before the unit
  // give no width, yet the watermark itself is still read.
  const std::vector<Case> cases{{"468pt", 5943600.0},
                                {"6.5in", 5943600.0},
                                {"100", 1270000.0},
                                {"10pc", std::nullopt},
                                {"1 pt", std::nullopt}};
  for (const Case& c : cases) {
    const auto watermark = watermark_of("<v:shape id=\"PowerPlusWaterMarkObject\" style=\"width:" +
                                        c.width + "\"><v:imagedata r:id=\"rI\"/></v:shape>");
    ASSERT_TRUE(watermark);
    const auto* picture = std::get_if<qo::model::watermark::Picture>(&*watermark);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width_emu, c.emu) << c.width;
    // Neither the header nor the document has a relationship rI in this package. The id is kept as
    // written while the media path stays empty.
    EXPECT_EQ(picture->rel_id, "rI");
    EXPECT_EQ(picture->media_path, std::nullopt);
    EXPECT_FALSE(picture->washout);
  }
}

// A part is named as stored, finds its own relationships from that name ignoring case, and
// falls back to the main part's relationships; footers and other roots keep their rules.
TEST(HeaderFooterLoader, PartNamesAndRelationshipParts) {
  const std::string picture =
      "<w:p><w:r><w:pict><v:shape id=\"PowerPlusWaterMarkObject\"><v:imagedata r:id=\"rI\"/>"
      "</v:shape></w:pict></w:r></w:p>";
  // Both relationships use the id rI but lead to different images, so the media path found tells
  // which relationships part was consulted.
  const std::string image = relationship("rI", kImageType, "media/image1.png");
  const std::string elsewhere = relationship("rI", kImageType, "media/other.png");
  struct Case {
    const char* label;
    PackageFiles files;
    // This also picks the branch of the loop below: with a path the package must hold one header,
    // without one it must hold one footer, and header_blocks is then not looked at.
    std::optional<std::string> header_image;  // media path of the header's watermark
    std::size_t header_blocks;
  };
  // In the first case the document also has an rI, leading to other.png, so getting image1.png
  // proves that the header's own relationships come first. In the third, the w:ftr root costs the
  // header its blocks but not its watermark, whereas the same markup reached as a footer gives
  // none.
  const std::vector<Case> cases{
      {"own relationships found from the stored name",
       {{"word/_rels/document.xml.rels",
         rels(relationship("rH", kHeaderType, "header1.xml") + elsewhere)},
        {"word/Header1.XML", header(picture)},
        {"word/_rels/HEADER1.xml.RELS", rels(image)}},
       "word/media/image1.png", 1},
      {"main relationships serve a header without its own",
       {{"word/_rels/document.xml.rels",
         rels(relationship("rH", kHeaderType, "header1.xml") + image)},
        {"word/header1.xml", header(picture)}},
       "word/media/image1.png", 1},
      {"a header with another root keeps its watermark",
       {{"word/_rels/document.xml.rels",
         rels(relationship("rH", kHeaderType, "header1.xml") + image)},
        {"word/header1.xml", "<w:ftr xmlns:w=\"urn:w\" xmlns:v=\"urn:v\" xmlns:r=\"urn:r\">" +
                                 picture + "</w:ftr>"}},
       "word/media/image1.png", 0},
      {"footers carry no watermark",
       {{"word/_rels/document.xml.rels",
         rels(relationship("rF", kFooterType, "footer1.xml") + image)},
        {"word/footer1.xml", "<w:ftr xmlns:w=\"urn:w\" xmlns:v=\"urn:v\" xmlns:r=\"urn:r\">" +
                                 picture + "</w:ftr>"}},
       std::nullopt, 0},
  };
  for (const Case& c : cases) {
    PackageFiles files = c.files;
    // Both images are stored in each case, so looking in the wrong relationships part would yield
    // the path of other.png and not just an absent one.
    files.push_back({"word/media/image1.png", "\x89PNG"});
    files.push_back({"word/media/other.png", "\x89PNG"});
    auto parsed = open_story_package(files);
    ASSERT_TRUE(parsed) << c.label << ": " << parsed.error().message();
    const auto& package = parsed->document.package;
    if (c.header_image) {
      ASSERT_TRUE(package.header_entries && package.header_entries->size() == 1u) << c.label;
      const auto& story = package.header_entries->at(0).record;
      EXPECT_EQ(story.content.size(), c.header_blocks) << c.label;
      ASSERT_TRUE(story.watermark) << c.label;
      const auto* found = std::get_if<qo::model::watermark::Picture>(&*story.watermark);
      ASSERT_NE(found, nullptr) << c.label;
      EXPECT_EQ(found->media_path, c.header_image) << c.label;
    } else {
      ASSERT_TRUE(package.footer_entries && package.footer_entries->size() == 1u) << c.label;
      EXPECT_EQ(package.footer_entries->at(0).record.watermark, std::nullopt) << c.label;
    }
  }

  // The w:hdr element is never closed. Such a header fails the whole open, unlike a missing or
  // empty one, and the error names the part as stored, not as the target header1.xml spells it.
  auto broken = open_story_package(
      {{"word/_rels/document.xml.rels", rels(relationship("rH", kHeaderType, "header1.xml"))},
       {"word/Header1.XML", "<w:hdr>"}});
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().part, "word/Header1.XML");
}

TEST(HeaderWatermark, PictureImageLookup) {
  // The first target resolves against word/, and the second is absolute and differs in case. The
  // third resolves to elsewhere/image1.png, which is not stored, and is still expected to find the
  // image with the same file name under word/media.
  const std::vector<std::string> targets{"media/image1.png", "/word/media/IMAGE1.PNG",
                                         "../elsewhere/image1.png"};
  for (const std::string& target : targets) {
    // The shape has no id, so the gain on its image is what marks it as a watermark. The same gain
    // is read as washout, which stays false in PictureWidths, where no gain is given.
    const auto watermark = watermark_of(
        "<v:shape><v:imagedata r:id=\"rI\" gain=\"19661f\"/></v:shape>",
        {{"word/media/image1.png", "\x89PNG"}}, relationship("rI", kImageType, target));
    ASSERT_TRUE(watermark) << target;
    const auto* picture = std::get_if<qo::model::watermark::Picture>(&*watermark);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->media_path, "word/media/image1.png") << target;
    EXPECT_EQ(picture->content_type, "image/png");
    EXPECT_TRUE(picture->washout);
    EXPECT_EQ(picture->scale, 1.0);
  }
  // With neither a gain nor an id that speaks of a watermark, a picture in a header is just a
  // picture.
  EXPECT_EQ(watermark_of("<v:shape id=\"x\"><v:imagedata r:id=\"rI\"/></v:shape>"), std::nullopt);
}

TEST(HeaderWatermark, HeadersShowingOnePictureShareItsData) {
  PackageFiles files{{"word/media/image1.png", "\x89PNG"}};
  files.push_back({"word/_rels/document.xml.rels",
                   rels(relationship("rH1", kHeaderType, "header1.xml") +
                        relationship("rH2", kHeaderType, "header2.xml"))});
  // The loop variable is a std::string because a literal cannot be joined to a const char* with +.
  for (const std::string name : {"header1", "header2"}) {
    files.push_back({"word/" + name + ".xml", header("<v:shape id=\"PowerPlusWaterMarkObject\"><v:imagedata r:id=\"rI\"/></v:shape>")});
    // Each header reaches the image through its own relationships part, so the sharing checked
    // below cannot come from one common relationship.
    files.push_back({"word/_rels/" + name + ".xml.rels",
                     rels(relationship("rI", kImageType, "media/image1.png"))});
  }
  auto parsed = open_story_package(files);
  ASSERT_TRUE(parsed) << parsed.error().message();
  const auto& entries = parsed->document.package.header_entries;
  ASSERT_TRUE(entries && entries->size() == 2u);
  std::vector<const qo::model::watermark::Picture*> pictures;
  for (const auto& entry : *entries) {
    ASSERT_TRUE(entry.record.watermark);
    pictures.push_back(std::get_if<qo::model::watermark::Picture>(&*entry.record.watermark));
    // The pointer is tested before data_url is read, since get_if gives null for a text watermark.
    ASSERT_TRUE(pictures.back() && pictures.back()->data_url);
  }
  EXPECT_TRUE(pictures[0]->data_url->text().starts_with("data:image/png;base64,"));
  // Equal text would not be enough here: both headers must refer to one record, so that the
  // encoded image is held once.
  EXPECT_TRUE(pictures[0]->data_url->same_record(*pictures[1]->data_url));
}

}  // namespace
