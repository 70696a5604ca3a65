// Content-control reads: snapshot and read forms with their bounded counts, the query reader,
// the match rule and the effective lock.
#include "edit/structured/control_read.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/json/text_reader.h"
#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::text_of;

// The parts of this fixture agree with each other: the anchor repeats the metadata's control id,
// and the hand-set effective lock (content free, control locked, known) is what `sdtLocked` alone
// yields in the lock test below.
ControlSnapshot snapshot() {
  ControlSnapshot s;
  s.metadata = {"s0.c0", "12", "plainText", "Name", std::nullopt, "sdtLocked", true, false};
  s.placement = ControlPlacement::Inline;
  s.anchor = Anchor{ControlAnchor{"body", "s0.c0"}};
  // The quotation marks and the line feed take two bytes each once escaped, so a count that used
  // the raw length would fall short of the written text.
  s.value = ControlValue{TextControlValue{"line \"one\"\n"}};
  s.multi_line = false;
  s.effective_lock = {false, true, true};
  return s;
}

TEST(ControlReadWriting, FormsAndBoundedCounts) {
  ContentControlRead read;
  read.included_stories = {StoryCategory::Body};
  // Only the included stories were set, so this text also pins the defaults: schema version 1,
  // snapshot scope, complete, and empty lists written as `[]` rather than left out.
  EXPECT_EQ(text_of(read),
            R"({"schemaVersion":1,"anchorScope":"snapshot","includedStories":["body"],"controls":[],"complete":true,"diagnostics":[]})");
  expect_counts_agree(read);
  // The text above is 118 bytes long. A bound equal to the length must still succeed and a bound
  // one byte lower must fail, which fixes the limit as inclusive.
  ByteLimitSink at_length(118);
  EXPECT_TRUE(read.json_len_limited(at_length).has_value());
  ByteLimitSink one_short(117);
  EXPECT_EQ(read.json_len_limited(one_short).error().message, "limit");

  // Absent optionals appear as `null`, as `alias` and `parentControlId` show, so a snapshot has
  // the same members whatever it holds.
  ControlSnapshot s = snapshot();
  EXPECT_EQ(text_of(s),
            R"({"controlId":"s0.c0","ooxmlId":"12","controlType":"plainText","tag":"Name","alias":null,"lock":"sdtLocked",)"
            R"("showingPlaceholder":true,"dataBound":false,"placement":"inline","anchor":{"kind":"control","story":"body","controlId":"s0.c0"},)"
            R"("parentControlId":null,"value":{"kind":"text","text":"line \"one\"\n"},"multiLine":false,)"
            R"("effectiveLock":{"content":false,"control":true,"known":true}})");
  expect_counts_agree(s);
  // Switches the snapshot to the states the first text did not cover: an unavailable value with
  // its reason, no multi-line flag, and a parent id whose backslash needs escaping.
  s.value = ControlValue{UnavailableControlValue{ControlValueReason::TrackedRevisions}};
  s.multi_line = std::nullopt;
  s.parent_control_id = "s0.\\c";
  EXPECT_NE(text_of(s).find(R"("value":{"kind":"unavailable","reason":"tracked-revisions"},"multiLine":null)"),
            std::string::npos);
  expect_counts_agree(s);
  read.included_stories = {StoryCategory::Body, StoryCategory::Headers, StoryCategory::Comments};
  read.controls = {snapshot(), s};
  read.complete = false;
  read.diagnostics = {Diagnostic{DiagnosticCode::StoriesOmitted, Severity::Info, std::nullopt, "\x01"}};
  expect_counts_agree(read);
}

// The query read from text, or "!" with the message and, when it has one, the position.
std::string query(std::string_view text) {
  json::TextReader reader(text);
  // Deserializing consumes one value and leaves the reader behind it, which is why the end of the
  // input is checked separately afterwards.
  auto read = ContentControlQuery::deserialize(reader);
  if (!read) return "!" + read.error().display();
  // Without this check `{"kind":"tag","tag":"a"} x` would pass as a valid query. The reader stamps
  // its position on the error, giving column 26 for the `x`.
  if (auto end = reader.expect_end(); !end) return "!" + reader.stamp(end.error()).display();
  // One overload per query kind. The prefix shows which alternative was chosen, so a value stored
  // under the wrong kind cannot pass, and std::visit does not compile if an alternative has no
  // overload.
  struct Text {
    std::string operator()(const IdQuery& q) const { return "id=" + q.control_id; }
    std::string operator()(const TagQuery& q) const { return "tag=" + q.tag; }
    std::string operator()(const OoxmlIdQuery& q) const { return "ooxmlId=" + q.ooxml_id; }
    std::string operator()(const AliasQuery& q) const { return "alias=" + q.alias; }
  };
  return std::visit(Text{}, read->kind);
}

