// A worked example of declaring record codecs, and the reading and writing rules they follow.
#include "common/json/codec.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"

namespace {

namespace json = qo::json;

// ---- the records

enum class Variant { Default, First, Even };

// Reads from an object or from an array in field order: [1,2] gives width 1 and height 2. It is
// written back as an object.
struct Size {
  double width = 0;
  double height = 0;
};

struct Circle {
  double radius = 0;
};
struct Rect {
  Size size;
  std::optional<std::string> label;
};
// A variant without fields. Its entry in kShapeVariants has a null record description, and in text
// it is just {"kind":"blank"}.
struct Blank {};
using Shape = std::variant<Circle, Rect, Blank>;

using Id = std::variant<std::uint64_t, std::string>;

// Brings together scalars, a nested record, a list of unions, an enumeration, an untagged union
// and free JSON. The initialisers here matter to reading: when "count" is absent the record keeps
// 1, and "variant" keeps Default.
struct Sample {
  std::string name;
  std::optional<std::string> note;
  bool hidden = false;
  std::uint32_t count = 1;
  Size size;
  std::vector<Shape> shapes;
  Variant variant = Variant::Default;
  Id id;
  json::Value extra;
};

// ---- their codecs

constexpr std::string_view kVariantNames[] = {"default", "first", "even"};
// Names pair with enumerators by position: "even" is entry 2, as Variant::Even is 2. Reordering
// one list without the other would attach names to the wrong values while still compiling.
constexpr json::EnumDesc kVariantEnum{kVariantNames};
// constinit forces the codec to be built at compile time. Codecs refer to one another, and this
// way none depends on the order in which objects are initialised at run time.
constinit const json::Codec<Variant> kVariantCodec = json::enum_codec<Variant>(kVariantEnum);

// The order of the entries is the order of writing and also the meaning of positions in array
// form, so swapping these two would silently exchange width and height in input such as [1,2].
constexpr json::FieldDesc kSizeFields[] = {
    json::field<&Size::width>("width", json::kF64),
    json::field<&Size::height>("height", json::kF64),
};
// The string is what error messages name after "expected", as in "invalid type: boolean `true`,
// expected struct Size". The tests match it word for word, so changing it changes visible
// messages.
constexpr json::RecordDesc kSizeDesc{"struct Size", kSizeFields};
constinit const json::Codec<Size> kSizeCodec = json::record_codec<Size>(kSizeDesc);

constinit const json::Codec<std::optional<std::string>> kOptionalString =
    json::optional_of(json::kString);

constexpr json::FieldDesc kCircleFields[] = {json::field<&Circle::radius>("radius", json::kF64)};
constexpr json::RecordDesc kCircleDesc{"struct variant Shape::Circle", kCircleFields};
// The last argument on label lets the array form end before it: ["rect",[1,2]] reads as a Rect
// with no label. Being optional by key does not give that permission by itself.
constexpr json::FieldDesc kRectFields[] = {
    json::field<&Rect::size>("size", kSizeCodec),
    json::field<&Rect::label>("label", kOptionalString, json::Presence::Optional,
                              json::OnWrite::OmitIfAbsent, true),
};
constexpr json::RecordDesc kRectDesc{"struct variant Shape::Rect", kRectFields};
// Entries stand in the order of Shape's alternatives. A numeric tag counts along this list, so
// {"kind":2} in buffered content gives Blank, and the "expected one of" messages name the variants
// in the same order.
constexpr json::VariantDesc kShapeVariants[] = {
    {"circle", &kCircleDesc, "struct variant Shape::Circle"},
    {"rect", &kRectDesc, "struct variant Shape::Rect"},
    {"blank", nullptr, "unit variant Shape::Blank"},
};
// The tag sits among the members of the body, as in {"kind":"circle","radius":3.0}, or comes first
// in array form. It may stand after other members, so the body's type is unknown until the tag is
// found. BufferedOnly restricts numeric tags to content that was parsed beforehand.
constexpr json::UnionDesc kShapeUnion{"kind", "internally tagged enum Shape", kShapeVariants,
                                      json::variant_ops<Shape>(), json::kNoVariant,
                                      json::IndexTags::BufferedOnly};
constinit const json::Codec<Shape> kShapeCodec = json::union_codec<Shape>(kShapeUnion);
constinit const json::Codec<std::vector<Shape>> kShapeList = json::list_of(kShapeCodec);

// Listed in the order of Id's alternatives. The input carries no tag, so the value itself decides:
// 5 becomes the integer, "abc" the string, and true matches neither and gives an error that names
// Id.
constexpr const json::TypeCodec* kIdAlternatives[] = {&json::kU64, &json::kString};
constexpr json::UntaggedDesc kIdUntagged{"Id", kIdAlternatives, json::variant_ops<Id>()};
constinit const json::Codec<Id> kIdCodec = json::untagged_codec<Id>(kIdUntagged);

using json::OnWrite;
using json::Presence;
// This order governs the written text and the positions of the array form, so a field inserted in
// the middle shifts the meaning of positional input. Only extra has the trailing flag, and it
// stands last; an array may therefore hold eight elements or nine, but not three.
constexpr json::FieldDesc kSampleFields[] = {
    json::field<&Sample::name>("name", json::kString),
    json::field<&Sample::note>("note", kOptionalString, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&Sample::hidden>("hidden", json::kBool, Presence::Defaulted, OnWrite::OmitIfAbsent),
    json::field<&Sample::count>("count", json::kU32, Presence::Defaulted),
    json::field<&Sample::size>("size", kSizeCodec),
    json::field<&Sample::shapes>("shapes", kShapeList),
    json::field<&Sample::variant>("variant", kVariantCodec, Presence::Defaulted),
    json::field<&Sample::id>("id", kIdCodec),
    json::field<&Sample::extra>("extra", json::kAnyValue, Presence::Optional,
                                OnWrite::OmitIfAbsent, true),
};
constexpr json::RecordDesc kSampleDesc{"struct Sample", kSampleFields};
constinit const json::Codec<Sample> kSampleCodec = json::record_codec<Sample>(kSampleDesc);

// ---- helpers

enum class Road { Text, Buffered, Tree };
// The three ways a record can be read: straight from the characters, from buffered content, which
// still holds repeated keys, and from a value tree, where members lie in key order. They agree on
// good input, with a few deliberate differences that tests below pin down one by one.
constexpr Road kRoads[] = {Road::Text, Road::Buffered, Road::Tree};

// The buffered and tree roads call value() on the parse result, so the text must be well-formed
// JSON there; malformed text belongs on the text road. The parsed form is a temporary that is gone
// once this returns, so whatever the codec puts in the record must not point into it.
template <class T>
json::Result<T> read_on(Road road, const std::string& text, const json::Codec<T>& codec) {
  switch (road) {
    case Road::Text: return json::read_text(text, codec);
    case Road::Buffered: return json::read_content(json::parse_content(text).value(), codec);
    case Road::Tree: break;
  }
  return json::read_value(json::parse_value(text).value(), codec);
}

template <class T>
std::string error_on(Road road, const std::string& text, const json::Codec<T>& codec) {
  auto result = read_on(road, text, codec);
  if (result) return "(accepted)";
  return result.error().display();
}

// Members already stand in the order and number form that the writer uses, so a round trip changes
// a single thing: extra arrives with "b" before "a" and is written with its keys sorted.
constexpr const char* kFullSample =
    R"({"name":"n","note":"x","hidden":true,"count":7,"size":{"width":1.5,"height":2.0},)"
    R"("shapes":[{"kind":"circle","radius":3.0},{"kind":"rect","size":{"width":0.0,"height":1.0},"label":"L"},)"
    R"({"kind":"blank"}],"variant":"even","id":"abc","extra":{"b":[1,2],"a":null}})";

// Any JSON kept in a record is its own: on every road it outlives the text and the tree it was
// read from, and it may change.
TEST(JsonCodec, AnyValueKeptInARecordOwnsItsNodes) {
  for (Road road : kRoads) {
    Sample sample;
    {
      // The text is destroyed with this block, before the record is looked at. A string or node
      // that still pointed into it would then be used after its end.
      const std::string text =
          R"({"name":"n","size":[1,2],"shapes":[],"id":1,)"
          R"("extra":{"a key longer than fifteen":["a string longer than fifteen",{"k":[1]}]}})";
      sample = read_on(road, text, kSampleCodec).value();
    }
    json::Array& list = sample.extra.as_object()["a key longer than fifteen"].as_array();
    EXPECT_FALSE(list.is_borrowed());
    EXPECT_FALSE(list[1].find("k")->as_array().is_borrowed());
    // Changes both an object inside the list and the list itself, so owning just the outermost
    // node would not be enough.
    list[1].as_object()["m"] = 2;
    list.push_back(true);
    EXPECT_EQ(json::to_compact_text(sample.extra),
              R"({"a key longer than fifteen":["a string longer than fifteen",{"k":[1],"m":2},true]})");
  }
}

TEST(JsonCodec, SampleRoundTripsThroughEveryReaderAndWriter) {
  const Sample sample = json::read_text(kFullSample, kSampleCodec).value();
  const std::string text = json::write_text(sample, kSampleCodec);
  EXPECT_EQ(text, R"({"name":"n","note":"x","hidden":true,"count":7,"size":{"width":1.5,"height":2.0},)"
                  R"("shapes":[{"kind":"circle","radius":3.0},{"kind":"rect","size":{"width":0.0,"height":1.0},"label":"L"},)"
                  R"({"kind":"blank"}],"variant":"even","id":"abc","extra":{"a":null,"b":[1,2]}})");
  // The measured length has to equal the size of the written text to the byte, including the list,
  // the union and the free JSON.
  EXPECT_EQ(json::text_length(sample, kSampleCodec), text.size());

  const json::Value tree = json::write_value(sample, kSampleCodec);
  // Compared as trees, because the parsed text and the tree written directly from the record
  // should hold the same members whatever order the text gave them.
  EXPECT_TRUE(tree == json::parse_value(text).value());
  for (Road road : kRoads) {
    const Sample again = read_on(road, text, kSampleCodec).value();
    EXPECT_EQ(json::write_text(again, kSampleCodec), text);
  }
  const Sample from_tree = json::read_value(tree, kSampleCodec).value();
  EXPECT_EQ(json::write_text(from_tree, kSampleCodec), text);
}

TEST(JsonCodec, DefaultsAndOmissions) {
  const Sample sample =
      json::read_text(R"({"name":"n","size":[1,2],"shapes":[],"id":5})", kSampleCodec).value();
  EXPECT_EQ(sample.count, 1u);
  EXPECT_EQ(sample.variant, Variant::Default);
  EXPECT_EQ(std::get<std::uint64_t>(sample.id), 5u);
  // Five keys were absent from the input and two of them come back. count and variant are written
  // with their defaults, while note, hidden and extra are dropped because they also carry
  // OmitIfAbsent.
  EXPECT_EQ(json::write_text(sample, kSampleCodec),
            R"({"name":"n","count":1,"size":{"width":1.0,"height":2.0},"shapes":[],"variant":"default","id":5})");
  // The same record as a tree comes out in key order, so "count" leads here although name is the
  // first field declared.
  const json::Value tree = json::write_value(sample, kSampleCodec);
  EXPECT_EQ(json::to_compact_text(tree),
            R"({"count":1,"id":5,"name":"n","shapes":[],"size":{"height":2.0,"width":1.0},"variant":"default"})");
}

TEST(JsonCodec, RecordErrorsOnEveryRoad) {
  // Holds the other required fields with valid values, so a case built on it fails for the member
  // placed in front and not for something missing later.
  const std::string base = R"("size":[1,2],"shapes":[],"id":1)";
  // Some limits behind the messages: u32 ends at 4294967295, so 4294967296 is a value error, not a
  // type error. -0 reads as the floating point -0.0, since an integer has no negative zero. In
  // array form the tag is taken off before counting, so ["circle",1,2] has length 2 and ["rect"]
  // length 0. With "kind":"oval" after a bad radius, the tag is reported, as the radius has no
  // meaning until the variant is known.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"{" + base + "}", "missing field `name`"},
      {R"({"name":"a","name":"b",)" + base + "}", "duplicate field `name`"},
      {R"({"name":null,)" + base + "}", "invalid type: null, expected a string"},
      {R"({"name":"a","count":null,)" + base + "}", "invalid type: null, expected u32"},
      {R"({"name":"a","count":4294967296,)" + base + "}",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"name":"a","count":-1,)" + base + "}", "invalid value: integer `-1`, expected u32"},
      {R"({"name":"a","count":1.0,)" + base + "}", "invalid type: floating point `1.0`, expected u32"},
      {R"({"name":"a","count":-0,)" + base + "}", "invalid type: floating point `-0.0`, expected u32"},
      {R"({"name":"a","hidden":1,)" + base + "}", "invalid type: integer `1`, expected a boolean"},
      {R"({"name":"a","variant":"odd",)" + base + "}",
       "unknown variant `odd`, expected one of `default`, `first`, `even`"},
      {R"({"name":"a","variant":{"first":1},)" + base + "}", "invalid type: integer `1`, expected unit"},
      {R"({"name":"a","variant":{},)" + base + "}", "invalid value: map, expected map with a single key"},
      {R"({"name":"a","variant":7,)" + base + "}", "invalid type: integer `7`, expected string or map"},
      {R"({"name":"a","size":{"width":"1","height":2},"shapes":[],"id":1})",
       "invalid type: string \"1\", expected f64"},
      {R"({"name":"a","size":true,"shapes":[],"id":1})",
       "invalid type: boolean `true`, expected struct Size"},
      {R"({"name":"a","size":[1],"shapes":[],"id":1})",
       "invalid length 1, expected struct Size with 2 elements"},
      {R"({"name":"a","size":[1,2],"shapes":null,"id":1})", "invalid type: null, expected a sequence"},
      {R"({"name":"a","size":[1,2],"shapes":[],"id":true})",
       "data did not match any variant of untagged enum Id"},
      {R"({"name":"a","size":[1,2],"shapes":[5],"id":1})",
       "invalid type: integer `5`, expected internally tagged enum Shape"},
      {R"({"name":"a","size":[1,2],"shapes":[{"radius":1}],"id":1})", "missing field `kind`"},
      {R"({"name":"a","size":[1,2],"shapes":[{"kind":"circle","kind":"circle","radius":1}],"id":1})",
       "duplicate field `kind`"},
      {R"({"name":"a","size":[1,2],"shapes":[{"kind":"Circle"}],"id":1})",
       "unknown variant `Circle`, expected one of `circle`, `rect`, `blank`"},
      {R"({"name":"a","size":[1,2],"shapes":[{"radius":"x","kind":"oval"}],"id":1})",
       "unknown variant `oval`, expected one of `circle`, `rect`, `blank`"},
      {R"({"name":"a","size":[1,2],"shapes":[["rect"]],"id":1})",
       "invalid length 0, expected struct variant Shape::Rect with 2 elements"},
      {R"({"name":"a","size":[1,2],"shapes":[["circle",1,2]],"id":1})",
       "invalid length 2, expected 1 element in sequence"},
      {R"({"name":"a","size":[1,2],"shapes":[["blank",1]],"id":1})",
       "invalid length 1, expected 0 elements in sequence"},
      {R"({"name":"a","size":[1,2],"shapes":[[]],"id":1})", "missing field `kind`"},
  };
  for (const auto& c : cases)
    for (Road road : kRoads) {
      if (road == Road::Tree && std::string_view(c.message).starts_with("duplicate"))
        continue;  // a value tree holds each key once
      auto result = read_on(road, c.text, kSampleCodec);
      ASSERT_FALSE(result.has_value()) << c.text;
      EXPECT_EQ(result.error().message, c.message) << c.text << " road " << static_cast<int>(road);
      // Content and trees no longer know where a value stood in the text, so a position appears on
      // the text road alone.
      EXPECT_EQ(result.error().position.has_value(), road == Road::Text) << c.text;
    }
}

