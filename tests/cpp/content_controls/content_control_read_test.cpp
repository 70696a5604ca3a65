/*
 * Checks the validation of read options and the filtering of collected controls, using collections
 * built by hand instead of a document. Options are validated first; the validated form then goes
 * to the reader with a collection and an optional query. The reader returns the listed controls,
 * the diagnostics that concern them and a completeness flag, or an error when a count or byte
 * limit is exceeded.
 */
#include "edit/content_controls/content_control_read.h"

#include <gtest/gtest.h>

namespace {

using namespace qo::structured;
using qo::controls::CollectedControl;
using qo::controls::ControlReadOptions;
using qo::controls::read_collected_controls;
using qo::controls::StoryControlCollection;
using qo::controls::validate_control_read_options;

TEST(ControlReadOptions, RefusalsInOrderAndFilledDefaults) {
  struct Case {
    ControlReadOptions options;
    const char* refusal;  // code and message, or null
  };
  // Rows with several bad fields fix the order of the checks: an empty story list is reported
  // before a zero maxControls, and a maxControls of 1000001 before a zero maxBytes. The accepted
  // rows sit exactly on the limits, 1000000 controls with 1024 bytes and 67108864 bytes.
  const std::vector<Case> cases = {
      {{std::vector<StoryCategory>{}, 0, 0}, "invalid-options: stories must name at least one category"},
      {{std::nullopt, 0, 0}, "invalid-options: maxControls must be at least 1"},
      {{std::nullopt, 1000001, 0}, "limit-exceeded: maxControls may be at most 1000000"},
      {{std::nullopt, 1000000, 1023}, "invalid-options: maxBytes must be at least 1024"},
      {{std::nullopt, 1, 67108865}, "limit-exceeded: maxBytes may be at most 67108864"},
      {{std::nullopt, 1000000, 1024}, nullptr},
      {{std::nullopt, 1, 67108864}, nullptr},
  };
  for (const auto& c : cases) {
    auto validated = validate_control_read_options(c.options);
    if (c.refusal == nullptr) {
      EXPECT_TRUE(validated.has_value());
      continue;
    }
    ASSERT_FALSE(validated.has_value()) << c.refusal;
    // Code and message are joined so that one string in the table checks both.
    EXPECT_EQ(std::string(export_failure_code_text(validated.error().code)) + ": " + validated.error().message,
              c.refusal);
  }
  auto defaults = validate_control_read_options({});
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(defaults->stories.size(), 6u);
  EXPECT_EQ((std::pair{defaults->max_controls, defaults->max_bytes}), (std::pair{10000u, 8388608u}));
  // Duplicates are dropped and the order given is not kept: Comments, Body, Body comes back as
  // Body, Comments.
  auto picked = validate_control_read_options(
      {std::vector{StoryCategory::Comments, StoryCategory::Body, StoryCategory::Body}, std::nullopt, std::nullopt});
  EXPECT_EQ(picked->stories, (std::vector{StoryCategory::Body, StoryCategory::Comments}));
}

// The metadata and the anchor carry the same id, so a diagnostic anchored to that id can be
// matched to the control. The listable flag is set here because the reader leaves out controls
// without it.
CollectedControl control(std::string id, StoryCategory category, std::optional<std::string> tag = std::nullopt) {
  CollectedControl collected;
  collected.snapshot.metadata.control_id = id;
  collected.snapshot.metadata.tag = std::move(tag);
  collected.snapshot.anchor = Anchor{ControlAnchor{"s", id}};
  collected.category = static_cast<std::uint8_t>(category);
  collected.listable = true;
  return collected;
}

Diagnostic note(DiagnosticCode code, std::string message, std::optional<Anchor> anchor = std::nullopt) {
  return Diagnostic{code, Severity::Warning, std::move(anchor), std::move(message)};
}

// Dereferences the validated result without checking it, so callers must pass at least one
// category and a count from 1 to 1000000. The byte limit is the largest accepted, which leaves the
// count as the limit under test.
qo::controls::ValidatedControlReadOptions options_for(std::vector<StoryCategory> stories, std::uint32_t max_controls = 10000) {
  return *validate_control_read_options({std::move(stories), max_controls, 67108864});
}

TEST(ReadCollectedControls, FiltersByCategoryAndQueryAndKeepsWhatConcernsTheListed) {
  StoryControlCollection collection;
  // With headers selected and tag T asked for, c alone remains: a and b are in other categories, d
  // is in another category and has no tag, and e has a lowercase t, which does not match.
  collection.controls = {control("a", StoryCategory::Body, "T"), control("b", StoryCategory::Footers, "T"),
                         control("c", StoryCategory::Headers, "T"), control("d", StoryCategory::Footers),
                         control("e", StoryCategory::Headers, "t")};
  collection.controls.push_back(control("hidden", StoryCategory::Headers, "T"));
  collection.controls.back().listable = false;
  // Each coverage diagnostic is paired with a category or with none. With headers selected, the
  // footer one is kept and the body one dropped, so lying outside the selection does not by itself
  // remove a diagnostic.
  collection.coverage_diagnostics = {{note(DiagnosticCode::AmbiguousIdentity, "footer coverage"), StoryCategory::Footers},
                                     {note(DiagnosticCode::ProvenanceUnavailable, "body coverage"), StoryCategory::Body},
                                     {note(DiagnosticCode::ProvenanceUnavailable, "general"), std::nullopt}};
  collection.control_diagnostics = {note(DiagnosticCode::LegacyControlValue, "about c", Anchor{ControlAnchor{"s", "c"}}),
                                    note(DiagnosticCode::LegacyControlValue, "about e", Anchor{ControlAnchor{"s", "e"}}),
                                    note(DiagnosticCode::AmbiguousIdentity, "unanchored")};
  const ContentControlQuery query{TagQuery{"T"}};
  auto read = read_collected_controls(collection, options_for({StoryCategory::Headers}), query);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->controls.size(), 1u);
  EXPECT_EQ(read->controls[0].metadata.control_id, "c");
  EXPECT_FALSE(read->complete);
  std::vector<std::string> messages;
  for (const auto& diagnostic : read->diagnostics) messages.push_back(diagnostic.message);
  // Coverage diagnostics come first, then one count per category left out, then control
  // diagnostics. The counts ignore the query: footers has 2, b and d, although d has no tag. The
  // note about e goes because e is not listed, while an unanchored note stays.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "footer coverage", "general",
                          "1 content controls in body stories are not included; select \"body\" to include them.",
                          "2 content controls in footers stories are not included; select \"footers\" to include them.",
                          "about c", "unanchored"}));
}

