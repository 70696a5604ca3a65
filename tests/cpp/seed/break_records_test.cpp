/*
 * Feeds small JSON inline nodes to the break collector and compares each result as one line of
 * text. The helper parses a node, collects from a given start index and flattens the records, so a
 * case is just a node and its expected string. Separate checks cover tracked-change data: one
 * reader returns the fields of a revision, the other gathers string keys for moves into a set.
 */
#include "edit/seed/break_records.h"

#include <gtest/gtest.h>

#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;

// Each record as "index/type/flags[/path][/revision kind:id:author:date]".
std::string records(const char* node, std::uint64_t index = 5) {
  std::vector<BreakRecord> breaks;
  collect_break_records(J(node), index, breaks);
  std::string out;
  for (const BreakRecord& b : breaks) {
    out += std::to_string(b.item_index) + "/" + std::to_string(b.break_type) + "/" + std::to_string(b.flags);
    if (b.control_path) {
      // The brackets keep an empty path distinct from no path at all.
      out += "/[";
      for (std::size_t i = 0; i < b.control_path->size(); ++i) out += (i ? "," : "") + std::to_string((*b.control_path)[i]);
      out += "]";
    }
    // An absent field prints as "-", so the insertion case shows that an empty date is read as
    // absent.
    if (b.revision)
      out += "/" + std::to_string(b.revision->kind) + ":" + b.revision->id.value_or("-") + ":" +
             b.revision->author.value_or("-") + ":" + b.revision->date.value_or("-");
    out += ";";
  }
  return out;
}

// Each case starts at index 5. A text counts as one item whatever its length, so a break after
// "abc" gets 6; a textWrapping break takes an index but gives no record. A field or an inlineSdt
// takes one index, so breaks inside stay at 5: a field sets flags to 2, an inlineSdt adds a path
// of text offsets, [3] after "abc" and [1,0] one control deeper. Math in a hyperlink takes no
// index: tab 5, tab 6, break 7.
TEST(BreakRecords, Cases) {
  const struct {
    const char* node;
    const char* records;
  } cases[] = {
      {R"({"type":"run","content":[{"type":"text","text":"abc"},{"type":"break","breakType":"page"},{"type":"text","text":"d"}]})",
       "6/1/0;"},
      {R"({"type":"run","content":[{"type":"break","breakType":"textWrapping"},{"type":"break","breakType":"column"}]})", "6/2/0;"},
      {R"({"type":"complexField","fieldCode":[{"type":"run","content":[{"type":"break","breakType":"page"}]}],
           "fieldResult":[{"type":"run","content":[{"type":"text","text":"x"},{"type":"break","breakType":"page"}]}]})",
       "5/1/2;5/1/2;"},
      {R"({"type":"simpleField","content":[{"type":"run","content":[{"type":"break","breakType":"column"}]},{"type":"hyperlink"}]})", "5/2/2;"},
      {R"({"type":"insertion","info":{"id":7,"author":"A","date":""},"content":[{"type":"run","content":[{"type":"text","text":"x"},{"type":"break","breakType":"column"}]}]})",
       "6/2/0/0:7:A:-;"},
      {R"({"type":"moveFrom","content":[{"type":"hyperlink","children":[{"type":"run","content":[{"type":"tab"},{"type":"break","breakType":"page"}]}]},
           {"type":"run","content":[{"type":"break","breakType":"page"}]}]})",
       "6/1/0/2:-:-:-;"},
      {R"({"type":"hyperlink","children":[{"type":"run","content":[{"type":"tab"}]},{"type":"mathEquation"},
           {"type":"run","content":[{"type":"tab"},{"type":"break","breakType":"page"}]}]})",
       "7/1/0;"},
      {R"({"type":"inlineSdt","content":[{"type":"run","content":[{"type":"text","text":"abc"}]},
           {"type":"run","content":[{"type":"break","breakType":"page"}]}]})",
       "5/1/0/[3];"},
      {R"({"type":"inlineSdt","content":[{"type":"run","content":[{"type":"text","text":"a"}]},
           {"type":"inlineSdt","content":[{"type":"run","content":[{"type":"break","breakType":"column"}]}]}]})",
       "5/2/0/[1,0];"},
      {R"({"type":"inlineSdt","content":[{"type":"insertion","content":[{"type":"hyperlink","children":[{"type":"run","content":[{"type":"break","breakType":"page"}]}]}]},
           {"type":"run","content":[{"type":"break","breakType":"page"}]}]})",
       "5/1/0/[0];"},
      // A field result element without a type shows a break that is not collected: the paths
      // outnumber the records, which keep none.
      {R"({"type":"inlineSdt","content":[{"type":"complexField","fieldResult":[{"content":[{"type":"break","breakType":"page"}]}]},
           {"type":"run","content":[{"type":"break","breakType":"page"}]}]})",
       "5/1/0;"},
      {R"({"type":"mathEquation"})", ""},
      {R"("run")", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(records(c.node), c.records) << c.node;
}

TEST(BreakRecords, TrackedChangesAndMoveKeys) {
  const BreakRevision revision = read_tracked_change(J(R"({"type":"moveTo","info":{"id":7.5,"author":3,"date":"d"}})"));
  EXPECT_EQ(revision.kind, 3);
  EXPECT_EQ(revision.id, "7.5");
  EXPECT_EQ(revision.author, "3");
  EXPECT_EQ(revision.date, "d");
  // A type that is not one of the known names gives kind 1, and an info that is an array supplies
  // no fields.
  EXPECT_EQ(read_tracked_change(J(R"({"type":"other","info":[1]})")), (BreakRevision{std::nullopt, std::nullopt, std::nullopt, 1}));

  std::unordered_set<std::string> keys;
  collect_move_keys(J(R"({"content":[{"type":"moveTo","info":{"id":1,"author":"A"},
      "content":[{"type":"moveFrom"}]}]})"), keys);
  // A key is "ins" for moveTo or "del" for moveFrom, then id, author and a last part, each after a
  // \x01; absent parts stay empty but keep their separator. The literals are split because "\x01"
  // followed directly by 1 or A would be read as one longer hex escape.
  EXPECT_EQ(keys, (std::unordered_set<std::string>{"ins\x01" "1\x01" "A\x01", "del\x01\x01\x01"}));
}

}  // namespace
