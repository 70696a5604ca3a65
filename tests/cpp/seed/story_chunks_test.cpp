/*
 * Checks how a story's items become a list of edit operations with running UTF-16 offsets.
 * Neighbouring text items with equal attributes are joined into one insert, embeds take one
 * position each, and comments follow after the content. The same pass converts JSON attributes and
 * payloads to CRDT values, which can refuse a whole story, and gathers font names unless told to
 * skip them. The later tests cover what is shared or borrowed: converted attribute maps used
 * across stories, and payloads already held in an arena.
 */
#include "edit/seed/story_chunks.h"

#include <gtest/gtest.h>

#include "edit/core/json_to_any.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::edit::RawOp;
using qo::json::Value;
using seed_test::J;

// Makes a text item whose attributes come straight from JSON instead of from marks, so that a test
// can give them any shape.
StoryItem text(std::string t, const char* attributes = "{}") {
  StoryItem item = text_item(std::move(t), {}, std::nullopt);
  item.set_format({}, J(attributes).as_object());
  return item;
}

StoryItem embed(std::string kind, const char* payload = "{}", const char* attributes = "{}") {
  StoryItem item = embed_item(std::move(kind), J(payload).as_object(), {}, std::nullopt, 1);
  item.set_format({}, J(attributes).as_object());
  return item;
}

// Each operation as "T(text@offset)", "D(offset,length)", "E(kind@offset)" or "C(id:ranges)".
std::string ops_of(const StoryChunks& chunks) {
  std::string out;
  // A variant holds one alternative at a time, so at most one of these branches writes for an
  // operation; an operation of another kind would leave no trace in the text.
  for (const RawOp& op : chunks.operations) {
    if (auto* t = std::get_if<RawOp::InsertText>(&op.value)) out += "T(" + t->text + "@" + std::to_string(t->index) + ")";
    if (auto* d = std::get_if<RawOp::Delete>(&op.value)) out += "D(" + std::to_string(d->index) + "," + std::to_string(d->length) + ")";
    if (auto* e = std::get_if<RawOp::InsertEmbed>(&op.value)) out += "E(" + e->kind + "@" + std::to_string(e->index) + ")";
    if (auto* c = std::get_if<RawOp::AddComment>(&op.value)) {
      out += "C(" + c->id + ":";
      for (auto [start, end] : c->ranges) out += std::to_string(start) + "-" + std::to_string(end) + ";";
      out += ")";
    }
  }
  return out;
}

TEST(StoryChunks, Operations) {
  StoryRecord empty;
  empty.key = "body";
  auto chunks = build_story_chunks(empty);
  ASSERT_TRUE(chunks);
  EXPECT_EQ(ops_of(*chunks), "");
  EXPECT_TRUE(chunks->fonts.empty());
  EXPECT_EQ(chunks->story_key, "body");

  StoryRecord record;
  record.items = {text("a"), text("b"), text("c"), embed("pilcrow")};
  // The three plain texts share one format and become a single insert of length 3, which puts the
  // pilcrow at 3.
  EXPECT_EQ(ops_of(*build_story_chunks(record)), "T(abc@0)E(pilcrow@3)");

  // Text is joined only while the attributes are equal, so bold false is not the same as no bold:
  // "c" stays apart from the emoji after it. The emoji takes two units and "d" one, which moves
  // the pilcrow from 4 to 7.
  record.items = {text("a", R"({"bold":true})"), text("b", R"({"bold":false})"), embed("break"), text("c", R"({"bold":false})"),
                  text("\U0001F600"), text("d"), embed("pilcrow")};
  // Each comment becomes one operation with all its ranges, in the order of the record, so "7"
  // stays before "0".
  record.comment_ranges = {{"7", {{0, 2}}}, {"0", {{1, 2}, {3, 4}}}};
  EXPECT_EQ(ops_of(*build_story_chunks(record)),
            "T(a@0)T(b@1)E(break@2)T(c@3)T(\U0001F600d@4)E(pilcrow@7)C(7:0-2;)C(0:1-2;3-4;)");
}

