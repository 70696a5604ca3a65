// The relationship work of a full save: new ids, media parts, content types, numbering, the
// kept text of relationships parts, and every place a picture or hyperlink can stand.
#include <gtest/gtest.h>

#include <map>

#include "model/block_sdt.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "model/shape.h"
#include "model/watermark.h"
#include "package/reader/package_reader.h"
#include "package/writer/relationships_editor.h"
#include "package/writer/save_driver.h"

namespace qo::writer {
namespace {

constexpr std::string_view kPng1x1 =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";
// Left open on purpose: callers append their relationships and the end tag, and the refusal test
// uses it unclosed as a part that cannot be edited.
constexpr std::string_view kRelationshipsStart =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
// Has a default for xml and none for png, so a save that adds a png picture has to add that
// default itself.
constexpr std::string_view kContentTypes =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";

PackageEntry rel_entry(std::string name, std::string_view text) {
  return {std::move(name), qo::ByteBuffer(text.begin(), text.end())};
}

// Seed and clock are fixed values instead of being drawn from the machine, so the tests can
// compare saved text literally.
SaveRequest rel_request() {
  SaveRequest request;
  request.determinism_seed = std::string(64, 'a');
  request.clock = "2024-01-01T00:00:00.000Z";
  return request;
}

// The image carries its data URL and no relationship id, which is the state in which a save must
// create the media part and the relationship.
model::InlineNode picture_run(std::string_view data_url) {
  model::Image image;
  image.src = model::ImageData(std::string(data_url));
  model::Run run;
  run.content.push_back(model::run_content::Drawing{model::Owned<model::Image>(std::move(image))});
  return model::InlineNode(std::move(run));
}

// Sets the address but no relationship id, so the save has to allocate one.
model::InlineNode link_to(std::string href) {
  model::Hyperlink link;
  link.href = std::move(href);
  model::Run run;
  run.content.push_back(model::run_content::Text{"x", std::nullopt});
  link.children.push_back(model::InlineNode(std::move(run)));
  return model::InlineNode(model::Owned<model::Hyperlink>(std::move(link)));
}

model::BlockContent paragraph_of(std::vector<model::InlineNode> nodes) {
  auto paragraph = model::Shared<model::Paragraph>::make();
  // unshare gives write access to the paragraph behind the shared handle; the nodes are moved out
  // of the by-value vector.
  for (auto& node : nodes) paragraph.unshare().content.emplace_back(std::move(node));
  return model::BlockContent(paragraph);
}

using SavedParts = std::map<std::string, std::string>;

// Saves and then reads the result back with the package reader, so tests look at parts by name and
// a package the reader cannot open counts as a failure. A writer error is passed on word for word,
// which lets tests compare its message; a reader error gets the prefix "reread: ".
std::expected<SavedParts, std::string> save_parts(SaveRequest request, const std::vector<PackageEntry>& entries) {
  auto saved = write_package(std::move(request), entries);
  if (!saved) return std::unexpected(saved.error().message());
  auto reread = reader::parse_docx_package(*saved, {}, package::ParseLimits{});
  if (!reread) return std::unexpected("reread: " + reread.error().message());
  SavedParts parts;
  for (const auto& entry : reread->entries) parts[entry.name] = std::string(entry.bytes.begin(), entry.bytes.end());
  return parts;
}

TEST(RelationshipPasses, NewIdsFollowTheLargestAndKeepTheOpenedText) {
  // A prefixed root, single quotes and ids rId3 and rId10: the new link is rId11, in the
  // root's prefix, before its end tag; the opened elements keep their bytes.
  const std::string rels =
      std::string(R"(<?xml version="1.0"?><pr:Relationships xmlns:pr="http://schemas.openxmlformats.org/package/2006/relationships">)") +
      "<pr:Relationship Id='rId3' Type='t' Target='a.xml'/><pr:Relationship Id=\"rId10\" Type=\"t\" Target=\"b.xml\"/>"
      "</pr:Relationships>";
  SaveRequest request = rel_request();
  // Two links with the same address: each gets its own relationship, rId11 and rId12, rather than
  // sharing one. The ids are compared as numbers, since as text "rId3" would sort after "rId10"
  // and the next id would collide or be lower.
  request.document.content.push_back(paragraph_of({link_to("https://example.com/?a=1&b=2"), link_to("https://example.com/?a=1&b=2")}));
  auto parts = save_parts(std::move(request), {rel_entry("word/_rels/document.xml.rels", rels)});
  ASSERT_TRUE(parts) << parts.error();
  const std::string& saved = parts->at("word/_rels/document.xml.rels");
  // The expectation is the opened text cut just before its end tag, then the two new elements,
  // then the end tag. This pins the single quotes and the spacing of the opened elements, the pr
  // prefix on the new ones, and the "&" of the address written as "&amp;".
  EXPECT_EQ(saved,
            rels.substr(0, rels.size() - std::string_view("</pr:Relationships>").size()) +
                R"(<pr:Relationship Id="rId11" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://example.com/?a=1&amp;b=2" TargetMode="External"/>)"
                R"(<pr:Relationship Id="rId12" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://example.com/?a=1&amp;b=2" TargetMode="External"/>)"
                "</pr:Relationships>");
  // The body must refer to the ids that were added, or the links would lead nowhere.
  EXPECT_NE(parts->at("word/document.xml").find(R"(r:id="rId11")"), std::string::npos);
  EXPECT_NE(parts->at("word/document.xml").find(R"(r:id="rId12")"), std::string::npos);
}

TEST(RelationshipPasses, HyperlinkIdsFollowTheirAddress) {
  // The target is stored as "x=1&amp;y=2" while the model holds "x=1&y=2", so the match below
  // works only if the stored address is decoded before comparing.
  const std::string rels = std::string(kRelationshipsStart) +
                           R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://a.test/?x=1&amp;y=2" TargetMode="External"/>)"
                           "</Relationships>";
  const auto link = [](std::optional<std::string> id, std::optional<std::string> href, std::optional<std::string> anchor) {
    model::Hyperlink record;
    record.r_id = std::move(id);
    record.href = std::move(href);
    record.anchor = std::move(anchor);
    record.tooltip = std::string("t");  // so that a link without id or address is still written
    return model::InlineNode(model::Owned<model::Hyperlink>(std::move(record)));
  };
  SaveRequest request = rel_request();
  // The address decides and the id is just a hint. rId4 is the largest opened id, so the link to
  // b.test becomes rId5. The third link finds the opened relationship by its address and reuses
  // rId4, leaving the part with one addition in all.
  request.document.content.push_back(paragraph_of({
      link("rId4", "https://a.test/?x=1&y=2", std::nullopt),   // matches: kept
      link("rId4", "https://b.test/", std::nullopt),           // other address: new rId5
      link("rId77", "https://a.test/?x=1&y=2", std::nullopt),  // unknown id: the opened rId4
      link("rId88", std::nullopt, std::nullopt),               // no address, no relationship: dropped
      link("rId99", std::nullopt, "top"),                      // internal anchor: untouched
  }));
  auto parts = save_parts(std::move(request), {rel_entry("word/_rels/document.xml.rels", rels)});
  ASSERT_TRUE(parts) << parts.error();
  const std::string& body = parts->at("word/document.xml");
  std::vector<std::string> ids;
  // Collects one entry per hyperlink start tag in document order. End tags do not match, because
  // they begin with "</".
  for (std::size_t at = body.find("<w:hyperlink"); at != std::string::npos; at = body.find("<w:hyperlink", at + 1)) {
    const std::size_t end = body.find('>', at);
    const std::size_t id = body.find("r:id=\"", at);
    // An r:id counts only if it stands before the end of this tag; otherwise it belongs to a later
    // link. When none follows, find returns npos, which is not below end, so the entry is "-" in
    // that case too. The 6 is the length of r:id=" up to and including the quote.
    ids.push_back(id < end ? body.substr(id + 6, body.find('"', id + 6) - id - 6) : "-");
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"rId4", "rId5", "rId4", "-", "rId99"}));
  // Just one id was allocated, so rId6 must not exist; it would mean that a reused or dropped link
  // had still been given a relationship.
  EXPECT_EQ(parts->at("word/_rels/document.xml.rels").find("rId6"), std::string::npos);
}

