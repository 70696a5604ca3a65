// Inline objects, inline content controls and fields walked from hand-built payloads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "edit/export_walk/export_pass.h"
#include "edit/export_walk/inline_objects.h"
#include "edit/export_walk/walk_session.h"
#include "edit/source/source_view.h"
#include "small_stack.h"
#include "story_fixture.h"

namespace inline_objects_test {

using namespace qo::structured;
using namespace export_walk_test;
using qo::crdt::AnyArray;

const Anchor kAnchor{ParagraphAnchor{"body", "P1"}};

// Walks a single payload without a story around it. Each case makes its own ObjectWalk, so
// diagnostics, counters and the stop flag start fresh; options come before the walker because the
// walker is built from them.
struct ObjectWalk {
  ExportOptions options;
  ExportWalker walker;
  StoryWalkContext context;

  explicit ObjectWalk(ExportOptions given = {}) : options(normalized(std::move(given))), walker(make_export_walker(options)) {
    context.story = "body";
  }

  // Bold and a link are set here so that the cases can tell which inlines inherit the surrounding
  // formatting and which do not.
  InlineTemplate template_parts() const {
    return InlineTemplate{{}, std::vector<FormattingMark>{{BoldMark{}}}, Link{"https://a.example", std::nullopt}, kAnchor};
  }

