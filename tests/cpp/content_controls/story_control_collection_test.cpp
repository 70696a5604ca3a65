/*
 * Runs the control collection over documents written with the session fixture and checks ids,
 * order, values, placement and diagnostics. A test writes its stories, usually attaches a source
 * record, and then collects within a read transaction. An inline control's id joins story,
 * paragraph id and index, a block control's id is the key of its content story, and a raw
 * control's id is its part name and path. The last test hands its collection to the reader, so
 * that the budget is checked across both steps.
 */
#include "edit/content_controls/story_control_collection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "edit/content_controls/content_control_read.h"
#include "edit/core/content_control_block.h"
#include "session_fixture.h"

namespace {

using namespace content_controls_test;
using namespace qo::structured;
using qo::controls::CollectedControl;
using qo::controls::collect_story_controls;
using qo::controls::StoryControlCollection;

// Turns a refusal into an exception so that tests can use the collection directly. Tests that
// expect a refusal, or pass a budget, call collect_story_controls themselves.
StoryControlCollection collect(Session& session, std::uint64_t chunk_limit = qo::controls::kMaxControlChunks) {
  const auto txn = session.document.doc().read();
  auto collection = collect_story_controls(session.document, txn, chunk_limit);
  if (!collection) throw std::runtime_error(collection.error().message);
  // The read transaction ends with this function, so tests look at the collection after it is
  // closed.
  return std::move(*collection);
}

std::vector<std::string> ids_of(const StoryControlCollection& collection) {
  std::vector<std::string> ids;
  for (const CollectedControl& control : collection.controls) ids.push_back(control.snapshot.metadata.control_id);
  return ids;
}

ControlValue text_value(std::string text) { return ControlValue{TextControlValue{std::move(text)}}; }
ControlValue unavailable(ControlValueReason reason) { return ControlValue{UnavailableControlValue{reason}}; }

// Makes the attributes that mark a run or an item as tracked, with "ins" or "del" as the name.
AnyMap attrs(std::string_view name) { return AnyMap{{name, Any::boolean(true)}}; }

TEST(ControlTreeWalk, InlineControlsTheirIdsValuesAndNestedItems) {
  Session session;
  const Any nested = Any::map(AnyMap{{"kind", Any::text("sdt")}, {"payload", Any::map(AnyMap{{"tag", Any::text("n")}})}});
  // The deleted control gets no entry in the collection, yet as a tracked item it still affects
  // the value of the control around it.
  const Any deleted = Any::map(AnyMap{{"kind", Any::text("sdt")}, {"attrs", Any::map(attrs("del"))}});
  const Any inserted = Any::map(AnyMap{{"kind", Any::text("sdt")}, {"attrs", Any::map(attrs("ins"))},
                                       {"payload", Any::map(AnyMap{{"content", Any::array({text_item("t")})}})}});
  session.record();
  session.story("body", {
      Text{"a"},
      inline_control({{"tag", Any::text("first")}},
                     {text_item("abc"), Any::map(AnyMap{{"kind", Any::text("break")}})}),
      inline_control({}, {nested, deleted, inserted}),
      pilcrow("0A1B2C3D"),
      inline_control({{"sdtType", Any::number(3)}}, {text_item("x"), Any::map(AnyMap{{"kind", Any::text("tab")}})}),
      Text{"b", attrs("ins")},
      pilcrow(std::nullopt),
  });
  const auto collection = collect(session);
  // The paragraph id comes from the pilcrow that ends the paragraph, so it stands after the
  // controls it names. The index restarts in each paragraph, and a nested control adds its own
  // index to its parent's id. The deleted control takes no index, so the inserted one, third in
  // the content, is 1|1. The last pilcrow has no id, which gives body||0.
  EXPECT_EQ(ids_of(collection), (std::vector<std::string>{"body|0A1B2C3D|0", "body|0A1B2C3D|1", "body|0A1B2C3D|1|0",
                                                           "body|0A1B2C3D|1|1", "body||0"}));
  const auto& c = collection.controls;
  // Items that are not text still add to the value: the break after "abc" becomes a newline, and
  // the tab in the last control becomes \t.
  EXPECT_EQ(c[0].snapshot.value, text_value("abc\n"));
  EXPECT_EQ(c[0].snapshot.anchor, (Anchor{ControlAnchor{"body", "body|0A1B2C3D|0"}}));
  // A control embedded in the story has a node. A nested one is just a value inside its parent's
  // content array, so c[2] has none.
  EXPECT_TRUE(c[0].node.has_value());
  // A tracked item (the deleted and the inserted control) makes the whole value unavailable.
  EXPECT_EQ(c[1].snapshot.value, unavailable(ControlValueReason::TrackedRevisions));
  EXPECT_TRUE(c[1].has_nested_controls);
  EXPECT_EQ(c[2].snapshot.metadata.tag, "n");
  EXPECT_EQ(c[2].snapshot.parent_control_id, "body|0A1B2C3D|1");
  EXPECT_FALSE(c[2].node.has_value());
  EXPECT_TRUE(c[3].in_tracked_change);
  // The inserted control holds the readable text "t", but its own tracked insertion makes the
  // value unavailable.
  EXPECT_EQ(c[3].snapshot.value, unavailable(ControlValueReason::TrackedRevisions));
  // An inline control's type comes from text only; 3 is no text.
  EXPECT_EQ(c[4].snapshot.metadata.control_type, "richText");
  EXPECT_EQ(c[4].snapshot.value, text_value("x\t"));
  for (const auto& control : c) EXPECT_TRUE(control.listable && control.category == 0);
}

TEST(ControlTreeWalk, BlockControlsTablesAndTheirContentStories) {
  Session session;
  session.record();
  // The table's second cell is a text instead of a map and is passed over without stopping the
  // walk.
  session.story("body", {
      embed("blockSdt", {{"story", Any::text("body:sdt0")}, {"sdtType", Any::number(3)}, {"lock", Any::text("contentLocked")}}),
      embed("table", {{"rows", Any::array({Any::map(AnyMap{{"cells", Any::array({
          Any::map(AnyMap{{"story", Any::text("body:t0:r0c0")}}), Any::text("junk")})}})})}}),
      embed("blockSdt", {{"story", Any::text("body:sdt1")}}),
      embed("blockSdt", {{"sdtType", Any::text("richText")}}),  // no content story: nothing
      Text{"tail"},
      pilcrow("00000001"),
  });
  // Paragraph ends become newlines between paragraphs but not after the last one: a, pilcrow, b,
  // pilcrow reads as "a\nb".
  session.story("body:sdt0", {Text{"a"}, pilcrow("00000002"), Text{"b"}, pilcrow("00000003")});
  session.story("body:t0:r0c0", {inline_control({}, {text_item("cell")}), pilcrow("00000004")});
  // The pPrIns entry marks the paragraph itself as inserted, so the value is unavailable although
  // the run "x" carries no tracking.
  session.story("body:sdt1", {Text{"x"}, pilcrow("00000005", {{"pPrIns", Any::map(AnyMap{})}})});
  const auto collection = collect(session);
  // The walk enters each content story where its embed stands, so the control in the table cell
  // comes between the two block controls.
  EXPECT_EQ(ids_of(collection),
            (std::vector<std::string>{"body:sdt0", "body:t0:r0c0|00000004|0", "body:sdt1"}));
  const auto& c = collection.controls;
  EXPECT_EQ(c[0].snapshot.value, text_value("a\nb"));
  // A block control's type may come from a number, unlike that of an inline control, where 3 is
  // ignored.
  EXPECT_EQ(c[0].snapshot.metadata.control_type, "3");
  EXPECT_EQ(c[0].snapshot.placement, ControlPlacement::Block);
  EXPECT_EQ(c[1].snapshot.effective_lock, (EffectiveLock{false, false, true}));
  EXPECT_EQ(c[2].snapshot.value, unavailable(ControlValueReason::TrackedRevisions));
  // Sub-stories reached from the body are not walked again as unclassified stories.
  EXPECT_TRUE(collection.coverage_diagnostics.empty());
}

TEST(ControlTreeWalk, RawBlocksAreCollectedAtTheirPlacesInStoryOrder) {
  Session session;
  auto record = session.record();
  // Raw blocks 0 and 1 before paragraph P, then one raw block before each of twenty places the
  // story never meets, then a trailing raw block.
  std::vector<std::optional<std::string>> places{std::nullopt, std::nullopt, "P"};
  for (int n = 0; n < 20; ++n) {
    places.push_back(std::nullopt);
    places.push_back("missing" + std::to_string(n));
  }
  places.push_back(std::nullopt);
  record->seed_tables.block_ids["body"] = places;
  // One raw control for each nullopt above: 2 before P, 20 before the missing paragraphs and 1 at
  // the end make 23.
  for (std::uint64_t raw_index = 0; raw_index < 23; ++raw_index) {
    qo::source::RawControl raw;
    raw.raw_index = raw_index;
    raw.story = "body";
    // The last step of the path repeats the raw index, so the expected ids show which raw control
    // ended up where.
    raw.anchor = Anchor{SourcePartAnchor{"word/document.xml", std::string(64, 'a'), {0, 4, static_cast<std::uint32_t>(raw_index)}}};
    raw.properties.id = 42.0;
    raw.block = true;
    record->raw_controls.push_back(raw);
  }
  session.story("body", {Text{"p"}, inline_control({}), pilcrow("P")});
  const auto collection = collect(session);
  // Raw controls 0 and 1 come before the inline control of paragraph P. The other 21 follow it in
  // index order, so a raw block whose paragraph is not found is still listed.
  std::vector<std::string> expected{"word/document.xml#0/4/0", "word/document.xml#0/4/1", "body|P|0"};
  for (int n = 2; n < 23; ++n) expected.push_back("word/document.xml#0/4/" + std::to_string(n));
  EXPECT_EQ(ids_of(collection), expected);
  const auto& raw = collection.controls.front().snapshot;
  EXPECT_EQ(raw.metadata.ooxml_id, "42");
  // A raw control is listed with its metadata, but its value is reported as unavailable instead of
  // as empty text.
  EXPECT_EQ(raw.value, unavailable(ControlValueReason::UnsupportedStory));
  EXPECT_EQ(raw.placement, ControlPlacement::Block);
}

TEST(ControlTreeWalk, DepthAndChunkLimitsRefuseTheWholeCollection) {
  Session session;
  session.record();
  // Block controls nested 33 deep: body:s1 inside body, body:s2 inside body:s1, ...
  std::string outer = "body";
  // Each pass puts into the current story a block control that points to the next one, so the
  // content of body:s33 lies 33 levels deep, one more than the limit of 32.
  for (int level = 1; level <= 33; ++level) {
    const std::string inner = "body:s" + std::to_string(level);
    session.story(outer, {embed("blockSdt", {{"story", Any::text(inner)}}), pilcrow(std::nullopt)});
    outer = inner;
  }
  // The loop writes body up to body:s32, so the innermost story, body:s33, is written here.
  session.story(outer, {pilcrow(std::nullopt)});
  const auto txn = session.document.doc().read();
  auto refused = collect_story_controls(session.document, txn);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), (ExportFailure{ExportFailureCode::LimitExceeded, std::nullopt,
                                            "content is nested more than 32 levels deep"}));

  Session small;
  small.record();
  // The chunks are the run "a", two pilcrows and the control; its items x and y bring the total to
  // 6.
  small.story("body", {Text{"a"}, pilcrow("1"), inline_control({}, {text_item("x"), text_item("y")}), pilcrow("2")});
  // Four chunks and two inline-control items.
  const auto small_txn = small.document.doc().read();
  // The limit is inclusive: 6 visits pass under a limit of 6 and are refused under 5.
  EXPECT_TRUE(collect_story_controls(small.document, small_txn, 6).has_value());
  auto over = collect_story_controls(small.document, small_txn, 5);
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().message, "a content-control read visits at most 5 stream chunks");
}