TEST(StoryChunks, ConvertedValuesAndRefusals) {
  StoryRecord record;
  record.items = {text("a", R"({"fontSize":{"size":24}})"), embed("field", R"({"b":1,"a":"x"})", R"({"bold":true})")};
  auto chunks = build_story_chunks(record);
  ASSERT_TRUE(chunks);
  const auto& insert = std::get<RawOp::InsertText>(chunks->operations[0].value);
  EXPECT_TRUE(insert.attributes.contains("fontSize"));
  const auto& embedded = std::get<RawOp::InsertEmbed>(chunks->operations[1].value);
  // Payload entries are sorted by key, so "a" comes first although the JSON names "b" first.
  ASSERT_EQ(embedded.entries.size(), 2u);
  EXPECT_EQ(embedded.entries[0].first, "a");
  EXPECT_TRUE(embedded.attributes.contains("bold"));

  // The number is 2^64 - 1, which the JSON reader accepts but the conversion does not. One such
  // value refuses the whole story with an error, not just its item.
  record.items = {embed("field", R"({"n":18446744073709551615})")};
  auto refused = build_story_chunks(record);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "JSON number 18446744073709551615 exceeds the CRDT integer range");
}

// Returns a reference into the operation, which must outlive it. An operation that is neither a
// text nor an embed insert makes std::get throw.
const qo::crdt::AnyMap& attributes_of(const RawOp& op) {
  if (auto* t = std::get_if<RawOp::InsertText>(&op.value)) return t->attributes;
  return std::get<RawOp::InsertEmbed>(op.value).attributes;
}

// Items of one format, or of equal ones, in any story, take one converted map; each operation
// still carries the attributes it would carry alone, after its items are gone.
TEST(StoryChunks, SharedAttributes) {
  auto story = [](std::vector<StoryItem> items) {
    StoryRecord record;
    record.items = std::move(items);
    return record;
  };
  const char* bold = R"({"bold":true,"fontFamily":{"ascii":"A long font family name"}})";
  StoryItem shared_bold = text("a", bold);
  StoryItem same_format = text("c");
  // This item takes the format of shared_bold itself, while the break and "e" parse the same JSON
  // anew. Sharing therefore has to work both for one format and for equal ones.
  same_format.format = shared_bold.format;
  const std::vector<StoryItem> first = {shared_bold, text("b", R"({"italic":true})"), same_format,
                                        embed("break", "{}", bold), text("d")};
  const std::vector<StoryItem> second = {text("e", bold)};

  // Both builds must get this same object, since it is the link between the two stories.
  SharedAttributes shared;
  auto one = build_story_chunks(story(first), nullptr, FontNames::Skip, &shared);
  auto two = build_story_chunks(story(second), nullptr, FontNames::Skip, &shared);
  ASSERT_TRUE(one && two);
  // Built without sharing, as the reference for what each operation has to carry.
  const auto alone_one = build_story_chunks(story(first));
  const auto alone_two = build_story_chunks(story(second));
  ASSERT_EQ(ops_of(*one), "T(a@0)T(b@1)T(c@2)E(break@3)T(d@4)");
  ASSERT_EQ(ops_of(*one), ops_of(*alone_one));
  for (std::size_t i = 0; i < one->operations.size(); ++i)
    EXPECT_EQ(attributes_of(one->operations[i]), attributes_of(alone_one->operations[i])) << i;
  EXPECT_EQ(attributes_of(two->operations[0]), attributes_of(alone_two->operations[0]));

  // The address of the entries shows that one map is really shared, which equal values could not.
  // It is compared before any change below, because a changed map moves to entries of its own.
  const auto* bold_entries = attributes_of(one->operations[0]).entries().data();
  for (const RawOp* op : {&one->operations[2], &one->operations[3], &two->operations[0]})
    EXPECT_EQ(attributes_of(*op).entries().data(), bold_entries);
  EXPECT_NE(attributes_of(one->operations[1]).entries().data(), bold_entries);
  EXPECT_TRUE(attributes_of(one->operations[4]).empty());

  // A changed operation takes entries of its own; the others keep the shared ones unchanged.
  auto& changed = std::get<RawOp::InsertText>(one->operations[2].value).attributes;
  // Operation 2 is edited while operations 0 and 3 and the other story still use the same entries,
  // so a write in place would show in the comparisons below.
  changed.set("bold", qo::crdt::Any::boolean(false));
  changed.erase("fontFamily");
  EXPECT_EQ(changed, (qo::crdt::AnyMap{{"bold", qo::crdt::Any::boolean(false)}}));
  EXPECT_EQ(attributes_of(one->operations[0]), attributes_of(alone_one->operations[0]));
  EXPECT_EQ(attributes_of(two->operations[0]), attributes_of(alone_two->operations[0]));

  // A value that cannot be converted is reported in the same way when the maps are shared.
  auto refused = build_story_chunks(story({text("f", R"({"spacing":18446744073709551615})")}), nullptr,
                                    FontNames::Skip, &shared);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "JSON number 18446744073709551615 exceeds the CRDT integer range");
}

