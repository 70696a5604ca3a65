#pragma once
// Helpers for the schema's tests: a record's written text, and the outcome of a read as the
// text of the record read or, after "!", the error message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/emit.h"
#include "common/json/error.h"
#include "common/json/text_reader.h"
#include "edit/structured/byte_sinks.h"

namespace qo::structured::testing {

template <class Record>
std::string text_of(const Record& record) {
  std::string text;
  json::Sink sink = json::Sink::text(text);
  {
    json::Emitter out(sink);
    record.serialize(out);
  }
  return text;
}

// Text and the two counters agree: the count is the written length, the limited count passes
// at that length and fails with "limit" one byte below it.
template <class Record>
void expect_counts_agree(const Record& record, std::string_view label = {}) {
  const std::string text = text_of(record);
  EXPECT_EQ(counted_length(record), text.size()) << label << text;
  ByteLimitSink exact(text.size());
  EXPECT_TRUE(count_within(exact, record).has_value()) << label << text;
  EXPECT_EQ(exact.count(), text.size()) << label << text;
  if (!text.empty()) {
    ByteLimitSink short_by_one(text.size() - 1);
    auto failed = count_within(short_by_one, record);
    ASSERT_FALSE(failed.has_value()) << label << text;
    EXPECT_EQ(failed.error().message, "limit");
  }
  // The record's own counting operations, where it has them, agree with what it writes.
  if constexpr (requires { record.json_len(); }) {
    EXPECT_EQ(record.json_len(), text.size()) << label << text;
  }
  if constexpr (requires(ByteLimitSink& sink) { record.json_len_limited(sink); }) {
    ByteLimitSink own(text.size());
    EXPECT_TRUE(record.json_len_limited(own).has_value()) << label << text;
    EXPECT_EQ(own.count(), text.size()) << label << text;
  }
}

// The written text of what was read, or "!" and the error message (without a position).
template <class Record>
std::string outcome(const json::Result<Record>& read) {
  if (!read) return "!" + read.error().message;
  return text_of(*read);
}

// Parses `text` into buffered content and reads it with `read`.
template <class Read>
auto read_buffered(std::string_view text, Read read) -> decltype(read(std::declval<const json::Content&>())) {
  auto content = json::parse_content(text);
  if (!content) return std::unexpected(content.error());
  return read(content->root());
}

}  // namespace qo::structured::testing
