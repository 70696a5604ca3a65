// Generated package-level records read back equal from their value-tree form and from their
// compact text, whatever they hold (finite numbers only).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "content_generator.h"
#include "package_json_test_util.h"
#include "paragraph_formatting_samples.h"
#include "run_formatting_samples.h"
#include "model/json/stories/comment_json.h"
#include "model/json/document/document_body_json.h"
#include "model/json/stories/header_footer_json.h"
#include "model/json/stories/note_json.h"
#include "model/json/parts/numbering_json.h"
#include "model/json/document/relationship_json.h"

namespace qo::model {
namespace {

// Builds random records from one seed. The helper generators get the same seed but keep their own
// state, so a failing record can be rebuilt from its seed number alone, as long as the order of
// draws is unchanged. Adding or moving a draw changes what later fields receive.
class PackageGenerator {
 public:
  explicit PackageGenerator(std::uint32_t seed)
      : rng_(seed), content_(seed, 2), runs_(seed), paragraphs_(seed) {}

  Note note() {
    // Values in a braced list are evaluated from left to right, so the draws happen in a fixed
    // order. Ordinary function arguments would not guarantee that.
    Note note{text(), number(), text(), content_.story(), bindings(), maybe_text(), std::nullopt};
    // The two ends of the unsigned 32-bit range; 4294967295 would not survive a signed 32-bit
    // field.
    if (coin()) note.source_ordinal = coin() ? 0u : 4294967295u;
    return note;
  }

  Comment comment() {
    Comment comment;
    comment.id = number();
    comment.author = text();
    comment.initials = maybe_text();
    comment.date = maybe_text();
    // pick(3) gives 0, 1 or 2, so the list may also be empty.
    for (int i = pick(3); i > 0; --i) comment.content.push_back(content_.paragraph());
    comment.parent_id = maybe_number();
    comment.done = maybe_flag();
    comment.status = text();
    comment.author_id = maybe_text();
    comment.durable_id = maybe_text();
    comment.para_id = maybe_text();
    comment.date_utc = maybe_text();
    comment.palette_index = number();
    comment.block_content = content_.story();
    return comment;
  }

  HeaderFooter header_footer() {
    HeaderFooter record{text(), text(), content_.story(), bindings(), std::nullopt};
    if (coin()) record.watermark = watermark();
    return record;
  }

  DocumentBody body() {
    DocumentBody body;
    body.content = content_.story();
    if (coin()) {
      // The list is made present before the loop, so zero rounds leave an empty list, which must
      // stay distinct from an absent one after reading.
      body.sections.emplace();
      for (int i = pick(3); i > 0; --i) {
        body.sections->push_back({maybe_text(), SectionProperties{}, content_.story()});
      }
    }
    if (coin()) body.final_section_properties = SectionProperties{};
    body.custom_root_bindings = bindings();
    if (coin()) {
      body.comments.emplace();
      for (int i = pick(3); i > 0; --i) body.comments->push_back(comment());
    }
    return body;
  }

  NumberingDefinitions numbering() {
    NumberingDefinitions numbering;
    for (int i = pick(3); i > 0; --i) {
      // levels starts empty in this braced list and is filled by the loop below.
      AbstractNumbering abstract{number(), maybe_text(), maybe_text(), maybe_text(), {}, maybe_text()};
      for (int j = pick(3); j > 0; --j) abstract.levels.push_back(level());
      numbering.abstract_nums.push_back(std::move(abstract));
    }
    for (int i = pick(3); i > 0; --i) {
      NumberingInstance instance{number(), number(), std::nullopt};
      if (coin()) {
        instance.level_overrides.emplace();
        for (int j = pick(3); j > 0; --j) {
          LevelOverride override_{number(), maybe_number(), std::nullopt};
          // Left absent half the time, so overrides occur with and without a whole level inside.
          if (coin()) override_.lvl = level();
          instance.level_overrides->push_back(std::move(override_));
        }
      }
      numbering.nums.push_back(std::move(instance));
    }
    return numbering;
  }

  Relationship relationship() {
    Relationship relationship{text(), text(), text(), std::nullopt};
    if (coin()) relationship.target_mode = coin() ? TargetMode::External : TargetMode::Internal;
    return relationship;
  }

 private:
  ListLevel level() {
    // The three nullopt slots belong to the nested records, which are set below, each on its own
    // coin toss.
    ListLevel level{number(), maybe_number(), text(), text(), maybe_text(), maybe_text(),
                    std::nullopt, std::nullopt, maybe_number(), maybe_flag(), std::nullopt};
    // All three values may turn out absent, which gives a present but empty record that has to
    // survive as `{}`.
    if (coin()) level.legacy = LegacyLevel{maybe_flag(), maybe_number(), maybe_number()};
    if (coin()) level.r_pr = runs_.formatting();
    if (coin()) level.p_pr = paragraphs_.formatting();
    return level;
  }