TEST(RelationshipPasses, DataUrlPicturesWhereverTheyStand) {
  // In a run, in a content control, in a hyperlink and in a text box: each one a media part
  // after the highest opened number, a relationship, and its id in the written drawing.
  model::InlineSdt control;
  control.content.push_back(picture_run(kPng1x1));
  model::Hyperlink link;
  // An anchor instead of an address makes this an internal link, which needs no relationship. The
  // five ids checked below must all turn up as picture ids, so a link taking one of them would
  // fail the test.
  link.anchor = "here";
  link.children.push_back(picture_run(kPng1x1));
  model::Shape shape;
  // The text body is optional and has to be created before content can be added to it.
  shape.text_body.emplace();
  shape.text_body->content.push_back(paragraph_of({picture_run(kPng1x1)}));
  model::Run shape_run;
  shape_run.content.push_back(model::run_content::Shape{model::Owned<model::Shape>(std::move(shape))});
  // A block-level content control is the fifth place, next to the four inside the first paragraph.
  auto block_control = model::Shared<model::BlockSdt>::make();
  block_control.unshare().content.push_back(paragraph_of({picture_run(kPng1x1)}));

  SaveRequest request = rel_request();
  request.document.content.push_back(paragraph_of({
      picture_run(kPng1x1),
      model::InlineNode(model::Owned<model::InlineSdt>(std::move(control))),
      model::InlineNode(model::Owned<model::Hyperlink>(std::move(link))),
      model::InlineNode(std::move(shape_run)),
  }));
  request.document.content.push_back(model::BlockContent(block_control));
  // The default is spelled "PNG" in upper case while the new parts end in ".png"; the last check
  // of this test relies on that difference.
  const std::string content_types =
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="PNG" ContentType="image/png"/></Types>)";
  // The highest media number is taken over all extensions: image7.jpeg makes the first new picture
  // image8.png. No relationships part is supplied, so the ids start at rId1.
  auto parts = save_parts(std::move(request), {rel_entry("[Content_Types].xml", content_types),
                                               rel_entry("word/media/image1.png", "a"),
                                               rel_entry("word/media/image7.jpeg", "b")});
  ASSERT_TRUE(parts) << parts.error();
  // Five pictures give image8 to image12 and, with n - 7, rId1 to rId5. Their bytes are identical,
  // yet each gets its own media part and relationship. The loop checks that every id is present,
  // not which picture holds it.
  for (int n = 8; n <= 12; ++n) {
    EXPECT_TRUE(parts->contains("word/media/image" + std::to_string(n) + ".png")) << n;
    const std::string id = "rId" + std::to_string(n - 7);
    EXPECT_NE(parts->at("word/_rels/document.xml.rels").find("Id=\"" + id + "\""), std::string::npos) << id;
    EXPECT_NE(parts->at("word/document.xml").find("r:embed=\"" + id + "\""), std::string::npos) << id;
  }
  EXPECT_NE(parts->at("word/_rels/document.xml.rels").find(R"(Target="media/image8.png")"), std::string::npos);
  // Extensions are matched without regard to case, so no second default is added and the part
  // keeps its exact text.
  EXPECT_EQ(parts->at("[Content_Types].xml"), content_types);  // PNG is png
}