TEST(JsonCodec, FailingValueIsReportedBeforeMissingKeyAndTreeOrderDecides) {
  const std::string text = R"({"size":[1,2],"count":"x"})";  // "name" missing too
  // The bad count is met while members are being read; the missing name could be noticed no
  // earlier than the closing brace. Column 25 is the closing quote of "x": type errors point at
  // the last character of the value.
  EXPECT_EQ(error_on(Road::Text, text, kSampleCodec),
            "invalid type: string \"x\", expected u32 at line 1 column 25");
  // In a value tree members are met in key order: "count" before "size".
  const std::string both = R"({"size":true,"count":"x"})";
  EXPECT_EQ(error_on(Road::Text, both, kSampleCodec),
            "invalid type: boolean `true`, expected struct Size at line 1 column 12");
  // The same input names a different member here, because the tree offers count first. Code that
  // shows the first error must not expect the roads to choose the same one when several values are
  // bad.
  EXPECT_EQ(error_on(Road::Tree, both, kSampleCodec), "invalid type: string \"x\", expected u32");
}

TEST(JsonCodec, SurplusPositionalElementsFailByRoad) {
  const std::string text = R"({"name":"a","size":[1,2,3],"shapes":[],"id":1})";
  // Column 24 is the comma after the second element. The text road stops there, having read the
  // two fields it wanted, and does not go on to count. The other roads hold the whole list and can
  // report its length, 3.
  EXPECT_EQ(error_on(Road::Text, text, kSampleCodec), "trailing characters at line 1 column 24");
  EXPECT_EQ(error_on(Road::Buffered, text, kSampleCodec),
            "invalid length 3, expected 2 elements in sequence");
  EXPECT_EQ(error_on(Road::Tree, text, kSampleCodec),
            "invalid length 3, expected fewer elements in array");
}

