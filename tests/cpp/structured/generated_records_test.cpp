// Generated records, with texts holding every kind of byte the escape rules treat apart: each
// is counted exactly as written, bounded at its length, and read back equal.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "common/json/text_reader.h"
#include "edit/structured/control_metadata.h"
#include "edit/structured/diagnostic.h"
#include "edit/structured/heading_info.h"
#include "edit/structured/inline_marks.h"
#include "edit/structured/list_info.h"
#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::text_of;

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : random_(seed) {}

  std::uint32_t below(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_); }
  bool coin() { return below(2) == 0; }
  std::uint32_t u32() {
    switch (below(4)) {
      case 0: return 0;
      case 1: return 4294967295u;
      default: return below(100000);
    }
  }

  std::string text() {
    static constexpr std::string_view kPieces[] = {
        "a", "Z", "0", " ", "\"", "\\", "/", "\x7F", "\n", "\t", "\r", "\b", "\f", "\x01", "\x1F",
        "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "word", "1A2B3C4D"};
    std::string out;
    const std::uint32_t length = below(4) == 0 ? below(40) : below(6);
    for (std::uint32_t i = 0; i < length; ++i) out += kPieces[below(std::size(kPieces))];
    return out;
  }
  std::optional<std::string> maybe_text() {
    if (coin()) return std::nullopt;
    return text();
  }

  TextPosition position() { return {text(), u32()}; }

  Anchor anchor() {
    switch (below(6)) {
      case 0: return {ParagraphAnchor{text(), text()}};
      case 1: return {TextRange{text(), position(), position(), coin() ? RangeView::Accepted : RangeView::Original}};
      case 2: return {TableAnchor{text(), u32()}};
      case 3: return {ControlAnchor{text(), text()}};
      case 4: {
        SourcePartAnchor part{text(), text(), {}};
        for (std::uint32_t i = below(5); i > 0; --i) part.path.push_back(u32());
        return {part};
      }
      default: return {UnlocatedAnchor{text(), static_cast<UnlocatedReason>(below(4))}};
    }
  }

  Diagnostic diagnostic() {
    Diagnostic d{static_cast<DiagnosticCode>(below(18)), static_cast<Severity>(below(3)), std::nullopt, text()};
    if (coin()) d.anchor = anchor();
    return d;
  }

  FormattingMark mark() {
    switch (below(7)) {
      case 0: return {BoldMark{}};
      case 1: return {ItalicMark{}};
      case 2: return {UnderlineMark{text()}};
      case 3: return {StrikeMark{}};
      case 4: return {SubscriptMark{}};
      case 5: return {SuperscriptMark{}};
      default: return {HiddenMark{}};
    }
  }

  Revision revision() {
    return {static_cast<RevisionKind>(below(4)), maybe_text(), maybe_text(), maybe_text()};
  }

  HeadingInfo heading() {
    OutlineSource source;
    switch (below(4)) {
      case 0: source.kind = DirectOutline{}; break;
      case 1: source.kind = StyleOutline{text()}; break;
      case 2: source.kind = DocumentDefaultOutline{}; break;
      default: source.kind = BuiltinStyleIdOutline{text()}; break;
    }
    return {static_cast<std::uint8_t>(below(256)), source};
  }

  ListInfo list() {
    return {text(), maybe_text(), static_cast<std::uint8_t>(below(256)), text(), maybe_text(),
            static_cast<ListMarkerSuffix>(below(3)), coin()};
  }

  ControlMetadata control() {
    return {text(), maybe_text(), text(), maybe_text(), maybe_text(), maybe_text(), coin(), coin()};
  }

 private:
  std::mt19937 random_;
};

template <class Record, class Read>
void expect_reads_back(const Record& record, std::string_view text, Read read) {
  auto content = json::parse_content(text);
  ASSERT_TRUE(content.has_value()) << text;
  auto back = read(content->root());
  ASSERT_TRUE(back.has_value()) << back.error().message << " in " << text;
  EXPECT_EQ(*back, record) << text;
}

TEST(GeneratedRecords, CountedAsWrittenAndReadBack) {
  Generator g(20261217);
  for (int round = 0; round < 400; ++round) {
    const Anchor anchor = g.anchor();
    const std::string anchor_text = text_of(anchor);
    expect_counts_agree(anchor, anchor_text);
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

    const ListInfo list = g.list();
    expect_counts_agree(list);
    const std::string member = text_of(list);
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
