// The read session: stories created and written, comment writes recorded only after loading,
// the record kept in the document, and package controls matched with listed controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "edit/core/editing_doc.h"
#include "edit/read_session.h"
#include "edit/seed/block_walk.h"
#include "package/reader/package_reader.h"
#include "seed/seed_fixtures.h"

namespace {

using qo::edit::build_read_session;
using qo::edit::EditingDoc;
using qo::edit::ListedControl;
using qo::source::SourceView;
using seed_test::J;

// Builds a view whose only seeded story is "body", from blocks given as a JSON array.
SourceView view_with_body(std::string_view blocks_json) {
  SourceView view;
  // Kept in a local because the seeding call below receives a pointer into this array and its
  // length, not the array itself.
  const qo::json::Value blocks = J(blocks_json);
  // Has to be the same key as the story seeded on the next line.
  view.seeding.root_story = "body";
  qo::seed::seed_block(view.seeding, "body", {blocks.as_array().data(), blocks.as_array().size()},
                       {true, true, true});
  return view;
}

TEST(ReadSession, StoriesAreCreatedOnceAndFontsComeBackSorted) {
  {
    EditingDoc doc;
    SourceView view;
    // Two records with one key make the second creation fail, which is how a repeated story is
    // provoked without any content.
    view.seeding.story_records.resize(2);
    view.seeding.story_records[0].key = "body";
    view.seeding.story_records[1].key = "body";
    auto result = build_read_session(doc, std::move(view));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), "story body already exists");
    // A failed build leaves no source record in the document, so a caller can tell it from a
    // loaded one.
    EXPECT_EQ(doc.source_snapshot(), nullptr);
  }
  {
    EditingDoc doc;
    SourceView view;
    // Given out of order on purpose, so the sorted result cannot come from keeping the input
    // order.
    view.fonts = {"Zeta", "Arial"};
    auto result = build_read_session(doc, std::move(view));
    ASSERT_TRUE(result) << result.error().message();
    EXPECT_EQ(*result, (std::vector<std::string>{"Arial", "Zeta"}));
    EXPECT_NE(doc.source_snapshot(), nullptr);
    const auto txn = doc.doc().read();
    // No story records were given, so the map of stories stays empty even though the build
    // succeeded.
    EXPECT_EQ(txn.root_map("stories")->len(txn), 0u);
  }
  // The run names Cambria, which the view's own list lacks. With Collect it joins the result, and
  // with Skip only the view's Arial is returned, while the text is loaded the same way in both.
  for (const auto font_names : {qo::seed::FontNames::Collect, qo::seed::FontNames::Skip}) {
    EditingDoc doc;
    SourceView view = view_with_body(
        R"([{"type":"paragraph","content":[{"type":"run","formatting":{"fontFamily":{"ascii":"Cambria"}},
            "content":[{"type":"text","text":"hello"}]}]}])");
    view.fonts = {"Arial"};
    auto result = build_read_session(doc, std::move(view), nullptr, font_names);
    ASSERT_TRUE(result) << result.error().message();
    const std::vector<std::string> expected = font_names == qo::seed::FontNames::Collect
                                                  ? std::vector<std::string>{"Arial", "Cambria"}
                                                  : std::vector<std::string>{"Arial"};
    EXPECT_EQ(*result, expected);
    const auto txn = doc.doc().read();
    // Five letters and the mark that ends the paragraph make 6.
    EXPECT_EQ(qo::edit::story_map(txn, "body")->len(txn), 6u);  // "hello" and its paragraph mark
  }
}