TEST(JsonCodec, PositionalFormLeavesOffOnlyFlaggedTrailingFields) {
  // Fields of Sample: name, note, hidden, count, size, shapes, variant, id, extra (flagged).
  const std::string eight = R"(["n",null,false,2,[1,2],[],"first",9])";
  for (Road road : kRoads) {
    const Sample s = read_on(road, eight, kSampleCodec).value();
    EXPECT_EQ(s.count, 2u);
    EXPECT_EQ(s.variant, Variant::First);
    EXPECT_TRUE(s.extra.is_null());
  }
  // hidden and count have defaults and note is optional, yet that helps only when keys are used.
  // By position, ending after three elements also leaves out fields without the flag, such as
  // size, so the array is refused.
  EXPECT_EQ(error_on(Road::Tree, R"(["n",null,false])", kSampleCodec),
            "invalid length 3, expected struct Sample with 9 elements");
  // A union variant body in array form: label may be left off.
  const Shape rect = read_on(Road::Buffered, R"(["rect",[1,2]])", kShapeCodec).value();
  EXPECT_FALSE(std::get<Rect>(rect).label.has_value());
}

TEST(JsonCodec, IndexTagsOnlyFromBufferedContent) {
  // Directly from text or a tree the tag must be a name.
  EXPECT_EQ(error_on(Road::Text, R"({"kind":0,"radius":1})", kShapeCodec),
            "invalid type: integer `0`, expected variant identifier at line 1 column 21");
  EXPECT_EQ(error_on(Road::Tree, R"({"kind":0,"radius":1})", kShapeCodec),
            "invalid type: integer `0`, expected variant identifier");
  EXPECT_EQ(error_on(Road::Buffered, R"({"kind":0,"radius":1})", kShapeCodec), "(accepted)");
  const Shape circle = read_on(Road::Buffered, R"({"kind":0,"radius":1})", kShapeCodec).value();
  EXPECT_EQ(std::get<Circle>(circle).radius, 1.0);
  // Three variants give indices 0 to 2, so 3 is a value out of range. A negative number, as in the
  // next check, is not treated as an index at all and gives a type error.
  EXPECT_EQ(error_on(Road::Buffered, R"({"kind":3})", kShapeCodec),
            "invalid value: integer `3`, expected variant index 0 <= i < 3");
  EXPECT_EQ(error_on(Road::Buffered, R"({"kind":-1})", kShapeCodec),
            "invalid type: integer `-1`, expected variant identifier");
  // List elements read straight from text take names only; inside buffered content they may
  // be indices.
  const std::string text = R"({"name":"a","size":[1,2],"shapes":[{"kind":2}],"id":1})";
  // Column 45 is the closing brace of the list element, in keeping with the lone shape read above.
  // The text road stays strict however deep the union lies in the record.
  EXPECT_EQ(error_on(Road::Text, text, kSampleCodec),
            "invalid type: integer `2`, expected variant identifier at line 1 column 45");
  const Sample s = read_on(Road::Buffered, text, kSampleCodec).value();
  EXPECT_TRUE(std::holds_alternative<Blank>(s.shapes[0]));
}