TEST(StoryControlCollection, HeaderPartsReadByTwoStories) {
  // The first pass gives both stories the same content, the second gives them different tags.
  for (const bool same : {true, false}) {
    Session session;
    auto record = session.record();
    // Two story keys name the same header part, as when two relationships point to one file.
    record->story_entries = {{"hf:rId7", "word/header1.xml", std::nullopt, qo::source::StoryKind::Header},
                             {"hf:rId8", "word/header1.xml", std::nullopt, qo::source::StoryKind::Header}};
    session.story("body", {pilcrow("1")});
    session.story("hf:rId7", {inline_control({{"tag", Any::text("h")}}), pilcrow("2")});
    session.story("hf:rId8", {inline_control({{"tag", Any::text(same ? "h" : "other")}}), pilcrow("2")});
    const auto collection = collect(session);
    // The second story's control stays in the collection but is not listable, so there are two
    // entries of which the reader would list one.
    ASSERT_EQ(collection.controls.size(), 2u);
    EXPECT_TRUE(collection.controls[0].listable && collection.controls[0].shared_part);
    EXPECT_FALSE(collection.controls[1].listable);
    EXPECT_EQ(collection.control_diagnostics.at(0).message,
              "Story hf:rId8 reads part word/header1.xml as story hf:rId7 does, so only the controls of hf:rId7 "
              "are listed and fills write both.");
    // Sharing a part always gives the control diagnostic checked above. Differing content adds a
    // coverage diagnostic, because the listed controls then don't match what the other story
    // holds.
    EXPECT_EQ(collection.coverage_diagnostics.size(), same ? 0u : 1u);
    if (!same) {
      EXPECT_EQ(collection.coverage_diagnostics[0].second, StoryCategory::Headers);
      EXPECT_TRUE(collection.coverage_diagnostics[0].first.message.starts_with("Stories hf:rId8 and hf:rId7 read"));
    }
  }
}

