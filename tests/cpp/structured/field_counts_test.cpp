// The named member counters: each counts exactly what the writers write, with "," only between
// members, and the bounded forms stop with "limit" past their bound.
#include "edit/structured/field_counts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/json/emit.h"
#include "schema_test_support.h"

namespace qo::structured {
namespace {

// The bytes `count` adds as the second member of an object.
template <class Count>
std::uint64_t as_second_member(Count count) {
  // A first member is written before measuring, so the difference includes the comma that
  // separates the two. The object is left open because only the difference matters.
  JsonByteCounter counter;
  json::Emitter out(counter);
  out.begin_object();
  json_len_bool_field(out, "a", true);
  const std::uint64_t before = counter.count();
  count(out);
  return counter.count() - before;
}

// The text `count` writes as the only member of an object, braces included.
template <class Count>
std::string as_text(Count count) {
  // The callback runs inside an open object and must write whole members only; the braces are
  // added here. The emitter's scope ends before the text is returned.
  std::string text;
  json::Sink sink = json::Sink::text(text);
  {
    json::Emitter out(sink);
    out.begin_object();
    count(out);
    out.end_object();
  }
  return text;
}

TEST(FieldCounts, StringsAndIntegers) {
  // Lengths include the quotes. A tab takes two bytes and U+0001 six, but the slash, the byte 7F
  // and the two-byte character are written unchanged.
  const struct {
    std::string text;
    std::uint64_t length;
  } strings[] = {{"", 2}, {"\t", 4}, {"\x01", 8}, {"a/b", 5}, {"\x7F\xC3\xA9", 5}};
  for (const auto& s : strings) {
    // A fresh counter and emitter for each string make it a lone top-level value, with no comma or
    // earlier bytes in the count.
    JsonByteCounter counter;
    json::Emitter out(counter);
    EXPECT_TRUE(json_len_limited_str(out, s.text).has_value());
    EXPECT_EQ(counter.count(), s.length) << s.text;
  }
  const struct {
    std::uint8_t value;
    std::uint64_t digits;
  } bytes[] = {{9, 1}, {10, 2}, {255, 3}};
  // The comma, the quoted one-letter key and the colon make the fixed 5 bytes, so the value 255
  // counts 8. The three values sit at the digit boundaries of an 8-bit number.
  for (const auto& b : bytes)
    EXPECT_EQ(as_second_member([&](json::Emitter& out) { json_len_u8_field(out, "k", b.value); }), 5 + b.digits);
}

TEST(FieldCounts, MembersMatchTheirText) {
  const HeadingInfo heading{1, {StyleOutline{"Heading1"}}};
  // The comma, the quoted key and the colon account for 11 of the 76 bytes, leaving 65 for the
  // heading object itself.
  EXPECT_EQ(as_second_member([&](json::Emitter& out) { json_len_heading_field(out, heading); }), 76u);
  // A heading that is absent still produces its member, with `null` as the value, so the set of
  // keys does not depend on the data.
  EXPECT_EQ(as_text([](json::Emitter& out) { json_len_opt_heading_field(out, std::nullopt); }), R"({"heading":null})");
  // Level 0 and a false flag are real values and must be written; only the two empty optionals
  // turn into `null`.
  const ListInfo list{"3", std::nullopt, 0, "decimal", std::nullopt, ListMarkerSuffix::Space, false};
  EXPECT_EQ(as_text([&](json::Emitter& out) { json_len_list_field(out, list); }),
            R"({"list":{"numId":"3","abstractNumId":null,"level":0,"format":"decimal","marker":null,"suffix":"space","markerHidden":false}})");
  // Three counters of different types run in a row, so this also shows that the emitter, not each
  // counter, decides where a comma goes. The number is the largest 32-bit value, with ten digits.
  EXPECT_EQ(as_text([](json::Emitter& out) {
              json_len_break_type_field(out, BreakKind::Column);
              json_len_opt_str_field(out, "story", std::nullopt);
              json_len_u32_field(out, "n", 4294967295u);
            }),
            R"({"breakType":"column","story":null,"n":4294967295})");
  // Each length is the category's written name plus two quotes, for example 4 + 2 for `body` and 9
  // + 2 for `footnotes`.
  const std::pair<StoryCategory, std::uint64_t> categories[] = {
      {StoryCategory::Body, 6},      {StoryCategory::Headers, 9},  {StoryCategory::Footers, 9},
      {StoryCategory::Footnotes, 11}, {StoryCategory::Endnotes, 10}, {StoryCategory::Comments, 10}};
  for (const auto& [category, length] : categories) {
    JsonByteCounter counter;
    json::Emitter out(counter);
    story_category_json_len(out, category);
    EXPECT_EQ(counter.count(), length);
  }
  EXPECT_EQ(as_text([](json::Emitter& out) { (void)json_len_limited_path_field(out, {}); }), R"({"path":[]})");
  // The bounded forms return a status, which is dropped here because the text sink sets no byte
  // bound and the comparison below checks what was written.
  EXPECT_EQ(as_text([](json::Emitter& out) {
              json_len_text_position_field(out, "start", {"1A", 7});
              (void)json_len_limited_multi_line_field(out, std::nullopt);
              (void)json_len_limited_control_value_field(out, {UnavailableControlValue{ControlValueReason::UnsupportedStory}});
              (void)json_len_limited_effective_lock_field(out, {true, false, true});
            }),
            R"({"start":{"paraId":"1A","offset":7},"multiLine":null,"value":{"kind":"unavailable","reason":"unsupported-story"},)"
            R"("effectiveLock":{"content":true,"control":false,"known":true}})");
  // The read's members, one after another, give the read's own text.
  ContentControlRead read;
  // Everything not set keeps its default, so the literal version, scope and completeness passed
  // below have to match those defaults.
  read.included_stories = {StoryCategory::Body, StoryCategory::Comments};
  read.diagnostics = {Diagnostic{DiagnosticCode::ParseWarning, Severity::Error, std::nullopt, "x"}};
  // The calls must follow the read's own member order, since the result is compared as text. The
  // empty control list still has to give its `[]`.
  EXPECT_EQ(as_text([&](json::Emitter& out) {
              json_len_u32_field(out, "schemaVersion", 1);
              (void)json_len_limited_tag_field(out, "anchorScope", "snapshot");
              (void)json_len_limited_included_stories_field(out, read.included_stories);
              (void)json_len_limited_controls_field(out, read.controls);
              (void)json_len_limited_bool_field(out, "complete", true);
              (void)json_len_limited_diagnostics_field(out, read.diagnostics);
            }),
            testing::text_of(read));
}

TEST(FieldCounts, BoundedStopsPastTheBound) {
  // The two braces use up the bound exactly, and the status is still good at that point. The
  // member that follows is the first to go past it, and its counter returns the error at once.
  ByteLimitSink sink(2);
  json::Emitter out(sink);
  out.begin_object();
  out.end_object();
  EXPECT_TRUE(out.status().has_value());
  auto over = json_len_limited_str_field(out, "k", "");
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().message, "limit");
}

}  // namespace
}  // namespace qo::structured