TEST(JsonCodec, EnumerationObjectFormAndTheEmptyObjectRule) {
  // In object form an enumerator is the single key and its value must stand for "nothing", which
  // is null. The plain string "first" gives the same result.
  EXPECT_EQ(read_on(Road::Text, R"({"first":null})", kVariantCodec).value(), Variant::First);
  // Buffered content accepts {} in place of null here. The next two checks show that text and tree
  // do not, so input that passes on this road may fail on the others.
  EXPECT_EQ(read_on(Road::Buffered, R"({"even":{}})", kVariantCodec).value(), Variant::Even);
  EXPECT_EQ(error_on(Road::Text, R"({"even":{}})", kVariantCodec),
            "invalid type: map, expected unit at line 1 column 11");
  EXPECT_EQ(error_on(Road::Tree, R"({"even":{}})", kVariantCodec), "invalid type: map, expected unit");
  EXPECT_EQ(error_on(Road::Buffered, R"({"odd":null})", kVariantCodec),
            "unknown variant `odd`, expected one of `default`, `first`, `even`");
  // Both names are known, but two keys leave the choice open, so the map is refused for its size.
  // An empty map gets the same message.
  EXPECT_EQ(error_on(Road::Buffered, R"({"first":null,"even":null})", kVariantCodec),
            "invalid value: map, expected map with a single key");
}

// ---- flattening

struct Meta {
  double opacity = 1;
  std::optional<std::string> tag;
};
// Line and Meta both have an opacity, with different defaults (0 and 1), so a test can tell which
// of them a key reached. With "opacity":0.5 the line takes the value and meta keeps 1.
struct Line {
  double opacity = 0;
  Meta meta;
};
struct Strict {
  std::string id;
};

constexpr json::FieldDesc kMetaFields[] = {
    json::field<&Meta::opacity>("opacity", json::kF64, Presence::Defaulted),
    json::field<&Meta::tag>("tag", kOptionalString, Presence::Optional, OnWrite::OmitIfAbsent),
};
constexpr json::RecordDesc kMetaDesc{"struct Meta", kMetaFields};
constinit const json::Codec<Meta> kMetaCodec = json::record_codec<Meta>(kMetaDesc);
// flatten puts Meta's keys beside Line's own instead of under a "meta" key. Own fields are matched
// first; keys that Line does not claim are set aside and offered to Meta afterwards.
constexpr json::FieldDesc kLineFields[] = {
    json::field<&Line::opacity>("opacity", json::kF64, Presence::Defaulted),
    json::flatten<&Line::meta>(kMetaCodec),
};
constexpr json::RecordDesc kLineDesc{"struct Line", kLineFields};
constinit const json::Codec<Line> kLineCodec = json::record_codec<Line>(kLineDesc);

constexpr json::FieldDesc kStrictFields[] = {json::field<&Strict::id>("id", json::kString)};
// The last argument turns an unknown key into an error. Without it such keys are skipped, as
// Sample does with "unknown" further down.
constexpr json::RecordDesc kStrictDesc{"struct Strict", kStrictFields, true};
constinit const json::Codec<Strict> kStrictCodec = json::record_codec<Strict>(kStrictDesc);

// Here tag is not a key of Line and goes to Meta, while "other" belongs to neither and is dropped.
// A record with a flattened member also has no array form: [0.5] is refused as a sequence,
// although a plain record would take its fields by position.
TEST(JsonCodec, FlattenedMembersReadTheOtherKeysAndOwnKeysWin) {
  for (Road road : kRoads) {
    const Line line = read_on(road, R"({"tag":"t","opacity":0.5,"other":[1]})", kLineCodec).value();
    EXPECT_EQ(line.opacity, 0.5);
    EXPECT_EQ(line.meta.opacity, 1.0);
    EXPECT_EQ(line.meta.tag.value(), "t");
    // A bad own value is reported before a bad flattened one, whatever their order.
    EXPECT_TRUE(error_on(road, R"({"tag":1,"opacity":"x"})", kLineCodec)
                    .starts_with("invalid type: string \"x\", expected f64"));
    EXPECT_TRUE(error_on(road, "[0.5]", kLineCodec)
                    .starts_with("invalid type: sequence, expected struct Line"));
  }
  // Keys set aside outlive the reads after them: escaped keys, long keys and long values.
  for (Road road : kRoads) {
    // The first key is "tag" only once its escape is undone, and the keys after it are unescaped
    // or long as well. If a kept key shared a buffer with later ones, Meta would no longer find
    // its tag.
    const Line line = read_on(road,
                              R"({"t\u0061g":"a tag longer than fifteen byte\u0073","\u0078":1,)"
                              R"("a key longer than fifteen bytes":[{"x":"a value longer than fifteen"}]})",
                              kLineCodec)
                          .value();
    EXPECT_EQ(line.meta.tag.value(), "a tag longer than fifteen bytes");
  }
  // Column 21 is the closing brace. The clash is between keys set aside for Meta, so it comes to
  // light when the object has ended; a repeated own key is reported at its colon, as later cases
  // show.
  EXPECT_EQ(error_on(Road::Text, R"({"tag":"a","tag":"b"})", kLineCodec),
            "duplicate field `tag` at line 1 column 21");
  Line line;
  line.meta.tag = "t";
  // The preference for own keys applies to reading. The writer does not merge the two fields, so
  // the line's 0.0 and meta's 1.0 both appear under the same name.
  EXPECT_EQ(json::write_text(line, kLineCodec), R"({"opacity":0.0,"opacity":1.0,"tag":"t"})");
}

TEST(JsonCodec, DenyUnknownNamesTheRecordKeys) {
  EXPECT_EQ(error_on(Road::Buffered, R"({"id":"x","extra":1})", kStrictCodec),
            "unknown field `extra`, expected `id`");
}

// Keys are compared in place when they stand plainly in the text; every other spelling of the
// same key, and keys that cannot be compared so (long, escaped or non-ASCII), read the same.
struct JsonCodecKeyed {
  std::int64_t a = 0;
  std::int64_t ab = 0;
  std::int64_t long_key = 0;
  std::int64_t accented = 0;
  std::int64_t quoted = 0;
};
// The keys are chosen to be awkward: "a" is the beginning of "ab", one is long, one holds
// non-ASCII letters and one has quotes that must be escaped in JSON. A comparison that stopped at
// the shorter length would take "ab" for "a".
constexpr json::FieldDesc kKeyedFields[] = {
    json::field<&JsonCodecKeyed::a>("a", json::kI64, Presence::Defaulted),
    json::field<&JsonCodecKeyed::ab>("ab", json::kI64, Presence::Defaulted),
    json::field<&JsonCodecKeyed::long_key>("a_rather_long_key", json::kI64, Presence::Defaulted),
    json::field<&JsonCodecKeyed::accented>("été", json::kI64, Presence::Defaulted),
    json::field<&JsonCodecKeyed::quoted>("say \"hi\"", json::kI64, Presence::Defaulted),
};
constexpr json::RecordDesc kKeyedDesc{"struct Keyed", kKeyedFields};
constinit const json::Codec<JsonCodecKeyed> kKeyedCodec = json::record_codec<JsonCodecKeyed>(kKeyedDesc);