TEST(ReadCollectedControls, CapsDiagnosticsPerCodeAndRefusesOverBudget) {
  StoryControlCollection collection;
  collection.controls = {control("a", StoryCategory::Body), control("b", StoryCategory::Body)};
  for (int n = 0; n < 150; ++n) {
    collection.control_diagnostics.push_back(
        note(DiagnosticCode::LegacyControlValue, "legacy " + std::to_string(n), Anchor{ControlAnchor{"s", "a"}}));
  }
  collection.control_diagnostics.push_back(note(DiagnosticCode::AmbiguousIdentity, "shared"));
  auto read = read_collected_controls(collection, options_for({StoryCategory::Body}), std::nullopt);
  ASSERT_TRUE(read.has_value());
  // 100 of the 150 legacy notes are kept, then the shared one, then one summary for the rest: 100
  // + 1 + 1 = 102.
  ASSERT_EQ(read->diagnostics.size(), 102u);
  EXPECT_EQ(read->diagnostics[99].message, "legacy 99");
  EXPECT_EQ(read->diagnostics[100].message, "shared");
  // The summary counts 150 - 100 = 50 and is an Info without an anchor, though the notes it stands
  // for are warnings. It comes after the other codes, not directly behind its own.
  EXPECT_EQ(read->diagnostics[101], (Diagnostic{DiagnosticCode::LegacyControlValue, Severity::Info, std::nullopt,
                                                "50 more diagnostics of this kind are not listed."}));
  // Leaving out diagnostics over the cap does not make the read incomplete, as both controls are
  // listed.
  EXPECT_TRUE(read->complete);

  // One control too many refuses the whole read; the result is not cut down to the first control.
  auto over = read_collected_controls(collection, options_for({StoryCategory::Body}, 1), std::nullopt);
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().message, "the read holds 2 content controls, more than maxControls 1");
  // Two controls fit a maxControls of 2, so here the refusal comes from the byte limit, set to the
  // lowest value accepted.
  auto small = read_collected_controls(collection, *validate_control_read_options({std::nullopt, 2, 1024}), std::nullopt);
  ASSERT_FALSE(small.has_value());
  EXPECT_EQ(small.error().message, "the read serializes to more than maxBytes 1024 bytes");
}

}  // namespace