TEST(ReadSession, OnlyCommentWritesAfterLoadingAreRecorded) {
  EditingDoc doc;
  SourceView view = view_with_body(R"([{"type":"paragraph","content":[{"type":"commentRangeStart","id":"3"},
      {"type":"run","content":[{"type":"text","text":"ab"}]},{"type":"commentRangeEnd","id":"3"}]}])");
  ASSERT_TRUE(build_read_session(doc, std::move(view)));
  auto record = doc.source_snapshot();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->comment_writes->entries().empty());  // the seeding's comment "3" is not listed

  std::optional<qo::crdt::TextRef> body;
  {
    auto txn = doc.doc().write(qo::edit::local_origin());
    auto comments = txn.root_map("comments");
    // The comment "3" already exists because the seeding met its range in the body. The lookup is
    // not checked for a missing entry, so the id here must match the one in the JSON above.
    auto comment = std::get<qo::crdt::MapRef>(*comments->get(txn, "3"));
    comment.set(txn, "author", qo::crdt::Any::text("Ann"));
    // The text is kept for an insert in a later transaction, after this one has gone out of scope.
    body = comment.set_text(txn, "body");
  }
  { auto txn = doc.doc().write(qo::edit::local_origin()); txn.root_map("comments")->set_map(txn, "4"); }
  // Taken before the insert, so that the two states can be compared. Each write sits in a block of
  // its own so that its transaction has ended before the entries are read.
  const auto after_fields = record->comment_writes->entries();
  { auto txn = doc.doc().write(qo::edit::local_origin()); body->insert(txn, 0, "x"); }

  using Entry = qo::source::CommentWriteSet::Entry;
  // Setting a field records the comment with the name of that field. Creating comment "4" records
  // it without a field, which stands for the whole comment.
  EXPECT_EQ(after_fields, (std::set<Entry>{{"3", "author"}, {"3", "body"}, {"4", std::nullopt}}));
  EXPECT_EQ(record->comment_writes->entries(), after_fields);  // a body edit adds nothing
  EXPECT_TRUE(record->comment_writes->written("3", "author"));
  // Nobody wrote "done" by name. The entry for the whole of comment "4" covers any of its fields,
  // while comment "3" answers only for the fields listed.
  EXPECT_TRUE(record->comment_writes->written("4", "done"));
  EXPECT_FALSE(record->comment_writes->written("3", "date"));
}

// Makes a control as the session would list it. `clock` gives it a distinct identity, by which a
// match is looked up afterwards, and `source_identity` is what is compared with the recorded
// paragraph id.
ListedControl listed(std::string story, std::optional<std::string> source_identity, std::uint32_t clock,
                     std::optional<std::string> properties = "<w:sdtPr/>") {
  ListedControl control;
  control.story = std::move(story);
  // With no properties the attribute is left unset, which is different from setting an empty text.
  if (properties) control.attributes.set("rawPropertiesXml", qo::crdt::Any::text(*properties));
  control.identity = qo::crdt::ItemId{1, clock};
  control.source_identity = std::move(source_identity);
  return control;
}

// Makes the record of one source control, with `sample` as its single sample so that a match can
// be told from its neighbours.
qo::source::SourceControlRecord recorded(std::string para_id, std::string sample) {
  return {std::move(para_id), {std::move(sample)}, false, true, false};
}