TEST(StoryControlCollection, NoteStoriesAreOrderedByNumber) {
  const std::vector<std::string> sorted = [] {
    std::vector<std::string> keys{"en:1", "fn:10", "fn:2", "fn:x", "fn:-1", "fn:+3", "fn:2a"};
    std::stable_sort(keys.begin(), keys.end(), qo::controls::note_story_before);
    return keys;
  }();
  // Footnotes come before endnotes. Among footnotes, keys without a whole number come first, in
  // text order, so 2a precedes x. The others follow by value: -1, 2, +3 read as 3, then 10, which
  // as text would have come before 2.
  EXPECT_EQ(sorted, (std::vector<std::string>{"fn:2a", "fn:x", "fn:-1", "fn:2", "fn:+3", "fn:10", "en:1"}));

  Session session;
  // Stories are written in the order 10, 2, x, and the collection is expected to sort them, not to
  // keep that order.
  for (const char* key : {"fn:10", "fn:2", "fn:x"}) session.story(key, {inline_control({}), pilcrow("1")});
  session.record();
  const auto collection = collect(session);
  EXPECT_EQ(ids_of(collection), (std::vector<std::string>{"fn:x|1|0", "fn:2|1|0", "fn:10|1|0"}));
}

TEST(StoryControlCollection, DiagnosticsOfThePackageAndOfSingleControls) {
  Session session;
  auto record = session.record();
  // 150 anchors exceed the 100 that are reported one by one. With the note about the orphan story
  // and the closing summary, that makes 1 + 100 + 1 = 102 coverage diagnostics.
  for (std::uint32_t n = 0; n < 150; ++n) {
    record->unheld_control_anchors.push_back(Anchor{SourcePartAnchor{"word/document.xml", "", {n}}});
  }
  record->unheld_control_count = 150;
  // Both paragraphs use the id X, so the first control of each gets the id body|X|0.
  session.story("body", {
      inline_control({{"value", Any::text("old")}}), pilcrow("X"),
      inline_control({{"value", Any::text("old")}, {"sdtType", Any::text("date")}}), pilcrow("X"),
  });
  // The record has no story entry for this key, so nothing tells whether it is a header or a
  // footer. Its control is counted in a diagnostic instead of being listed.
  session.story("hf:orphan", {inline_control({}), pilcrow("Y")});
  const auto collection = collect(session);
  const auto& coverage = collection.coverage_diagnostics;
  ASSERT_EQ(coverage.size(), 102u);
  EXPECT_EQ(coverage[0].first.message,
            "1 content controls sit in header or footer stories that cannot be classified without the source "
            "package and are not listed.");
  EXPECT_EQ(coverage[1].first.anchor, record->unheld_control_anchors[0]);
  EXPECT_EQ(coverage[101].first.message,
            "50 more content controls of the package are not held as controls in this session, as inside text "
            "boxes or tracked changes; they are not listed.");
  // Both controls carry a value entry, one of them with type date, yet a single legacy-value
  // diagnostic is expected beside the one about the shared id.
  ASSERT_EQ(collection.control_diagnostics.size(), 2u);
  EXPECT_EQ(collection.control_diagnostics[0].message,
            "2 controls share control id body|X|0 because their paragraphs share an id; writes cannot address them "
            "by id.");
  EXPECT_EQ(collection.control_diagnostics[1].code, DiagnosticCode::LegacyControlValue);
  EXPECT_EQ(collection.control_diagnostics[1].anchor, collection.controls[0].snapshot.anchor);

  // No record is attached here. That is reported as Info and not as a warning, and the collection
  // itself still succeeds.
  Session without_source;
  without_source.story("body", {pilcrow("1")});
  const auto bare = collect(without_source);
  ASSERT_EQ(bare.coverage_diagnostics.size(), 1u);
  EXPECT_EQ(bare.coverage_diagnostics[0].first.severity, Severity::Info);
  EXPECT_TRUE(bare.coverage_diagnostics[0].first.message.starts_with("The document was not opened from DOCX bytes"));
}