  std::vector<RawAttribute> bindings() {
    std::vector<RawAttribute> list;
    for (int i = pick(3); i > 0; --i) list.push_back({text(), text()});
    return list;
  }

  // Picks one of the two watermark kinds, so both alternatives pass through the same codec.
  Watermark watermark() {
    if (coin()) return watermark::Text{text(), text(), text(), coin(), text(), maybe_number()};
    return watermark::Picture{maybe_text(), maybe_text(), maybe_text(), maybe_image_data(), number(), coin(),
                              maybe_number(), maybe_number()};
  }

  bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng_) == 1; }
  // The upper bound is exclusive, and count must be at least 1, since 0 would give the
  // distribution an invalid range.
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
  std::string text() {
    // Chosen to exercise string escaping: empty text, quote and backslash, tab and newline, a
    // control character with no short escape, and a two-byte UTF-8 letter. The number passed to
    // pick must match the number of entries.
    static const char* const kTexts[] = {"", "footnote", "quote \" \\", "tab\tline\n", "\x01",
                                         "caf\xC3\xA9"};
    return kTexts[pick(6)];
  }
  double number() {
    // Whole, fractional, very large and very small values, with both zeros. NaN must stay out, as
    // it never equals itself and would fail every comparison.
    static const double kNumbers[] = {0.0, 7.0, -1.0, 2.5, 1e16, 0.1, 1e-7, -0.0};
    return kNumbers[pick(8)];
  }
  std::optional<std::string> maybe_text() { return coin() ? std::optional(text()) : std::nullopt; }
  std::optional<ImageData> maybe_image_data() {
    auto value = maybe_text();
    if (!value) return std::nullopt;
    return ImageData(std::move(*value));
  }
  std::optional<double> maybe_number() { return coin() ? std::optional(number()) : std::nullopt; }
  // Two tosses: absent half the time, otherwise true or false, so a present false is covered.
  std::optional<bool> maybe_flag() { return coin() ? std::optional(coin()) : std::nullopt; }

  std::mt19937 rng_;
  testing::ContentGenerator content_;
  samples::Generator runs_;
  samples::ParagraphGenerator paragraphs_;
};

// Value tree, compact text read as a value tree, and compact text read directly.
template <class T>
void package_round_trip_expect_round_trips(const T& record, const json::Codec<T>& codec, int seed) {
  const json::Value tree = json::write_value(record, codec);
  auto from_tree = json::read_value(tree, codec);
  // ASSERT returns from this helper only, so the caller's loop still goes on to the next seed.
  ASSERT_TRUE(from_tree.has_value()) << seed << ": " << from_tree.error().display();
  EXPECT_TRUE(*from_tree == record) << "value tree, seed " << seed;

  const std::string text = json::write_text(record, codec);
  // The text is in declaration order and the tree is sorted by key, so the two writers are
  // compared as parsed trees and not as strings.
  EXPECT_EQ(testing::tree(text), tree) << "seed " << seed;
  // Reads the text without building a value tree first, so the codec's text road is covered as
  // well.
  auto from_text = json::read_text(text, codec);
  ASSERT_TRUE(from_text.has_value()) << seed << ": " << from_text.error().display();
  EXPECT_TRUE(*from_text == record) << "text, seed " << seed << ": " << text;
}

// Each seed gets a fresh generator that builds a single record, so a failure does not depend on
// the seeds run before it.
constexpr int kSeeds = 60;

TEST(PackageRoundTrip, Notes) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    package_round_trip_expect_round_trips(PackageGenerator(seed).note(), kNoteJson, seed);
  }
}

TEST(PackageRoundTrip, Comments) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    package_round_trip_expect_round_trips(PackageGenerator(seed).comment(), kCommentJson, seed);
  }
}

TEST(PackageRoundTrip, HeadersAndFooters) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    package_round_trip_expect_round_trips(PackageGenerator(seed).header_footer(), kHeaderFooterJson, seed);
  }
}

// Bodies hold sections and comments, so this also runs the comment codec as a nested record.
TEST(PackageRoundTrip, Bodies) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    package_round_trip_expect_round_trips(PackageGenerator(seed).body(), kDocumentBodyJson, seed);
  }
}

// Reaches the deepest nesting here: instances hold overrides, which hold levels, which hold run
// and paragraph formatting.
TEST(PackageRoundTrip, Numbering) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    package_round_trip_expect_round_trips(PackageGenerator(seed).numbering(), kNumberingDefinitionsJson, seed);
  }
}

// The target mode takes three states, absent, External and Internal, so both names and the missing
// member are covered.
TEST(PackageRoundTrip, Relationships) {
  for (int seed = 1; seed <= kSeeds; ++seed) {
    package_round_trip_expect_round_trips(PackageGenerator(seed).relationship(), kRelationshipJson, seed);
  }
}

}  // namespace
}  // namespace qo::model
