/*
 * Covers sticky positions from two sides: their byte encoding, and their creation and resolution
 * in a text. A position pairs a scope, which is an item id, a root name or the id of a nested
 * type, with an association, After or Before. The text tests take positions with sticky_at, edit
 * the text and resolve them again within one transaction. Expected ids rest on clocks handed out
 * in write order, so an extra write early in such a test shifts the ids after it.
 */
#include <gtest/gtest.h>

#include <random>

#include "crdt_fixture.h"

namespace {

using namespace crdt_test;
using Bytes = std::vector<std::uint8_t>;

// The fixed client 1 matches the one make_doc() gives its document, so these ids can name units
// written by the tests.
StickyPosition item(std::uint32_t clock, Association association = Association::After) {
  return StickyPosition{ItemId{1, clock}, association};
}

TEST(StickyCodec, EncodesItemsAndRoundTrips) {
  // 300 is 2 * 128 + 44, so its varint is 44 with the continuation bit, 0xAC, followed by 0x02.
  // Before it stand the tag 0x00 for an item and client 1; the last byte is the association, 0 for
  // After.
  EXPECT_EQ(encode_sticky_v1(item(300)), (Bytes{0x00, 0x01, 0xAC, 0x02, 0x00}));
  // Before is written as -1: sign bit 0x40 plus magnitude 1 gives 0x41.
  EXPECT_EQ(encode_sticky_v1(item(300, Association::Before)), (Bytes{0x00, 0x01, 0xAC, 0x02, 0x41}));
  // The largest client and clock need ten and five varint bytes, the longest forms the decoder
  // takes.
  const StickyPosition positions[] = {
      item(300), item(300, Association::Before),
      StickyPosition{RootScope{"stories"}, Association::Before},
      StickyPosition{NestedScope{ItemId{UINT64_MAX, UINT32_MAX}}, Association::After},
      StickyPosition{RootScope{""}, Association::After},
  };
  for (const StickyPosition& position : positions) {
    EXPECT_EQ(decode_sticky_v1(encode_sticky_v1(position)), position);
  }
}

TEST(StickyCodec, DecoderCases) {
  // Messages are compared word for word, and which one appears depends on the stage that fails.
  // Tag 255 fits in a byte and is then refused as an unexpected value, while tag 300 already fails
  // as a number.
  const std::string varint = "failed to decode variable length integer";
  const std::string end1 = "while trying to read more data (expected: 1 bytes), an unexpected end of buffer was reached";
  const std::string unexpected = "while reading, an unexpected value was found";
  const struct {
    const char* name;
    Bytes bytes;
    std::string error;  // empty: decodes
    // Read only for rows that decode. The signed number keeps six value bits in its first byte,
    // beside continuation 0x80 and sign 0x40. So 0xBF 0x01 is 63 + 64 = 127 and gives After, 0xC0
    // 0x02 is -(2 * 64) = -128 and gives Before, and 0x80 0x02 is 128, which does not fit.
    Association association = Association::After;
  } cases[] = {
      {"empty", {}, end1},
      {"tag 3", {0x03, 0x00}, unexpected},
      {"tag 255", {0xFF, 0x01, 0x00}, unexpected},
      {"tag 300", {0xAC, 0x02}, varint},
      {"tag past two bytes", {0x80, 0x80, 0x00}, varint},
      {"root name cut short", {0x01, 0x0A, 0x61, 0x62, 0x63, 0x64},
       "while trying to read more data (expected: 10 bytes), an unexpected end of buffer was reached"},
      {"root name not UTF-8", {0x01, 0x01, 0xFF, 0x00}, unexpected},
      {"sign flag without magnitude", {0x00, 0x01, 0x05, 0x40}, ""},
      {"before, trailing byte unread", {0x00, 0x01, 0x05, 0x41, 0xFF}, "", Association::Before},
      {"association 128", {0x00, 0x01, 0x05, 0x80, 0x02}, varint},
      {"association -128", {0x00, 0x01, 0x05, 0xC0, 0x02}, "", Association::Before},
      {"association 127", {0x00, 0x01, 0x05, 0xBF, 0x01}, ""},
      {"association past two bytes", {0x00, 0x01, 0x05, 0x80, 0x80, 0x00}, varint},
      {"association missing", {0x00, 0x01, 0x05}, end1},
      {"clock cut short", {0x00, 0x01, 0x85}, end1},
      {"clock at u32 max", {0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00}, ""},
      {"clock past u32", {0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0x00}, varint},
      {"clock past five bytes", {0x00, 0x01, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, varint},
      {"clock not minimal", {0x00, 0x01, 0x85, 0x00, 0x00}, ""},
      {"client at u64 max", {0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00}, ""},
      {"client past u64", {0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00}, varint},
      {"client past ten bytes",
       {0x02, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00}, varint},
  };
  for (const auto& c : cases) {
    // The limit rows turn on the last varint byte. Four bytes carry 28 bits of a clock, so a fifth
    // byte of 0x0F fills 32 bits and 0x1F needs a 33rd. Nine bytes carry 63 bits of a client,
    // which leaves room for a tenth byte of 0x01 but not 0x02.
    auto decoded = decode_sticky_v1(c.bytes);
    if (c.error.empty()) {
      // The streamed message is evaluated only if the assertion fails, so error() is not asked of
      // a result that holds a value.
      ASSERT_TRUE(decoded.has_value()) << c.name << ": " << decoded.error().message();
      EXPECT_EQ(decoded->association, c.association) << c.name;
    } else {
      ASSERT_FALSE(decoded.has_value()) << c.name;
      EXPECT_EQ(decoded.error().message(), c.error) << c.name;
    }
  }
  // The table compares associations only, so the scope is checked here once: client 1, clock 5.
  EXPECT_EQ(decode_sticky_v1(Bytes{0x00, 0x01, 0x05, 0x40})->scope, (std::variant<ItemId, RootScope, NestedScope>(ItemId{1, 5})));
}

// Random and truncated inputs: the decoder reads only its span (the span is a copy of exactly the
// input, so a read past it is caught by the sanitizer build) and whatever it accepts re-encodes
// to an equal position.
TEST(StickyCodec, DecoderSurvivesRandomAndTruncatedInput) {
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    Bytes bytes(random() % 16);
    // About a quarter of the bytes are held to 0 to 3, where the valid tags lie, so more inputs
    // get past the first byte.
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random() % 4 == 0 ? random() % 4 : random());
    // The bound is inclusive, so both the empty prefix and the whole input are tried.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      auto decoded = decode_sticky_v1(prefix);
      if (decoded) {
        // Positions are compared, not bytes: a padded varint or an unread trailing byte is
        // accepted but does not come back from the encoder.
        EXPECT_EQ(decode_sticky_v1(encode_sticky_v1(*decoded)), decoded);
      } else {
        EXPECT_FALSE(decoded.error().message().empty());
      }
    }
  }
}

