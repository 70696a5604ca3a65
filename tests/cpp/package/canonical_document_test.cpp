/*
 * Builds small ParsedDocx records by hand, turns each into a canonical value together with the
 * package bytes, and checks the written JSON or the error message. canonical_text runs the two
 * stages in order and returns the message of whichever stage failed, so success and failure cases
 * both compare plain strings. The section and map collector tests call their builders directly,
 * without a whole document.
 */
#include "package/canonical_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/canonical_json.h"
#include "package/canonical_parts.h"
#include "model/paragraph.h"

namespace qo::model {
namespace {

const std::vector<std::uint8_t> kBytes{'P', 'K', 3, 4};

// The canonical text of the document, or the parse error's message.
std::string canonical_text(const ParsedDocx& document,
                           const std::vector<std::uint8_t>& bytes = kBytes) {
  auto value = canonical_document_value(document, bytes);
  if (!value) return value.error().message();
  std::string out;
  auto written = write_canonical_json(*value, out);
  // The writer has its own error type, so it is converted to a parse error first; both stages then
  // report with the same "canonical encoding failed" prefix.
  if (!written) return canonical_encoding_error_to_parse_error(written.error()).message();
  return out;
}

// Returns the rest of the text from the first occurrence of the key, not the member alone, so
// callers must test a prefix. A missing key gives an empty string, which cannot match such a
// prefix.
std::string package_member(const std::string& text, const std::string& key) {
  const auto start = text.find("\"" + key + "\":");
  return start == std::string::npos ? std::string() : text.substr(start);
}

BlockContent canonical_document_paragraph() { return BlockContent(Shared<Paragraph>(Paragraph{})); }

MediaEntryItem media(std::string key, std::string base64) {
  // The record is built before the return statement because the path needs key, which is moved
  // from there.
  auto record = std::make_shared<const MediaEntry>(MediaEntry{
      "word/media/" + key, std::nullopt, "image/png", ImageData(base64),
      ImageData("data:image/png;base64," + base64)});
  return {std::move(key), std::move(record)};
}

TEST(CanonicalDocument, EmptyPackageHasEmptyMapsAndNoOptionalMembers) {
  ParsedDocx document;
  // An optional that is set but empty must still be written, here as the empty array looked for
  // below.
  document.template_variables.emplace();
  const std::string text = canonical_text(document);
  for (const char* key : {"relationships", "media", "charts"}) {
    // rfind with position 0 can match at the start and nowhere else, which makes this a prefix
    // test.
    EXPECT_EQ(package_member(text, key).rfind(std::string("\"") + key + "\":{\"$map\":[]}", 0), 0u)
        << key;
  }
  for (const char* key : {"styles", "headers", "footers", "footnotes", "endnotes",
                          "footnoteSeparators", "endnoteSeparators", "sections", "warnings",
                          "customRootBindings"}) {
    EXPECT_EQ(text.find(std::string("\"") + key + "\""), std::string::npos) << key;
  }
  // The three bytes P, K, 3 fill the group UEsD; the lone 4 gives BA and two padding signs.
  EXPECT_NE(text.find(R"("originalBuffer":{"$binary":{"base64":"UEsDBA==","byteLength":4}})"),
            std::string::npos);
  EXPECT_NE(text.find(R"("templateVariables":[])"), std::string::npos);
  // Object keys sort by bytes, so originalBuffer comes ahead of templateVariables and opens the
  // text.
  EXPECT_EQ(text.rfind(R"({"originalBuffer":)", 0), 0u);
}

TEST(CanonicalDocument, Failures) {
  struct Case {
    const char* name;
    ParsedDocx document;
    const char* message;
  };
  ParsedDocx past_end;
  past_end.package.document.content = {canonical_document_paragraph()};
  // One block with a range of 0 to 2: the end lies one past the block count.
  past_end.package.document.sections = std::vector<SectionRange>{{std::nullopt, {}, 0, 2}};
  ParsedDocx reversed;
  reversed.package.document.content = {canonical_document_paragraph(), canonical_document_paragraph()};
  // Both bounds fit the two blocks, so the order of start and end is the sole reason to refuse.
  reversed.package.document.sections = std::vector<SectionRange>{{std::nullopt, {}, 2, 1}};
  ParsedDocx twice;
  HeaderFooter header;
  header.type = "header";
  header.hdr_ftr_type = "default";
  twice.package.header_entries = std::vector<HeaderFooterEntry>{{"rId1", header}, {"rId1", header}};
  ParsedDocx bad_image;
  // The exclamation mark has code 33 and stands at offset 1, as the message says.
  bad_image.package.media_entries = {media("image1.png", "Q!JD")};
  ParsedDocx bad_length;
  // Five symbols are one full group plus a single symbol, whose six bits cannot make a byte.
  bad_length.package.media_entries = {media("image1.png", "QUJDR")};
  ParsedDocx bad_last;
  // R stands for 010001. Two of its bits complete the byte, and the four left over are 0001
  // instead of zero, so the symbol is refused. The valid ok.png comes first, which shows that the
  // offset counts within the failing entry.
  bad_last.package.media_entries = {media("ok.png", "AP8="), media("image1.png", "QR==")};
  ParsedDocx bad_padding;
  // Q leaves zero bits over, so the missing "==" is what is refused.
  bad_padding.package.media_entries = {media("image1.png", "QQ")};
  const Case cases[] = {
      {"range past the blocks", past_end, "canonical encoding failed: S9 section content range is invalid"},
      {"range start after end", reversed, "canonical encoding failed: S9 section content range is invalid"},
      {"repeated header key", twice, "canonical encoding failed: canonical map contains duplicate key rId1"},
      {"bad Base64 symbol", bad_image, "canonical encoding failed: Invalid symbol 33, offset 1."},
      {"bad Base64 length", bad_length, "canonical encoding failed: Invalid input length: 5"},
      {"bad Base64 last symbol", bad_last, "canonical encoding failed: Invalid last symbol 82, offset 1."},
      {"missing Base64 padding", bad_padding, "canonical encoding failed: Invalid padding"},
  };
  for (const auto& c : cases) EXPECT_EQ(canonical_text(c.document), c.message) << c.name;
}

TEST(CanonicalDocument, OneChangedPackageByteChangesTheText) {
  ParsedDocx document;
  auto changed = kBytes;
  // Turns the 4 into a 5. The length stays the same, so the difference has to show in the Base64
  // text, BA== against BQ==.
  changed[3] ^= 1;
  EXPECT_NE(canonical_text(document), canonical_text(document, changed));
}

TEST(CanonicalDocument, SectionsCarryTheirRangeAndOptionalId) {
  ParsedBody body;
  body.content = {canonical_document_paragraph(), canonical_document_paragraph()};
  // The end bound is exclusive: 0 to 0 is an empty section and 0 to 2 takes both blocks.
  body.sections = std::vector<SectionRange>{{std::nullopt, {}, 0, 0}, {"s2", {}, 0, 2}};
  auto sections = canonical_sections(body);
  ASSERT_TRUE(sections.has_value());
  ASSERT_EQ(sections->size(), 2u);
  std::string first, second;
  ASSERT_TRUE(write_canonical_json((*sections)[0], first).has_value());
  ASSERT_TRUE(write_canonical_json((*sections)[1], second).has_value());
  EXPECT_EQ(first.find("\"id\""), std::string::npos);
  EXPECT_NE(first.find(R"("content":[])"), std::string::npos);
  EXPECT_NE(second.find(R"("id":"s2")"), std::string::npos);
  // Reads by position, not by key: index 1 has to be the content array, so a change in the order
  // in which members are built breaks this check.
  EXPECT_EQ((*sections)[1].members[1].value.items.size(), 2u);
}

TEST(CanonicalDocument, PartMembers) {
  ParsedDocx document;
  auto& package = document.package;
  package.relationship_entries = {
      {"rId1", {"rId1", "t", "a", std::nullopt}},
      {"rId2", {"rId2", "t", "http://x", TargetMode::External}},
  };
  package.media_entries = {media("b.png", "AP8=")};
  package.footer_entries.emplace();
  package.footnotes.emplace();
  document.warnings = std::vector<std::string>{"w"};
  const std::string text = canonical_text(document);
  // The first relationship has no target mode and the member is left out, not written as null.
  // Pairs keep their built order while the keys inside each record are sorted.
  EXPECT_NE(text.find(R"("relationships":{"$map":[["rId1",{"id":"rId1","target":"a","type":"t"}],["rId2",{"id":"rId2","target":"http://x","targetMode":"External","type":"t"}]]})"),
            std::string::npos)
      << text;
  // AP8= decodes to the two bytes 0x00 and 0xFF, hence byteLength 2; the data URL stays a plain
  // string.
  EXPECT_NE(text.find(R"("media":{"$map":[["b.png",{"data":{"$binary":{"base64":"AP8=","byteLength":2}},"dataUrl":"data:image/png;base64,AP8=","mimeType":"image/png","path":"word/media/b.png"}]]})"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("footers":{"$map":[]})"), std::string::npos);
  EXPECT_EQ(text.find(R"("headers")"), std::string::npos);
  EXPECT_NE(text.find(R"("footnotes":[])"), std::string::npos);
  EXPECT_NE(text.find(R"("warnings":["w"])"), std::string::npos);
}

TEST(CanonicalDocument, MapCollectorStopsAtTheFirstFailure) {
  int pulled = 0;
  // This source has no end: it does not return nullopt, so a collector that went on after the
  // error would loop forever. The count of 2 shows that the third member was not asked for.
  auto result = collect_canonical_map([&]() -> std::optional<CanonicalMemberResult> {
    ++pulled;
    if (pulled == 1) return CanonicalMember{"a", CanonicalValue::null()};
    if (pulled == 2) return std::unexpected(qo::package::canonical_encoding_error("boom"));
    return CanonicalMember{"c", CanonicalValue::null()};
  });
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "canonical encoding failed: boom");
  EXPECT_EQ(pulled, 2);
}

}  // namespace
}  // namespace qo::model
