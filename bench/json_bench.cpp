// Throughput of the JSON toolkit on a 10 MB document of mixed objects: reading into buffered
// content and value trees, skipping, reading records through a codec, and compact writing; also
// many short records written one by one.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"

namespace json = qo::json;

namespace {

// The record form of one array element. The document also gives each element an "extra" member
// that has no field here, so reading records has to pass over it.
struct Item {
  std::string id;
  double x = 0;
  double y = 0;
  std::uint64_t index = 0;
  bool visible = false;
  std::optional<std::string> label;
  std::vector<double> widths;
};

// The field table below refers to these codecs, so they come first. Being constinit, they are
// ready before any code runs, with no dependence on initialization order.
constinit const json::Codec<std::optional<std::string>> kLabel = json::optional_of(json::kString);
constinit const json::Codec<std::vector<double>> kWidths = json::list_of(json::kF64);
// Ties each JSON name to a member and its codec. Only "visible" and "label" have a presence rule
// of their own, and an empty label is left out when writing.
constexpr json::FieldDesc kItemFields[] = {
    json::field<&Item::id>("id", json::kString),
    json::field<&Item::x>("x", json::kF64),
    json::field<&Item::y>("y", json::kF64),
    json::field<&Item::index>("index", json::kU64),
    json::field<&Item::visible>("visible", json::kBool, json::Presence::Defaulted),
    json::field<&Item::label>("label", kLabel, json::Presence::Optional, json::OnWrite::OmitIfAbsent),
    json::field<&Item::widths>("widths", kWidths),
};
constexpr json::RecordDesc kItemDesc{"struct Item", kItemFields};
constinit const json::Codec<Item> kItem = json::record_codec<Item>(kItemDesc);
constinit const json::Codec<std::vector<Item>> kItems = json::list_of(kItem);

// The size is tested before each record, so the text passes the target by at most the last record
// and the closing bracket. Record 3, for example, has x 0.750000, y 3.5, visible false and a
// label, since 3 is divisible by three and odd.
std::string make_document(std::size_t target) {
  std::string text = "[";
  for (std::size_t i = 0; text.size() < target; ++i) {
    if (i > 0) text += ',';
    text += "{\"id\":\"item-" + std::to_string(i) + "\",\"x\":" + std::to_string(i * 0.25) +
            ",\"y\":" + std::to_string(i % 977) + ".5,\"index\":" + std::to_string(i) +
            ",\"visible\":" + (i % 3 ? "true" : "false") +
            (i % 2 ? ",\"label\":\"Caf\\u00e9 \\\"quoted\\\" text with some length\"" : "") +
            ",\"widths\":[12.5,7,3.25,1e-3],\"extra\":{\"skip\":[1,2,{\"deep\":null}]}}";
  }
  text += "]";
  return text;
}

// The clock's starting point has no meaning here; only the difference between two calls is used.
double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Points into argv, which lives as long as the program. While it is null, every measurement runs.
const char* g_only = nullptr;  // run only the measurement with this name

bool wanted(const char* name) { return g_only == nullptr || std::string_view(name) == g_only; }

// Calls the function six times: once untimed, so that caches and lazily built inputs are ready,
// then five timed rounds of which the fastest counts. The rate is in decimal megabytes: 10,000,000
// bytes in 0.02 s gives 500 MB/s.
template <class F>
void measure(const char* name, std::size_t bytes, F&& run) {
  run();  // warm up
  constexpr int kRounds = 5;
  double best = 1e30;
  for (int i = 0; i < kRounds; ++i) {
    // CPU time of this thread: the machine may be shared, wall time would count other work.
    const double start = thread_seconds();
    run();
    best = std::min(best, thread_seconds() - start);
  }
  std::printf("%-28s %8.1f MB/s\n", name, static_cast<double>(bytes) / best / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_only = argv[1];
  const std::string text = make_document(10 * 1000 * 1000);
  std::printf("document: %zu bytes\n", text.size());
  // Inputs are built only for the measurements that run, so a single one can be profiled alone.
  std::optional<json::ContentTree> content;
  std::optional<json::ValueTree> value;
  std::optional<std::vector<Item>> items;
  // Parses on the first call and keeps the tree in the optional, so later calls return a reference
  // to the same tree without parsing again.
  auto need_content = [&]() -> const json::Content& {
    if (!content) content = json::parse_content(text).value();
    return *content;
  };
  auto need_value = [&]() -> const json::Value& {
    if (!value) value = json::parse_value(text).value();
    return *value;
  };
  auto need_items = [&]() -> const std::vector<Item>& {
    if (!items) items = json::read_text(text, kItems).value();
    return *items;
  };

  if (wanted("parse buffered content"))
    measure("parse buffered content", text.size(), [&] { (void)json::parse_content(text).value(); });
  if (wanted("parse value tree"))
    measure("parse value tree", text.size(), [&] { (void)json::parse_value(text).value(); });
  if (wanted("skip"))
    measure("skip", text.size(), [&] {
      // A reader moves through the text as it skips, so each run starts with a new one.
      json::TextReader reader(text);
      (void)reader.skip().value();
    });
  if (wanted("read records from text"))
    measure("read records from text", text.size(), [&] { (void)json::read_text(text, kItems).value(); });
  // If the tree is not built yet, the warm-up run builds it, so the timed rounds only read records
  // from it. The rate is still based on the size of the source text.
  if (wanted("read records from content"))
    measure("read records from content", text.size(),
            [&] { (void)json::read_content(need_content(), kItems).value(); });
  if (wanted("write buffered content")) {
    const json::Content& tree = need_content();
    // The rate uses the length of the text written, which can differ from that of the source
    // document.
    measure("write buffered content", json::to_compact_text(tree).size(),
            [&] { (void)json::to_compact_text(tree); });
  }
  if (wanted("write value tree")) {
    const json::Value& tree = need_value();
    measure("write value tree", json::to_compact_text(tree).size(), [&] { (void)json::to_compact_text(tree); });
  }
  // Both measurements share the records and the byte count, so either name is enough to prepare
  // them. Counting is rated by the bytes that writing would produce, which makes the two rates
  // comparable.
  if (wanted("write records") || wanted("count records")) {
    const std::vector<Item>& records = need_items();
    const std::size_t record_bytes = json::write_text(records, kItems).size();
    if (wanted("write records"))
      measure("write records", record_bytes, [&] { (void)json::write_text(records, kItems); });
    if (wanted("count records"))
      measure("count records", record_bytes, [&] { (void)json::text_length(records, kItems); });
  }
  if (wanted("write small records")) {
    // Many short texts, as the engine mostly writes them: each call builds its own string.
    const Item item{"item-17", 4.25, 17.5, 17, true, std::nullopt, {12.5, 7, 3.25, 1e-3}};
    constexpr std::size_t kWrites = 100000;
    // One run is 100000 writes, so the byte count is that many times the length of one text. The
    // item has no label, so its text has no "label" member.
    measure("write small records", kWrites * json::write_text(item, kItem).size(), [&] {
      for (std::size_t i = 0; i < kWrites; ++i) (void)json::write_text(item, kItem);
    });
  }
  return 0;
}