TEST(RelationshipPasses, Refusals) {
  // The length 6 is needed because the text contains zero bytes: without it the string would end
  // after "<". The first two bytes are the UTF-16 little-endian byte order mark.
  const std::string utf16_types("\xFF\xFE<\0T\0", 6);
  struct Case {
    const char* label;
    std::string data_url;
    std::vector<PackageEntry> entries;
    // The complete error text, compared as a whole, so a change of wording in the writer has to be
    // repeated here.
    std::string message;
  };
  // The first two rows break the picture itself, with a character outside the base64 alphabet and
  // with a URL lacking ";base64". The last two use a good picture and break a part that the save
  // must extend for it.
  const std::vector<Case> cases = {
      {"bad base64", "data:image/png;base64,!", {}, "canonical encoding failed: S13 package save: invalid image data URL base64"},
      {"no marker", "data:image/png,abc", {}, "canonical encoding failed: S13 package save: invalid image data URL"},
      {"unreadable content types", std::string(kPng1x1), {rel_entry("[Content_Types].xml", utf16_types)},
       "canonical encoding failed: S13 package save: cannot edit [Content_Types].xml"},
      {"relationships without a root end", std::string(kPng1x1),
       {rel_entry("word/_rels/document.xml.rels", std::string(kRelationshipsStart))},
       "canonical encoding failed: S13 package save: cannot edit word/_rels/document.xml.rels"},
  };
  for (const Case& c : cases) {
    SaveRequest request = rel_request();
    request.document.content.push_back(paragraph_of({picture_run(c.data_url)}));
    auto parts = save_parts(std::move(request), c.entries);
    // Asserted, because error() may be read only when the save has failed.
    ASSERT_FALSE(parts) << c.label;
    EXPECT_EQ(parts.error(), c.message) << c.label;
  }
  // A picture with an id, or with an upper-case data prefix, is left alone.
  SaveRequest request = rel_request();
  // The payload "!" is the one refused as bad base64 above. That this save succeeds shows the URL
  // was never decoded, and the missing relationships part shows that no relationship was made for
  // it.
  request.document.content.push_back(paragraph_of({picture_run("DATA:image/png;base64,!")}));
  auto parts = save_parts(std::move(request), {});
  ASSERT_TRUE(parts) << parts.error();
  EXPECT_FALSE(parts->contains("word/_rels/document.xml.rels"));
}

