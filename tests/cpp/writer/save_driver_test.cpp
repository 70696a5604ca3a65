// The save driver: mode checks, the main part's place and name, and its relationships path.
#include "package/writer/save_driver.h"

#include <gtest/gtest.h>

#include "model/paragraph.h"
#include "model/run.h"
#include "package/reader/package_reader.h"
#include "package/writer/zip_writer.h"

namespace qo::writer {
namespace {

// The text is copied into an owned buffer, so the string behind the view need not outlive the
// entry.
PackageEntry entry(std::string name, std::string_view text) {
  return {std::move(name), qo::ByteBuffer(text.begin(), text.end())};
}

// Builds the small request the tests start from: a fixed seed and clock, and one paragraph without
// text. Callers change one field and leave the rest valid, so a refusal can be traced to that
// field. An empty para_id is passed where the test has no use for an ID or assigns one itself.
SaveRequest request_with_paragraph(std::string para_id) {
  SaveRequest request;
  request.determinism_seed = std::string(64, 'a');
  request.clock = "1970-01-01T00:00:00.000Z";
  auto paragraph = model::Shared<model::Paragraph>::make();
  paragraph.unshare().para_id = std::move(para_id);
  request.document.content.push_back(model::BlockContent(paragraph));
  return request;
}

// Folds both outcomes into one string. A save that succeeds unexpectedly yields "saved" and fails
// the comparison with a readable message, and error() is not asked for on a success.
std::string save_driver_failure(SaveRequest request, const std::vector<PackageEntry>& entries) {
  auto saved = write_package(std::move(request), entries);
  return saved ? "saved" : saved.error().message();
}

TEST(SaveDriver, MainPartFoundThroughTheRootRelationships) {
  // The target is deliberately not word/document.xml, so finding the part proves that the name
  // comes from the relationship and not from the default.
  const std::string root_rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="content/main.xml"/></Relationships>)";
  const std::vector<PackageEntry> entries = {entry("_rels/.rels", root_rels),
                                             entry("content/main.xml", "<w:document/>")};
  auto saved = write_package(request_with_paragraph("0000000A"), entries);
  ASSERT_TRUE(saved) << saved.error().message();
  auto reread = reader::parse_docx_package(*saved, {}, package::ParseLimits{});
  ASSERT_TRUE(reread) << reread.error().message();
  // Two entries go in and two come out: the main part is replaced at its own index, and no
  // word/document.xml is added beside it.
  ASSERT_EQ(reread->entries.size(), 2u);
  EXPECT_EQ(reread->entries[1].name, "content/main.xml");
  // The opened main part has no body at all, so the single block read back must be the request's
  // paragraph.
  EXPECT_EQ(reread->document.package.document.content.size(), 1u);