  // Passes an empty list of source items; a case that needs some calls walk_inline_object
  // directly.
  Inline walk(const std::string& kind, const ObjectPayload& payload, std::optional<std::string> control_id = std::nullopt,
              std::uint64_t depth = 0) {
    return walk_inline_object(walker, context, kind, payload, template_parts(), std::move(control_id), {}, depth);
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    // No block is emitted in these tests, so the diagnostics are still pending, in the order they
    // were raised.
    for (const auto& d : walker.pending_diagnostics) texts.push_back(d.message);
    return texts;
  }
};

// A field's record travels as JSON text inside the payload, so a string that does not parse is
// still a possible payload.
Any field_record(const std::string& json) { return Any::text(json); }

TEST(WalkField, PayloadReadingsAndTheirDiagnostics) {
  struct Case {
    ObjectPayload payload;
    FieldInline expected;
    std::vector<std::string> messages;
  };
  // A result made from displayText takes the marks, link and anchor of the template.
  const InlineResult twelve{{Inline{"", kAnchor, std::vector<FormattingMark>{{BoldMark{}}},
                                    Link{"https://a.example", std::nullopt}, {}, InlineKind{TextInline{"12"}}}}};
  // How the result is chosen: displayText counts when hasCachedResult is true or when the record
  // has a structuredResult, and an empty text then gives an empty result, not a missing one.
  // Result blocks count only if the instruction is a number, blanks aside: " 42 " gives blocks,
  // "42a" none. A record that does not parse is ignored, and a numeric instruction 7 reads as "7".
  // The flags follow the on/off rules for attributes, so an "enabled" of false is off and an empty
  // map is on.
  const Case cases[] = {
      {{}, {"", "", {MissingResult{}}, false, false},
       {"A field is exported with its cached result and is not evaluated.", "A field has no cached result."}},
      {{{"fieldType", Any::text("PAGE")}}, {"PAGE", "", {MissingResult{}}, false, false},
       {"PAGE field is exported with its cached result and is not evaluated.", "PAGE field has no cached result."}},
      {{{"hasCachedResult", Any::boolean(true)}, {"displayText", Any::text("12")}}, {"", "", {twelve}, false, false},
       {"A field is exported with its cached result and is not evaluated."}},
      {{{"hasCachedResult", Any::boolean(true)}, {"displayText", Any::text("")}}, {"", "", {InlineResult{}}, false, false},
       {"A field is exported with its cached result and is not evaluated."}},
      {{{"instruction", Any::text(" 42 ")}, {"fieldResultBlocks", Any::array({Any::text("b1")})}},
       {"", " 42 ", {BlocksResult{}}, false, false},
       {"A field is exported with its cached result and is not evaluated."}},
      {{{"instruction", Any::text("42a")}, {"fieldResultBlocks", Any::array({Any::text("b1")})}},
       {"", "42a", {MissingResult{}}, false, false},
       {"A field is exported with its cached result and is not evaluated.", "A field has no cached result."}},
      {{{"fieldData", field_record(R"({"type":"complexField","structuredResult":{}})")},
        {"displayText", Any::text("r")},
        {"dirty", Any::map(AnyMap{{"enabled", Any::boolean(false)}})},
        {"fldLock", Any::map(AnyMap{})}},
       {"", "", {InlineResult{{Inline{"", kAnchor, std::vector<FormattingMark>{{BoldMark{}}},
                                     Link{"https://a.example", std::nullopt}, {}, InlineKind{TextInline{"r"}}}}}},
        false, true},
       {"A field is exported with its cached result and is not evaluated."}},
      {{{"fieldData", field_record("{not json")}, {"dirty", Any::number(0)}, {"instruction", Any::number(7)}},
       {"", "7", {MissingResult{}}, false, false},
       {"A field is exported with its cached result and is not evaluated.", "A field has no cached result."}},
  };
  for (const auto& c : cases) {
    ObjectWalk w;
    Inline made = w.walk("field", c.payload);
    EXPECT_EQ(made.kind, InlineKind{c.expected});
    EXPECT_EQ(made.anchor, kAnchor);
    // The first message comes with each of these fields; the second is added when the result is
    // missing.
    EXPECT_EQ(w.messages(), c.messages);
  }
}

TEST(WalkField, AnOversizedRecordStopsTheExportBeforeItIsRead) {
  ObjectWalk w({.max_bytes = 1024});
  // A million blanks would not parse either, but then the two usual messages would appear. Their
  // absence, together with oversized_stop, shows that the size check came first.
  Inline made = w.walk("field", {{"fieldType", Any::text("REF")}, {"fieldData", Any::text(std::string(1100000, ' '))}});
  EXPECT_EQ(made.kind, (InlineKind{FieldInline{"REF", "", {MissingResult{}}, false, false}}));
  EXPECT_TRUE(w.walker.stopped && w.walker.oversized_stop && w.walker.content.truncated);
  EXPECT_TRUE(w.walker.pending_diagnostics.empty());
}

TEST(WalkField, ResultsNestPastThirtyOneLevelsOnlyOnce) {
  ObjectWalk w;
  const std::string inner = R"({"type":"simpleField","instruction":"INNER","content":[)"
                            R"({"type":"run","content":[{"type":"text","text":"b"}]},)"
                            R"({"type":"run","content":[{"type":"text","text":"c"}]}]})";
  const std::string outer = R"({"type":"simpleField","instruction":"OUTER","content":[)"
                            R"({"type":"run","content":[{"type":"text","text":"a"}]},)" + inner + "]}";
  // The outer field starts at depth 31 and may still open its result; the inner one is then at 32,
  // past the limit, so it stays in the output as a field with an empty result.
  Inline made = w.walk("field", {{"fieldType", Any::text("OUTER")}, {"fieldData", Any::text(outer)}}, std::nullopt, 31);
  const auto& result = std::get<InlineResult>(std::get<FieldInline>(made.kind.kind).cached_result->kind);
  ASSERT_EQ(result.inlines.size(), 2u);
  EXPECT_EQ(result.inlines[0].kind, (InlineKind{TextInline{"a"}}));
  const auto& nested = std::get<FieldInline>(result.inlines[1].kind.kind);
  EXPECT_EQ(nested.cached_result->kind, (CachedResult::Kind{InlineResult{}}));
  EXPECT_EQ(result.inlines[1].anchor, kAnchor);
  const auto messages = w.messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(std::ranges::find(messages, "A field result nested more than 32 levels deep is not exported."),
            messages.end());
  // Only the outer result was projected, so one number is used up. Depth and block allowance must
  // be back at zero, or the next field would start with the wrong budget.
  EXPECT_EQ(w.walker.field_result_counter, 1u);
  EXPECT_EQ(w.walker.session_depth, 0u);
  EXPECT_EQ(w.walker.pending_block_allowance, 0u);

  // At depth 0 the inner result is walked too, one pooled document deeper.
  w.walk("field", {{"fieldData", Any::text(outer)}});
  // The second walk projects both levels and takes the numbers 1 and 2, which makes three in all.
  EXPECT_EQ(w.walker.field_result_counter, 3u);
  EXPECT_EQ(w.walker.session_pool.size(), 2u);
  // Pooled documents are chosen by nesting level and reused: the outer results of both walks,
  // field:0 and field:1, share the first document, while the inner one went into the second.
  auto txn = w.walker.session_pool.at(0)->doc().read();
  EXPECT_TRUE(qo::edit::story_map(txn, "field:0").has_value());
  EXPECT_TRUE(qo::edit::story_map(txn, "field:1").has_value());
}

TEST(WalkField, FortyNestedFieldsExportOnAFourMebibyteStack) {
  std::string record = R"({"type":"run","content":[{"type":"text","text":"z"}]})";
  // Each round adds an object and an array around the record, so 40 rounds plus the innermost run
  // make 83 JSON levels. That stays below the reader's 127, so the field depth limit is what
  // applies.
  for (int level = 0; level < 40; ++level) {
    record = R"({"type":"simpleField","instruction":"F","content":[{"type":"run","content":[{"type":"text","text":"a"}]},)" +
             record + "]}";
  }
  qo::edit::EditingDoc doc;
  write_story(doc, "body", {Para{{embed("field", {{"fieldType", Any::text("F")}, {"fieldData", Any::text(record)}})}, "P", {}, {}}});
  const auto options = normalized();
  std::optional<DocxStructuredContent> content;
  // The content is handed out through the captured optional; a false return means that the call
  // did not complete on the small stack.
  ASSERT_TRUE(on_small_stack([&] { content = build_structured_content(doc, options, PassMode::Plain); }));
  ASSERT_TRUE(content.has_value());
  // Going past the nesting limit costs a diagnostic and the deeper results, but does not mark the
  // export as truncated.
  EXPECT_FALSE(content->truncated);
  EXPECT_TRUE(std::ranges::any_of(content->diagnostics, [](const Diagnostic& d) {
    return d.message == "A field result nested more than 32 levels deep is not exported.";
  }));
}

// Payload texts nested past the JSON reader's 127 levels do not parse and take the fallbacks.
TEST(InlineObjects, PayloadTextsNestedTooDeepTakeTheFallbacks) {
  // With the object around them the 130 arrays make 131 levels. The whole record is given up then,
  // so even the readable description "D" is lost, and the field falls back to its displayText.
  const std::string deep = std::string(130, '[') + std::string(130, ']');
  ObjectWalk w;
  EXPECT_EQ(w.walk("shape", {{"shapeJson", Any::text(R"({"description":"D","x":)" + deep + "}")}}).kind,
            (InlineKind{UnsupportedInline{"wps:wsp", std::nullopt}}));
  Inline field = w.walk("field", {{"fieldData", Any::text(R"({"type":"simpleField","content":)" + deep + "}")},
                                  {"hasCachedResult", Any::boolean(true)},
                                  {"displayText", Any::text("d")}});
  const auto& result = std::get<InlineResult>(std::get<FieldInline>(field.kind.kind).cached_result->kind);
  ASSERT_EQ(result.inlines.size(), 1u);
  EXPECT_EQ(result.inlines[0].kind, (InlineKind{TextInline{"d"}}));
}

TEST(WalkField, ProjectedResultsSpliceTheCarriedGroups) {
  ObjectWalk w;
  // Four items, of which the bare hyperlink and simpleField carry no text of their own; the empty
  // text after "z" adds nothing either.
  const std::string record = R"({"type":"complexField","fieldResult":[)"
                             R"({"type":"run","content":[{"type":"text","text":"a"},{"type":"tab"}]},)"
                             R"({"type":"hyperlink"},{"type":"simpleField"},)"
                             R"({"type":"run","content":[{"type":"text","text":"z"},{"type":"text","text":""}]}]})";
  const Anchor elsewhere{ParagraphAnchor{"body", "P9"}};
  std::vector<Inline> carried{
      Inline{"", elsewhere, std::vector<FormattingMark>{}, std::nullopt, {}, InlineKind{TextInline{"link"}}}};
  // Groups carried in from elsewhere, keyed by number. The one under 1 lands where the hyperlink
  // stands, between the two runs; the one under 7 finds no place and leaves no trace.
  w.walker.inline_carry = std::vector<std::pair<std::uint32_t, std::vector<Inline>>>{{1, carried}, {7, carried}};
  Inline made = w.walk("field", {{"fieldData", Any::text(record)}});
  // The carried groups are used up by the first field walked, so they cannot leak into a later
  // one.
  EXPECT_FALSE(w.walker.inline_carry.has_value());
  const auto& inlines = std::get<InlineResult>(std::get<FieldInline>(made.kind.kind).cached_result->kind).inlines;
  std::vector<std::string> texts;
  for (const auto& i : inlines) {
    // Carried inlines arrive with the anchor P9 and must leave with that of the field they now
    // belong to.
    EXPECT_EQ(i.anchor, kAnchor);
    if (const auto* t = std::get_if<TextInline>(&i.kind.kind)) texts.push_back(t->text);
    if (std::holds_alternative<TabInline>(i.kind.kind)) texts.push_back("\t");
  }
  // The carried "link" and the "z" of the last run end up side by side and are joined into one
  // text.
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "\t", "linkz"}));
  EXPECT_EQ(w.walker.field_result_counter, 2u);
}

