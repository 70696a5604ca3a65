// Throughput of the JSON toolkit on a 10 MB document of mixed objects: reading into buffered
// content and value trees, skipping, reading records through a codec, and compact writing.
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

struct Item {
  std::string id;
  double x = 0;
  double y = 0;
  std::uint64_t index = 0;
  bool visible = false;
  std::optional<std::string> label;
  std::vector<double> widths;
};

constinit const json::Codec<std::optional<std::string>> kLabel = json::optional_of(json::kString);
constinit const json::Codec<std::vector<double>> kWidths = json::list_of(json::kF64);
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

double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const char* g_only = nullptr;  // run only the measurement with this name

template <class F>
void measure(const char* name, std::size_t bytes, F&& run) {
  if (g_only != nullptr && std::string_view(name) != g_only) return;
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
  const json::Content content = json::parse_content(text).value();
  const json::Value value = json::parse_value(text).value();
  const std::vector<Item> items = json::read_text(text, kItems).value();

  measure("parse buffered content", text.size(), [&] { (void)json::parse_content(text).value(); });
  measure("parse value tree", text.size(), [&] { (void)json::parse_value(text).value(); });
  measure("skip", text.size(), [&] {
    json::TextReader reader(text);
    (void)reader.skip().value();
  });
  measure("read records from text", text.size(), [&] { (void)json::read_text(text, kItems).value(); });
  measure("read records from content", text.size(), [&] { (void)json::read_content(content, kItems).value(); });
  const std::size_t written = json::to_compact_text(content).size();
  measure("write buffered content", written, [&] { (void)json::to_compact_text(content); });
  measure("write value tree", written, [&] { (void)json::to_compact_text(value); });
  const std::size_t record_bytes = json::write_text(items, kItems).size();
  measure("write records", record_bytes, [&] { (void)json::write_text(items, kItems); });
  measure("count records", record_bytes, [&] { (void)json::text_length(items, kItems); });
  return 0;
}
