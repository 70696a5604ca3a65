/*
 * Checks how a diagnostic is written as JSON, how long that text is counted to be, and what is
 * accepted when it is read back. The writing cases compare exact text and then lengths worked out
 * by hand, so text and count cannot drift together unnoticed. The reading cases run through one
 * table whose expected column holds either the rewritten text or an error marked with `!`. A
 * separate test covers error positions, which the table leaves out, and a last one sends each
 * pairing of code and severity through writing and reading.
 */
#include "edit/structured/diagnostic.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::outcome;
using testing::text_of;

// This sentence is 75 bytes long and contains nothing to escape, so it adds exactly 75 to the
// count of an empty message.
constexpr std::string_view kStopped =
    "The export stopped at its limits; content after this point is not included.";

// Fixes everything but the message, so that the lengths in the next test differ only by what the
// message contributes.
Diagnostic truncated(std::string message) {
  return Diagnostic{DiagnosticCode::Truncated, Severity::Warning, std::nullopt, std::move(message)};
}

TEST(DiagnosticWriting, ExamplesAndCounts) {
  const Diagnostic example = truncated(std::string(kStopped));
  EXPECT_EQ(text_of(example),
            R"({"code":"truncated","severity":"warning","anchor":null,"message":"The export stopped at its limits; content after this point is not included."})");
  // The fixed punctuation and keys take 42 bytes, `"truncated"` 11, `"warning"` 9, `null` 4 and
  // the empty message's quotes 2, which makes 68. The 75 bytes of the sentence bring it to 143.
  EXPECT_EQ(example.json_len(), 143u);
  EXPECT_EQ(truncated("").json_len(), 68u);
  EXPECT_EQ(text_of(truncated("")), R"({"code":"truncated","severity":"warning","anchor":null,"message":""})");
  // Quotation mark, backslash and line feed take two bytes each, U+0001 six.
  const Diagnostic escaped = truncated("\"\\\n\x01");
  EXPECT_EQ(text_of(escaped),
            R"({"code":"truncated","severity":"warning","anchor":null,"message":"\"\\\n\u0001"})");
  // Three characters at two bytes and one at six make the 12 on top of the 68 for an empty
  // message.
  EXPECT_EQ(escaped.json_len(), 68u + 12u);
  // Non-ASCII text counts its bytes.
  EXPECT_EQ(truncated("\xC3\xA9").json_len(), 70u);
  // With an anchor: 42, the quoted names, the quoted message and the anchor's count.
  Diagnostic located{DiagnosticCode::AmbiguousIdentity, Severity::Error,
                     Anchor{ParagraphAnchor{"body", "1A2B3C4D"}}, "m"};
  // The anchor's 55 bytes take the place of `null`, so the 42 leaves the anchor value out. The sum
  // is 127.
  EXPECT_EQ(located.json_len(), 42u + 20u + 7u + 3u + 55u);
  expect_counts_agree(located);
  expect_counts_agree(escaped);
}