TEST(InlineObjects, ImagesAndTheirRelationships) {
  auto record = std::make_shared<qo::source::SourceRecord>();
  // The flag says whether the target is external. It decides which of the last two members of
  // ImageInline is filled, the part name or the outside address.
  record->part_relationships["word/document.xml"]["rId5"] = {false, "word/media/image1.png"};
  record->part_relationships["word/document.xml"]["rId6"] = {true, "https://img.example/a.png"};
  struct Case {
    std::optional<std::string> part;
    ObjectPayload payload;
    ImageInline expected;
    std::vector<std::string> messages;
  };
  // Comes with each image and after any message about the relationship.
  const std::string omitted = "Image data is not exported; the image is described by its alt text and relationship.";
  // An alt text that is present but empty hides the title, whereas a missing one lets "T" through.
  // The last three cases differ in what is unknown: the relationship in a known part, the whole
  // part, or which part the image is in; the last is passed over without a message.
  const Case cases[] = {
      {"word/document.xml", {}, {}, {omitted}},
      {"word/document.xml", {{"rId", Any::text("rId5")}, {"alt", Any::text("")}, {"title", Any::text("T")}},
       {std::nullopt, "rId5", "word/media/image1.png", std::nullopt}, {omitted}},
      {"word/document.xml", {{"rId", Any::text("rId6")}, {"title", Any::text("T")}},
       {"T", "rId6", std::nullopt, "https://img.example/a.png"}, {omitted}},
      {"word/document.xml", {{"rId", Any::text("rId9")}, {"alt", Any::text("A")}},
       {"A", "rId9", std::nullopt, std::nullopt},
       {"Part word/document.xml has no relationship rId9 for this image.", omitted}},
      {"word/header1.xml", {{"rId", Any::text("rId5")}}, {std::nullopt, "rId5", std::nullopt, std::nullopt},
       {"The relationships of part word/header1.xml are unavailable, so the image's target is unknown.", omitted}},
      {std::nullopt, {{"rId", Any::text("rId5")}}, {std::nullopt, "rId5", std::nullopt, std::nullopt}, {omitted}},
  };
  for (const auto& c : cases) {
    ObjectWalk w;
    w.walker.source_view = record;
    w.context.source_part = c.part;
    EXPECT_EQ(w.walk("image", c.payload).kind, InlineKind{c.expected});
    EXPECT_EQ(w.messages(), c.messages);
  }
}

