// The editing document on a large story: 500,000 paragraphs (about 20 MB of text, one embedded
// map per paragraph) written as one delta, the maps filled, one formatting delta for each of
// three attribute names, the story listed, and 100,000 sticky positions made, encoded, decoded and
// resolved. A story a tenth that size runs the same lookups, so their cost per call can be compared.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "edit/crdt/doc.h"
#include "edit/crdt/doc_state.h"

using namespace qo::crdt;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// "VmRSS:" for the memory held now, "VmHWM:" for the peak.
long status_mib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size())) / 1024;
  }
  return -1;
}

struct Story {
  std::vector<std::uint32_t> starts;  // position of each paragraph's first character
  std::uint32_t paragraph_len = 0;
};

void run(std::uint32_t paragraphs, bool report_memory) {
  std::printf("-- %u paragraphs\n", paragraphs);
  Doc doc(1, "bench", {"stories"});
  std::optional<TextRef> text;
  Story story;
  const std::string sample = "The quick brown fox jumps over the lazy dog. ";
  auto start = Clock::now();
  {
    auto txn = doc.write({1});
    text = txn.root_map("stories")->set_text(txn, "body");
    std::vector<DeltaStep> delta;
    delta.reserve(2 * paragraphs);
    std::uint32_t position = 0;
    for (std::uint32_t p = 0; p < paragraphs; ++p) {
      std::string words = sample.substr(p % 7, 38);
      story.starts.push_back(position);
      story.paragraph_len = static_cast<std::uint32_t>(words.size());
      position += story.paragraph_len + 1;
      delta.push_back(DeltaStep::insert_text(std::move(words)));
      delta.push_back(DeltaStep::insert_map());
    }
    text->apply_delta(txn, delta);
    std::printf("delta of %zu steps: %.2f s\n", delta.size(), seconds_since(start));

    start = Clock::now();
    std::uint32_t filled = 0;
    for (const Chunk& chunk : text->chunks(txn)) {
      if (const Out* out = std::get_if<Out>(&chunk.content)) {
        const MapRef& map = std::get<MapRef>(*out);
        map.set(txn, "_kind", Any::text("pilcrow"));
        map.set(txn, "paraId", Any::text("1:" + std::to_string(filled++)));
      }
    }
    std::printf("maps filled: %.2f s\n", seconds_since(start));

    start = Clock::now();
    const char* names[] = {"bold", "fontFamily", "size"};
    for (int name = 0; name < 3; ++name) {
      std::vector<DeltaStep> format;
      std::uint32_t cursor = 0;
      for (std::uint32_t p = 0; p < paragraphs; ++p) {
        if ((p + static_cast<std::uint32_t>(name)) % 3 == 0) continue;
        Any value = name == 0   ? Any::boolean(true)
                    : name == 1 ? Any::text(p % 2 ? "Arial" : "Calibri")
                                : Any::integer(20 + p % 4);
        // The first word keeps its own formatting, so runs get cut inside paragraphs too.
        const std::uint32_t from = story.starts[p] + 4;
        format.push_back(DeltaStep::retain(from - cursor));
        format.push_back(DeltaStep::format(story.paragraph_len - 4, AnyMap{{names[name], std::move(value)}}));
        cursor = from + story.paragraph_len - 4;
      }
      text->apply_delta(txn, format);
    }
    std::printf("three formatting deltas: %.2f s\n", seconds_since(start));
    start = Clock::now();
  }
  std::printf("commit: %.2f s\n", seconds_since(start));
  // Resident as a user's process sees it: what the allocator keeps of the freed deltas counts too.
  if (report_memory) std::printf("resident after the commit: %ld MiB\n", status_mib("VmRSS:"));

  auto txn = doc.read();
  start = Clock::now();
  const auto chunks = text->chunks(txn);
  std::printf("listing: %zu chunks, %.2f s\n", chunks.size(), seconds_since(start));

  std::mt19937 random(5);
  const std::uint32_t len = text->len(txn);
  constexpr int kLookups = 100000;
  std::vector<std::vector<std::uint8_t>> encoded;
  encoded.reserve(kLookups);
  start = Clock::now();
  for (int i = 0; i < kLookups; ++i) {
    const auto position = text->sticky_at(txn, random() % len, i % 2 ? Association::Before : Association::After);
    encoded.push_back(encode_sticky_v1(*position));
  }
  const double made = seconds_since(start);
  start = Clock::now();
  std::uint64_t sum = 0;
  for (const auto& bytes : encoded) sum += txn.resolve_sticky(*decode_sticky_v1(bytes))->second;
  const double resolved = seconds_since(start);
  std::printf("%d positions: made and encoded %.3f s (%.2f us each), decoded and resolved %.3f s (%.2f us each) [%llu]\n",
              kLookups, made, made * 1e6 / kLookups, resolved, resolved * 1e6 / kLookups,
              static_cast<unsigned long long>(sum % 10));
  if (report_memory) {
    const auto& state = txn.state();
    std::printf("runs: %zu (%zu bytes each), text units: %zu, shared types: %zu, peak resident %ld MiB\n",
                state.nodes.size(), sizeof(detail::TextNode), state.units.size(), state.types.size(),
                status_mib("VmHWM:"));
  }
}

}  // namespace

int main() {
  run(50000, false);
  run(500000, true);
  return 0;
}
