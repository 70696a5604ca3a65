/*
 * Checks how comment records change a display primitive: an active highlight is recoloured, a
 * wholly resolved one is dropped, and a text run gains a summary of its comment. Each test parses
 * JSON records into CommentRecords, derives a filter context from them and passes one primitive
 * through commentHighlightFilter, which edits it in place and returns whether it stays. The result
 * is mostly compared as written JSON, with "removed" standing for a false return. The records must
 * outlive the context, so helpers that build a context also finish using it before they return.
 */
#include <gtest/gtest.h>
#include "support/growth.h"

#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/comment_in_json.h"
#include "layout/display_list/builder/build_display_list.h"
#include "layout/display_list/builder/comment_pass.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

// Text that fails to parse is reported with EXPECT, so the helper still returns a default Value
// and the caller runs on. Integral numbers are normalised before the readers see the tree.
json::Value comment_tree(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value();
  json::normalize_integral_numbers(value);
  return value;
}

// The records a pass reads, kept alive for its context.
struct CommentRecords {
  std::vector<std::int64_t> resolved;
  std::vector<build_input::CommentAuthorIn> authors;
  std::vector<build_input::CommentThreadIn> threads;

  CommentRecords(std::vector<std::int64_t> resolved_ids, std::string_view authors_json,
                 std::string_view threads_json = "[]")
      : resolved(std::move(resolved_ids)) {
    // Both readers run before the check, so one failure message shows both inputs. A list that
    // could not be read stays empty rather than stopping the test.
    auto a = build_input::read_comment_author_in(comment_tree(authors_json));
    auto t = build_input::read_comment_thread_in(comment_tree(threads_json));
    EXPECT_TRUE(a.has_value() && t.has_value()) << authors_json << threads_json;
    if (a) authors = *a;
    if (t) threads = *t;
  }
  CommentFilterContext context() const { return commentFilterContext(resolved, authors, threads); }
};

// Builds a 5 by 1 decoration in the default highlight yellow. A test can tell recoloured from
// untouched by whether "rgba(255, 212, 0, 0.15)" is still in the output.
display::Primitive comment_range(std::vector<std::string> ids, display::DecorationKind deco =
                                                                    display::DecorationKind::CommentRange) {
  display::DecorationPrimitive decoration;
  decoration.deco = deco;
  decoration.x = json::Number::from_u64(0);
  decoration.y = json::Number::from_u64(0);
  decoration.w = json::Number::from_u64(5);
  decoration.h = json::Number::from_u64(1);
  decoration.color = "rgba(255, 212, 0, 0.15)";
  decoration.metadata.edit().comment_ids = std::move(ids);
  return decoration;
}

display::Primitive commented_text(std::vector<std::string> ids) {
  display::TextRunPrimitive text;
  text.text = "t";
  text.metadata.edit().comment_ids = std::move(ids);
  return text;
}

// The primitive as written, or "removed".
std::string filtered(const CommentRecords& records, display::Primitive primitive) {
  // The filter may edit the primitive, so it runs first and the text is written from the edited
  // copy. The parameter is taken by value, which leaves the caller's primitive as it was.
  const CommentFilterContext context = records.context();
  return commentHighlightFilter(context, primitive) ? display::primitive_text(primitive) : "removed";
}