TEST(ReadSession, ListedControlsMatchRecordedGroupsPositionByPosition) {
  qo::source::SourceRecord record;
  record.main_part = "word/document.xml";
  // A group is keyed by part name and properties text. Controls with equal properties cannot be
  // told apart by that text, so their order and their paragraph ids have to decide.
  record.ambiguous_control_groups[{"word/document.xml", "<w:sdtPr/>"}] = {recorded("A", "w:tbl"), recorded("B", "w:sdt")};
  record.ambiguous_control_groups[{"word/document.xml", ""}] = {recorded("C", "w:ins")};

  struct Case {
    const char* name;
    std::vector<ListedControl> controls;
    std::size_t matched;
  };
  // These two would make the group one too long if they were counted. They share identity "A" with
  // a real control, so only their flags set them apart.
  ListedControl repeat = listed("body", "A", 9);
  repeat.shared_part = true;
  ListedControl raw = listed("body", "A", 9);
  raw.raw_position = true;
  // A group matches as a whole or not at all. Three listed against two recorded gives 0 even
  // though the first two agree, and one missing identity also costs its neighbour the match. The
  // story "body:sdt0" counts with the main part, whereas "hf:rId9" leads to no part in this
  // record. A control without properties is looked up under the empty text, where "C" is waiting.
  const Case cases[] = {
      {"three against two", {listed("body", "A", 1), listed("body", "B", 2), listed("body", "B", 3)}, 0},
      {"two in order", {listed("body", "A", 1), listed("body:sdt0", "B", 2)}, 2},
      {"two reversed", {listed("body", "B", 1), listed("body", "A", 2)}, 0},
      {"identity missing", {listed("body", "A", 1), listed("body", std::nullopt, 2)}, 0},
      {"repeats and raw controls skipped", {repeat, listed("body", "A", 1), raw, listed("body", "B", 2)}, 2},
      {"no source part", {listed("hf:rId9", "A", 1), listed("hf:rId9", "B", 2)}, 0},
      {"no properties joins the empty text", {listed("body", "C", 5, std::nullopt)}, 1},
  };
  for (const Case& c : cases) {
    auto matched = qo::edit::match_listed_controls(c.controls, record);
    EXPECT_EQ(matched.size(), c.matched) << c.name;
  }
  auto matched = qo::edit::match_listed_controls(std::vector{listed("body", "A", 1), listed("body", "B", 2)}, record);
  // The totals above do not show which record went to which control. The samples do: the first
  // control gets the first record and the second control the second.
  EXPECT_EQ(matched.at(qo::crdt::ItemId{1, 1}).samples, std::vector<std::string>{"w:tbl"});
  EXPECT_EQ(matched.at(qo::crdt::ItemId{1, 2}).samples, std::vector<std::string>{"w:sdt"});
  EXPECT_TRUE(matched.at(qo::crdt::ItemId{1, 2}).has_non_text_content);
}

TEST(ReadSession, ControlContentIsSetOnce) {
  qo::source::EmbedControlContent content;
  // Null until something is set, so an unset content differs from one that was set to an empty
  // map.
  EXPECT_EQ(content.get(), nullptr);
  qo::source::EmbedControlContent::Map first;
  first[qo::crdt::ItemId{1, 1}] = {};
  EXPECT_TRUE(content.set(first));
  // The second call reports false and leaves the first map in place, as the size of 1 below
  // confirms.
  EXPECT_FALSE(content.set({}));
  ASSERT_NE(content.get(), nullptr);
  EXPECT_EQ(content.get()->size(), 1u);
}

}  // namespace

namespace {

// Every corpus document that opens builds its view with story parts and loads into a session.
TEST(ReadSession, EveryCorpusDocumentLoads) {
  // The corpus is optional, so a missing directory skips the test instead of failing it.
  const std::filesystem::path corpus(QO_CORPUS_DIR);
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
  std::size_t loaded = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(corpus)) {
    if (file.path().extension() != ".docx") continue;
    std::ifstream in(file.path(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = qo::reader::parse_docx_package({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, {}, {});
    // Files that the reader refuses are passed over, as the test is about documents that open.
    if (!parsed) continue;
    // The document is moved out while the entries are only read, which works because they are
    // separate members of the parsed package.
    auto view = qo::source::build_source_view(std::move(parsed->document),
                                              qo::source::collect_story_parts(parsed->entries));
    // Ends the whole test at the first view that cannot be built, since the next step needs the
    // view. A session that fails to load is only noted, and the loop goes on.
    ASSERT_TRUE(view) << file.path() << ": " << view.error().message;
    EditingDoc doc;
    auto session = build_read_session(doc, std::move(*view));
    EXPECT_TRUE(session) << file.path() << ": " << (session ? "" : session.error().message());
    ++loaded;
  }
  // Guards against a run in which no file was found or none could be opened, which would otherwise
  // pass without checking anything.
  EXPECT_GT(loaded, 0u);
}

}  // namespace
