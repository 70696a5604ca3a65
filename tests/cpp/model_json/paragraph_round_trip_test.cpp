// Generated records of every paragraph formatting codec, written by both writers and read back
// by both readers, come back equal (all their numbers are finite).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/json/codec.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "model/json/formatting/borders_json.h"
#include "model/json/formatting/list_rendering_json.h"
#include "model/json/formatting/numbering_properties_json.h"
#include "model/json/formatting/paragraph_formatting_json.h"
#include "model/json/formatting/paragraph_frame_json.h"
#include "model/json/formatting/paragraph_property_change_json.h"
#include "model/json/formatting/spacing_explicit_json.h"
#include "model/json/formatting/tab_stop_json.h"
#include "model_json/paragraph_formatting_samples.h"

namespace qo::model {
namespace {

namespace json = qo::json;

// Seeds run from 1 to 150. With ten codecs per seed and four reads per record, that makes 6000
// reads.
constexpr std::uint32_t kParagraphRoundTripSeeds = 150;

// Both writers to both readers: text to a parsed tree and to buffered content, and the
// written tree read directly and as buffered content.
template <class T>
void expect_round_trips(const T& record, const json::Codec<T>& codec, std::uint32_t seed) {
  // Both forms come from the same record, so a difference found below lies in a writer or a reader
  // and not in the input.
  const std::string text = json::write_text(record, codec);
  const json::Value tree = json::write_value(record, codec);
  auto parsed_tree = json::parse_value(text);
  auto parsed_content = json::parse_content(text);
  // Both results are dereferenced below, so a parse failure has to stop here. A fatal check leaves
  // this helper only; the calling test goes on with its next record.
  ASSERT_TRUE(parsed_tree && parsed_content) << text;

  // The order matters in one place: the first entry, read from the parsed text, is written again
  // at the end.
  const json::Result<T> reads[] = {
      json::read_value(*parsed_tree, codec),
      json::read_content(*parsed_content, codec),
      json::read_value(tree, codec),
      json::read_content(json::to_content(tree), codec),
  };
  for (const auto& read : reads) {
    // The check must come before the comparison, which dereferences the result. It also guarantees
    // that `reads[0]` holds a record once the loop is done.
    ASSERT_TRUE(read) << "seed " << seed << ": " << read.error().message << "\n" << text;
    EXPECT_TRUE(*read == record) << "seed " << seed << "\n" << text;
  }
  // Writing the record again must give the same tree text, so a record that compares equal but is
  // written differently would still be caught.
  EXPECT_EQ(json::to_compact_text(tree), json::to_compact_text(json::write_value(*reads[0], codec)));
  // The length computed without keeping the text must match the size of the text really written.
  EXPECT_EQ(json::text_length(record, codec), text.size());
}

TEST(ParagraphFormattingRoundTrip, GeneratedRecordsOfEveryCodec) {
  for (std::uint32_t seed = 1; seed <= kParagraphRoundTripSeeds; ++seed) {
    // A generator is built afresh from each seed, and the seed is printed on failure, so a failing
    // record can be traced to its number.
    samples::ParagraphGenerator g(seed);
    expect_round_trips(g.spacing_explicit(), kSpacingExplicitJson, seed);
    expect_round_trips(g.numbering(), kNumberingPropertiesJson, seed);
    expect_round_trips(g.frame(), kParagraphFrameJson, seed);
    expect_round_trips(g.tab_stop(), kTabStopJson, seed);
    expect_round_trips(g.border_spec(), kBorderSpecJson, seed);
    expect_round_trips(g.borders(), kBordersJson, seed);
    expect_round_trips(g.formatting(), kParagraphFormattingJson, seed);
    expect_round_trips(g.list_rendering(), kListRenderingJson, seed);
    expect_round_trips(g.property_change(), kParagraphPropertyChangeJson, seed);
    expect_round_trips(g.property_changes(), kParagraphPropertyChangesJson, seed);
  }
}

}  // namespace
}  // namespace qo::model