TEST(InlineObjects, NoteAndCommentReferences) {
  struct Case {
    std::string kind;
    ObjectPayload payload;
    InlineKind expected;
    std::vector<std::string> messages;
  };
  const ObjectPayload comment{{"modelKind", Any::text("commentReference")}, {"commentId", Any::text("c1")}};
  // A footnote id wins over an endnote id, and with neither the reference becomes an endnote with
  // an empty id. The number 3 reads as "3" and so finds the story "fn:3", while 3.5 keeps its
  // fraction and finds none. A page break still comes out as a line break here.
  const Case cases[] = {
      {"noteRef", {{"footnoteRefId", Any::integer(9)}}, {NoteReferenceInline{NoteKind::Footnote, "9", std::nullopt}},
       {"The note reference names note 9, which the document does not hold."}},
      {"noteRef", {{"footnoteRefId", Any::number(3)}, {"endnoteRefId", Any::text("4")}},
       {NoteReferenceInline{NoteKind::Footnote, "3", "fn:3"}}, {}},
      {"noteRef", {{"footnoteRefId", Any::number(3.5)}}, {NoteReferenceInline{NoteKind::Footnote, "3.5", std::nullopt}},
       {"The note reference names note 3.5, which the document does not hold."}},
      {"noteRef", {}, {NoteReferenceInline{NoteKind::Endnote, "", std::nullopt}},
       {"The note reference names note , which the document does not hold."}},
      {"field", comment, {CommentReferenceInline{"c1", "comment:c1"}}, {}},
      {"field", {{"modelKind", Any::text("commentReference")}, {"commentId", Any::text("c2")}},
       {CommentReferenceInline{"c2", std::nullopt}},
       {"The comment reference names comment c2, which the document does not hold."}},
      {"break", {{"type", Any::text("page")}}, {BreakInline{BreakKind::Line}}, {}},
  };
  for (const auto& c : cases) {
    ObjectWalk w;
    // Notes are known by the full story key with its prefix, comments by the bare id; the
    // "comment:" prefix is added in the result.
    w.walker.document_story_keys = {"fn:3"};
    w.walker.comment_story_ids = {"c1"};
    EXPECT_EQ(w.walk(c.kind, c.payload).kind, c.expected);
    EXPECT_EQ(w.messages(), c.messages);
  }
  ObjectWalk lettered;
  // The model kind has to match to the letter: with a capital C the payload is an ordinary field.
  Inline made = lettered.walk("field", {{"modelKind", Any::text("CommentReference")}});
  EXPECT_TRUE(std::holds_alternative<FieldInline>(made.kind.kind));
}