TEST(JsonCodec, KeysReadAlikeHoweverTheyAreWritten) {
  const std::string all = R"({"a":1,"ab":2,"a_rather_long_key":3,"été":4,"say \"hi\"":5})";
  const std::string tail(20, ' ');  // keeps the keys away from the end of the text
  // Near misses such as "ax:", "abc", "a " and "A" carry the value 9, so a wrong match would show
  // up in the written record. A duplicate is reported at the colon after the repeated key: in
  // {"a":1,"a":2} that is column 11. The row without the tail covers keys close to the end of the
  // text.
  const struct {
    std::string text;
    std::string written;  // the record read, written back; or the error on the text road
  } cases[] = {
      {all + tail, R"({"a":1,"ab":2,"a_rather_long_key":3,"été":4,"say \"hi\"":5})"},
      {R"({"say \"hi\"":5,"été":4,"a_rather_long_key":3,"ab":2,"a":1})" + tail,
       R"({"a":1,"ab":2,"a_rather_long_key":3,"été":4,"say \"hi\"":5})"},
      {R"({"\u0061":1,"a\u0062":2,"\u00e9t\u00e9":4})" + tail,
       R"({"a":1,"ab":2,"a_rather_long_key":0,"été":4,"say \"hi\"":0})"},
      {R"({ "a" :1 , "ab"	:2,
"a_rather_long_key"
:3})" + tail,
       R"({"a":1,"ab":2,"a_rather_long_key":3,"été":0,"say \"hi\"":0})"},
      {R"({"ax:":9,"abc":9,"a ":9,"A":9,"a":1,"abx:":9,"aa":9,"ab":2})" + tail,
       R"({"a":1,"ab":2,"a_rather_long_key":0,"été":0,"say \"hi\"":0})"},
      {R"({"a":1,"ab":2})", R"({"a":1,"ab":2,"a_rather_long_key":0,"été":0,"say \"hi\"":0})"},
      {R"({"a":1,"a":2})" + tail, "duplicate field `a` at line 1 column 11"},
      {R"({"ab":1,"a":2,"ab":3})" + tail, "duplicate field `ab` at line 1 column 19"},
      {R"({"a":1,"a\u0062":2,"ab":3})" + tail, "duplicate field `ab` at line 1 column 24"},
      {R"({"a":1,"ab":2 "a_rather_long_key":3})" + tail, "expected `,` or `}` at line 1 column 15"},
      {R"({"a":1,"ab":2,,"a":3})" + tail, "key must be a string at line 1 column 15"},
      {R"({"a":1,"ab" 2})" + tail, "expected `:` at line 1 column 13"},
      {R"({"a":1,"ab":"2"})" + tail, "invalid type: string \"2\", expected i64 at line 1 column 15"},
  };
  for (const auto& c : cases) {
    const std::string read = error_on(Road::Text, c.text, kKeyedCodec);
    // Rows that fail stop here, on the text road. Several of them are not valid JSON, and read_on
    // needs text that parses for the other roads.
    if (read != "(accepted)") {
      EXPECT_EQ(read, c.written) << c.text;
      continue;
    }
    for (Road road : {Road::Text, Road::Buffered})
      EXPECT_EQ(json::write_text(read_on(road, c.text, kKeyedCodec).value(), kKeyedCodec), c.written)
          << c.text;
  }
}

// Mutated inputs never crash or throw: every road either reads or reports an error, and the
// skipper accepts exactly the texts the tree readers accept.
TEST(JsonCodec, MutatedInputsFailCleanly) {
  // A fixed seed makes the run repeatable, so a text that fails once fails again on the next run.
  std::mt19937_64 random(4242);
  const std::string seed = kFullSample;
  // The draws below use sizeof minus 1 to leave out the terminating zero. The characters are those
  // that matter to JSON syntax, so an edit is likely to hit structure, numbers, literals or
  // escapes.
  const char alphabet[] = "{}[]\",:0123456789.eE-+tfnul \\x";
  for (int round = 0; round < 4000; ++round) {
    std::string text = seed;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = alphabet[random() % (sizeof alphabet - 1)]; break;
        // Up to three characters go. Near the end there may be fewer left, and erase then removes
        // what there is.
        case 1: text.erase(at, 1 + random() % 3); break;
        default: text.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]); break;
      }
      // An erase can empty the text, and the next edit takes a remainder by text.size(), which
      // must not be zero.
      if (text.empty()) text.push_back('{');
    }
    ASSERT_NO_THROW({
      auto content = json::parse_content(text);
      auto value = json::parse_value(text);
      json::TextReader skipper(text);
      const bool skipped = skipper.skip().has_value() && skipper.expect_end().has_value();
      ASSERT_EQ(content.has_value(), skipped) << text;
      ASSERT_EQ(value.has_value(), skipped) << text;
      auto from_text = json::read_text(text, kSampleCodec);
      if (content) {
        auto from_content = json::read_content(*content, kSampleCodec);
        auto from_value = json::read_value(*value, kSampleCodec);
        // The demand runs one way. What the text road reads, buffered content must read to the
        // same record, but buffered content may accept more, such as a numeric tag or {} for an
        // enumerator's null.
        if (from_text) {
          ASSERT_TRUE(from_content.has_value()) << text;
          EXPECT_EQ(json::write_text(*from_text, kSampleCodec), json::write_text(*from_content, kSampleCodec));
        }
      } else {
        ASSERT_FALSE(from_text.has_value()) << text;
      }
    }) << text;
  }
}

TEST(JsonCodec, SkippedValuesDoNotCountTowardsTheDepthLimit) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const std::string base = R"("name":"a","size":[1,2],"shapes":[],"id":1)";
  // 200 nested arrays pass under a key the record does not know, since that value is skipped and
  // not built. The same arrays under extra have to be kept, and there the limit applies.
  EXPECT_EQ(error_on(Road::Text, "{" + base + R"(,"unknown":)" + deep + "}", kSampleCodec), "(accepted)");
  const std::string known = "{" + base + R"(,"extra":)" + deep + "}";
  EXPECT_TRUE(error_on(Road::Text, known, kSampleCodec).starts_with("recursion limit exceeded at line 1 column "));
  // 127 levels in all, the record itself counting as the first, still read.
  const std::string fits = std::string(126, '[') + std::string(126, ']');
  EXPECT_EQ(error_on(Road::Text, "{" + base + R"(,"extra":)" + fits + "}", kSampleCodec), "(accepted)");
  // 127 arrays inside the record make 128 levels, one more than the deepest input that reads. The
  // text just above has 126 arrays and so ends exactly on the limit.
  const std::string too_deep = std::string(127, '[') + std::string(127, ']');
  EXPECT_TRUE(error_on(Road::Text, "{" + base + R"(,"extra":)" + too_deep + "}", kSampleCodec)
                  .starts_with("recursion limit exceeded"));
}

