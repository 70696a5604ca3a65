// Records written as compact text: keys come out escaped whatever way they are written (from
// their laid-out pattern or the general way), and the counted length is the written length.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"

namespace {

namespace json = qo::json;

struct Keyed {
  double plain = 0;
  std::string longest_laid_out;
  std::uint64_t one_past = 0;
  bool quote = false;
  std::vector<double> accent;
  double control = 0;
  std::string empty;
};

constinit const json::Codec<std::vector<double>> kNumbers = json::list_of(json::kF64);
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
  const std::vector<Keyed> records = {
      {1.5, "x", 7, true, {0.001, -2.0, 12.5}, std::nan(""), ""},
      {},
  };
  const std::string text = json::write_text(records, kKeyedList);
  const std::string one =
      R"({"k":1.5,"thirteen_char":"x","fourteen_chars":7,"q\"k":true,"café":[0.001,-2.0,12.5],"t\tb":null,"":""})";
  const std::string zero =
      R"({"k":0.0,"thirteen_char":"","fourteen_chars":0,"q\"k":false,"café":[],"t\tb":0.0,"":""})";
  EXPECT_EQ(text, "[" + one + "," + zero + "]");
  EXPECT_EQ(json::text_length(records, kKeyedList), text.size());
  for (const std::uint64_t limit : {text.size() - 1, text.size()}) {
    json::Sink limited = json::Sink::limited(limit);
    json::Emitter out(limited);
    json::write_to(out, records, kKeyedList);
    EXPECT_EQ(out.status().has_value(), limit == text.size()) << limit;
  }
}

}  // namespace