TEST(InlineObjects, UnsupportedObjectsNameTheirElement) {
  struct Case {
    std::string kind;
    ObjectPayload payload;
    UnsupportedInline expected;
  };
  // A non-empty textBody turns the element from wps:wsp into wps:txbx. The empty description is
  // present, so the title "T" is not used; in the later case the description is a number and the
  // title steps in.
  const std::string text_box = R"({"textBody":{"content":[{"type":"paragraph"}]},"description":"","title":"T"})";
  // An empty chart title is kept as an empty string, but an empty plainText counts as none. The
  // value "block" has to be in lower case to give m:oMathPara, and a kind without a mapping names
  // itself as the element.
  const Case cases[] = {
      {"chart", {{"title", Any::text("")}}, {"c:chart", ""}},
      {"math", {{"plainText", Any::text("")}, {"display", Any::text("Block")}}, {"m:oMath", std::nullopt}},
      {"math", {{"plainText", Any::text("x+1")}, {"display", Any::text("block")}}, {"m:oMathPara", "x+1"}},
      {"shape", {{"shapeJson", Any::text("{oops")}}, {"wps:wsp", std::nullopt}},
      {"shape", {{"shapeJson", Any::number(4)}}, {"wps:wsp", std::nullopt}},
      {"shape", {{"shapeJson", Any::text(text_box)}}, {"wps:txbx", std::nullopt}},
      {"shape", {{"shapeJson", Any::text(R"({"textBody":{"content":[]},"description":4,"title":"T"})")}},
       {"wps:wsp", "T"}},
      {"horizontalRule", {}, {"v:rect", std::nullopt}},
      {"symbolThing", {}, {"symbolThing", std::nullopt}},
  };
  for (const auto& c : cases) {
    ObjectWalk w;
    Inline made = w.walk(c.kind, c.payload);
    EXPECT_EQ(made.kind, InlineKind{c.expected}) << c.kind;
    EXPECT_EQ(made.marks, (std::vector<FormattingMark>{{BoldMark{}}}));
    EXPECT_EQ(w.messages(), (std::vector<std::string>{"An inline " + c.expected.element + " is not represented in the export."}));
  }
}