// White space decides nothing: with blanks around every token the sample reads to the same
// record, and errors keep their text while the position follows the blanks.
TEST(JsonCodec, WhiteSpaceAroundTokensReadsTheSame) {
  std::string spaced;
  // Blanks are put around characters without asking whether they stand inside a string. That works
  // because no key or string in kFullSample holds a brace, bracket, colon or comma; adding one
  // would change its value.
  for (char c : std::string(kFullSample)) {
    if (c == '}' || c == ']') spaced += "\n ";
    spaced += c;
    if (c == '{' || c == '[' || c == ':' || c == ',') spaced += " \t";
  }
  const std::string compact = json::write_text(json::read_text(kFullSample, kSampleCodec).value(), kSampleCodec);
  for (Road road : kRoads)
    EXPECT_EQ(json::write_text(read_on(road, spaced, kSampleCodec).value(), kSampleCodec), compact);

  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"name":5})", "invalid type: integer `5`, expected a string at line 1 column 9"},
      {R"({"name": 5})", "invalid type: integer `5`, expected a string at line 1 column 10"},
      {R"({"name":"n","hidden":null})", "invalid type: null, expected a boolean at line 1 column 25"},
      {"{\"name\":\"n\",\"hidden\":\n null}", "invalid type: null, expected a boolean at line 2 column 5"},
      {R"({"name":"n","count": -1})", "invalid value: integer `-1`, expected u32 at line 1 column 23"},
      {R"({"name":"n","size": [1,"2"]})", "invalid type: string \"2\", expected f64 at line 1 column 26"},
      {R"({"name":"n","size":{"width":1,"height":2,"width":3}})",
       "duplicate field `width` at line 1 column 49"},
      {R"({"name":"n","size":{"width":1 "height":2}})", "expected `,` or `}` at line 1 column 31"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_on(Road::Text, c.text, kSampleCodec), c.error) << c.text;
}

constinit const json::Codec<std::vector<double>> kF64List = json::list_of(json::kF64);
constinit const json::Codec<std::vector<std::uint8_t>> kU8List = json::list_of(json::kU8);
constinit const json::Codec<std::vector<Variant>> kVariantList = json::list_of(kVariantCodec);

// f64 fields and lists are read straight from the text on the text road: every number form
// gives the nearest double, as the other roads give it.
TEST(JsonCodec, F64ReadsTheNearestDoubleOnEveryRoad) {
  // Reaches the edges of several number paths: the largest u64, one below the smallest i64, more
  // digits than a double can hold, the smallest subnormal and the largest finite double. 1e-400 is
  // too small for a double and must become zero.
  const std::vector<std::string> literals = {
      "0", "-0", "7", "-7", "12345678", "18446744073709551615", "-9223372036854775809", "2500.25",
      "-0.0", "1e-3", "1E+22", "1e23", "99999999.99999999", "0.1", "4.9e-324", "1e-400",
      "123456789012345678901234567890", "1.7976931348623157e308",
  };
  for (const std::string& literal : literals) {
    double nearest = 0;
    const auto parsed = std::from_chars(literal.data(), literal.data() + literal.size(), nearest);
    // from_chars leaves its result untouched when a value is out of range. In this list that can
    // only mean too small, so a zero with the literal's sign is expected. A literal too large for
    // a double would need another expectation here.
    if (parsed.ec == std::errc::result_out_of_range) nearest = literal[0] == '-' ? -0.0 : 0.0;
    const std::string text = "[" + literal + "," + literal + "]";
    for (Road road : kRoads) {
      const auto list = read_on(road, text, kF64List);
      ASSERT_TRUE(list.has_value()) << text;
      ASSERT_EQ(list->size(), 2u);
      // Compared as bytes because 0.0 == -0.0 is true, so a lost sign would go unnoticed with a
      // plain comparison.
      for (double d : *list) EXPECT_EQ(std::memcmp(&d, &nearest, sizeof d), 0) << text;
      const auto size = read_on(road, R"({"width":)" + literal + R"(,"height":)" + literal + "}", kSizeCodec);
      ASSERT_TRUE(size.has_value()) << literal;
      EXPECT_EQ(std::memcmp(&size->width, &nearest, sizeof nearest), 0) << literal;
      EXPECT_EQ(std::memcmp(&size->height, &nearest, sizeof nearest), 0) << literal;
    }
  }
}

// Lists of numbers, booleans and enumerators are gathered a stretch at a time; long lists keep
// every element in order and an element's error names that element on every road.
TEST(JsonCodec, LongListsOfPlainElementsKeepEveryElement) {
  std::string doubles = "[";
  std::string bytes = "[";
  std::string variants = "[";
  // 300 passes 256, so the byte list wraps and element 256 is 0 again. The halves added to the
  // doubles are exactly representable, which allows the plain equality below. Enumerators repeat
  // in threes: element 2 is "even", and 298, which leaves 1, is "first".
  for (int i = 0; i < 300; ++i) {
    const std::string sep = i == 0 ? "" : ",";
    doubles += sep + std::to_string(i) + ".5";
    bytes += sep + std::to_string(i % 256);
    variants += sep + (i % 3 == 2 ? "\"even\"" : "\"first\"");
  }
  for (Road road : kRoads) {
    const auto d = read_on(road, doubles + "]", kF64List).value();
    ASSERT_EQ(d.size(), 300u);
    for (std::size_t i = 0; i < d.size(); ++i) ASSERT_EQ(d[i], static_cast<double>(i) + 0.5);
    const auto b = read_on(road, bytes + "]", kU8List).value();
    ASSERT_EQ(b.size(), 300u);
    for (std::size_t i = 0; i < b.size(); ++i) ASSERT_EQ(b[i], i % 256);
    const auto v = read_on(road, variants + "]", kVariantList).value();
    ASSERT_EQ(v.size(), 300u);
    EXPECT_EQ(v[2], Variant::Even);
    EXPECT_EQ(v[298], Variant::First);
    EXPECT_TRUE(read_on(road, "[]", kF64List).value().empty());

    // The bad element comes after 300 good ones, so the error has to survive the reading in
    // stretches and still describe that element, not the stretch it fell in.
    EXPECT_TRUE(error_on(road, doubles + ",true]", kF64List)
                    .starts_with("invalid type: boolean `true`, expected f64"));
    EXPECT_TRUE(error_on(road, bytes + ",256]", kU8List)
                    .starts_with("invalid value: integer `256`, expected u8"));
    EXPECT_TRUE(error_on(road, "{}", kU8List).starts_with("invalid type: map, expected a sequence"));
  }
  // The added characters are a comma, 1, a comma and the bracket. The size plus 4 is therefore the
  // column of the closing bracket, where it becomes clear that no element follows.
  EXPECT_EQ(error_on(Road::Text, doubles + ",1,]", kF64List),
            "trailing comma at line 1 column " + std::to_string(doubles.size() + 4));
}

