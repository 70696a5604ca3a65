// Union features beyond the worked example: fallback variants, single-key records, tie-breaks
// between untagged alternatives, and numbers whose kind is kept.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"

namespace {

namespace json = qo::json;
using json::OnWrite;
using json::Presence;

// ---- a block union with an Unsupported fallback and index tags

struct PageBreak {};
// Alternative 0 of Block, so a paragraph reads back as outcome "0". The order of the alternatives,
// the rows of kBlockVariants and integer tags all share this numbering.
struct Para {
  std::uint64_t id = 0;
  std::optional<std::string> style;
};
struct Unsupported {};
using Block = std::variant<Para, PageBreak, Unsupported>;

// Shared by the field tables of Para and Control. Those tables are constexpr while this object is
// only constinit, so they can refer to its address but cannot read its value at compile time; it
// therefore has to stay at namespace scope.
constinit const json::Codec<std::optional<std::string>> kJsonUnionOptionalString = json::optional_of(json::kString);
// The order of the rows is both the order of writing and the position in the array form:
// ["paragraph",1,null] gives id 1 and no style. OnWrite::Always makes an empty style come out as
// null instead of being left out.
constexpr json::FieldDesc kParaFields[] = {
    json::field<&Para::id>("id", json::kU64),
    json::field<&Para::style>("style", kJsonUnionOptionalString, Presence::Optional, OnWrite::Always),
};
constexpr json::RecordDesc kParaDesc{"struct Para", kParaFields};
// Row i describes alternative i of Block, so the two must be reordered together. A variant without
// a record has no fields of its own: its object form skips other keys, and it is written as the
// tag alone.
constexpr json::VariantDesc kBlockVariants[] = {
    {"paragraph", &kParaDesc, "struct Para"},
    {"pageBreak", nullptr, ""},
    {"unsupported", nullptr, ""},
};
// The 2 is the index of the fallback row, taken for unknown names and for indices past the table.
// BufferedOnly lets an integer stand for the tag when reading from a parsed content tree, but not
// when reading directly from text.
constexpr json::UnionDesc kBlockUnion{"kind", "internally tagged enum Block", kBlockVariants,
                                      json::variant_ops<Block>(), 2, json::IndexTags::BufferedOnly};
constinit const json::Codec<Block> kBlockCodec = json::union_codec<Block>(kBlockUnion);

// Reads along one of two paths, through a content tree or straight from the text, and folds the
// result into one string: the variant index on success, the error message on failure. One table
// can then hold both kinds of outcome.
std::string read_block(const std::string& text, bool buffered) {
  auto block = buffered ? json::read_content(json::parse_content(text).value(), kBlockCodec)
                        : json::read_text(text, kBlockCodec);
  if (!block) return block.error().message;
  return std::to_string(block->index());
}

// The fallback covers a well-formed tag that names nothing, such as "mystery" or 12; a negative or
// fractional tag is still an error. Repeated unknown keys pass, while a repeated tag or known
// field does not. In the array form the tag comes first and the fields follow, so ["mystery",1]
// has one element too many for a variant without fields.
TEST(JsonUnion, UnsupportedTakesUnknownTagsAndIndices) {
  const struct {
    const char* text;
    bool buffered;
    const char* outcome;  // variant index or message
  } cases[] = {
      {R"({"kind":"mystery","a":1,"a":2})", false, "2"},
      {R"({"id":1,"kind":1,"junk":[]})", true, "1"},
      {R"({"kind":12})", true, "2"},
      {R"({"kind":-1})", true, "invalid type: integer `-1`, expected variant identifier"},
      {R"({"kind":2.5})", true, "invalid type: floating point `2.5`, expected variant identifier"},
      {R"({"kind":1})", false, "invalid type: integer `1`, expected variant identifier"},
      {R"(["mystery",1])", true, "invalid length 1, expected 0 elements in sequence"},
      {R"(["pageBreak"])", false, "1"},
      {R"({"kind":"paragraph","kind":"paragraph","id":1})", true, "duplicate field `kind`"},
      {R"({"kind":"paragraph","id":1,"id":2})", true, "duplicate field `id`"},
      {R"("paragraph")", true, "invalid type: string \"paragraph\", expected internally tagged enum Block"},
      {R"(["paragraph",1,null])", false, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_block(c.text, c.buffered), c.outcome) << c.text;
}

// Names are compared with case, so "PageBreak" is unknown and lands on the fallback, 2. The last
// argument of union_variant_of tells whether integer tags are allowed: 0 gives variant 0 with true
// and a type error with false, while 9 lies past the three rows and gives 2.
TEST(JsonUnion, VariantOfATagAlone) {
  EXPECT_EQ(json::union_variant_named("pageBreak", kBlockUnion), 1u);
  EXPECT_EQ(json::union_variant_named("PageBreak", kBlockUnion), 2u);
  EXPECT_EQ(json::union_variant_of(json::Content("mystery"), kBlockUnion, false).value(), 2u);
  EXPECT_EQ(json::union_variant_of(json::Content(0), kBlockUnion, true).value(), 0u);
  EXPECT_EQ(json::union_variant_of(json::Content(9), kBlockUnion, true).value(), 2u);
  EXPECT_EQ(json::union_variant_of(json::Content(0), kBlockUnion, false).error().message,
            "invalid type: integer `0`, expected variant identifier");
  EXPECT_EQ(json::union_variant_of(json::Content(), kBlockUnion, true).error().message,
            "invalid type: null, expected variant identifier");
}

// Direct writing puts the tag first and then the fields in table order. Going through a value tree
// sorts the keys, so "id" comes before "kind". text_length has to agree with the text really
// written, which is 40 characters for this paragraph.
TEST(JsonUnion, WritesTheTagFirstAndSortsInTrees) {
  const Block para = Para{7, std::nullopt};
  EXPECT_EQ(json::write_text(para, kBlockCodec), R"({"kind":"paragraph","id":7,"style":null})");
  EXPECT_EQ(json::to_compact_text(json::write_value(para, kBlockCodec)),
            R"({"id":7,"kind":"paragraph","style":null})");
  EXPECT_EQ(json::write_text(Block(Unsupported{}), kBlockCodec), R"({"kind":"unsupported"})");
  EXPECT_EQ(json::text_length(para, kBlockCodec), json::write_text(para, kBlockCodec).size());
}

// ---- untagged: a number, else a string (no array form); and a tie-break

using BlockId = std::variant<std::uint64_t, std::string>;
// The position in this list is the index of the alternative in BlockId, so 5 gives index 0 and
// "b5" gives index 1.
constexpr const json::TypeCodec* kBlockIdAlternatives[] = {&json::kU64, &json::kString};
constexpr json::UntaggedDesc kBlockIdUntagged{"BlockId", kBlockIdAlternatives, json::variant_ops<BlockId>()};
constinit const json::Codec<BlockId> kBlockIdCodec = json::untagged_codec<BlockId>(kBlockIdUntagged);

// -1 and 1.5 are numbers but not unsigned integers, and they are not strings either, so both
// alternatives refuse them. The error then names the whole union instead of repeating what one
// alternative said, and it still carries a position in the text.
TEST(JsonUntagged, FirstAcceptingAlternativeWins) {
  EXPECT_EQ(json::read_text("5", kBlockIdCodec)->index(), 0u);
  EXPECT_EQ(json::read_text("\"b5\"", kBlockIdCodec)->index(), 1u);
  for (const char* text : {"true", "null", "[]", "-1", "1.5"}) {
    auto id = json::read_text(text, kBlockIdCodec);
    ASSERT_FALSE(id.has_value()) << text;
    EXPECT_EQ(id.error().message, "data did not match any variant of untagged enum BlockId") << text;
    EXPECT_TRUE(id.error().position.has_value());
  }
}

// Accepts objects that hold more than "text", since unknown keys are skipped. It thus overlaps
// with Control, which is what makes a tie-break necessary.
struct Plain {
  std::string text;
};
struct Control {
  std::string text;
  std::optional<std::string> properties;
};
using Item = std::variant<Plain, Control>;
constexpr json::FieldDesc kPlainFields[] = {json::field<&Plain::text>("text", json::kString)};
constexpr json::RecordDesc kPlainDesc{"struct Plain", kPlainFields};
constinit const json::Codec<Plain> kPlainCodec = json::record_codec<Plain>(kPlainDesc);
// Presence::Required asks for the key even though the member is optional. If a missing
// "properties" were accepted, Control would also take {"text":"a"} and prefer_control would never
// leave anything to Plain.
constexpr json::FieldDesc kControlFields[] = {
    json::field<&Control::text>("text", json::kString),
    json::field<&Control::properties>("properties", kJsonUnionOptionalString, Presence::Required),
};
constexpr json::RecordDesc kControlDesc{"struct Control", kControlFields};
constinit const json::Codec<Control> kControlCodec = json::record_codec<Control>(kControlDesc);
constexpr const json::TypeCodec* kItemAlternatives[] = {&kPlainCodec, &kControlCodec};
// When both accept (an object holding "properties"), the control wins.
std::size_t prefer_control(const json::Content&, std::span<const bool> accepted) {
  // The flags are indexed like kItemAlternatives, and the result is an index into the same list.
  // Returning 0 relies on Plain having accepted when Control did not; input that neither accepts
  // ends in the no-match error.
  return accepted[1] ? 1 : 0;
}
constexpr json::UntaggedDesc kItemUntagged{"Item", kItemAlternatives, json::variant_ops<Item>(),
                                           &prefer_control};
constinit const json::Codec<Item> kItemCodec = json::untagged_codec<Item>(kItemUntagged);

// {"text":"a"} fails Control for want of "properties" and stays Plain. With both keys present,
// both alternatives accept and the tie-break picks index 1, keeping the properties text. Without
// "text" neither accepts.
TEST(JsonUntagged, TieBreakChoosesAmongAcceptingAlternatives) {
  EXPECT_EQ(json::read_text(R"({"text":"a"})", kItemCodec)->index(), 0u);
  const Item both = json::read_text(R"({"text":"a","properties":"p"})", kItemCodec).value();
  ASSERT_EQ(both.index(), 1u);
  EXPECT_EQ(std::get<Control>(both).properties.value(), "p");
  EXPECT_EQ(json::read_text(R"({"properties":"p"})", kItemCodec).error().message,
            "data did not match any variant of untagged enum Item");
}

// ---- externally tagged single-key records

TEST(JsonSingleKey, KindNamedByTheOnlyKey) {
  // The position here is the number that read_single_key reports, and the names appear in this
  // order in the message about an unknown variant.
  constexpr std::string_view kinds[] = {"text", "field"};
  // A bare string is looked up as a kind first: "text" is known but lacks its payload, while
  // "bold" already fails on the name. An empty object and one with two keys get the same message,
  // since exactly one key is required.
  const struct {
    const char* text;
    const char* outcome;
  } cases[] = {
      {R"({"field":"PAGE"})", "1:PAGE"},
      {R"("text")", "invalid type: unit variant, expected newtype variant"},
      {R"("bold")", "unknown variant `bold`, expected `text` or `field`"},
      {R"({"text":"a","field":"b"})", "invalid value: map, expected map with a single key"},
      {R"({})", "invalid value: map, expected map with a single key"},
      {R"({"bold":"x"})", "unknown variant `bold`, expected `text` or `field`"},
      {R"({"text":1})", "invalid type: integer `1`, expected a string"},
      {R"(7)", "invalid type: integer `7`, expected string or map"},
  };
  for (const auto& c : cases) {
    const json::ContentTree content = json::parse_content(c.text).value();
    json::ContentInput in(content);
    std::size_t kind = 0;
    std::string text;
    // The kind and the text come back through the two pointers, and the outcome uses them only
    // after success: {"field":"PAGE"} gives kind 1 and so "1:PAGE".
    auto s = json::read_single_key(in, kinds, &kind, &text);
    EXPECT_EQ(s ? std::to_string(kind) + ":" + text : s.error().message, c.outcome) << c.text;
  }
}

// ---- numbers whose kind is kept

struct ClipRect {
  // Number remembers whether it was read as an integer or as a floating-point value, so 10 and 1.0
  // are written back as they came. A plain double would lose that difference.
  json::Number x, y, w, h;
};
// Four rows, in the order of writing and of the array form; the count shows up in the "expected 4
// elements" message below.
constexpr json::FieldDesc kClipFields[] = {
    json::field<&ClipRect::x>("x", json::kDisplayNumber),
    json::field<&ClipRect::y>("y", json::kDisplayNumber),
    json::field<&ClipRect::w>("w", json::kDisplayNumber),
    json::field<&ClipRect::h>("h", json::kDisplayNumber),
};
constexpr json::RecordDesc kClipDesc{"struct ClipRect", kClipFields};
constinit const json::Codec<ClipRect> kClipCodec = json::record_codec<ClipRect>(kClipDesc);

TEST(JsonDisplayNumber, KeepsKindsOnEveryRoundTrip) {
  // The second row sits on the integer limits. 18446744073709551615 is 2^64-1 and still fits an
  // unsigned 64-bit integer; one more does not and becomes the double 1.8446744073709552e19. An
  // integer has no negative zero, so -0 is kept as the double -0.0.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {R"({"x":10,"y":20.5,"w":0,"h":1.0})", R"({"x":10,"y":20.5,"w":0,"h":1.0})"},
      {R"({"x":18446744073709551615,"y":-9223372036854775808,"w":18446744073709551616,"h":-0})",
       R"({"x":18446744073709551615,"y":-9223372036854775808,"w":1.8446744073709552e19,"h":-0.0})"},
  };
  for (const auto& c : cases) {
    const ClipRect rect = json::read_text(c.in, kClipCodec).value();
    EXPECT_EQ(json::write_text(rect, kClipCodec), c.out);
    // The second trip goes through a value tree instead of text and must keep the number kinds as
    // well.
    const ClipRect again = json::read_value(json::write_value(rect, kClipCodec), kClipCodec).value();
    EXPECT_EQ(json::write_text(again, kClipCodec), c.out);
  }
  EXPECT_EQ(json::read_text(R"({"x":"1","y":0,"w":0,"h":0})", kClipCodec).error().message,
            "invalid type: string \"1\", expected a JSON number");
  // Read from text, the fifth element is only noticed as something left over before the closing
  // bracket. A parsed tree knows its length, so the same input is reported there with the number
  // 5.
  EXPECT_EQ(json::read_text("[1,2,3,4,5]", kClipCodec).error().message, "trailing characters");
  EXPECT_EQ(json::read_content(json::parse_content("[1,2,3,4,5]").value(), kClipCodec).error().message,
            "invalid length 5, expected 4 elements in sequence");
}

// The two writers differ only in the sign of a positive exponent: 1e+16 for display, 1e16 for
// compact text. Both keep the ".0" of a floating-point zero, and the keys come out sorted because
// the value tree orders them.
TEST(JsonDisplayText, SignedExponentsForAttributeTexts) {
  const json::Value v = json::parse_value(R"({"b":[1e16,2.5,-3,1e-7],"a":0.0})").value();
  EXPECT_EQ(json::to_display_text(v), R"({"a":0.0,"b":[1e+16,2.5,-3,1e-7]})");
  EXPECT_EQ(json::to_compact_text(v), R"({"a":0.0,"b":[1e16,2.5,-3,1e-7]})");
}

// ---- entry lists: arrays of [key, record] pairs

constexpr json::PairCodecs kEntryParts{&json::kString, &kPlainCodec};
// Each entry is a two-element array: the key, then the record. The list codec below is built on
// top of this one.
constinit const json::Codec<std::pair<std::string, Plain>> kEntryCodec =
    json::pair_of<std::string, Plain>(kEntryParts);
constinit const json::Codec<std::vector<std::pair<std::string, Plain>>> kEntryList =
    json::list_of(kEntryCodec);

// The record inside a pair may itself use the array form, so ["rId2",["b"]] reads as text "b";
// writing turns it back into an object.
TEST(JsonPair, EntryListsAreArraysOfPairs) {
  const auto entries = json::read_text(R"([["rId1",{"text":"a"}],["rId2",["b"]]])", kEntryList).value();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].first, "rId2");
  EXPECT_EQ(entries[1].second.text, "b");
  EXPECT_EQ(json::write_text(entries, kEntryList), R"([["rId1",{"text":"a"}],["rId2",{"text":"b"}]])");
  EXPECT_EQ(json::to_compact_text(json::write_value(entries, kEntryList)),
            R"([["rId1",{"text":"a"}],["rId2",{"text":"b"}]])");
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"([["rId1"]])", "invalid length 1, expected a tuple of size 2"},
      {R"([{"rId1":{}}])", "invalid type: map, expected a tuple of size 2"},
      {R"([[1,{"text":"a"}]])", "invalid type: integer `1`, expected a string"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json::read_value(json::parse_value(c.text).value(), kEntryList).error().message, c.message);
  }
  // A pair that is too long gets a different message from one that is too short: both parts are
  // read first, and only then is the third element found to be left over.
  EXPECT_EQ(json::read_value(json::parse_value(R"([["a",["x"],3]])").value(), kEntryList).error().message,
            "invalid length 3, expected fewer elements in array");
}

}  // namespace