// Leaves out the keys that were not given, so the walker meets a missing entry and not an empty
// map; a null text is left out too, while an empty string would be kept.
Any chunk(const char* kind, const char* text = nullptr, AnyMap attrs = {}, AnyMap payload = {}) {
  AnyMap map{{"kind", Any::text(kind)}};
  if (text != nullptr) map.set("text", Any::text(text));
  if (!attrs.empty()) map.set("attrs", Any::map(std::move(attrs)));
  if (!payload.empty()) map.set("payload", Any::map(std::move(payload)));
  return Any::map(std::move(map));
}

TEST(InlineControls, MetadataContentAndNestedIds) {
  ObjectWalk w;
  // A deletion mark: the nested control that carries it has to vanish from the export.
  const AnyMap deleted{{"del", Any::map(AnyMap{{"id", Any::integer(2)}})}};
  const AnyMap nested{{"sdtType", Any::text("date")}, {"content", Any::array({chunk("text", "in")})}};
  const ObjectPayload payload{
      {"id", Any::number(7)},
      {"tag", Any::text("t")},
      {"showingPlaceholder", Any::text("true")},
      {"dataBinding", Any::boolean(false)},
      {"value", Any::boolean(false)},
      {"content", Any::array({chunk("text", "a\tb"), Any::text("skipped"), chunk("sdt", nullptr, deleted, nested),
                              chunk("text", "c", {{"bold", Any::boolean(true)}}), chunk("sdt", nullptr, {}, nested),
                              chunk("tab"), Any::map(AnyMap{})})}};
  // The control id is given by the caller and is separate from the payload's own id, the number 7,
  // which is read as text. Without an sdtType the control counts as "richText".
  Inline made = w.walk("sdt", payload, "body|1A2B3C4D|0");
  const auto& control = std::get<ControlInline>(made.kind.kind);
  EXPECT_EQ(*control.control, (ControlMetadata{"body|1A2B3C4D|0", "7", "richText", "t", std::nullopt, std::nullopt,
                                              false, true}));
  const Anchor control_anchor{ControlAnchor{"body", "body|1A2B3C4D|0"}};
  std::vector<std::string> shapes;
  for (const auto& i : control.inlines) {
    EXPECT_EQ(i.anchor, control_anchor);
    if (const auto* t = std::get_if<TextInline>(&i.kind.kind)) shapes.push_back("text:" + t->text);
    if (std::holds_alternative<TabInline>(i.kind.kind)) shapes.push_back("tab");
    if (const auto* c = std::get_if<ControlInline>(&i.kind.kind)) shapes.push_back("sdt:" + c->control->control_id);
    if (const auto* u = std::get_if<UnsupportedInline>(&i.kind.kind)) shapes.push_back("unsupported:" + u->element);
  }
  // The tab inside "a\tb" becomes an inline of its own. The entry that is no map is skipped, while
  // the empty map gives an unsupported inline without a name. Nested controls append their number
  // to the parent's id, and the deleted one uses up none, so the one that stays gets 0.
  EXPECT_EQ(shapes, (std::vector<std::string>{"text:a", "tab", "text:b", "text:c", "sdt:body|1A2B3C4D|0|0", "tab",
                                              "unsupported:"}));
  EXPECT_EQ(control.inlines[3].marks, (std::vector<FormattingMark>{{BoldMark{}}}));
  // Content inside a control takes its own marks only; the bold of the template is not passed
  // down, and "c" is bold through its own attribute.
  EXPECT_EQ(control.inlines[0].marks, std::vector<FormattingMark>{});
  // Leaving out the deleted control is recorded, so that the export can tell that content was held
  // back.
  EXPECT_TRUE(w.walker.revision_content_excluded);
  // Raised because the payload has a "value" entry at all, even one that is false. Its anchor is
  // the control, while the control itself stays anchored in its paragraph.
  EXPECT_EQ(w.walker.pending_diagnostics.at(0),
            (Diagnostic{DiagnosticCode::LegacyControlValue, Severity::Warning, control_anchor,
                        "An authored value replaces this control's content when the document is saved; the export "
                        "shows its current content."}));
  EXPECT_EQ(made.anchor, kAnchor);
}