  // Without root relationships the main part is word/document.xml.
  auto plain = write_package(request_with_paragraph("0000000A"), {});
  ASSERT_TRUE(plain) << plain.error().message();
  auto plain_read = reader::parse_docx_package(*plain, {}, package::ParseLimits{});
  ASSERT_TRUE(plain_read);
  // The save starts from no entries here, so the main part is created and comes first.
  EXPECT_EQ(plain_read->entries.at(0).name, "word/document.xml");
}

TEST(SaveDriver, Refusals) {
  SaveRequest bad_clock = request_with_paragraph("");
  // Only the ".000" is gone compared with the helper's clock. A time with whole seconds is
  // refused, not padded.
  bad_clock.clock = "1970-01-01T00:00:00Z";
  EXPECT_EQ(save_driver_failure(bad_clock, {}), "canonical encoding failed: serializer clock must be a UTC ISO-8601 millisecond timestamp");

  SaveRequest both = request_with_paragraph("");
  // The source paragraphs are present but empty. Their presence beside a list of changed IDs is
  // already enough for the refusal.
  both.selective = SelectiveSave{{"0000000A"}, SourceParagraphs{}};
  EXPECT_EQ(save_driver_failure(both, {}),
            "canonical encoding failed: S13 package save: source paragraphs and changed paragraph ids cannot be combined");
  SaveRequest changed = request_with_paragraph("");
  // With nullopt the request gets past the combination check and reaches the lookup of the main
  // part. A selective save builds on an opened part, so an empty entry list fails here, while a
  // full save with no entries succeeds.
  changed.selective = SelectiveSave{{"0000000A"}, std::nullopt};
  EXPECT_EQ(save_driver_failure(changed, {}), "canonical encoding failed: S13 package save: selective save has no word/document.xml");

  SaveRequest assigned = request_with_paragraph("");
  // Paragraph IDs must be below 0x80000000, so this is the first value out of range. Its neighbour
  // 7fffffff is accepted in ParagraphIdAssignments.
  assigned.paragraph_id_assignments = ParagraphIdAssignments{{{"word/document.xml", 0, "80000000"}}, {}};
  EXPECT_EQ(save_driver_failure(assigned, {}), "canonical encoding failed: S13 package save: 80000000 is not a paragraph ID");
}

TEST(SaveDriver, CommentReferencesOfTheBody) {
  // Range 5 ends in the second paragraph: its reference there stays, the one in the first goes;
  // a repeated reference beside the range end goes too.
  const auto reference_run = [](double id) {
    model::Run run;
    run.content.push_back(model::run_content::CommentReference{id});
    return model::InlineNode(std::move(run));
  };
  SaveRequest request = request_with_paragraph("00000001");
  // The helper put a paragraph at index 0, so the result of unshare_if is used without a null
  // check.
  request.document.content[0].unshare_if<model::Paragraph>()->content.push_back(reference_run(5));
  auto second = model::Shared<model::Paragraph>::make();
  // With the run added above, three references to comment 5 go in: one in the first paragraph and
  // two behind the range end. One may remain.
  second.unshare().content = {model::CommentRange{"commentRangeEnd", 5, {}}, reference_run(5), reference_run(5)};
  request.document.content.push_back(model::BlockContent(second));
  auto saved = write_package(std::move(request), {});
  ASSERT_TRUE(saved) << saved.error().message();
  auto reread = reader::parse_docx_package(*saved, {}, package::ParseLimits{});
  ASSERT_TRUE(reread);
  std::size_t references = 0;
  // The count runs over all entries of the package, so a reference written into some other part
  // would show up too.
  for (const PackageEntry& e : reread->entries) {
    const std::string_view text = reader::entry_text(e);
    // The search text stops before the attributes, so it matches whatever ID follows. Resuming at
    // + 1 steps past the hit just counted; without it the loop would not end.
    for (std::size_t at = text.find("<w:commentReference"); at != std::string_view::npos;
         at = text.find("<w:commentReference", at + 1)) {
      ++references;
    }
  }
  EXPECT_EQ(references, 1u);
}

TEST(SaveDriver, ParagraphIdAssignments) {
  // The word "opened" exists only in this source part, while the model's paragraph has no text.
  // Its presence in the result therefore tells whether the source or the rendered model was
  // written.
  const std::string main =
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
      R"(<w:p><w:r><w:t>opened</w:t></w:r></w:p></w:body></w:document>)";
  // Saves, reads back and returns the text of the main part. Failures come back as their message
  // and an absent part as "none", so a failed search in the checks below prints the cause.
  const auto saved_main = [](SaveRequest request, const std::vector<PackageEntry>& entries) -> std::string {
    auto saved = write_package(std::move(request), entries);
    if (!saved) return saved.error().message();
    auto reread = reader::parse_docx_package(*saved, {}, package::ParseLimits{});
    if (!reread) return reread.error().message();
    for (const PackageEntry& e : reread->entries) {
      if (e.name == "word/document.xml") return std::string(reader::entry_text(e));
    }
    return "none";
  };
  // A part assignment re-stamps the opened main part, which stands in for the rendered one.
  SaveRequest part = request_with_paragraph("");
  // The first list holds story assignments, the second holds part assignments as ordinal and ID
  // pairs under a part name. No entry is called word/missing.xml; that assignment is passed over
  // and the save still succeeds.
  part.paragraph_id_assignments = ParagraphIdAssignments{{}, {{"word/document.xml", {{0, "0000000A"}}},
                                                              {"word/missing.xml", {{0, "0000000B"}}}}};
  const std::string stamped = saved_main(std::move(part), {entry("word/document.xml", main)});
  EXPECT_NE(stamped.find(R"(w14:paraId="0000000A")"), std::string::npos) << stamped;
  EXPECT_NE(stamped.find("opened"), std::string::npos);

  // A story assignment gives the model's paragraph of that source ordinal its id; the later of
  // two for one ordinal wins.
  SaveRequest story = request_with_paragraph("");
  // The ordinal links the model's paragraph to the first paragraph of the source part. The
  // assignments below name the same part and ordinal.
  story.document.content[0].unshare_if<model::Paragraph>()->source_ordinal = 0;
  // The second value is the highest valid ID, and its lower-case digits are expected back
  // unchanged.
  story.paragraph_id_assignments =
      ParagraphIdAssignments{{{"word/document.xml", 0, "00000001"}, {"word/document.xml", 0, "7fffffff"}}, {}};
  const std::string restamped = saved_main(std::move(story), {entry("word/document.xml", main)});
  EXPECT_NE(restamped.find(R"(w14:paraId="7fffffff")"), std::string::npos) << restamped;
  // Without a part assignment the model is rendered, so the source text is gone.
  EXPECT_EQ(restamped.find("opened"), std::string::npos);
}

// A root that binds the compatibility namespace to another prefix keeps one Ignorable list: two
// would be one attribute twice, and the part would not be XML.
TEST(SaveDriver, FullSaveWritesOneIgnorableList) {
  const std::string main =
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
      R"(xmlns:ve="http://schemas.openxmlformats.org/markup-compatibility/2006" xmlns:x="urn:x" )"
      R"(ve:Ignorable="x w14"><w:body><w:p/></w:body></w:document>)";
  // The view only points at the bytes of main, which must stay alive until the package has been
  // written.
  const std::vector<ZipEntryView> views = {{"word/document.xml", {reinterpret_cast<const std::uint8_t*>(main.data()), main.size()}}};
  const auto package = write_zip_package(views);
  ASSERT_TRUE(package);
  auto opened = reader::parse_docx_package(*package, {}, package::ParseLimits{});
  ASSERT_TRUE(opened) << opened.error().message();
  SaveRequest request = request_with_paragraph("0000000A");
  // The request's document is built by hand, so the root bindings found by the reader are copied
  // into it before the save.
  request.document.custom_root_bindings = opened->document.package.document.custom_root_bindings;
  auto saved = write_package(std::move(request), opened->entries);
  ASSERT_TRUE(saved) << saved.error().message();
  auto reread = reader::parse_docx_package(*saved, {}, package::ParseLimits{});
  ASSERT_TRUE(reread) << reread.error().message();
  const std::string written(reader::entry_text(reread->entries.front()));
  // Cutting before the body limits the checks to the root start tag.
  const std::string root = written.substr(0, written.find("<w:body>"));
  EXPECT_EQ(root.find("ve:Ignorable"), std::string::npos) << root;
  EXPECT_NE(root.find(R"(xmlns:ve="http://schemas.openxmlformats.org/markup-compatibility/2006")"), std::string::npos);
  // The opened list "x w14" is merged into the writer's own: w14 is already there and is not
  // repeated, while x is added at the end. The list moves to the mc prefix, and the ve binding
  // stays although its Ignorable attribute is gone.
  EXPECT_NE(root.find(R"( mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh wp14 x">)"), std::string::npos) << root;
}

}  // namespace
}  // namespace qo::writer