// A query may be an object, with `kind` in any place, or an array of the kind and its one value.
// Kinds are matched with exact case, values must be strings with no conversion from numbers or
// null, and unlike in a diagnostic, an unknown key is an error.
TEST(ControlQueryReading, Cases) {
  // Positions count bytes consumed: `{"tag":"a"}` is 11 bytes long and lacks its kind only once it
  // is closed, so the error names column 11, while `{"kind":"Id"` fails right after the name, at
  // column 12.
  const struct {
    std::string_view input;
    std::string_view expect;
  } cases[] = {
      {R"({"kind":"tag","tag":"Name"})", "tag=Name"},
      {R"( {"controlId":"x","kind":"id"} )", "id=x"},
      {R"({"kind":"ooxmlId","ooxmlId":"12"})", "ooxmlId=12"},
      {R"(["alias","Title"])", "alias=Title"},
      // The kind's own key: no position.
      {R"({"kind":"id","controlId":"x","extra":1})", "!unknown field `extra`, expected `controlId`"},
      {R"({"kind":"alias"})", "!missing field `alias`"},
      {R"({"kind":"ooxmlId","ooxmlId":12})", "!invalid type: integer `12`, expected a string"},
      {R"({"kind":"tag","tag":null})", "!invalid type: null, expected a string"},
      {R"({"kind":"tag","tag":"a","tag":"b"})", "!duplicate field `tag`"},
      {R"(["alias"])", "!invalid length 0, expected struct variant ContentControlQuery::Alias with 1 element"},
      {R"(["alias","a","b"])", "!invalid length 2, expected 1 element in sequence"},
      // The form and the kind: with the position.
      {R"({"tag":"a"})", "!missing field `kind` at line 1 column 11"},
      {R"({"kind":"name","name":"a"})",
       "!unknown variant `name`, expected one of `id`, `tag`, `ooxmlId`, `alias` at line 1 column 14"},
      {R"({"kind":"Id","controlId":"a"})",
       "!unknown variant `Id`, expected one of `id`, `tag`, `ooxmlId`, `alias` at line 1 column 12"},
      {R"({"kind":0,"controlId":"a"})", "!invalid type: integer `0`, expected variant identifier at line 1 column 9"},
      {R"({"kind":"id","kind":"id"})", "!duplicate field `kind` at line 1 column 20"},
      {R"([])", "!missing field `kind` at line 1 column 2"},
      {R"("tag")", "!invalid type: string \"tag\", expected internally tagged enum ContentControlQuery at line 1 column 5"},
      {R"({"kind":"tag","tag":"a"} x)", "!trailing characters at line 1 column 26"},
      {R"({"kind":"tag","tag":"a")", "!EOF while parsing an object at line 1 column 23"},
  };
  for (const auto& c : cases) EXPECT_EQ(query(c.input), c.expect) << c.input;
}

TEST(ControlQuery, MatchesByteForByte) {
  // The alias here is present but empty, while the next control has none at all. The two must stay
  // distinct for the alias query with empty text.
  ControlMetadata named{"c1", "12", "richText", "Name", "", std::nullopt, false, false};
  ControlMetadata untagged{"c2", std::nullopt, "richText", std::nullopt, std::nullopt, std::nullopt, false, false};
  // Copies the id `c2` as well, which is why the id query for `c2` expects both controls to match.
  // Only the tag differs, empty here against absent there.
  ControlMetadata empty_tag = untagged;
  empty_tag.tag = "";
  // Comparison is exact: `name` does not find `Name`, and `12` followed by a space does not find
  // `12`. An empty query text matches an empty value but never an absent one.
  const struct {
    ContentControlQuery query;
    bool named, untagged, empty_tag;
  } cases[] = {
      {{TagQuery{"Name"}}, true, false, false},
      {{TagQuery{"name"}}, false, false, false},
      {{TagQuery{""}}, false, false, true},
      {{IdQuery{"c2"}}, false, true, true},
      {{OoxmlIdQuery{"12"}}, true, false, false},
      {{OoxmlIdQuery{"12 "}}, false, false, false},
      {{AliasQuery{""}}, true, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.query.matches(named), c.named);
    EXPECT_EQ(c.query.matches(untagged), c.untagged);
    EXPECT_EQ(c.query.matches(empty_tag), c.empty_tag);
  }
}

// The expected flags are content, control and known, in that order. A control's own lock sets its
// own flags, whereas an enclosing lock counts only if it locks content, and then it locks both the
// content and the control inside it.
TEST(EffectiveLock, OwnAndEnclosingLocks) {
  using Lock = std::optional<std::string>;
  // For example, an enclosing `sdtLocked` leaves an unlocked inner control free, but
  // `contentLocked` further out gives content and control both true. A name outside the four
  // accepted ones, such as `SdtLocked` or `locked`, clears `known` whether it is the control's own
  // or an enclosing one; an absent lock does not.
  const struct {
    Lock own;
    std::vector<Lock> enclosing;
    EffectiveLock expect;
  } cases[] = {
      {std::nullopt, {}, {false, false, true}},
      {"unlocked", {}, {false, false, true}},
      {"sdtLocked", {}, {false, true, true}},
      {"contentLocked", {}, {true, false, true}},
      {"sdtContentLocked", {}, {true, true, true}},
      {"SdtLocked", {}, {false, false, false}},
      {"sdtLocked", {"sdtContentLocked"}, {true, true, true}},
      {std::nullopt, {"sdtLocked"}, {false, false, true}},
      {std::nullopt, {"unlocked", "contentLocked"}, {true, true, true}},
      {std::nullopt, {std::nullopt, "locked"}, {false, false, false}},
      {"contentLocked", {std::nullopt}, {true, false, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(effective_lock(c.own, c.enclosing), c.expect) << c.own.value_or("-");
}

}  // namespace
}  // namespace qo::structured