// Input members may come in any order, but the output order is fixed. A missing anchor and a null
// one both read as none, while the other three members are required and may not be null. Unknown
// keys such as `hint` are skipped together with their nested values.
TEST(DiagnosticReading, Cases) {
  // Repeating a key is an error even if both values are null, so presence is tracked apart from
  // the value. When several members are missing the first in written order is named:
  // `{"severity":"info"}` reports `code`, not `message`. In array form all four elements are
  // needed, with null for an absent anchor, and a fifth is reported as trailing characters.
  const struct {
    std::string_view input;
    std::string_view expect;
  } cases[] = {
      {R"({"code":"truncated","severity":"warning","message":"x"})",
       R"({"code":"truncated","severity":"warning","anchor":null,"message":"x"})"},
      {R"({"code":"truncated","severity":"warning","anchor":null,"message":"x"})",
       R"({"code":"truncated","severity":"warning","anchor":null,"message":"x"})"},
      {R"({"message":"x","anchor":{"story":"b","kind":"table","tableIndex":2},"severity":"info","code":"parse-warning"})",
       R"({"code":"parse-warning","severity":"info","anchor":{"kind":"table","story":"b","tableIndex":2},"message":"x"})"},
      {R"({"code":"Truncated","severity":"warning","message":"x"})",
       "!unknown variant `Truncated`, expected one of `unsupported-content`, `unsupported-revision`, "
       "`unsupported-numbering`, `unresolved-style`, `unresolved-reference`, `provenance-unavailable`, "
       "`ambiguous-identity`, `image-data-omitted`, `field-cached-result`, `missing-field-result`, "
       "`formatting-omitted`, `stories-omitted`, `revision-content-excluded`, "
       "`merge-continuation-content-omitted`, `legacy-control-value`, `parse-warning`, `truncated`, "
       "`markdown-lossy`"},
      {R"({"code":"truncated","severity":"WARNING","message":"x"})",
       "!unknown variant `WARNING`, expected one of `info`, `warning`, `error`"},
      {R"({"code":"truncated","severity":{"error":null},"message":"x"})",
       R"({"code":"truncated","severity":"error","anchor":null,"message":"x"})"},
      // From text a plain enumeration's object form holds null only.
      {R"({"code":"truncated","severity":{"error":{}},"message":"x"})", "!invalid type: map, expected unit"},
      {R"({"code":"truncated","severity":2,"message":"x"})", "!invalid type: integer `2`, expected string or map"},
      {R"({"code":"truncated","severity":null,"message":"x"})", "!invalid type: null, expected string or map"},
      {R"({"code":"truncated","severity":"info","hint":{"a":[1,{"b":null}]},"message":"x"})",
       R"({"code":"truncated","severity":"info","anchor":null,"message":"x"})"},
      {R"({"code":"truncated","code":"truncated","severity":"info","message":"x"})", "!duplicate field `code`"},
      {R"({"code":"truncated","severity":"info","anchor":null,"anchor":null,"message":"x"})",
       "!duplicate field `anchor`"},
      {R"({"severity":"info"})", "!missing field `code`"},
      {R"({"code":"parse-warning","severity":"info"})", "!missing field `message`"},
      {R"({"code":"parse-warning","message":"m"})", "!missing field `severity`"},
      {R"({"code":"parse-warning","severity":"info","message":null})", "!invalid type: null, expected a string"},
      {R"({"code":"parse-warning","severity":"info","message":7})", "!invalid type: integer `7`, expected a string"},
      {R"({"code":"parse-warning","severity":"info","anchor":{"kind":1},"message":"m"})",
       "!invalid type: integer `1`, expected variant identifier"},
      {R"({"code":"parse-warning","severity":"info","anchor":[],"message":"m"})", "!missing field `kind`"},
      {R"(["legacy-control-value","info",null,"m"])",
       R"({"code":"legacy-control-value","severity":"info","anchor":null,"message":"m"})"},
      {R"(["legacy-control-value","info"])", "!invalid length 2, expected struct Diagnostic with 4 elements"},
      {R"(["legacy-control-value","info",null,"m","extra"])", "!trailing characters"},
      {R"("truncated")", "!invalid type: string \"truncated\", expected struct Diagnostic"},
      {R"({"code":"truncated","severity":"info","message":"x"} [)", "!trailing characters"},
  };
  // The input is added to the failure message because the table rows carry no label of their own.
  for (const auto& c : cases) EXPECT_EQ(outcome(Diagnostic::deserialize(c.input)), c.expect) << c.input;
}

TEST(DiagnosticReading, ErrorsCarryThePosition) {
  // The array ends two elements short. Its closing bracket is byte 31: 1 for the opening bracket,
  // 22 for the first string, 1 for the comma, 6 for `"info"` and 1 for the bracket.
  auto failed = Diagnostic::deserialize(R"(["legacy-control-value","info"])");
  // Stops here if the read succeeded, since the next line takes the error out of the result.
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().display(),
            "invalid length 2, expected struct Diagnostic with 4 elements at line 1 column 31");
}

TEST(DiagnosticReading, EveryNameSurvivesWritingAndReading) {
  // Walks the enumerations by number, which requires their values to run without gaps from 0 to
  // the named last ones. A code added after `MarkdownLossy` is not reached until this bound is
  // moved.
  for (int code = 0; code <= static_cast<int>(DiagnosticCode::MarkdownLossy); ++code) {
    for (int severity = 0; severity <= static_cast<int>(Severity::Error); ++severity) {
      const Diagnostic d{static_cast<DiagnosticCode>(code), static_cast<Severity>(severity),
                         std::nullopt, "m"};
      auto back = Diagnostic::deserialize(text_of(d));
      // Must be fatal, because the following comparison dereferences the result.
      ASSERT_TRUE(back.has_value()) << text_of(d);
      EXPECT_EQ(*back, d);
      expect_counts_agree(d);
    }
  }
}

}  // namespace
}  // namespace qo::structured