// Fields of the kinds the engine reads straight from the text or from the buffered nodes,
// beside kinds it leaves to their codecs (u8, the f64 list).
struct Scalars {
  double f = 0;
  std::string s;
  std::optional<std::string> o;
  bool b = false;
  std::uint64_t u64 = 0;
  std::int64_t i64 = 0;
  std::uint32_t u32 = 0;
  std::int32_t i32 = 0;
  std::uint8_t u8 = 0;
  std::vector<double> list;
};
// f and s have no default and must be present. u32 differs from its neighbours: null counts as
// absent and leaves 0, while null for b, which is merely Defaulted, is a type error.
constexpr json::FieldDesc kScalarsFields[] = {
    json::field<&Scalars::f>("f", json::kF64),
    json::field<&Scalars::s>("s", json::kString),
    json::field<&Scalars::o>("o", kOptionalString, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&Scalars::b>("b", json::kBool, Presence::Defaulted),
    json::field<&Scalars::u64>("u64", json::kU64, Presence::Defaulted),
    json::field<&Scalars::i64>("i64", json::kI64, Presence::Defaulted),
    json::field<&Scalars::u32>("u32", json::kU32, Presence::DefaultedNullAbsent),
    json::field<&Scalars::i32>("i32", json::kI32, Presence::Defaulted),
    json::field<&Scalars::u8>("u8", json::kU8, Presence::Defaulted),
    json::field<&Scalars::list>("list", kF64List, Presence::Defaulted),
};
constexpr json::RecordDesc kScalarsDesc{"struct Scalars", kScalarsFields};
constinit const json::Codec<Scalars> kScalarsCodec = json::record_codec<Scalars>(kScalarsDesc);
constinit const json::Codec<std::vector<Scalars>> kScalarsList = json::list_of(kScalarsCodec);

// A record reads the same alone and as an element of a list (where each field's place and
// reading are worked out once for the whole list) on every road: the same fields, or the same
// error at the same place. Text errors give the column of the record read alone.
TEST(JsonCodec, RecordsReadAlikeAloneAndInLists) {
  // The limits show where a number changes kind. 18446744073709551616 is one past the largest u64
  // and is reported as floating point; 9223372036854775808 still fits a u64, so for i64 it is an
  // integer out of range. Unknown keys "u" and "u6" are beginnings of "u64" and must not match it.
  // For a missing field the column is that of the closing brace.
  const struct {
    std::string text;
    std::string read;  // the record written back, or the error message
    std::uint64_t column = 0;
  } cases[] = {
      {R"({"f":1.5,"s":"plain","o":"opt","b":true,"u64":18446744073709551615,"i64":-9223372036854775808,)"
       R"("u32":4294967295,"i32":-2147483648,"u8":255,"list":[1,2.5,-3e2]})",
       R"({"f":1.5,"s":"plain","o":"opt","b":true,"u64":18446744073709551615,"i64":-9223372036854775808,)"
       R"("u32":4294967295,"i32":-2147483648,"u8":255,"list":[1.0,2.5,-300.0]})"},
      {R"({"s":"a\"b\u00e9","f":-0.0,"o":"\t","list":[],"b":false})",
       R"({"f":-0.0,"s":"a\"bé","o":"\t","b":false,"u64":0,"i64":0,"u32":0,"i32":0,"u8":0,"list":[]})"},
      {R"({"f":1,"s":"x","b":true,"u64":7,"u32":8,"u8":9})",
       R"({"f":1.0,"s":"x","b":true,"u64":7,"i64":0,"u32":8,"i32":0,"u8":9,"list":[]})"},
      {R"({"f":2,"s":"n","o":null,"u32":null})",
       R"({"f":2.0,"s":"n","b":false,"u64":0,"i64":0,"u32":0,"i32":0,"u8":0,"list":[]})"},
      {R"({"f": 3,"s": "y","o": "z","b": true,"u64": 9,"i32": -4,"list": [ 1 , 2 ]})",
       R"({"f":3.0,"s":"y","o":"z","b":true,"u64":9,"i64":0,"u32":0,"i32":-4,"u8":0,"list":[1.0,2.0]})"},
      {R"({"zz":{"a":[1]},"f":123456789012345678901234567890,"s":"x","extra":[null],"u8":3})",
       R"({"f":1.2345678901234568e29,"s":"x","b":false,"u64":0,"i64":0,"u32":0,"i32":0,"u8":3,"list":[]})"},
      {R"({"s":"x","q":1,"f":2})",
       R"({"f":2.0,"s":"x","b":false,"u64":0,"i64":0,"u32":0,"i32":0,"u8":0,"list":[]})"},
      {R"({"f":1,"s":"x","u":1,"u6":2,"u64":3,"u":4,"u8":5})",
       R"({"f":1.0,"s":"x","b":false,"u64":3,"i64":0,"u32":0,"i32":0,"u8":5,"list":[]})"},
      {R"({"f":"1","s":"x"})", "invalid type: string \"1\", expected f64", 8},
      {R"({"f":1,"s":5})", "invalid type: integer `5`, expected a string", 12},
      {R"({"f":1,"s":"x","o":5})", "invalid type: integer `5`, expected a string", 20},
      {R"({"f":1,"s":"x","b":null})", "invalid type: null, expected a boolean", 23},
      {R"({"f":1,"s":"x","b":1})", "invalid type: integer `1`, expected a boolean", 20},
      {R"({"f":1,"s":"x","u64":-1})", "invalid value: integer `-1`, expected u64", 23},
      {R"({"f":1,"s":"x","u64":1.5})", "invalid type: floating point `1.5`, expected u64", 24},
      {R"({"f":1,"s":"x","u64":18446744073709551616})",
       "invalid type: floating point `1.8446744073709552e19`, expected u64", 41},
      {R"({"f":1,"s":"x","i64":9223372036854775808})",
       "invalid value: integer `9223372036854775808`, expected i64", 40},
      {R"({"f":1,"s":"x","u32":4294967296})", "invalid value: integer `4294967296`, expected u32", 31},
      {R"({"f":1,"s":"x","i32":-2147483649})", "invalid value: integer `-2147483649`, expected i32", 32},
      {R"({"f":1,"s":"x","i32":2147483648})", "invalid value: integer `2147483648`, expected i32", 31},
      {R"({"f":1,"s":"x","u8":256})", "invalid value: integer `256`, expected u8", 23},
      {R"({"f":1,"s":"x","list":[1,"x"]})", "invalid type: string \"x\", expected f64", 28},
      {R"({"f":1,"s":"x","list":5})", "invalid type: integer `5`, expected a sequence", 23},
      {R"({"f":1,"s":"x","list":null})", "invalid type: null, expected a sequence", 26},
      {R"({"f":1,"s":"x","b":true,"f":2})", "duplicate field `f`", 28},
      {R"({"f":1,"b":true,"s":"x","b":false})", "duplicate field `b`", 28},
      {R"({"s":"x"})", "missing field `f`", 9},
      {R"({"f":1,"o":"x"})", "missing field `s`", 15},
      {R"({"f":1,"s":"\x"})", "invalid escape", 14},
      {R"({"f":1,"s":"x","u64":01})", "invalid number", 23},
      {R"({"f":tru})", "expected ident", 9},
      {R"({"f":1,"s":"x","o":nul})", "expected ident", 23},
  };
  // A valid record placed in front, so the tested one is read second, with whatever the list
  // reader worked out from the first. Its fields are just f and s, so the tested record often
  // brings keys the first did not have.
  const std::string first = R"({"f":0,"s":""})";
  for (const auto& c : cases) {
    const std::string list = "[" + first + "," + c.text + "]";
    const auto alone = json::read_text(c.text, kScalarsCodec);
    const auto listed = json::read_text(list, kScalarsList);
    if (alone) {
      EXPECT_EQ(json::write_text(*alone, kScalarsCodec), c.read) << c.text;
      ASSERT_TRUE(listed.has_value()) << list;
      EXPECT_EQ(json::write_text(listed->at(1), kScalarsCodec), c.read) << c.text;
      // Twice in a row: what the first record taught the list reader serves the second.
      const auto twice = json::read_text("[" + c.text + "," + c.text + "]", kScalarsList);
      ASSERT_TRUE(twice.has_value()) << c.text;
      EXPECT_EQ(json::write_text(twice->at(1), kScalarsCodec), c.read) << c.text;
    } else {
      EXPECT_EQ(alone.error().message, c.read) << c.text;
      ASSERT_FALSE(listed.has_value()) << list;
      EXPECT_EQ(listed.error().message, alone.error().message) << c.text;
      ASSERT_TRUE(alone.error().position && listed.error().position) << c.text;
      EXPECT_EQ(alone.error().position->column, c.column) << c.text;
      // In the list, a bracket, the first record (14 characters) and a comma come before the
      // tested one. That is 16 characters, so an error at column 8 alone is expected at column 24.
      EXPECT_EQ(listed.error().position->column, c.column + 2 + first.size()) << c.text;
    }
    auto content = json::parse_content(c.text);
    if (!content) continue;  // a syntax error, met on the text road only
    for (Road road : {Road::Buffered, Road::Tree}) {
      if (road == Road::Tree && c.read.starts_with("duplicate")) continue;  // one key in a tree
      const auto one = read_on(road, c.text, kScalarsCodec);
      const auto many = read_on(road, list, kScalarsList);
      ASSERT_EQ(one.has_value(), alone.has_value()) << c.text;
      ASSERT_EQ(many.has_value(), alone.has_value()) << c.text;
      if (alone) {
        EXPECT_EQ(json::write_text(*one, kScalarsCodec), c.read) << c.text;
        EXPECT_EQ(json::write_text(many->at(1), kScalarsCodec), c.read) << c.text;
      } else {
        // Messages must match the text road's word for word; columns are not compared, as these
        // roads have none.
        EXPECT_EQ(one.error().message, c.read) << c.text;
        EXPECT_EQ(many.error().message, c.read) << c.text;
      }
    }
  }
}