TEST(StickyPositions, AnItemIdAdvancesByTheOffsetInsideItsRun) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);  // the map entry takes clock 0
  auto txn = doc.write(local_origin());
  text.insert(txn, 0, "abcde");  // clocks 1..5
  // Index 2 is the gap between "b" and "c". After names the unit to its right, "c" with clock 3,
  // and Before the one to its left, "b" with clock 2.
  EXPECT_EQ(text.sticky_at(txn, 2, Association::After), item(3));
  EXPECT_EQ(text.sticky_at(txn, 2, Association::Before), item(2, Association::Before));
  EXPECT_EQ(text.sticky_at(txn, 0, Association::After), item(1));
  EXPECT_EQ(text.sticky_at(txn, 5, Association::Before), item(5, Association::Before));
  // At an edge with no unit on the chosen side, the position names the text itself, by the id of
  // the map entry that created it.
  const StickyPosition scope_after{NestedScope{ItemId{1, 0}}, Association::After};
  const StickyPosition scope_before{NestedScope{ItemId{1, 0}}, Association::Before};
  EXPECT_EQ(text.sticky_at(txn, 5, Association::After), scope_after);
  EXPECT_EQ(text.sticky_at(txn, 0, Association::Before), scope_before);
  // The text has five units, so 5 is the last valid index and 6 gives nullopt.
  EXPECT_EQ(text.sticky_at(txn, 6, Association::After), std::nullopt);
  // Cutting the run leaves the ids where they were.
  text.format(txn, 1, 2, {{"b", Any::boolean(true)}});
  text.insert(txn, 3, "X");
  // "X" went in at index 3, behind "c", so index 2 is still "c" with clock 3.
  EXPECT_EQ(text.sticky_at(txn, 2, Association::After), item(3));
}

