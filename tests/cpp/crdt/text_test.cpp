/*
 * Edits a rich text inside a CRDT document through a write transaction and reads it back as
 * chunks: runs of text, or single embeds, with their attributes. The tests make a document and a
 * text, edit at indexes counted in UTF-16 units, and compare the chunks with what the edits should
 * leave. Where a write transaction is open the reads go through it too, so they see edits not yet
 * committed. The later tests go below the chunks to item clocks, identities and sticky positions,
 * and to the faults thrown on misuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/internal_fault.h"
#include "crdt_fixture.h"
#include "edit/crdt/doc_state.h"

namespace {

using namespace crdt_test;

// U+FFFD, which reads back in place of half a surrogate pair or of bytes that are not valid UTF-8.
// It takes three bytes here but counts as one UTF-16 unit.
const std::string kFFFD = "\xEF\xBF\xBD";
const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

TEST(Text, InsertedContentCarriesExactlyItsNonNullAttributes) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  {
    // The inner scope ends the write transaction before the read transaction below is opened.
    auto txn = doc.write(local_origin());
    // A null value in an insert means no attribute: italic is dropped, not stored as null, so one
    // attribute is counted below.
    text.insert(txn, 0, "Hello", {{"bold", Any::boolean(true)}, {"italic", Any()}});
  }
  auto txn = doc.read();
  auto chunks = text.chunks(txn);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_TRUE(is_text(chunks[0], "Hello"));
  EXPECT_EQ(chunks[0].attributes.size(), 1u);
  EXPECT_EQ(*chunks[0].attributes.find("bold"), Any::boolean(true));
}

TEST(Text, ChunksSplitOnAttributesAndEmbedsAndFormatMergesThem) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  text.insert(txn, 0, "ab", {{"bold", Any::boolean(true)}});
  text.insert(txn, 2, "c");
  // An embed takes one unit of length, which makes the text 2 + 1 + 1 = 4 units long.
  text.insert_embed_map(txn, 3);
  EXPECT_EQ(text.len(txn), 4u);
  auto chunks = text.chunks(txn);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_TRUE(is_text(chunks[0], "ab"));
  EXPECT_TRUE(is_text(chunks[1], "c"));
  EXPECT_TRUE(chunks[1].attributes.empty());
  ASSERT_TRUE(is_embed(chunks[2]));
  EXPECT_TRUE(std::holds_alternative<MapRef>(std::get<Out>(chunks[2].content)));

  // Units 0 to 2 are both text runs; the embed at 3 is left out. Null takes bold off "ab", its
  // attributes then equal those of "c", and the two runs read as one chunk.
  text.format(txn, 0, 3, {{"bold", Any()}});
  chunks = text.chunks(txn);
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_TRUE(is_text(chunks[0], "abc"));
  EXPECT_TRUE(chunks[0].attributes.empty());
}

TEST(Text, DeltaReplacesAStoryAndFormatsInOnePass) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  text.insert_embed_map(txn, 0, {{"ins", Any()}});
  // Leaves the text empty for its readers again, so the delta below writes from index 0 with
  // nothing to retain.
  text.remove_range(txn, 0, 1);
  text.apply_delta(txn, {DeltaStep::insert_text("Hello"), DeltaStep::insert_map()});
  // A delta starts at index 0 again, so this step covers the five units of "Hello". The embed at
  // index 5 lies past its end and stays without attributes.
  text.apply_delta(txn, {DeltaStep::format(5, {{"bold", Any::boolean(true)}})});
  auto chunks = text.chunks(txn);
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_TRUE(is_text(chunks[0], "Hello"));
  EXPECT_EQ(chunks[0].attributes, (AnyMap{{"bold", Any::boolean(true)}}));
  ASSERT_TRUE(is_embed(chunks[1]));
  EXPECT_TRUE(chunks[1].attributes.empty());
  EXPECT_EQ(std::get<MapRef>(std::get<Out>(chunks[1].content)).len(txn), 0u);
}

TEST(Text, NothingIsInheritedFromNeighbours) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  text.insert(txn, 0, "ab", {{"bold", Any::boolean(true)}});
  // Lands inside the bold run and gives "aXb" with X plain. The delta then retains "aX" and
  // inserts Y, also plain, so the separately written X and Y join into one chunk between the two
  // bold halves.
  text.insert(txn, 1, "X");
  text.apply_delta(txn, {DeltaStep::retain(2), DeltaStep::insert_text("Y")});
  auto chunks = text.chunks(txn);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_TRUE(is_text(chunks[0], "a"));
  EXPECT_TRUE(is_text(chunks[1], "XY"));
  EXPECT_TRUE(chunks[1].attributes.empty());
  EXPECT_TRUE(is_text(chunks[2], "b"));
}

TEST(Text, FormatReachesEmbedsAndRemovesOnlyNullAttributes) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  text.insert(txn, 0, "ab", {{"size", Any::integer(2)}, {"bold", Any::boolean(true)}});
  text.insert_embed(txn, 2, Any::text("plain"));
  // Covers "b" at index 1 and the embed at index 2. "b" loses bold, gains color and keeps size,
  // while the embed has no bold to lose and just gains color.
  text.format(txn, 1, 2, {{"bold", Any()}, {"color", Any::text("red")}});
  auto chunks = text.chunks(txn);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].attributes, (AnyMap{{"bold", Any::boolean(true)}, {"size", Any::integer(2)}}));
  EXPECT_EQ(chunks[1].attributes, (AnyMap{{"color", Any::text("red")}, {"size", Any::integer(2)}}));
  EXPECT_EQ(std::get<Any>(std::get<Out>(chunks[2].content)), Any::text("plain"));
  EXPECT_EQ(chunks[2].attributes, (AnyMap{{"color", Any::text("red")}}));
}

TEST(Text, EqualNaNAttributesMergeIntoOneChunk) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  text.insert(txn, 0, "a", {{"w", Any::number(nan)}});
  // NaN is unequal to itself under the ordinary comparison of doubles, which would keep these runs
  // apart. Attribute equality has to treat NaN as equal to NaN, whatever its sign.
  text.insert(txn, 1, "b", {{"w", Any::number(-nan)}});
  auto chunks = text.chunks(txn);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_TRUE(is_text(chunks[0], "ab"));
}

// The text "a", U+1F600, "b" is four units: a at 0, the halves of the pair at 1 and 2, b at 3.
// Edits may cut between the halves, and a half whose partner is gone, moved away or in another
// chunk cannot be written as UTF-8, so it reads as U+FFFD.
TEST(Text, SplitSurrogatePairs) {
  struct Case {
    const char* name;
    void (*edit)(WriteTxn&, const TextRef&);
    std::vector<std::string> chunks;
  };
  const Case cases[] = {
      {"untouched", [](WriteTxn&, const TextRef&) {}, {"a" + kGrin + "b"}},
      {"high half removed", [](WriteTxn& t, const TextRef& x) { x.remove_range(t, 1, 1); }, {"a" + kFFFD + "b"}},
      {"low half removed", [](WriteTxn& t, const TextRef& x) { x.remove_range(t, 2, 1); }, {"a" + kFFFD + "b"}},
      {"insert inside", [](WriteTxn& t, const TextRef& x) { x.insert(t, 2, "x"); },
       {"a" + kFFFD + "x" + kFFFD + "b"}},
      {"formatted half", [](WriteTxn& t, const TextRef& x) { x.format(t, 0, 2, {{"b", Any::boolean(true)}}); },
       {"a" + kFFFD, kFFFD + "b"}},
  };
  for (const Case& c : cases) {
    Doc doc = make_doc();
    TextRef text = make_text(doc);
    auto txn = doc.write(local_origin());
    text.insert(txn, 0, "a" + kGrin + "b");
    c.edit(txn, text);
    std::vector<std::string> listed;
    std::uint32_t units = 0;
    for (const Chunk& chunk : text.chunks(txn)) {
      listed.push_back(std::get<std::string>(chunk.content));
      units += chunk.length;
    }
    EXPECT_EQ(listed, c.chunks) << c.name;
    EXPECT_EQ(units, text.len(txn)) << c.name;  // a whole pair counts two units, a lone half one
  }
}

// Text read back whole, whether its runs lie end to end in the document or were written apart,
// with ASCII stretches of every length around the characters that take more than one byte.
TEST(Text, TextReadsBackWholeAroundMultiByteCharacters) {
  // Seventeen letters, of which 0 to 9 go before the character, so at least eight follow it. The
  // tail cut off below is 17 / 2 = 8 bytes long and can start right after the character but never
  // inside it.
  const std::string ascii = "abcdefghijklmnopq";
  struct Case {
    std::string written;
    std::string read;
  };
  std::vector<Case> cases;
  for (const std::string& character : {std::string("\xC3\xA9"), std::string("\xE2\x82\xAC"), kGrin}) {
    for (std::size_t before = 0; before <= 9; ++before) {
      const std::string text = ascii.substr(0, before) + character + ascii.substr(before);
      cases.push_back({text, text});
    }
  }
  cases.push_back({ascii.substr(0, 7) + "\xFF" + ascii, ascii.substr(0, 7) + kFFFD + ascii});
  // A three-byte sequence that lacks its last byte, at the very end. Both bytes lie in the tail,
  // and together they read as one U+FFFD, not two.
  cases.push_back({ascii + "\xE2\x82", ascii + kFFFD});
  for (const Case& c : cases) {
    for (bool apart : {false, true}) {
      Doc doc = make_doc();
      TextRef text = make_text(doc);
      auto txn = doc.write(local_origin());
      const std::size_t half = ascii.size() / 2;  // cuts no character in any case
      const std::string head = c.written.substr(0, c.written.size() - half);
      const std::string tail = c.written.substr(c.written.size() - half);
      if (apart) {
        // Writing the tail first gives it the lower clocks, so reading order and writing order
        // differ. The two pieces must still come back as one chunk.
        text.insert(txn, 0, tail);
        text.insert(txn, 0, head);
      } else {
        text.insert(txn, 0, head);
        text.insert(txn, text.len(txn), tail);
      }
      auto chunks = text.chunks(txn);
      ASSERT_EQ(chunks.size(), 1u) << c.read << (apart ? " apart" : "");
      EXPECT_TRUE(is_text(chunks[0], c.read)) << c.read << (apart ? " apart" : "");
      EXPECT_EQ(chunks[0].length, text.len(txn)) << c.read;
    }
  }
}

TEST(Text, CharacterBoundaries) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  text.insert(txn, 0, "a" + kGrin + "b");
  text.insert_embed(txn, 4, Any());
  ASSERT_EQ(text.len(txn), 5u);
  // Index 2 lies between the halves of the pair. The embed fills index 4, so 4 and 5 are
  // boundaries on either side of it; 6 is past the end and gives false, not a fault.
  const bool expected[] = {true, true, false, true, true, true, false};
  for (std::uint32_t i = 0; i < 7; ++i) EXPECT_EQ(text.is_char_boundary(txn, i), expected[i]) << i;
}

TEST(Text, RemovedEmbedMapStaysReadableAndIgnoresWrites) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  MapRef embedded = text.insert_embed_map(txn, 0);
  embedded.set(txn, "_kind", Any::text("pilcrow"));
  TextRef inner = embedded.set_text(txn, "note");
  inner.insert(txn, 0, "kept");
  text.remove_range(txn, 0, 1);
  // Writes to the removed map, and to the text nested in it, are dropped without a fault, while
  // what was set before the removal can still be read.
  embedded.set(txn, "late", Any::boolean(true));
  inner.insert(txn, 0, "lost");
  EXPECT_EQ(text.len(txn), 0u);
  EXPECT_EQ(std::get<Any>(*embedded.get(txn, "_kind")), Any::text("pilcrow"));
  EXPECT_FALSE(embedded.contains(txn, "late"));
  auto chunks = inner.chunks(txn);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_TRUE(is_text(chunks[0], "kept"));
}

TEST(Text, IdentitiesStayAcrossEdits) {
  Doc doc = make_doc();
  auto txn = doc.write(local_origin());
  MapRef stories = root(txn, "stories");
  // A root type is identified by its name and uses up no clock, so the first nested type gets
  // clock 0. Nested types are identified by the item that holds them.
  EXPECT_EQ(stories.identity(txn), TypeIdentity(std::string("stories")));
  TextRef text = stories.set_text(txn, "body");  // clock 0: the map entry
  EXPECT_EQ(text.identity(txn), TypeIdentity(ItemId{1, 0}));
  text.insert(txn, 0, "abc");  // clocks 1..3
  MapRef embedded = text.insert_embed_map(txn, 1);  // clock 4
  const TypeIdentity before = embedded.identity(txn);
  EXPECT_EQ(before, TypeIdentity(ItemId{1, 4}));
  text.insert(txn, 0, "xyz");
  text.remove_range(txn, 0, 2);
  // Covers "za" and the embed, so formatting the embed itself must not give it a new identity
  // either.
  text.format(txn, 0, 3, {{"i", Any::boolean(true)}});
  EXPECT_EQ(embedded.identity(txn), before);
  EXPECT_EQ(text.identity(txn), TypeIdentity(ItemId{1, 0}));
  // Now "za", the embed, "bc".
  auto chunks = text.chunks(txn);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(std::get<MapRef>(std::get<Out>(chunks[1].content)), embedded);
}

TEST(Text, MisuseIsAnInternalFault) {
  Doc doc = make_doc();
  Doc other = make_doc();
  TextRef text = make_text(doc);
  TextRef foreign = make_text(other);
  auto txn = doc.write(local_origin());
  text.insert(txn, 0, "abc");
  // The text is three units long, so index 4 is out of range; the next three calls also reach unit
  // 4. The format call faults even though it has no attributes to apply.
  EXPECT_THROW(text.insert(txn, 4, "x"), qo::InternalFault);
  EXPECT_THROW(text.remove_range(txn, 2, 2), qo::InternalFault);
  EXPECT_THROW(text.format(txn, 3, 1, {}), qo::InternalFault);
  EXPECT_THROW(text.apply_delta(txn, {DeltaStep::retain(4)}), qo::InternalFault);
  // In 32 bits 1 + 0xFFFFFFFF wraps to 0, which would pass a plain check of the end against the
  // length.
  EXPECT_THROW(text.remove_range(txn, 1, 0xFFFFFFFFu), qo::InternalFault);
  EXPECT_THROW(foreign.insert(txn, 0, "x"), qo::InternalFault);
  EXPECT_THROW((void)foreign.len(txn), qo::InternalFault);
  // A document refuses a second write transaction while one is open.
  EXPECT_THROW((void)doc.write(local_origin()), qo::InternalFault);
  txn.commit();
  EXPECT_THROW(text.insert(txn, 0, "x"), qo::InternalFault);
  // None of the refused calls left a change behind.
  EXPECT_EQ(text.len(doc.read()), 3u);
}

// Clocks are 32-bit: the write that would need a clock past the last one is refused, and the
// last clocks themselves are handed out.
TEST(Text, ClockExhaustionIsAnInternalFault) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  // Jumps close to the end of the clock range, so that two units use it up.
  txn.state().next_clock = 0xFFFFFFFEu;
  text.insert(txn, 0, "ab");  // clocks 0xFFFFFFFE and 0xFFFFFFFF
  EXPECT_EQ(text.sticky_at(txn, 1, Association::After),
            (StickyPosition{ItemId{1, 0xFFFFFFFFu}, Association::After}));
  // A text unit, a plain map value and a nested map each need a clock, so each is refused.
  EXPECT_THROW(text.insert(txn, 0, "c"), qo::InternalFault);
  EXPECT_THROW(root(txn, "stories").set(txn, "k", Any()), qo::InternalFault);
  EXPECT_THROW(root(txn, "stories").set_map(txn, "k"), qo::InternalFault);
  // The text itself is item 0. A sticky position on its scope with After resolves to the end of
  // the text, index 2.
  EXPECT_EQ(txn.resolve_sticky(StickyPosition{NestedScope{ItemId{1, 0}}, Association::After})->second, 2u);
  EXPECT_EQ(text.len(txn), 2u);
  // "b" is at index 1 and the place just past it is 2. Working that out from the next clock would
  // wrap to 0.
  EXPECT_EQ(txn.resolve_sticky(StickyPosition{ItemId{1, 0xFFFFFFFFu}, Association::Before})->second, 2u);
}

}  // namespace
