/*
 * Covers the author-and-id records attached to tracked changes, in a short form and in one that
 * also carries an rsid. Tables of JSON text are read and written back, or must fail with an exact
 * message. Cases limited to one road are those where a value tree and buffered content give
 * different answers. The entry points are then checked with records built in memory, including
 * storing one in a holder object and reading it again.
 */
#include "model/json/formatting/revision_info_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model_json/json_roads.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::Road;

TEST(TrackedChangeInfoJson, IdAndAuthorRequiredDateOptional) {
  // Results starting with `!` are error messages. An object may omit date, but an array must have
  // all three elements: `[7,"A",null]` is read and `[7,"A"]` is refused. With several fields
  // missing, the first in record order is named, so `{}` reports id. The repeated id is tested on
  // buffered content alone, because a tree holds one value per key.
  const ReadCase cases[] = {
      {R"({"id":7,"author":"A"})", R"({"id":7.0,"author":"A"})"},
      {R"({"author":"A","id":2.5,"date":"2024-01-01T00:00:00Z"})", R"({"id":2.5,"author":"A","date":"2024-01-01T00:00:00Z"})"},
      {R"({"id":-1,"author":""})", R"({"id":-1.0,"author":""})"},
      {R"({"id":7,"author":"A","date":null})", R"({"id":7.0,"author":"A"})"},
      // An rsid belongs to run property changes only: skipped here, and gone on writing.
      {R"({"id":7,"author":"A","rsid":"00AB12CD"})", R"({"id":7.0,"author":"A"})"},
      {R"([7,"A",null])", R"({"id":7.0,"author":"A"})"},
      {R"([7,"A"])", "!invalid length 2, expected struct TrackedChangeInfo with 3 elements"},
      {R"([7,"A",null,null])", "!invalid length 4, expected 3 elements in sequence", Road::Buffered},
      {R"([7,"A",null,null])", "!invalid length 4, expected fewer elements in array", Road::Tree},
      {R"({})", "!missing field `id`"},
      {R"({"id":7})", "!missing field `author`"},
      {R"({"author":"A"})", "!missing field `id`"},
      {R"({"id":"7","author":"A"})", R"(!invalid type: string "7", expected f64)"},
      {R"({"id":null,"author":"A"})", "!invalid type: null, expected f64"},
      {R"([null,"A",null])", "!invalid type: null, expected f64"},
      {R"({"id":7,"author":null})", "!invalid type: null, expected a string"},
      {R"({"id":7,"author":"A","date":1})", "!invalid type: integer `1`, expected a string"},
      {R"(null)", "!invalid type: null, expected struct TrackedChangeInfo"},
      {R"("A")", R"(!invalid type: string "A", expected struct TrackedChangeInfo)"},
      {R"({"id":1,"id":2,"author":"A"})", "!duplicate field `id`", Road::Buffered},
  };
  testing::check_reads(cases, kTrackedChangeInfoJson);
}

TEST(TrackedChangeInfoJson, WritersAndHolderEntryPoint) {
  // All three fields are set, so the text shows the full record order: id, author, date.
  const TrackedChangeInfo info{3.0, "Ann", "2024-05-06T07:08:09Z"};
  std::string text;
  write_tracked_change_info_json(info, text);
  EXPECT_EQ(text, R"({"id":3.0,"author":"Ann","date":"2024-05-06T07:08:09Z"})");

  json::Object holder;
  tracked_change_info_to_value(holder, "info", info);
  // The tree sorts its keys, so author comes first here although the text writer begins with id.
  EXPECT_EQ(json::to_compact_text(json::Value(holder)), R"({"info":{"author":"Ann","date":"2024-05-06T07:08:09Z","id":3.0}})");
  auto back = read_tracked_change_info_from_value(holder.at("info"));
  // Stops the test before the dereference below if reading failed.
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, info);
  auto buffered = read_tracked_change_info_from_content(json::to_content(holder.at("info")));
  ASSERT_TRUE(buffered);
  EXPECT_EQ(*buffered, info);

  // A non-finite id is written null; read back it is refused, since the id is required.
  const TrackedChangeInfo odd{std::numeric_limits<double>::quiet_NaN(), "A", std::nullopt};
  // JSON has no NaN, but the key is kept with a null value instead of being left out like the
  // unset date.
  EXPECT_EQ(json::write_text(odd, kTrackedChangeInfoJson), R"({"id":null,"author":"A"})");
}

TEST(PropertyChangeInfoJson, KeepsTheRsid) {
  // This record has four fields, so the array form that suits the shorter record, `[7,"A",null]`,
  // fails here with length 3. A repeated rsid is refused even when the first one was null: what
  // counts is that the key was seen, not that it gave a value.
  const ReadCase cases[] = {
      {R"({"rsid":"00AB12CD","id":7,"author":"A","date":"d"})", R"({"id":7.0,"author":"A","date":"d","rsid":"00AB12CD"})"},
      {R"([7,"A",null,"00AB12CD"])", R"({"id":7.0,"author":"A","rsid":"00AB12CD"})"},
      {R"([7,"A",null])", "!invalid length 3, expected struct PropertyChangeInfo with 4 elements"},
      {R"({"author":"A"})", "!missing field `id`"},
      {R"({"id":7,"author":"A","rsid":5})", "!invalid type: integer `5`, expected a string"},
      {R"(true)", "!invalid type: boolean `true`, expected struct PropertyChangeInfo"},
      {R"({"id":7,"author":"A","rsid":null,"rsid":"x"})", "!duplicate field `rsid`", Road::Buffered},
  };
  testing::check_reads(cases, kPropertyChangeInfoJson);

  // Buffered content built directly, without parsing text. The integer 7 becomes the double 7.0,
  // and the two nulls become unset optionals.
  auto info = read_property_change_info_from_content(json::Content(json::Items{7, "A", nullptr, nullptr}));
  ASSERT_TRUE(info);
  EXPECT_EQ(*info, (PropertyChangeInfo{7.0, "A", std::nullopt, std::nullopt}));
  EXPECT_EQ(testing::tree_text(PropertyChangeInfo{1.0, "A", "d", "r"}, kPropertyChangeInfoJson),
            R"({"author":"A","date":"d","id":1.0,"rsid":"r"})");
}

}  // namespace
}  // namespace qo::model