// EXPECT_TRUE does not stop the test, so an unresolved position yields an index that no text here
// reaches, and the caller's comparison fails as well.
std::uint32_t resolve(const Txn& txn, const StickyPosition& position) {
  auto resolved = txn.resolve_sticky(position);
  EXPECT_TRUE(resolved.has_value());
  return resolved ? resolved->second : 0xFFFFFFFF;
}

TEST(StickyPositions, ResolveFollowsTheContent) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  text.insert(txn, 0, "abcde");
  const StickyPosition at_c = *text.sticky_at(txn, 2, Association::After);
  const StickyPosition end = *text.sticky_at(txn, 5, Association::Before);
  const StickyPosition scope_after = *text.sticky_at(txn, 5, Association::After);
  const StickyPosition scope_before = *text.sticky_at(txn, 0, Association::Before);
  EXPECT_EQ(resolve(txn, at_c), 2u);
  // `end` hangs on "e" at index 4. Before means the gap behind that unit, hence 4 + 1 = 5.
  EXPECT_EQ(resolve(txn, end), 5u);
  EXPECT_EQ(resolve(txn, scope_after), 5u);
  EXPECT_EQ(resolve(txn, scope_before), 0u);
  EXPECT_EQ(txn.resolve_sticky(at_c)->first, text);

  text.insert(txn, 0, "XY");
  // Two units now stand in front, so "c" has moved from 2 to 4.
  EXPECT_EQ(resolve(txn, at_c), 4u);
  // What remains is "cde", which puts "c" at 0 and both the gap behind "e" and the end of the text
  // at 3.
  text.remove_range(txn, 0, 4);  // "XYab" goes
  EXPECT_EQ(resolve(txn, at_c), 0u);
  EXPECT_EQ(resolve(txn, end), 3u);
  EXPECT_EQ(resolve(txn, scope_after), 3u);
}

TEST(StickyPositions, ARemovedUnitResolvesToItsLiveIndex) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  text.insert(txn, 0, "abcde");
  const StickyPosition at_c = *text.sticky_at(txn, 2, Association::After);
  const StickyPosition before_c = *text.sticky_at(txn, 3, Association::Before);
  text.remove_range(txn, 2, 1);
  EXPECT_EQ(resolve(txn, at_c), 2u);
  // With "c" gone, the gaps on its two sides become one, between "b" and "d". Before adds one only
  // for a live unit; adding it here would give 3, behind "d".
  EXPECT_EQ(resolve(txn, before_c), 2u);
}

TEST(StickyPositions, UnresolvableScopes) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  auto txn = doc.write(local_origin());
  text.insert(txn, 0, "abc");
  MapRef stories = root(txn, "stories");
  stories.set(txn, "plain", Any::integer(1));  // a map entry, clock 4
  const struct {
    const char* name;
    StickyPosition position;
  } cases[] = {
      {"unknown clock", item(1000)},
      {"other client", StickyPosition{ItemId{2, 1}, Association::After}},
      {"map entry", item(4)},
      {"root naming a map", StickyPosition{RootScope{"stories"}, Association::After}},
      {"unknown root", StickyPosition{RootScope{"nothing"}, Association::After}},
      {"nested naming a map entry", StickyPosition{NestedScope{ItemId{1, 4}}, Association::After}},
  };
  // An id or name that exists is not enough: clock 4 belongs to a map entry and "stories" is a
  // root map, and both give nullopt because they name no text content.
  for (const auto& c : cases) EXPECT_EQ(txn.resolve_sticky(c.position), std::nullopt) << c.name;

  const StickyPosition unit = *text.sticky_at(txn, 1, Association::After);
  const StickyPosition scope = *text.sticky_at(txn, 3, Association::After);
  stories.remove(txn, "body");
  // Removing a single unit leaves its position resolvable, but once the whole text is out of the
  // document neither its units nor its end resolve.
  EXPECT_EQ(txn.resolve_sticky(unit), std::nullopt);
  EXPECT_EQ(txn.resolve_sticky(scope), std::nullopt);
}

}  // namespace