TEST(StoryChunks, Fonts) {
  StoryRecord record;
  // Names are trimmed, and empty, blank or non-text ones are skipped, so " Arial " and "Arial"
  // count as one font.
  record.items = {text("a", R"({"fontFamily":{"ascii":" Arial ","cs":"","hAnsi":7}})"),
                  text("b", R"({"fontFamily":{"ascii":"Arial"}})"),
                  embed("pilcrow", R"({"listMarkerFontFamily":"Symbol","deep":[{"x":{"fontFamily":"Deep"}}],"markerFontFamily":" "})",
                        R"({"fontFamily":{"eastAsia":"MS Mincho"}})"),
                  embed("pilcrow", R"({"_originalFormatting":{"runProperties":{"fontFamily":"Own"}},)"
                                   R"("_originalRunBoundaries":[{"formatting":{"fontFamily":{"ascii":"Run"}}}]})")};
  const auto chunks = build_story_chunks(record);
  // Fonts are found at any depth of a payload ("Deep") and in an embed's attributes ("MS Mincho"),
  // but not below _originalFormatting or _originalRunBoundaries, so "Own" and "Run" are missing.
  EXPECT_EQ(chunks->fonts, (FontSet{"Arial", "Deep", "MS Mincho", "Symbol"}));
  // Skipping the names must leave the operations as they are.
  const auto unnamed = build_story_chunks(record, nullptr, FontNames::Skip);
  ASSERT_TRUE(unnamed);
  EXPECT_TRUE(unnamed->fonts.empty());
  EXPECT_EQ(unnamed->operations.size(), chunks->operations.size());
  FontSet fonts;
  collect_fonts(J(R"([{"markerFontFamily":"M"},{"fontFamily":5}])"), fonts);
  EXPECT_EQ(fonts, (FontSet{"M"}));
}

// A payload held in the document's arena is taken as it stands, its fonts read as the JSON ones.
TEST(StoryChunks, HeldPayloads) {
  // Declared first, so it is destroyed after the payload, the record and the chunks that use its
  // values.
  qo::crdt::ValueArena values;
  auto held = [&](const char* json) { return *qo::edit::json_to_any(J(json), values); };
  // Five entries go in and four come out: for a repeated key the last value wins, so paraId is
  // "p1".
  HeldEntries payload = sorted_held_entries(
      {{values.key("paraId"), held(R"("p0")")},
       {values.key("listMarkerFontFamily"), held(R"(" Symbol ")")},
       {values.key("defaultTextFormatting"), held(R"({"fontFamily":{"ascii":"Arial","cs":""},"x":[{"fontFamily":"Deep"}]})")},
       {values.key("_originalFormatting"), held(R"({"runProperties":{"fontFamily":"Own"}})")},
       {values.key("paraId"), held(R"("p1")")}},
      1);
  ASSERT_EQ(payload.size(), 4u);
  // A new key is put in its sorted place, while an existing one has its value replaced: Symbol
  // gives way to Wingdings and the count goes from four to five. The underscore sorts before the
  // lower-case letters.
  put_held_entry(payload, values, "sourceParaId", values.text("S"));
  put_held_entry(payload, values, "listMarkerFontFamily", values.text("Wingdings"));
  std::string keys;
  for (const auto& [key, value] : payload) keys += std::string(key.view()) + ";";
  EXPECT_EQ(keys, "_originalFormatting;defaultTextFormatting;listMarkerFontFamily;paraId;sourceParaId;");
  EXPECT_EQ(payload[3].second.as_text(), "p1");

  StoryRecord record;
  record.items = {text("a"), held_embed_item("pilcrow", payload)};
  const auto chunks = build_story_chunks(record, &values);
  ASSERT_TRUE(chunks);
  EXPECT_EQ(ops_of(*chunks), "T(a@0)E(pilcrow@1)");
  EXPECT_EQ(chunks->fonts, (FontSet{"Arial", "Deep", "Wingdings"}));
  // The entries reach the operation unchanged, in the order they were held.
  EXPECT_EQ(std::get<RawOp::InsertEmbed>(chunks->operations[1].value).entries, payload);
}

}  // namespace