TEST(RelationshipPasses, MainPartOutsideTheWordFolder) {
  // The package's root relationships name content/main.xml as the main part, which moves its
  // relationships part to content/_rels/main.xml.rels.
  const std::string root_rels = std::string(kRelationshipsStart) +
                                R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="content/main.xml"/></Relationships>)";
  SaveRequest request = rel_request();
  request.document.content.push_back(paragraph_of({picture_run(kPng1x1)}));
  // The numbering gives the save a second part to add, so the order of ids can be checked: the
  // picture takes rId1 and the numbering rId2. The rId1 in _rels/.rels does not clash, because ids
  // are scoped to their own relationships part.
  model::NumberingDefinitions numbering;
  numbering.nums.push_back({1, 0, std::nullopt});
  request.numbering = numbering;
  auto parts = save_parts(std::move(request), {rel_entry("[Content_Types].xml", kContentTypes),
                                               rel_entry("_rels/.rels", root_rels),
                                               rel_entry("content/main.xml", "<w:document/>")});
  ASSERT_TRUE(parts) << parts.error();
  const std::string& rels = parts->at("content/_rels/main.xml.rels");
  // Media and numbering still go to the word folder. The main part lies in another folder, so the
  // targets are written as absolute paths from the package root, where a main part inside word
  // gets short ones such as media/image8.png.
  EXPECT_NE(rels.find(R"(Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="/word/media/image1.png")"),
            std::string::npos) << rels;
  EXPECT_NE(rels.find(R"(Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="/word/numbering.xml")"),
            std::string::npos) << rels;
  const std::string& types = parts->at("[Content_Types].xml");
  // png needs a default by extension and the numbering part an override by name, because the xml
  // default would give it the wrong type. The match includes the closing Types tag, so the
  // override must be the last element.
  EXPECT_NE(types.find(R"(<Default Extension="png" ContentType="image/png"/>)"), std::string::npos);
  EXPECT_NE(types.find(R"(<Override PartName="/word/numbering.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/></Types>)"),
            std::string::npos) << types;
  // Guards against relationships being written for the usual main part name, which this package
  // does not have.
  EXPECT_FALSE(parts->contains("word/_rels/document.xml.rels"));
}