TEST(ControlSnapshots, MultiLineFlagsAndWhatThePackageSaysOfTheContent) {
  Session session;
  auto record = session.record();
  record->main_part = "word/document.xml";
  const std::string mixed = "<w:sdtPr><w:tag w:val=\"mixed\"/></w:sdtPr>";
  const std::string both = "<w:sdtPr><w:tag w:val=\"both\"/></w:sdtPr>";
  // The summaries are optional and have to be created before entries are added. Each is keyed by
  // part name and normalized properties XML, so the keys must be built with the normalizing
  // function for the controls below to find them.
  record->control_content.emplace();
  (*record->control_content)[{"word/document.xml", qo::edit::normalize_sdt_properties_xml(mixed)}] =
      qo::source::ControlContentSummary{{}, false, true, false};
  (*record->control_content)[{"word/document.xml", qo::edit::normalize_sdt_properties_xml(both)}] =
      qo::source::ControlContentSummary{{}, true, true, false};
  // The multi-line flag can come from three places: an entry of its own, the properties JSON or
  // the raw properties XML. Each variant starts from this map, so the flag's source is the one
  // difference between them.
  const AnyMap plain{{"sdtType", Any::text("plainText")}};
  AnyMap own_flag = plain;
  own_flag.set("multiLine", Any::boolean(true));
  AnyMap json_flag = plain;
  json_flag.set("propertiesJson", Any::text(R"({"multiLine":true})"));
  AnyMap xml_flag = plain;
  xml_flag.set("rawPropertiesXml", Any::text("<w:sdtPr><w:text w:multiLine=\"1\"/></w:sdtPr>"));
  session.story("body", {
      inline_control(plain, {text_item("v")}),
      inline_control(own_flag),
      inline_control(json_flag),
      inline_control(xml_flag),
      inline_control({{"rawPropertiesXml", Any::text(mixed)}}, {text_item("v")}),
      inline_control({{"rawPropertiesXml", Any::text(both)}}, {text_item("v")}),
      pilcrow("1"),
  });
  const auto collection = collect(session);
  const auto& c = collection.controls;
  ASSERT_EQ(c.size(), 6u);
  // A plain text control without the flag reads as false, while c[4], which is not a plain text
  // control, has no answer at all.
  EXPECT_EQ(c[0].snapshot.multi_line, false);
  EXPECT_EQ(c[0].snapshot.value, text_value("v"));  // no provenance: the text stands
  EXPECT_EQ(c[1].snapshot.multi_line, true);
  EXPECT_EQ(c[2].snapshot.multi_line, true);
  EXPECT_EQ(c[3].snapshot.multi_line, true);
  EXPECT_EQ(c[4].snapshot.multi_line, std::nullopt);
  // The session holds the plain text "v", but the package summary says the content is more than
  // text, and the summary decides.
  EXPECT_EQ(c[4].snapshot.value, unavailable(ControlValueReason::NonTextContent));
  // This summary reports tracked changes as well as non-text content, and the tracked reason takes
  // precedence.
  EXPECT_EQ(c[5].snapshot.value, unavailable(ControlValueReason::TrackedRevisions));
}


