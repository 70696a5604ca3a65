// Generated records, with texts holding every kind of byte the escape rules treat apart: each
// is counted exactly as written, bounded at its length, and read back equal.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/json/text_reader.h"
#include "edit/structured/control_metadata.h"
#include "edit/structured/diagnostic.h"
#include "edit/structured/heading_info.h"
#include "edit/structured/inline_marks.h"
#include "edit/structured/list_info.h"
#include "record_generator.h"
#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::Generator;
using testing::text_of;

// Parses the text into buffered content, applies read to its root and compares the result with the
// record. The ASSERT macros need a void function and return from this helper alone, so after a
// failed read the calling round still goes on to its next record.
template <class Record, class Read>
void expect_reads_back(const Record& record, std::string_view text, Read read) {
  auto content = json::parse_content(text);
  ASSERT_TRUE(content.has_value()) << text;
  auto back = read(content->root());
  ASSERT_TRUE(back.has_value()) << back.error().message << " in " << text;
  EXPECT_EQ(*back, record) << text;
}

TEST(GeneratedRecords, CountedAsWrittenAndReadBack) {
  // The fixed seed lets a failing round be repeated. All calls on g draw from one sequence, so
  // adding, removing or moving a call in the loop changes every record generated after it.
  Generator g(20261217);
  for (int round = 0; round < 400; ++round) {
    const Anchor anchor = g.anchor();
    const std::string anchor_text = text_of(anchor);
    expect_counts_agree(anchor, anchor_text);
    // An anchor can be read directly from text or through buffered content, so both routes are
    // held to the same record.
    auto from_text = Anchor::deserialize(std::string_view(anchor_text));
    ASSERT_TRUE(from_text.has_value()) << from_text.error().display() << " in " << anchor_text;
    EXPECT_EQ(*from_text, anchor);
    expect_reads_back(anchor, anchor_text, [](const json::Content& c) { return Anchor::deserialize(c); });

    const MarkdownAnchor marker{g.text(), anchor};
    expect_counts_agree(marker);

    const Diagnostic diagnostic = g.diagnostic();
    const std::string diagnostic_text = text_of(diagnostic);
    expect_counts_agree(diagnostic, diagnostic_text);
    auto diagnostic_back = Diagnostic::deserialize(diagnostic_text);
    ASSERT_TRUE(diagnostic_back.has_value()) << diagnostic_back.error().display();
    EXPECT_EQ(*diagnostic_back, diagnostic);

    const FormattingMark mark = g.mark();
    expect_counts_agree(mark);
    expect_reads_back(mark, text_of(mark), [](const json::Content& c) { return FormattingMark::deserialize(c); });

    const Revision revision = g.revision();
    expect_counts_agree(revision);
    expect_reads_back(revision, text_of(revision), [](const json::Content& c) { return Revision::deserialize(c); });

    const Link link{g.text(), g.maybe_text()};
    expect_counts_agree(link);
    expect_reads_back(link, text_of(link), [](const json::Content& c) { return Link::deserialize(c); });

    const HeadingInfo heading = g.heading();
    expect_counts_agree(heading);
    expect_reads_back(heading, text_of(heading), [](const json::Content& c) { return HeadingInfo::deserialize(c); });
    const std::string heading_text = text_of(heading);
    // Adding 9 steps over the nine characters of the key, its quotes and the colon. Generated
    // texts cannot match earlier, since their quotes are written escaped. The length below then
    // drops the heading's closing brace, which works only while the source is the last member.
    const std::size_t source_at = heading_text.find(R"("source":)") + 9;
    expect_reads_back(heading.source, std::string_view(heading_text).substr(source_at, heading_text.size() - source_at - 1),
                      [](const json::Content& c) { return OutlineSource::deserialize(c); });

    const ListInfo list = g.list();
    expect_counts_agree(list);
    const std::string member = text_of(list);
    // A list writes itself as an object member, key included, which is not a JSON value on its
    // own. Skipping the 7 characters of the quoted key and colon leaves the object that the reader
    // accepts.
    ASSERT_TRUE(member.starts_with(R"("list":)"));
    expect_reads_back(list, std::string_view(member).substr(7),
                      [](const json::Content& c) { return ListInfo::deserialize(c); });

    const ControlMetadata control = g.control();
    expect_counts_agree(control);
    expect_reads_back(control, text_of(control),
                      [](const json::Content& c) { return ControlMetadata::deserialize(c); });
  }
}

}  // namespace
}  // namespace qo::structured