TEST(InlineControls, ObjectsPastTheDepthLimitDisappearQuietly) {
  ObjectWalk w({.include_formatting = false});
  const ObjectPayload payload{{"content", Any::array({chunk("text", "x"), chunk("math"), chunk("sdt")})}};
  // At depth 32 the control itself is still made and its text kept, but the math and the nested
  // control inside would lie deeper and are left out without a message.
  Inline made = w.walk("sdt", payload, std::nullopt, 32);
  const auto& control = std::get<ControlInline>(made.kind.kind);
  ASSERT_EQ(control.inlines.size(), 1u);
  // With formatting switched off the marks are absent, which differs from the empty list that
  // unformatted text gets otherwise.
  EXPECT_EQ(control.inlines[0].marks, std::nullopt);
  EXPECT_EQ(control.control->control_id, "");
  EXPECT_TRUE(w.walker.pending_diagnostics.empty());
}

TEST(InlineControls, SourceItemsCutTheTextAtTheirOffsets) {
  ObjectWalk w;
  // The literal is split after the emoji because "c" and "d" are hexadecimal digits and would be
  // read as part of the last escape.
  const ObjectPayload payload{{"content", Any::array({chunk("text", "ab\xF0\x9F\x98\x80" "cd"), chunk("text", "e")})}};
  auto item = [](std::vector<std::uint32_t> path, const char* element) {
    return SourceItem{0, std::move(path), SourceElementItem{element}, true};
  };
  // A path of one number counts UTF-16 units: 1 lies after "a", and 4 lies after the emoji, which
  // takes units 2 and 3. The two-number path lands between the two chunks and the empty one at the
  // end. The list is out of order, so the paths and not the list decide the places.
  std::vector<SourceItem> items{item({4}, "w:four"), item({2, 0}, "w:deep"), item({}, "w:loose"), item({1}, "w:one")};
  Inline made = walk_inline_object(w.walker, w.context, "sdt", payload, w.template_parts(), "c", std::move(items), 0);
  std::vector<std::string> shapes;
  for (const auto& i : std::get<ControlInline>(made.kind.kind).inlines) {
    if (const auto* t = std::get_if<TextInline>(&i.kind.kind)) shapes.push_back(t->text);
    if (const auto* u = std::get_if<UnsupportedInline>(&i.kind.kind)) shapes.push_back(u->element);
  }
  EXPECT_EQ(shapes, (std::vector<std::string>{"a", "w:one", "b\xF0\x9F\x98\x80", "w:four", "cd", "w:deep", "e",
                                              "w:loose"}));
}

}  // namespace inline_objects_test
