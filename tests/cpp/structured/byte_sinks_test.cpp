/*
 * Checks the sink that limits a byte count, the default, least and most byte limits, and that
 * counting a record's JSON allocates no memory. Pieces reach the sink as a number of bytes or as
 * text, and both add to one running total. A record's json_len_limited feeds such a sink and hands
 * its failure back to the caller. The total carries over between records, so several can share one
 * budget.
 */
#include "edit/structured/byte_sinks.h"

#include <gtest/gtest.h>

#include <string>

#include "allocation_counter.h"
#include "edit/structured/control_metadata.h"
#include "edit/structured/diagnostic.h"
#include "edit/structured/heading_info.h"
#include "edit/structured/inline_marks.h"
#include "edit/structured/list_info.h"

namespace qo::structured {
namespace {

TEST(ByteLimitSink, AcceptsUpToItsLimit) {
  ByteLimitSink sink(10);
  EXPECT_TRUE(sink.write_all(std::uint64_t{0}).has_value());
  EXPECT_TRUE(sink.write_all(std::uint64_t{4}).has_value());
  EXPECT_TRUE(sink.write_all(std::uint64_t{6}).has_value());
  EXPECT_EQ(sink.count(), 10u);
  EXPECT_TRUE(sink.write_all(std::uint64_t{0}).has_value());
  // The limit is inclusive: 0, 4 and 6 bring the total to exactly 10 and pass, and one more byte
  // fails.
  auto over = sink.write_all(std::uint64_t{1});
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().message, "limit");
  // The piece that failed was still added, so after a failure the count is past the limit and is
  // not a length that fitted.
  EXPECT_EQ(sink.count(), 11u);
  // Past its limit every piece fails, an empty one excepted.
  EXPECT_FALSE(sink.write_all(std::uint64_t{1}).has_value());
  EXPECT_TRUE(sink.write_all(std::uint64_t{0}).has_value());
}

TEST(ByteLimitSink, FailsOnTheFirstPieceToPassTheLimit) {
  ByteLimitSink sink(10);
  EXPECT_TRUE(sink.write_all(std::string_view("0123456789")).has_value());
  EXPECT_EQ(sink.write_all(std::string_view("x")).error().message, "limit");
  ByteLimitSink at_once(10);
  // One piece of 11 fails on an unused sink, so no earlier piece is needed to reach the limit.
  EXPECT_EQ(at_once.write_all(std::uint64_t{11}).error().message, "limit");
}

TEST(ByteLimitSink, AFailedRecordCountIsHandedUp) {
  const Diagnostic d{DiagnosticCode::Truncated, Severity::Warning, std::nullopt, "abc"};
  // Room for one copy and 5 bytes, so the first count fits and the second runs out partway through
  // the record.
  ByteLimitSink sink(d.json_len() + 5);
  EXPECT_TRUE(d.json_len_limited(sink).has_value());
  auto second = d.json_len_limited(sink);
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error().message, "limit");
}

TEST(MaxBytes, Bounds) {
  EXPECT_EQ(kDefaultMaxBytes, 8388608u);
  EXPECT_EQ(kLeastMaxBytes, 1024u);
  EXPECT_EQ(kMostMaxBytes, 67108864u);
}

// Counting builds no text: neither the unbounded nor the bounded count allocates, also for
// strings longer than a short-string buffer and strings that need escapes.
TEST(Counting, AllocatesNothing) {
  // Too long for a short-string buffer, so any copy of it has to allocate and would be seen.
  const std::string long_text(200, 'x');
  const std::string escaped = "quote \" backslash \\ control \x01 line\n" + long_text;
  const Anchor range{TextRange{long_text, {escaped, 7}, {"p", 4000000000}, RangeView::Original}};
  const Anchor part{SourcePartAnchor{"word/document.xml", long_text, {0, 10, 4294967295}}};
  const Diagnostic diagnostic{DiagnosticCode::MergeContinuationContentOmitted, Severity::Error, range, escaped};
  const HeadingInfo heading{3, {BuiltinStyleIdOutline{escaped}}};
  const ListInfo list{"1", long_text, 200, escaped, "\xE2\x80\xA2", ListMarkerSuffix::Nothing, true};
  const ControlMetadata control{escaped, long_text, "plainText", escaped, std::nullopt, "x", true, false};
  const FormattingMark mark{UnderlineMark{escaped}};
  const Revision revision{RevisionKind::MoveFrom, long_text, escaped, std::nullopt};
  const Link link{escaped, long_text};
  const MarkdownAnchor marker{"docx-export:12", part};

  {
    testing::AllocationCount check;  // the counter sees allocations
    std::string copy = long_text;
    EXPECT_EQ(check.count(), 1u);
  }
  // Starts after the records are built, so their own strings are not included.
  testing::AllocationCount allocations;
  std::uint64_t total = range.json_len() + part.json_len() + diagnostic.json_len() + heading.json_len() +
                        list.json_len() + control.json_len() + mark.json_len() + revision.json_len() +
                        link.json_len() + marker.json_len();
  ByteLimitSink roomy(1u << 20);
  EXPECT_TRUE(range.json_len_limited(roomy).has_value());
  EXPECT_TRUE(diagnostic.json_len_limited(roomy).has_value());
  // The diagnostic holds a 200-character story name, so it must pass 100 bytes; this puts the
  // failing path under the allocation check too.
  ByteLimitSink tight(100);
  EXPECT_FALSE(diagnostic.json_len_limited(tight).has_value());
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_GT(total, 0u);
}

}  // namespace
}  // namespace qo::structured
