#pragma once
// The two counting sinks of the schema's writers, and the bounds of the `maxBytes` option.
// Every record has one writing routine; run over a text sink it writes the compact JSON text,
// over JsonByteCounter it adds up that text's length, over ByteLimitSink it adds the length and
// fails with "limit" once the count passes the limit. Both are the JSON toolkit's sinks under
// the names the read views use.
#include <cstdint>

#include "common/json/emit.h"
#include "common/json/error.h"

namespace qo::structured {

// `maxBytes` of the structured export and the content-control read: the value taken when the
// caller gives none, and the least and the most a caller may give.
inline constexpr std::uint32_t kDefaultMaxBytes = 8388608;
inline constexpr std::uint32_t kLeastMaxBytes = 1024;
inline constexpr std::uint32_t kMostMaxBytes = 67108864;

// Counts the bytes written into it; never fails and allocates nothing.
class JsonByteCounter : public json::Sink {
 public:
  JsonByteCounter() : json::Sink(json::Sink::counter()) {}
};

// Counts the bytes written into it against `limit`: a count that ends exactly at the limit
// succeeds, the first piece that takes it past fails with "limit", and so does every later one.
class ByteLimitSink : public json::Sink {
 public:
  explicit ByteLimitSink(std::uint64_t limit) : json::Sink(json::Sink::limited(limit)) {}

  using json::Sink::write_all;
  // Adds `bytes` bytes; 0 bytes never fail.
  json::Status write_all(std::uint64_t bytes) {
    if (add(bytes)) return json::ok();
    return std::unexpected(json::Error("limit"));
  }
};

// A record's `serialize` run over a counter: the length of the text it writes.
template <class Record>
std::uint64_t counted_length(const Record& record) {
  JsonByteCounter counter;
  json::Emitter out(counter);
  record.serialize(out);
  return counter.count();
}

// A record's `serialize` run over `sink`: its length added to the sink's count, or "limit".
template <class Record>
json::Status count_within(ByteLimitSink& sink, const Record& record) {
  json::Emitter out(sink);
  record.serialize(out);
  return out.status();
}

}  // namespace qo::structured
