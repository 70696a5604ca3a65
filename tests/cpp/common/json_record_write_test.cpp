// Records written as compact text: keys come out escaped whatever way they are written (from
// their laid-out pattern or the general way), and the counted length is the written length.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"

namespace {

namespace json = qo::json;

// The record literals in the test fill these members by position, so a change of order here must
// be followed there. The JSON keys come from the field table, not from the member names.
struct Keyed {
  double plain = 0;
  std::string longest_laid_out;
  std::uint64_t one_past = 0;
  bool quote = false;
  std::vector<double> accent;
  double control = 0;
  std::string empty;
};

// constinit makes the build fail if a codec would need code run at start-up, so the tables can
// refer to it whatever the order in which static objects are set up.
constinit const json::Codec<std::vector<double>> kNumbers = json::list_of(json::kF64);
// Keys of 13 and 14 bytes stand side by side; changing the length of either loses that border. The
// others bring a quote, two bytes outside ASCII, a tab and an empty key.
constexpr json::FieldDesc kJsonRecordWriteKeyedFields[] = {
    json::field<&Keyed::plain>("k", json::kF64),
    json::field<&Keyed::longest_laid_out>("thirteen_char", json::kString),
    json::field<&Keyed::one_past>("fourteen_chars", json::kU64),
    json::field<&Keyed::quote>("q\"k", json::kBool),
    json::field<&Keyed::accent>("caf\xC3\xA9", kNumbers),
    json::field<&Keyed::control>("t\tb", json::kF64),
    json::field<&Keyed::empty>("", json::kString),
};
constexpr json::RecordDesc kJsonRecordWriteKeyedDesc{"struct Keyed", kJsonRecordWriteKeyedFields};
constinit const json::Codec<Keyed> kKeyed = json::record_codec<Keyed>(kJsonRecordWriteKeyedDesc);
constinit const json::Codec<std::vector<Keyed>> kKeyedList = json::list_of(kKeyed);

TEST(JsonRecordWrite, KeysOfEveryFormAreWrittenEscapedAndCounted) {
  // The second record keeps the member defaults. NaN has no JSON form and is expected as null.
  const std::vector<Keyed> records = {
      {1.5, "x", 7, true, {0.001, -2.0, 12.5}, std::nan(""), ""},
      {},
  };
  const std::string text = json::write_text(records, kKeyedList);
  // In a raw string a backslash stands for itself, so \t here is the two written characters, while
  // the é must be stored as the same two UTF-8 bytes as in the key table.
  const std::string one =
      R"({"k":1.5,"thirteen_char":"x","fourteen_chars":7,"q\"k":true,"café":[0.001,-2.0,12.5],"t\tb":null,"":""})";
  const std::string zero =
      R"({"k":0.0,"thirteen_char":"","fourteen_chars":0,"q\"k":false,"café":[],"t\tb":0.0,"":""})";
  EXPECT_EQ(text, "[" + one + "," + zero + "]");
  EXPECT_EQ(json::text_length(records, kKeyedList), text.size());
  // A limit equal to the length must let the text through and one byte less must fail. The outcome
  // is read from the emitter after the whole write.
  for (const std::uint64_t limit : {text.size() - 1, text.size()}) {
    json::Sink limited = json::Sink::limited(limit);
    json::Emitter out(limited);
    json::write_to(out, records, kKeyedList);
    EXPECT_EQ(out.status().has_value(), limit == text.size()) << limit;
  }
}

}  // namespace

// ---- lengths worked out without writing, beside what the writers count and write

