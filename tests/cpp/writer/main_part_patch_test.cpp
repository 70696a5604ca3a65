// The selective saves of the main part: the span scan and census, the merge helpers, the
// source-paragraph patch with its checks, and the changed-paragraph patch with its fallback.
#include <gtest/gtest.h>

#include <map>

#include "common/sha256.h"
#include "model/block_sdt.h"
#include "model/field.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "model/table.h"
#include "package/reader/package_reader.h"
#include "package/zip/archive.h"
#include "package/writer/main_part_patch.h"
#include "package/writer/paragraph_spans.h"
#include "package/writer/save_driver.h"
#include "package/parse_budget.h"
#include "xml/xml_reader.h"

namespace qo::writer {
namespace {

// Binds w and w14 and leaves the root open; each test appends its body and the closing tag. A
// source-paragraph save refuses a part whose w prefix is bound to another namespace.
constexpr std::string_view kDocumentStart =
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml">)";

// An absent id gives a paragraph that can only be reached by its place. unshare() is what gives
// write access to the shared paragraph.
model::BlockContent text_paragraph(std::optional<std::string> id, std::string text) {
  auto paragraph = model::Shared<model::Paragraph>::make();
  paragraph.unshare().para_id = std::move(id);
  model::Run run;
  run.content.push_back(model::run_content::Text{std::move(text), std::nullopt});
  paragraph.unshare().content.emplace_back(model::InlineNode(std::move(run)));
  return model::BlockContent(paragraph);
}

// The text is copied byte for byte, so a test can hand in a part that is not valid UTF-8.
PackageEntry patch_entry(std::string name, std::string_view text) {
  return {std::move(name), qo::ByteBuffer(text.begin(), text.end())};
}

// The seed and clock are fixed so that the output does not vary between runs. The caller sets the
// selective field, which chooses the kind of save.
SaveRequest patch_request(std::vector<model::BlockContent> blocks) {
  SaveRequest request;
  request.determinism_seed = std::string(64, 'a');
  request.clock = "2024-01-01T00:00:00.000Z";
  request.document.content = std::move(blocks);
  return request;
}

// The saved main part, or the failure message. The archive is read without parsing its parts,
// which may not be UTF-8.
std::string saved_main_part(SaveRequest request, const std::vector<PackageEntry>& entries) {
  // Success and failure come back through the same string, so a test can compare either one with a
  // single expectation.
  auto saved = write_package(std::move(request), entries);
  if (!saved) return saved.error().message();
  auto archive = zip::Archive::open(std::span<const std::uint8_t>(*saved));
  if (!archive) return "unreadable archive";
  for (std::size_t i = 0; i < archive->entry_count(); ++i) {
    if (archive->central_entry(i).name != "word/document.xml") continue;
    auto reader = archive->open_entry(i);
    if (!reader) return "unreadable entry";
    // Reads at most 16 MiB (1 << 24 bytes), far more than the parts built here.
    auto bytes = reader->read_up_to(1u << 24);
    if (!bytes) return "unreadable entry";
    return std::string(bytes->begin(), bytes->end());
  }
  return "no main part";
}

TEST(ParagraphSpans, ScanAndCount) {
  // Single-quoted id on a self-closing tag: one span of exactly that tag.
  const std::string text = R"(<r><w:p w14:paraId='0000000A' /><w:pPr/><w:p><w:pStyle/></w:p><!-- <w:p> --></r>)";
  const auto scan = scan_paragraph_spans(text);
  ASSERT_TRUE(scan);
  // The two are the self-closing tag and the pair after it. w:pPr and w:pStyle only begin with the
  // same letters, and the last w:p is inside a comment.
  EXPECT_EQ(scan->paragraph_count, 2u);
  ASSERT_EQ(scan->spans.at("0000000A").size(), 1u);
  // The range is half-open: "<r>" fills bytes 0 to 2, and the 29-byte tag runs from 3 up to, but
  // not including, 32.
  EXPECT_EQ(scan->spans.at("0000000A")[0], (ByteSpan{3, 32}));

  struct Case {
    const char* text;
    bool scans;
    std::optional<std::uint64_t> count;
  };
  // The scan needs well-paired paragraphs and no trailing text, while the count only looks at
  // start tags. That is why a stray end tag fails the scan yet counts 0; only the unclosed comment
  // leaves the count without a value.
  const Case cases[] = {
      {"<r><w:p></w:p ></r>", true, 1},    // white space may stand before an end tag's ">"
      {"<r><w:p></w:p\n></r>", true, 1},
      {"<r><w:p></w:pX></r>", false, 1},    // another element's end tag: the paragraph stays open
      {"<r><w:p></w:p></r>\n", false, 1},  // trailing text fails the scan, not the count
      {"<r></w:p></r>", false, 0},
      {"<r><!-- <w:p></r>", false, std::nullopt},
      {"<r><w:p x=y w14:paraId=\"1\"></w:p></r>", true, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scan_paragraph_spans(c.text).has_value(), c.scans) << c.text;
    EXPECT_EQ(count_paragraph_start_tags(c.text), c.count) << c.text;
  }
  // An unquoted value before the id hides it.
  EXPECT_TRUE(scan_paragraph_spans("<r><w:p x=y w14:paraId=\"1\"></w:p></r>")->spans.empty());
}

TEST(ParagraphSpans, Census) {
  auto table = model::Shared<model::Table>::make();
  table.unshare().rows.push_back({});
  table.unshare().rows[0].cells.resize(2);  // two empty cells: one paragraph each
  auto extra = model::Shared<model::Paragraph>::make();
  // The id stands only among the extra attributes while the field itself is empty, so the census
  // has to look in both places to collect this paragraph.
  extra.unshare().para_id = "";
  extra.unshare().extra_attributes.push_back({"w14:paraId", "0000000B"});
  std::vector<model::BlockContent> blocks = {text_paragraph("0000000A", "a"), model::BlockContent(table),
                                             model::BlockContent(extra)};
  PatchCensus census;
  // Only addressed ids are collected. 0000000A is counted as a paragraph but does not appear in
  // the collected map.
  census.addressed_ids = {"0000000B"};
  ASSERT_TRUE(census_blocks(census, blocks));
  // One text paragraph, one for each of the two empty cells, and the last paragraph make 4.
  EXPECT_EQ(census.paragraph_count, 4u);
  EXPECT_FALSE(census.unsafe);
  EXPECT_EQ(census.collected.size(), 1u);
  EXPECT_EQ(census.collected.at("0000000B").size(), 1u);

  // A picture without an id marks the census unsafe; a chart without its drawing stops it.
  model::Run pictured;
  pictured.content.push_back(model::run_content::Drawing{model::Owned<model::Image>()});
  model::Run charted;
  charted.content.push_back(model::run_content::Chart{});
  // The two outcomes differ: the picture lets the walk finish and sets the flag, while the chart
  // ends the walk with false and leaves the flag unset.
  for (auto* run : {&pictured, &charted}) {
    auto paragraph = model::Shared<model::Paragraph>::make();
    paragraph.unshare().content.emplace_back(model::InlineNode(*run));
    PatchCensus one;
    const bool walked = census_blocks(one, {model::BlockContent(paragraph)});
    EXPECT_EQ(walked, run == &pictured);
    EXPECT_EQ(one.unsafe, run == &pictured);
  }
  // A raw block holding two paragraphs counts them.
  auto raw = model::Shared<model::RawInlineXml>::make();
  // The raw text declares the w prefix itself.
  raw.unshare().xml = R"(<w:tbl xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:p/><w:p/></w:tbl>)";
  PatchCensus counted;
  ASSERT_TRUE(census_blocks(counted, {model::BlockContent(raw)}));
  EXPECT_EQ(counted.paragraph_count, 2u);
}

TEST(MainPartPatch, MergeAndOverlap) {
  // The centred alignment here must not reach a merged result: a merge keeps the opened start tag
  // and properties and takes from the written paragraph only what follows its properties.
  const std::string written = R"(<w:p w14:paraId="0000000A"><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>)";
  struct Case {
    const char* opened;
    std::optional<std::string> merged;
  };
  // A self-closing paragraph is opened up into a pair to hold the new run. The slash in a="1/" is
  // inside quotes and does not make the tag self-closing, and w:pPrX is not taken for properties.
  // An opened text that does not start with the paragraph, or does not end with its end tag, gives
  // no merge.
  const Case cases[] = {
      {R"(<w:p w14:paraId="0000000A" />)", R"(<w:p w14:paraId="0000000A"><w:r><w:t>x</w:t></w:r></w:p>)"},
      {R"(<w:p a="1/"><w:pPr><w:b/></w:pPr><w:r/></w:p>)", R"(<w:p a="1/"><w:pPr><w:b/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>)"},
      {R"(<w:p><w:pPrX/></w:p>)", R"(<w:p><w:r><w:t>x</w:t></w:r></w:p>)"},
      {R"(<!-- c --><w:p></w:p>)", std::nullopt},
      {"<w:p></w:p\n>", "<w:p><w:r><w:t>x</w:t></w:r></w:p\n>"},  // the end tag is kept as written
      {R"(<w:p><w:r/></w:pX>)", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(merge_patched_paragraph(c.opened, written), c.merged) << c.opened;

  // Edits are half-open ranges, so one ending at 20 and one starting at 20 only touch. Ending at
  // 21 instead puts byte 20 in both, which is an overlap. The edits are sorted last first before
  // the check.
  std::vector<PatchEdit> touching = {{10, 20, ""}, {20, 30, ""}};
  sort_patches_descending(touching);
  EXPECT_FALSE(patches_overlap(touching));
  std::vector<PatchEdit> crossing = {{10, 21, ""}, {20, 30, ""}};
  sort_patches_descending(crossing);
  EXPECT_TRUE(patches_overlap(crossing));

  const package::ParseLimits limits;
  package::ParseBudget budget(limits);
  // The body is found by its local name, here under another prefix and namespace. Its position
  // counts elements only: x is 0 and the body is 1, with the text between them left out.
  auto tree = xml::parse_part_xml(R"(<w:document xmlns:w="u"><x/>text<b:body xmlns:b="v"/></w:document>)", "t.xml", budget);
  ASSERT_TRUE(tree);
  const auto body = find_body_element(*tree->front().as_element());
  ASSERT_TRUE(body);
  EXPECT_EQ(body->position, 1u);
}

TEST(MainPartPatch, SourceParagraphSave) {
  // The element paths used below start under the document root: the body is 0, and inside it the
  // smartTag is 0, the two plain paragraphs are 1 and 2, and w:sectPr is 3. So {0, 0, 0} reaches
  // the paragraph inside the smartTag.
  const std::string main = std::string(kDocumentStart) +
                           R"(<w:body><w:smartTag w:uri="u" w:element="e"><w:p w:rsidR="00A1" w14:paraId="00000001"><w:pPr><w:jc w:val="left"/></w:pPr><w:r><w:t>old</w:t></w:r></w:p></w:smartTag>)"
                           R"(<w:p/><w:p><w:r><w:t>keep</w:t></w:r></w:p>  <w:sectPr/></w:body></w:document>)";
  const std::vector<PackageEntry> entries = {patch_entry("word/document.xml", main),
                                             patch_entry("word/styles.xml", "<styles/>")};
  // The model has three blocks, one for each source paragraph, and the smartTag gets no block of
  // its own. Each address pairs an element path with the index of the model block.
  const auto request = [&](std::vector<SourceParagraph> paragraphs, std::string digest) {
    SaveRequest built = patch_request({text_paragraph("00000001", "new"), text_paragraph(std::nullopt, "second"),
                                       text_paragraph(std::nullopt, "keep")});
    built.selective = SelectiveSave{{}, SourceParagraphs{std::move(digest), std::move(paragraphs)}};
    return built;
  };
  // The digest is turned to upper case to show that its comparison ignores case. The cast to
  // unsigned char keeps toupper within its defined range.
  std::string digest = sha256_hex(main);
  for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Blocks 0 and 1 are addressed and block 2 is not. The first keeps its attributes and properties
  // and changes only its run, the self-closing second opens up, and the spaces before w:sectPr
  // stay.
  const std::string patched = saved_main_part(request({{{0, 0, 0}, 0}, {{0, 1}, 1}}, digest), entries);
  EXPECT_EQ(patched,
            std::string(kDocumentStart) +
                R"(<w:body><w:smartTag w:uri="u" w:element="e"><w:p w:rsidR="00A1" w14:paraId="00000001"><w:pPr><w:jc w:val="left"/></w:pPr><w:r><w:t>new</w:t></w:r></w:p></w:smartTag>)"
                R"(<w:p><w:r><w:t>second</w:t></w:r></w:p><w:p><w:r><w:t>keep</w:t></w:r></w:p>  <w:sectPr/></w:body></w:document>)");

  const std::string prefix = "canonical encoding failed: S13 package save: ";
  struct Case {
    std::vector<SourceParagraph> paragraphs;
    std::string digest;
    std::vector<PackageEntry> entries;
    std::string message;
  };
  // The byte 0xFF cannot occur in UTF-8. These altered parts are each saved with their own
  // matching digest, so the save gets past the digest check to the one being tested.
  const std::string not_utf8 = main + "\xFF";
  const std::string no_w = R"(<w:document xmlns:w="urn:other"><w:body/></w:document>)";
  const std::string no_body = std::string(kDocumentStart) + "<w:x/></w:document>";
  // Block 1 stands at {0, 1}, so pairing it with {0, 2} is refused even though a paragraph is
  // there; {0, 5} runs past the body's children. Addressing one paragraph twice counts as an
  // overlap, unlike a repeated id in the changed-paragraph save.
  const std::vector<Case> cases = {
      {{}, std::string(64, '0'), entries, "the main document part is not the one the source paragraphs address"},
      {{}, sha256_hex(not_utf8), {patch_entry("word/document.xml", not_utf8)}, "the main document part is not UTF-8"},
      {{}, sha256_hex(no_w), {patch_entry("word/document.xml", no_w)}, "the main document part does not bind the w prefix to WordprocessingML"},
      {{}, sha256_hex(no_body), {patch_entry("word/document.xml", no_body)}, "the main document part has no body"},
      {{{{0, 9}, 9}}, sha256_hex(main), entries, "body block 9 does not exist"},
      {{{{0, 2}, 1}}, sha256_hex(main), entries, "body block 1 is not the paragraph at the addressed path"},
      {{{{0, 5}, 2}}, sha256_hex(main), entries, "body block 2 is not the paragraph at the addressed path"},
      {{{{0, 1}, 1}, {{0, 1}, 1}}, sha256_hex(main), entries, "source paragraphs overlap"},
      {{{{0, 1}, 1}}, sha256_hex(main), {}, "selective save has no word/document.xml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saved_main_part(request(c.paragraphs, c.digest), c.entries), prefix + c.message) << c.message;
  }
  // The path and digest are right here and only the model block is of the wrong kind, so the
  // refusal comes from the type of the block.
  SaveRequest table_block = request({{{0, 1}, 1}}, sha256_hex(main));
  table_block.document.content[1] = model::BlockContent(model::Shared<model::Table>::make());
  EXPECT_EQ(saved_main_part(std::move(table_block), entries), prefix + "model block 1 is not a paragraph");

  // Every other entry keeps its bytes.
  auto saved = write_package(request({{{0, 1}, 1}}, sha256_hex(main)), entries);
  ASSERT_TRUE(saved);
  auto reread = reader::parse_docx_package(*saved, {}, package::ParseLimits{});
  ASSERT_TRUE(reread);
  // The entry count is asserted first because the next line indexes the second entry, which must
  // still be the styles part.
  ASSERT_EQ(reread->entries.size(), 2u);
  EXPECT_EQ(reread->entries[1].bytes, entries[1].bytes);
}

TEST(MainPartPatch, ChangedParagraphSave) {
  const std::string main = std::string(kDocumentStart) +
                           R"(<w:body><w:p w14:paraId="00000001" w:rsidR="1"><w:r><w:t>a</w:t></w:r></w:p>)"
                           R"(<w:p w14:paraId="00000002"><w:r><w:t xml:space="preserve">b </w:t></w:r></w:p></w:body></w:document>)";
  const std::vector<PackageEntry> entries = {patch_entry("word/document.xml", main)};
  // This mode names paragraphs by id and carries no digest or paths.
  const auto request = [](std::vector<std::string> ids, std::vector<model::BlockContent> blocks) {
    SaveRequest built = patch_request(std::move(blocks));
    built.selective = SelectiveSave{std::move(ids), std::nullopt};
    return built;
  };
  const auto both = [] { return std::vector{text_paragraph("00000001", "A"), text_paragraph("00000002", "b ")}; };
  // No ids: the bytes stay, even when they are not UTF-8.
  EXPECT_EQ(saved_main_part(request({}, both()), entries), main);
  // A lone 0xE9 at the end is an unfinished UTF-8 sequence. It passes through when no id is named,
  // and is refused as soon as one paragraph has to be changed.
  const std::string latin = main + "\xE9";
  EXPECT_EQ(saved_main_part(request({}, both()), {patch_entry("word/document.xml", latin)}), latin);
  EXPECT_EQ(saved_main_part(request({"00000001"}, both()), {patch_entry("word/document.xml", latin)}),
            "canonical encoding failed: S13 package save: the main document part is not UTF-8");

  // One id, named twice: only that span changes, once.
  const std::string expected = std::string(kDocumentStart) +
                               R"(<w:body><w:p w14:paraId="00000001"><w:r><w:t>A</w:t></w:r></w:p>)"
                               R"(<w:p w14:paraId="00000002"><w:r><w:t xml:space="preserve">b </w:t></w:r></w:p></w:body></w:document>)";
  EXPECT_EQ(saved_main_part(request({"00000001", "00000001"}, both()), entries), expected);

  // Counts differ: the full render is spliced; when the ids do not match there either: unsafe.
  auto three = both();
  // The model now has three paragraphs against two in the source.
  three.push_back(text_paragraph(std::nullopt, "c"));
  EXPECT_EQ(saved_main_part(request({"00000001"}, three), entries),
            "canonical encoding failed: S13 package save: selective document patch is unsafe");
  auto unsafe = both();
  unsafe[1] = text_paragraph("00000002", "b ");
  model::Run pictured;
  pictured.content.push_back(model::run_content::Drawing{model::Owned<model::Image>()});
  // A picture without an id makes the census unsafe, as the census test shows, which sends the
  // save to the full render. Only 00000001 is named, so the picture added to the second paragraph
  // does not reach the output.
  unsafe[1].unshare_if<model::Paragraph>()->content.emplace_back(model::InlineNode(std::move(pictured)));
  const std::string spliced = saved_main_part(request({"00000001"}, unsafe), entries);
  EXPECT_EQ(spliced, expected) << "the splice takes the changed paragraph from the full render";

  EXPECT_EQ(saved_main_part(request({"00000001"}, both()), {}),
            "canonical encoding failed: S13 package save: selective save has no word/document.xml");

  // A changed paragraph inside another changed paragraph's text box: refused, never corrupted.
  const std::string nested = std::string(kDocumentStart) +
                             R"(<w:body><w:p w14:paraId="00000001"><w:r><w:t>a</w:t></w:r><w:p w14:paraId="00000002"/></w:p></w:body></w:document>)";
  // The same text serves as source and render, so both ids are found; the refusal comes from the
  // second paragraph's span lying inside the first's.
  EXPECT_FALSE(splice_regenerated_paragraphs(nested, nested, std::vector<std::string>{"00000001", "00000002"}));

  // A header relationship to a missing part.
  SaveRequest header = request({"00000001"}, both());
  // The package holds no header9.xml, and the save is refused although the named paragraph itself
  // could be patched.
  header.relationships.push_back({"rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header",
                                  "header9.xml", std::nullopt});
  EXPECT_EQ(saved_main_part(std::move(header), entries),
            "canonical encoding failed: S13 package save: selective save cannot register new header/footer part word/header9.xml");
}

// A field that runs from paragraph 1 to paragraph 3: a paragraph patched alone keeps the end mark
// where the source has it, in both selective modes.
TEST(MainPartPatch, FieldRunningOverParagraphs) {
  // The begin and separate marks stand in paragraph 1 and the end mark in paragraph 3, ahead of
  // its text.
  const std::string main =
      std::string(kDocumentStart) +
      R"(<w:body><w:p w14:paraId="00000001"><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>TOC</w:instrText></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r></w:p><w:p w14:paraId="00000002"><w:r><w:t>b</w:t></w:r></w:p>)"
      R"(<w:p w14:paraId="00000003"><w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t>c</w:t></w:r></w:p></w:body></w:document>)";
  const std::vector<PackageEntry> entries = {patch_entry("word/document.xml", main)};
  const auto blocks = [] {
    std::vector<model::BlockContent> story = {text_paragraph("00000001", "a"), text_paragraph("00000002", "b"),
                                              text_paragraph("00000003", "new")};
    model::ComplexField field;
    field.instruction = "TOC";
    field.field_type = "TOC";
    // In the model the field belongs to paragraph 1 alone, and its result lists the blocks of
    // paragraphs 2 and 3, which also stay in the story. Nothing in the third paragraph itself says
    // that the field ends there.
    field.structured_result = model::StructuredFieldContent{std::vector<model::InlineNode>{},
                                                            std::vector<model::BlockContent>{story[1], story[2]}};
    story[0].unshare_if<model::Paragraph>()->content = {
        model::InlineNode(model::Shared<model::ComplexField>::make(std::move(field)))};
    return story;
  };
  // Counts the quoted value "end", so other text that merely contains the word is not counted.
  const auto end_marks = [](const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find(R"("end")"); at != std::string::npos; at = text.find(R"("end")", at + 1)) ++count;
    return count;
  };
  // The end mark has to come before the new text, as in the source.
  const std::string third = R"(<w:p w14:paraId="00000003"><w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t>new</w:t></w:r></w:p>)";

  // Each pass patches one paragraph alone. Rewriting the first with a whole field would give two
  // end marks, and rewriting the third without regard to the field would give none; exactly one is
  // right in both passes.
  for (const SourceParagraph& addressed : {SourceParagraph{{0, 0}, 0}, SourceParagraph{{0, 2}, 2}}) {
    SaveRequest request = patch_request(blocks());
    request.selective = SelectiveSave{{}, SourceParagraphs{sha256_hex(main), {addressed}}};
    const std::string patched = saved_main_part(std::move(request), entries);
    EXPECT_EQ(end_marks(patched), 1u) << patched;
    if (addressed.block_index == 2) {
      EXPECT_NE(patched.find(third), std::string::npos) << patched;
    }
  }
  // The same check for the save by id, where the third paragraph is written anew and must still
  // carry the end mark.
  SaveRequest changed = patch_request(blocks());
  changed.selective = SelectiveSave{{"00000003"}, std::nullopt};
  const std::string spliced = saved_main_part(std::move(changed), entries);
  EXPECT_EQ(end_marks(spliced), 1u) << spliced;
  EXPECT_NE(spliced.find(third), std::string::npos) << spliced;
}

}  // namespace
}  // namespace qo::writer