TEST(CommentHighlight, ActiveHighlightTakesItsAuthorsColour) {
  const CommentRecords records({}, R"([{"id":"7","color":"#1565c0"}])");
  // The hex colour #1565c0 splits into 0x15 = 21, 0x65 = 101 and 0xc0 = 192. The decoration
  // carries that as rgba with alpha 0.15, while the comment summary keeps the author's hex
  // spelling.
  EXPECT_EQ(filtered(records, comment_range({"7"})),
            R"~({"kind":"decoration","deco":"comment-range","x":0,"y":0,"w":5,"h":1,"color":"rgba(21, 101, 192, 0.15)",)~"
            R"("commentIds":["7"],"comment":{"status":"active","authorId":"7","color":"#1565c0"}})");
}

TEST(CommentHighlight, ResolvedIdsAndTheirSpelling) {
  const CommentRecords records({7}, R"([{"id":"x","name":"Ann"},{"id":"y"}])");
  struct Case {
    std::vector<std::string> ids;
    bool removed;
  };
  // Ids are compared as integers, so "+7" and "007" both mean 7. A highlight goes only when it has
  // ids and all of them are resolved: "8" is open, and "7a", " 7", the empty string, a lone "-"
  // and a number beyond 64 bits do not count as resolved ids. An empty id list keeps the
  // highlight.
  const std::vector<Case> cases = {
      {{"7"}, true},       {{"+7"}, true},      {{"007"}, true},    {{"7", "8"}, false}, {{"7", "7a"}, false},
      {{"7", " 7"}, false}, {{"7", ""}, false}, {{"-"}, false},     {{}, false},
      {{"99999999999999999999"}, false},
  };
  for (const Case& c : cases) {
    const std::string out = filtered(records, comment_range(c.ids));
    EXPECT_EQ(out == "removed", c.removed) << out;
    // Two authors and no match: no colour, the highlight keeps its own.
    if (!c.removed) {
      EXPECT_NE(out.find("\"color\":\"rgba(255, 212, 0, 0.15)\""), std::string::npos) << out;
    }
  }
  // Resolving a comment removes its highlight but never the text: the run stays and reports its
  // status. Without ids the status is "active".
  EXPECT_NE(filtered(records, commented_text({"7"})).find(R"("comment":{"status":"resolved"})"), std::string::npos);
  EXPECT_NE(filtered(records, commented_text({})).find(R"("comment":{"status":"active"})"), std::string::npos);
  // Lines pass untouched, comment ids or not.
  display::LinePrimitive line;
  line.metadata.edit().comment_ids = std::vector<std::string>{"7"};
  // The searched text ends in a quote and colon right after "comment", so it does not match the
  // "commentIds" key.
  EXPECT_EQ(filtered(records, line).find("comment\":"), std::string::npos);
}

TEST(CommentHighlight, ColoursOfAuthors) {
  struct Case {
    std::string authors;
    std::string colour;
  };
  // Six hex digits work with or without the hash: C67C00 gives 198, 124, 0. A colour that is not
  // six hex digits, such as "red" or "#ab12cz", is passed on as written. With several authors the
  // id decides, and of two authors with id 7 the first wins, hence black.
  const std::vector<Case> cases = {
      {R"([{"id":"1","color":"C67C00"}])", "rgba(198, 124, 0, 0.15)"},  // the only author, no id match
      {R"([{"id":"1","color":"red"}])", "red"},
      {R"([{"id":"1","color":"#ab12cz"}])", "#ab12cz"},
      {R"([{"id":"1","paletteIndex":9}])", "rgba(21, 101, 192, 0.15)"},
      {R"([{"id":"8"},{"id":"7","color":"#000000"},{"id":"7","color":"#ffffff"}])", "rgba(0, 0, 0, 0.15)"},
  };
  for (const Case& c : cases) {
    // The temporary records live until the end of this full expression, and filtered returns a
    // string of its own, so nothing refers to them afterwards.
    const std::string out = filtered(CommentRecords({}, c.authors), comment_range({"7"}));
    EXPECT_NE(out.find("\"color\":\"" + c.colour + "\""), std::string::npos) << c.authors << " gave " << out;
  }
}

TEST(CommentHighlight, ThreadsAndReplies) {
  std::string replies;
  // Builds twenty replies, {"authorName":"R0"} to {"authorName":"R19"}, with a comma before each
  // but the first.
  for (int i = 0; i < 20; ++i) replies += std::string(i ? "," : "") + R"({"authorName":"R)" + std::to_string(i) + "\"}";
  const std::string long_text(600, 'x');
  const CommentRecords records(
      {}, "[]",
      R"([{"id":8,"text":"other"},{"id":7,"authorId":")" + long_text + R"(","authorName":"Bo","date":"d","text":")" +
          long_text + R"(","replies":[)" + replies + "]},{\"id\":7,\"text\":\"second\"}]");
  // The ids are tried in the primitive's order: "x" names no thread, so 7 is used even though
  // thread 8 comes first in the records. Of the two threads with id 7 the earlier one wins. Its
  // 600-character author id and text are both cut to 512.
  const std::string out = filtered(records, commented_text({"x", "7", "8"}));
  const std::string cut(512, 'x');
  EXPECT_NE(out.find(R"("comment":{"status":"active","authorId":")" + cut + R"(","authorName":"Bo","date":"d","text":")" +
                     cut + R"(","replyCount":20,"replies":[{"authorName":"R0"})"),
            std::string::npos)
      << out.substr(0, 300);
  // Only the first sixteen replies, R0 to R15, are written, while replyCount still gives the full
  // 20.
  EXPECT_NE(out.find(R"({"authorName":"R15"}]})"), std::string::npos);
  EXPECT_EQ(out.find("R16"), std::string::npos);
  // No thread: state and author only, an empty reply list.
  EXPECT_NE(filtered(records, commented_text({"5"})).find(R"("comment":{"status":"active"})"), std::string::npos);
}

TEST(CommentHighlight, TrackedChangeMarksTakeTheirAuthorsColour) {
  const CommentRecords records({}, R"([{"id":"u1","name":"Ann","paletteIndex":2},{"id":"Bob","color":"#010203"}])");
  const auto mark = [](display::DecorationKind kind, std::string author) {
    display::Primitive p = comment_range({}, kind);
    auto& decoration = std::get<display::DecorationPrimitive>(p);
    // comment_range leaves an empty but present id list; the reset removes it, so the mark carries
    // a revision and no comment ids at all.
    decoration.metadata.edit().comment_ids.reset();
    decoration.metadata.edit().revision = display::Revision{std::move(author), "", "1", display::RevisionKind::Del};
    decoration.color = "#c62828";
    return p;
  };
  // A revision names its author by text, which may match an author's name, as "Ann" does, or an
  // id, as "Bob" does. The colour is written as plain hex here, not as rgba. An unknown author or
  // a Highlight decoration leaves #c62828 in place.
  EXPECT_NE(filtered(records, mark(display::DecorationKind::Strike, "Ann")).find(R"("color":"#6a1b9a")"),
            std::string::npos);
  EXPECT_NE(filtered(records, mark(display::DecorationKind::Underline, "Bob")).find(R"("color":"#010203")"),
            std::string::npos);
  EXPECT_NE(filtered(records, mark(display::DecorationKind::Strike, "Cy")).find(R"("color":"#c62828")"),
            std::string::npos);
  EXPECT_NE(filtered(records, mark(display::DecorationKind::Highlight, "Ann")).find(R"("color":"#c62828")"),
            std::string::npos);
}

// A thread of n replies beside 10 n resolved ids.
CommentRecords large_records(std::size_t n) {
  // The resolved ids run from 0 to 10 n - 1, so the thread's id 5 is among them for any n of 1 or
  // more.
  std::vector<std::int64_t> resolved(10 * n);
  for (std::size_t i = 0; i < resolved.size(); ++i) resolved[i] = static_cast<std::int64_t>(i);
  CommentRecords records(std::move(resolved), "[]");
  records.threads.resize(1);
  records.threads[0].id = 5;
  records.threads[0].replies.resize(n, build_input::CommentReplyIn{"a", "b", std::string(1000, 'c')});
  return records;
}

TEST(CommentHighlight, LargeThreadsAndResolvedSetsStayCheap) {
  // Filtering n / 100 times takes time linear in n only when a filter call neither copies the
  // thread nor scans the resolved set.
  const auto filtering = [](std::size_t n) {
    // The records are built when the outer lambda is called and moved into the closure; the
    // context is made inside the call, from the records where they finally rest.
    return [records = large_records(n), calls = n / 100] {
      const CommentFilterContext context = records.context();
      for (std::size_t i = 0; i < calls; ++i) {
        // Id 5 finds the large thread. Id 2000000 lies above the largest resolved id, 999999 at n
        // = 100,000, so the resolved set has to be consulted for an id it lacks.
        display::Primitive p = commented_text({"5", "2000000"});
        EXPECT_TRUE(commentHighlightFilter(context, p));
      }
    };
  };
  // The size grows tenfold, so linear work grows about 10 times and quadratic work about 100
  // times; the limit of 30 lies between the two.
  EXPECT_TRUE(qo::test_support::grows_at_most(filtering, 10'000, 100'000, 30));

  const CommentRecords records = large_records(100'000);
  const CommentFilterContext context = records.context();
  display::Primitive p = commented_text({"5"});
  commentHighlightFilter(context, p);
  // The reference points into p, which has to stay alive and unchanged for the checks below.
  const auto& comment = *std::get<display::TextRunPrimitive>(p).metadata->comment;
  EXPECT_EQ(comment.status, "resolved");
  EXPECT_EQ(comment.reply_count, 100'000u);
  EXPECT_EQ(comment.replies.size(), 16u);
}

// The other tests call the filter directly; this one ties it to the build by checking that default
// options carry it.
TEST(CommentHighlight, TheBuildRunsTheFilter) {
  EXPECT_EQ(BuildOptions{}.comment_filter, &commentHighlightFilter);
}

}  // namespace
}  // namespace qo::display_builder