// Past its budget a collection only counts: the controls after the budget's last listed one keep
// no properties and no value, and the read still refuses with the count of them all.
TEST(StoryControlCollection, PastItsBudgetACollectionOnlyCounts) {
  Session session;
  session.record();
  // Three of the four controls have tag x: the block control, "one" and "three".
  session.story("body", {
      embed("blockSdt", {{"story", Any::text("body:sdt0")}, {"tag", Any::text("x")}}),
      inline_control({{"tag", Any::text("x")}}, {text_item("one")}),
      inline_control({{"tag", Any::text("y")}}, {text_item("two")}),
      inline_control({{"tag", Any::text("x")}}, {text_item("three")}),
      pilcrow("00000001"),
  });
  session.story("body:sdt0", {Text{"in block"}, pilcrow("00000002")});
  const auto txn = session.document.doc().read();
  // The options are built directly, without validation. Budget and reader both take their
  // categories and maximum from here, so they count by the same rules.
  const qo::controls::ValidatedControlReadOptions options{{StoryCategory::Body}, 1, kDefaultMaxBytes};
  const auto refusal_of = [&](const std::optional<ContentControlQuery>& query) {
    // The budget holds a pointer to the caller's query, so the query must live until the
    // collection returns.
    const qo::controls::ControlBudget budget{options.stories, query ? &*query : nullptr, options.max_controls};
    auto collection = collect_story_controls(session.document, txn, qo::controls::kMaxControlChunks, &budget);
    EXPECT_TRUE(collection.has_value());
    const auto& controls = collection->controls;
    // The first control fits the budget of 1, so it keeps the value read from its content story.
    EXPECT_FALSE(controls.front().counted_only);
    EXPECT_EQ(controls.front().snapshot.value, text_value("in block"));
    EXPECT_TRUE(controls.back().counted_only);
    EXPECT_TRUE(controls.back().properties.empty());
    auto read = qo::controls::read_collected_controls(std::move(*collection), options, query);
    EXPECT_FALSE(read.has_value());
    return read ? std::string() : read.error().message;
  };
  // The totals stay exact past the budget: 4 without a query, and 3 once the tag drops "two".
  // Controls that are merely counted can therefore still be matched against the query.
  EXPECT_EQ(refusal_of(std::nullopt), "the read holds 4 content controls, more than maxControls 1");
  EXPECT_EQ(refusal_of(ContentControlQuery{TagQuery{"x"}}),
            "the read holds 3 content controls, more than maxControls 1");
}

}  // namespace