constinit const json::Codec<std::vector<Strict>> kStrictList = json::list_of(kStrictCodec);

// A list that is the whole text is reserved from the size of its first elements: every element
// is kept whether the guess was low or high, and a misleading start reserves little.
TEST(JsonCodec, OutermostListsKeepEveryElementWhateverTheirFirstElementsSuggest) {
  const std::string small = R"({"id":""})";
  const std::string large = R"({"id":")" + std::string(1000, 'x') + R"("})";
  std::string growing = "[";
  std::string shrinking = "[";
  // A small element takes 9 characters and a large one 1009. Judged by its first elements, the
  // growing text seems to hold thousands of elements instead of 200, and the shrinking one about
  // 22. So one list gets a guess far too high and the other has to grow past its guess without
  // losing elements.
  for (int i = 0; i < 200; ++i) {
    growing += (i ? "," : "") + (i < 20 ? small : large);
    shrinking += (i ? "," : "") + (i < 20 ? large : small);
  }
  EXPECT_EQ(json::read_text(growing + "]", kStrictList).value().size(), 200u);
  const auto few_then_many = json::read_text(shrinking + "]", kStrictList).value();
  ASSERT_EQ(few_then_many.size(), 200u);
  EXPECT_EQ(few_then_many[19].id.size(), 1000u);
  EXPECT_EQ(few_then_many[199].id, "");

  std::string one_big = "[";
  for (int i = 0; i < 20; ++i) one_big += small + ",";
  one_big += R"({"id":")" + std::string(1 << 20, 'x') + R"("}])";
  const auto list = json::read_text(one_big, kStrictList).value();
  ASSERT_EQ(list.size(), 21u);
  // The text is a little over a million characters and begins with elements of about ten, which
  // suggests some 100,000 of them where there are 21. The bound ties the memory reserved to twice
  // the text's size, however wrong the guess.
  EXPECT_LE(list.capacity() * sizeof(Strict), 2 * one_big.size());
}

// A hand-written codec that reads without peeking gets an error, not a fault, on every road.
json::Status read_string_unchecked(const json::TypeCodec&, json::Input& in, void* dst) {
  // The kind of the next value is not looked at first, so read_string itself has to notice a
  // number and return an error, which is passed on unchanged.
  auto text = in.read_string();
  if (!text) return std::unexpected(text.error());
  // dst has lost its type, and the cast is valid because the codec below is declared for
  // std::string. assign copies the characters, so the result does not depend on the input
  // afterwards.
  static_cast<std::string*>(dst)->assign(*text);
  return json::ok();
}
constinit const json::Codec<std::string> kUncheckedString{
    json::TypeCodec{"a string", &read_string_unchecked, nullptr, nullptr}};

TEST(JsonCodec, ReadingTheWrongKindWithoutPeekingIsAnError) {
  for (Road road : kRoads) {
    auto result = read_on(road, "5", kUncheckedString);
    ASSERT_FALSE(result.has_value());
    // The exact wording is pinned just for buffered content, below; here it is enough that an
    // error with some message comes back on each road.
    EXPECT_FALSE(result.error().message.empty());
  }
  EXPECT_EQ(read_on(Road::Buffered, "5", kUncheckedString).error().message,
            "invalid type: integer `5`, expected a string");
}

TEST(JsonCodec, TextReadStampsPositionAndChecksTheEnd) {
  // Column 2 is the closing brace, the point at which it is certain that no id will come.
  EXPECT_EQ(error_on(Road::Text, "{}", kStrictCodec), "missing field `id` at line 1 column 2");
  // Column 12 is the second opening brace. The blank after the record is allowed, but a further
  // value is not, even though the record itself was read in full.
  EXPECT_EQ(error_on(Road::Text, R"({"id":"x"} {})", kStrictCodec),
            "trailing characters at line 1 column 12");
}

}  // namespace