TEST(RelationshipPasses, PictureWatermarks) {
  const std::string main_rels = std::string(kRelationshipsStart) +
                                R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)"
                                "</Relationships>";
  // Builds a header whose watermark has both a relationship id and its image data. The entry's own
  // id, rId5, names the header part through the relationship of the main document; the id passed
  // in belongs to the header part's relationships.
  const auto header = [](std::optional<std::string> rel_id) {
    model::watermark::Picture mark;
    mark.rel_id = std::move(rel_id);
    mark.data_url = model::ImageData(std::string(kPng1x1));
    model::HeaderFooterEntry entry{"rId5", {}};
    entry.record.type = "header";
    entry.record.watermark = model::Watermark(mark);
    return entry;
  };
  // An id the header part lacks: the relationship takes it, so the image data points at it.
  SaveRequest request = rel_request();
  // The same relationship is given in the request and in the opened package, so the header is
  // written to the existing word/header1.xml.
  request.relationships.push_back({"rId5", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header", "header1.xml", std::nullopt});
  request.headers.push_back(header("rId9"));
  // The request is copied here, not moved, because the second save below uses it again.
  auto parts = save_parts(request, {rel_entry("[Content_Types].xml", kContentTypes),
                                    rel_entry("word/_rels/document.xml.rels", main_rels),
                                    rel_entry("word/header1.xml", "<w:hdr/>")});
  ASSERT_TRUE(parts) << parts.error();
  // The id asked for is kept, although the header had no relationships and numbering from the
  // start would have given rId1. The header markup refers to rId9, so another id would leave the
  // picture unresolved.
  EXPECT_NE(parts->at("word/_rels/header1.xml.rels").find(R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.png"/>)"),
            std::string::npos);
  EXPECT_NE(parts->at("word/header1.xml").find(R"(r:id="rId9")"), std::string::npos);
  EXPECT_NE(parts->at("[Content_Types].xml").find(R"(Extension="png")"), std::string::npos);
  // The opened content types had no entry for the header part, so writing the header must add one.
  EXPECT_NE(parts->at("[Content_Types].xml").find(R"(<Override PartName="/word/header1.xml")"), std::string::npos);

  // Held already: nothing added.
  const std::string header_rels = std::string(kRelationshipsStart) +
                                  R"(<Relationship Id="rId9" Type="t" Target="media/other.png"/></Relationships>)";
  auto kept = save_parts(request, {rel_entry("word/_rels/document.xml.rels", main_rels),
                                   rel_entry("word/header1.xml", "<w:hdr/>"),
                                   rel_entry("word/_rels/header1.xml.rels", header_rels)});
  ASSERT_TRUE(kept) << kept.error();
  // An id that already exists wins over the image data in the model: it still points to
  // media/other.png, its part keeps its bytes, and no media part is written.
  EXPECT_EQ(kept->at("word/_rels/header1.xml.rels"), header_rels);
  EXPECT_FALSE(kept->contains("word/media/image1.png"));
}

// Compares the generated numbering part as one literal text and then checks the two situations in
// which none is written: the part is already there, or a numbering relationship names another
// part.
TEST(NumberingPart, WrittenOnlyWhenAbsent) {
  model::ListLevel second;
  second.ilvl = 2;
  second.num_fmt = "bullet";
  second.p_pr.emplace();
  // The negative value with the hanging flag comes out as w:hanging="360", without the sign.
  second.p_pr->indent_first_line = -360;
  second.p_pr->hanging_indent = true;
  model::ListLevel first;
  first.ilvl = 0;
  first.start = 1;
  first.lvl_text = "%1.";
  first.p_pr.emplace();
  first.p_pr->indent_first_line = 0;  // a first-line indent of zero alone: no w:pPr
  model::ListLevel middle;
  // Level 1.5 is written as 2, which gives two levels with that number.
  middle.ilvl = 1.5;
  model::NumberingDefinitions numbering;
  // The levels are passed in the order 2, 0, 1.5 and written as 0, 1.5, 2. Sorting uses the
  // unrounded values: after rounding, 1.5 and 2 would tie and the bullet level, passed first,
  // could come first. The second definition has no levels and is still written, as an empty
  // element.
  numbering.abstract_nums.push_back({7, std::nullopt, std::nullopt, std::nullopt, {second, first, middle}, std::nullopt});
  numbering.abstract_nums.push_back({8, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt});
  // Overrides keep the order given, 1 before 0, unlike the levels. One without a start value is
  // written as an empty element.
  numbering.nums.push_back({3, 7, std::vector<model::LevelOverride>{{1, std::nullopt, std::nullopt}, {0, 5, std::nullopt}}});
  SaveRequest request = rel_request();
  request.numbering = numbering;
  auto parts = save_parts(request, {});
  ASSERT_TRUE(parts) << parts.error();
  // Fields that are not set show up in two ways here: the start value is left out, while number
  // format and level text are written with an empty value.
  EXPECT_EQ(parts->at("word/numbering.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
            R"(<w:abstractNum w:abstractNumId="7">)"
            R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val=""/><w:lvlText w:val="%1."/></w:lvl>)"
            R"(<w:lvl w:ilvl="2"><w:numFmt w:val=""/><w:lvlText w:val=""/></w:lvl>)"
            R"(<w:lvl w:ilvl="2"><w:numFmt w:val="bullet"/><w:lvlText w:val=""/><w:pPr><w:ind w:hanging="360"/></w:pPr></w:lvl>)"
            R"(</w:abstractNum><w:abstractNum w:abstractNumId="8"></w:abstractNum>)"
            R"(<w:num w:numId="3"><w:abstractNumId w:val="7"/><w:lvlOverride w:ilvl="1"></w:lvlOverride>)"
            R"(<w:lvlOverride w:ilvl="0"><w:startOverride w:val="5"/></w:lvlOverride></w:num></w:numbering>)");
  // The main part lies in the word folder this time, so the target is relative, and with no opened
  // relationships the id is rId1.
  EXPECT_NE(parts->at("word/_rels/document.xml.rels").find(R"(Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="numbering.xml")"),
            std::string::npos);

  // A package with a numbering part keeps it, and so does one whose numbering lives elsewhere.
  const std::string elsewhere = std::string(kRelationshipsStart) +
                                R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="lists.xml"/></Relationships>)";
  // In the second package the relationship alone is enough to stop the writing: it names
  // lists.xml, and that part is not even among the entries.
  for (const auto& entries : {std::vector<PackageEntry>{rel_entry("word/numbering.xml", "<kept/>")},
                              std::vector<PackageEntry>{rel_entry("word/_rels/document.xml.rels", elsewhere)}}) {
    auto kept = save_parts(request, entries);
    ASSERT_TRUE(kept) << kept.error();
    // Exactly one numbering part when the package brought it along, and none when the numbering
    // lives elsewhere.
    EXPECT_EQ(kept->count("word/numbering.xml"), entries[0].name == "word/numbering.xml" ? 1u : 0u);
    if (kept->contains("word/numbering.xml")) {
      EXPECT_EQ(kept->at("word/numbering.xml"), "<kept/>");
    }
  }
}

}  // namespace
}  // namespace qo::writer

