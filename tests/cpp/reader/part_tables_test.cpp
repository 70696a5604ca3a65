/*
 * Checks the lookup tables built from the entries of an unpacked archive: the index of XML parts,
 * the diagram parts drawn from that index, and the images drawn straight from the entries. Keys
 * are compared as one joined string, so both membership and order are fixed. The image tests go on
 * to the shared record behind each key, the content type taken from a name, and the path from a
 * relationship id through its target to an image.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/reader/parts/image_parts.h"
#include "package/reader/parts/part_index.h"

namespace {

using namespace qo::reader;

// The default text gives each entry one byte, so an entry is empty only where a test asks for it.
PackageEntry entry(std::string name, const std::string& text = "x") {
  return {std::move(name), qo::ByteBuffer(text.begin(), text.end())};
}

// Joins the keys in the order the map lists them, with a semicolon after each; being a template,
// it serves all three table types.
template <class Map>
std::string keys_of(const Map& map) {
  std::string keys;
  for (const auto& [key, value] : map.entries()) keys += key + ";";
  return keys;
}

// The extension match ignores case and needs the dot: "item1.XML" and ".rels" are taken, while a
// file called just "xml" and an empty name are left out.
TEST(PartIndex, HoldsXmlAndRelationshipsPartsInArchiveOrder) {
  const std::vector<PackageEntry> entries = {
      entry("word/document.xml"), entry("word/_rels/document.xml.rels"),
      entry("[Content_Types].xml"), entry("word/media/image1.png"), entry("customXml/item1.XML"),
      entry(".rels"), entry("xml"), entry("")};
  EXPECT_EQ(keys_of(build_part_index(entries)),
            "word/document.xml;word/_rels/document.xml.rels;[Content_Types].xml;"
            "customXml/item1.XML;.rels;");
  EXPECT_EQ(keys_of(build_part_index({})), "");
}

// The folder is matched without regard to case, but the key keeps its spelling, so data1.xml and
// Data1.xml remain two parts. Dot segments are resolved in the key, turning
// "word/diagrams/./x/../colors1.xml" into "word/diagrams/colors1.xml".
TEST(DiagramParts, CopiesSmartArtPartsUnderNormalizedPaths) {
  const std::vector<PackageEntry> entries = {
      entry("word/diagrams/drawing1.xml", "d"), entry("word/diagrams/data1.xml"),
      entry("word/diagrams/_rels/drawing1.xml.rels"), entry("Word/Diagrams/Data1.xml"),
      entry("word/diagrams.xml"), entry("word/diagrams/image.png"),
      entry("word/diagrams/./x/../colors1.xml")};
  const PartIndex index = build_part_index(entries);
  const DiagramParts diagrams = collect_diagram_parts(index);
  EXPECT_EQ(keys_of(diagrams),
            "word/diagrams/drawing1.xml;word/diagrams/data1.xml;"
            "word/diagrams/_rels/drawing1.xml.rels;Word/Diagrams/Data1.xml;"
            "word/diagrams/colors1.xml;");
  EXPECT_EQ(*diagrams.find("word/diagrams/drawing1.xml"), std::vector<std::uint8_t>{'d'});
}

// The second key is the path without its leading "word/". That prefix is matched with its exact
// case, so Word/Media/a.gif is registered under one key only, and the fixed indexes further down
// depend on this: 2 is photo.JPG and 5 is empty.png.
TEST(ImageParts, RegistersEachMediaPartUnderTwoKeysSharingOneRecord) {
  std::vector<PackageEntry> entries = {
      entry("word/media/image1.png", "abc"), entry("word/media/photo.JPG"),
      entry("Word/Media/a.gif"), entry("customXml/image.png"), entry("word/embeddings/x.bin"),
      entry("word/media/empty.png", "")};
  const ImagePartTable table = collect_image_parts(entries);
  EXPECT_EQ(keys_of(table),
            "word/media/image1.png;media/image1.png;word/media/photo.JPG;media/photo.JPG;"
            "Word/Media/a.gif;word/media/empty.png;media/empty.png;");
  const auto& first = table.entries()[0].second;
  EXPECT_EQ(first.get(), table.entries()[1].second.get());
  EXPECT_EQ(first->path, "word/media/image1.png");
  EXPECT_EQ(first->filename, "image1.png");
  // The three bytes of "abc" fill exactly four base64 characters, so no padding appears.
  EXPECT_EQ(first->base64.text(), "YWJj");
  EXPECT_EQ(first->data_url.text(), "data:image/png;base64,YWJj");
  // Both texts are written from the entry's own bytes, which the record shares, not copies.
  EXPECT_TRUE(first->base64.same_record(first->data_url.base64()));
  ASSERT_TRUE(first->data_url.bytes());
  EXPECT_EQ(first->data_url.bytes()->data(), entries[0].bytes.data());
  EXPECT_EQ(table.entries()[2].second->mime_type, "image/jpeg");
  EXPECT_EQ(table.entries()[2].second->filename, "photo.JPG");
  // An image of zero bytes is still registered, and its data URL simply ends after the comma.
  EXPECT_EQ(table.entries()[5].second->data_url.text(), "data:image/png;base64,");
  EXPECT_TRUE(table.entries()[5].second->base64.empty());
}

// Only the text after the last dot counts, in any case, so "a.png.txt" falls back to the generic
// type. A name with no dot is looked up whole, which makes "png" an image while "blob" is not.
TEST(ImageParts, ContentTypesFollowTheLastExtension) {
  const struct {
    const char* name;
    const char* type;
  } cases[] = {
      {"a.png", "image/png"},     {"a.jpg", "image/jpeg"},    {"a.JPEG", "image/jpeg"},
      {"a.gif", "image/gif"},     {"a.bmp", "image/bmp"},     {"a.tif", "image/tiff"},
      {"x.TIFF", "image/tiff"},   {"a.webp", "image/webp"},   {"a.svg", "image/svg+xml"},
      {"a.emf", "image/x-emf"},   {"a.wmf", "image/x-wmf"},   {"word/media/blob", "application/octet-stream"},
      {"x.", "application/octet-stream"}, {"a.png.txt", "application/octet-stream"},
      {"png", "image/png"},
  };
  for (const auto& c : cases) EXPECT_EQ(image_content_type(c.name), c.type) << c.name;
}

// The type and filename follow the target's spelling: r4 reports IMAGE1.PNG although the part is
// stored as image1.png. A target with no matching part (r6, r7) still resolves, only without a
// source, so callers must check src before using it.
TEST(ImageParts, ResolvesRelationshipsThroughCaseFoldedCandidates) {
  std::vector<PackageEntry> entries = {entry("word/media/image1.png", "abc"), entry("Word/Media/a.gif", "g")};
  const ImagePartTable table = collect_image_parts(entries);
  RelationshipMap map;
  const struct {
    const char* id;
    const char* target;
    bool found;
    const char* mime;
    const char* filename;
  } cases[] = {
      {"r1", "/word/media/image1.png", true, "image/png", "image1.png"},
      {"r2", "media/image1.png", true, "image/png", "image1.png"},
      {"r3", "word/media/image1.png", true, "image/png", "image1.png"},
      {"r4", "MEDIA/IMAGE1.PNG", true, "image/png", "IMAGE1.PNG"},
      {"r5", "media/a.gif", true, "image/gif", "a.gif"},
      {"r6", "https://example.com/pic.jpg", false, "image/jpeg", "pic.jpg"},
      {"r7", "missing", false, "application/octet-stream", "missing"},
  };
  for (const auto& c : cases) map.insert({c.id, "image", c.target, std::nullopt});
  for (const auto& c : cases) {
    // Stops the test on failure, because the lines below dereference the result.
    auto resolved = resolve_image_relationship(c.id, &map, table);
    ASSERT_TRUE(resolved) << c.id;
    EXPECT_EQ(resolved->src().has_value(), c.found) << c.id;
    EXPECT_EQ(resolved->mime_type, c.mime) << c.id;
    EXPECT_EQ(resolved->filename, c.filename) << c.id;
  }
  EXPECT_EQ(resolve_image_relationship("r1", &map, table)->src()->text(), "data:image/png;base64,YWJj");
  // No image comes back at all for an empty target, an empty or unknown id, or a null map, in
  // contrast to a target that merely has no part.
  map.insert({"empty", "image", "", std::nullopt});
  EXPECT_FALSE(resolve_image_relationship("empty", &map, table));
  EXPECT_FALSE(resolve_image_relationship("", &map, table));
  EXPECT_FALSE(resolve_image_relationship("nope", &map, table));
  EXPECT_FALSE(resolve_image_relationship("r1", nullptr, table));
}

}  // namespace