namespace {

// An unset text and an empty marks list leave their keys out, so a default note adds nothing to
// the record it is flattened into.
struct SizedNote {
  std::optional<std::string> text;
  std::vector<std::uint32_t> marks;
};
struct SizedRing {
  double radius = 0;
};
struct SizedPoint {};
// The value is the index into kSizedToneNames: Plain is 0 and gives "plain", Escaped is 1.
enum class SizedTone : std::uint8_t { Plain, Escaped };
using SizedFigure = std::variant<SizedRing, SizedPoint>;
struct SizedItem {
  std::string name;
  SizedNote note;  // flattened
  SizedFigure shape;  // flattened
  std::optional<std::int32_t> delta;
  json::Number amount;
  json::Value extra;
  std::vector<SizedNote> notes;
  bool seen = false;
  SizedTone tone = SizedTone::Plain;
};

constinit const json::Codec<std::optional<std::string>> kSizedNoteText = json::optional_of(json::kString);
constinit const json::Codec<std::vector<std::uint32_t>> kSizedMarks = json::list_of(json::kU32);
constexpr json::FieldDesc kSizedNoteFields[] = {
    json::field<&SizedNote::text>("text", kSizedNoteText, json::Presence::Optional, json::OnWrite::OmitIfAbsent),
    json::field<&SizedNote::marks>("marks", kSizedMarks, json::Presence::Defaulted, json::OnWrite::OmitIfAbsent),
};
constexpr json::RecordDesc kSizedNoteDesc{"struct SizedNote", kSizedNoteFields};
constinit const json::Codec<SizedNote> kSizedNote = json::record_codec<SizedNote>(kSizedNoteDesc);
constinit const json::Codec<std::vector<SizedNote>> kSizedNotes = json::list_of(kSizedNote);
constexpr json::FieldDesc kSizedRingFields[] = {json::field<&SizedRing::radius>("radius", json::kF64)};
constexpr json::RecordDesc kSizedRingDesc{"struct SizedRing", kSizedRingFields};
// A tag and an enumerator name that need escapes, beside plain ones.
constexpr json::VariantDesc kSizedFigureVariants[] = {{"circle", &kSizedRingDesc, "struct SizedRing"},
                                                      {"d\"o\tt", nullptr, ""}};
// Keeps one tag on each side of the escaping choice: the quote and the tab make the second one not
// plain. An edit that makes both tags alike stops the build.
static_assert(kSizedFigureVariants[0].plain_tag && !kSizedFigureVariants[1].plain_tag);
constexpr std::string_view kSizedToneNames[] = {"plain", "esc\\aped"};
constexpr json::EnumDesc kSizedToneEnum{kSizedToneNames};
// One name with a backslash is enough to make the whole table not plain.
static_assert(!kSizedToneEnum.plain_names);
constinit const json::Codec<SizedTone> kSizedTone = json::enum_codec<SizedTone>(kSizedToneEnum);
// The first string is the key under which the tag is written, so a default shape gives "kind of
// the shape":"circle" ahead of its radius.
constexpr json::UnionDesc kSizedFigureUnion{"kind of the shape", "internally tagged enum SizedFigure", kSizedFigureVariants,
                                      json::variant_ops<SizedFigure>()};
constinit const json::Codec<SizedFigure> kSizedFigure = json::union_codec<SizedFigure>(kSizedFigureUnion);
constinit const json::Codec<std::optional<std::int32_t>> kSizedDelta = json::optional_of(json::kI32);
// An unset delta is written as null, because it lacks OmitIfAbsent, whereas a null extra and a
// false seen drop out with their keys.
constexpr json::FieldDesc kSizedItemFields[] = {
    json::field<&SizedItem::name>("name", json::kString),
    json::flatten<&SizedItem::note>(kSizedNote),
    json::flatten<&SizedItem::shape>(kSizedFigure),
    json::field<&SizedItem::delta>("delta", kSizedDelta, json::Presence::Optional),
    json::field<&SizedItem::amount>("amount", json::kDisplayNumber),
    json::field<&SizedItem::extra>("extra", json::kAnyValue, json::Presence::Optional, json::OnWrite::OmitIfAbsent),
    json::field<&SizedItem::notes>("notes", kSizedNotes),
    json::field<&SizedItem::seen>("seen", json::kBool, json::Presence::Defaulted, json::OnWrite::OmitIfAbsent),
    json::field<&SizedItem::tone>("tone", kSizedTone),
};
constexpr json::RecordDesc kSizedItemDesc{"struct SizedItem", kSizedItemFields};
constinit const json::Codec<SizedItem> kSizedItem = json::record_codec<SizedItem>(kSizedItemDesc);

}  // namespace

TEST(JsonRecordWrite, LengthsMatchTheWrittenAndCountedText) {
  // Lengths are stressed from several sides: characters that grow when escaped, the 20-digit top
  // of the unsigned range, a NaN radius, omitted members and a shape without fields. Members left
  // off the end of a case keep their defaults.
  const SizedItem cases[] = {
      {},
      {"a\"b\\c\n\x01", {"caf\xC3\xA9 \t", {1, 22, 4000000000u}}, SizedRing{-0.5}, -12,
       json::Number::from_i64(-3), json::Value(std::string_view("x")), {{}, {std::nullopt, {7}}, {"", {}}}, true},
      {"sixteen bytes!!!", {std::nullopt, {0}}, SizedPoint{}, std::nullopt, json::Number::from_f64(1e16),
       json::Value(), {{"seventeen bytes!!", {}}}, false, SizedTone::Escaped},
      {std::string(40, '-') + "\"", {"n", {}}, SizedRing{std::nan("")}, 0,
       json::Number::from_u64(18446744073709551615ull), json::Value(2.5), {}, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string text = json::write_text(cases[i], kSizedItem);
    json::Sink counter = json::Sink::counter();
    {
      // The inner scope ends the emitter before the counter is read.
      json::Emitter out(counter);
      json::write_to(out, cases[i], kSizedItem);
    }
    EXPECT_EQ(counter.count(), text.size()) << i << ": " << text;
    EXPECT_EQ(json::text_length(cases[i], kSizedItem), text.size()) << i << ": " << text;
  }
  // The note, extra and seen leave no trace in the default record, not even a stray comma.
  EXPECT_EQ(json::write_text(cases[0], kSizedItem),
            R"({"name":"","kind of the shape":"circle","radius":0.0,"delta":null,"amount":0,"notes":[],"tone":"plain"})");
  EXPECT_NE(json::write_text(cases[2], kSizedItem).find(R"("kind of the shape":"d\"o\tt")"), std::string::npos);
  EXPECT_NE(json::write_text(cases[2], kSizedItem).find(R"("tone":"esc\\aped")"), std::string::npos);
  // A list adds its brackets and the commas between records to what must be counted.
  EXPECT_EQ(json::text_length(std::vector<SizedItem>(std::begin(cases), std::end(cases)), json::list_of(kSizedItem)),
            json::write_text(std::vector<SizedItem>(std::begin(cases), std::end(cases)), json::list_of(kSizedItem)).size());
}