namespace qo::writer {
namespace {

// A story goes to the part its relationship names, so a relationship naming a part of another
// role fails the save instead of writing the story over that part.
TEST(RelationshipPasses, StoriesAreNeverWrittenOverPartsOfOtherRoles) {
  const std::string document = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body/></w:document>)";
  const std::string styles = R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";
  // The targets are written relative to the word folder. The first one leaves that folder and
  // enters it again, so the check must compare resolved part names and not the target text; the
  // message shows the resolved name.
  const struct {
    std::string_view target;
    std::string_view refusal;
  } cases[] = {
      {"../word/document.xml", "relationship rId1 names word/document.xml as its header part, but that is the main document part"},
      {"styles.xml", "relationship rId1 names word/styles.xml as its header part, but that is the styles part"},
      {"_rels/document.xml.rels",
       "relationship rId1 names word/_rels/document.xml.rels as its header part, but that is a relationships part"},
  };
  for (const auto& [target, refusal] : cases) {
    SaveRequest request = rel_request();
    // The relationship stands both in the request and in the opened relationships part, with the
    // same id, type and target, so the two sources agree and the refusal comes from the part it
    // names.
    request.relationships.push_back({"rId1", std::string(kHeaderRelationshipType), std::string(target), std::nullopt});
    // The header itself is empty; naming a part of another role is enough to be refused, whatever
    // the story contains.
    request.headers.push_back({"rId1", {}});
    const std::string rels = std::string(kRelationshipsStart) + R"(<Relationship Id="rId1" Type=")" +
                             std::string(kHeaderRelationshipType) + R"(" Target=")" + std::string(target) +
                             R"("/></Relationships>)";
    // The main document and the styles part are both in the package, so the first two targets
    // resolve to parts that really exist and would lose their content. The third names the
    // relationships part the relationship itself is stored in.
    const std::vector<PackageEntry> entries = {rel_entry("word/document.xml", document),
                                               rel_entry("word/styles.xml", styles),
                                               rel_entry("word/_rels/document.xml.rels", rels)};
    auto saved = write_package(std::move(request), entries);
    ASSERT_FALSE(saved) << target;
    // The message starts with the relationships part that holds the faulty entry, followed by the
    // id, the resolved target and the role that target already has.
    EXPECT_EQ(saved.error().message(), "invalid relationship in word/_rels/document.xml.rels: " + std::string(refusal));
  }
}

}  // namespace
}  // namespace qo::writer
