// Paragraph identities of an editing document: recording 500,000 synthetic paragraphs of one
// story, and 100,000 allocations for one seed whose 64 hashed candidates are all taken, so each
// falls back to the upward search. Each runs at a tenth of the size as well: the times should
// grow by about ten, not a hundred.
#include <cstdio>
#include <span>
#include <string>

#include "bench_timing.h"
#include "edit/core/paragraph_identities.h"
#include "edit/core/raw_ops.h"

using namespace qo::edit;
using qo::crdt::Any;

namespace {

// One story of `count` synthetic paragraphs "p", written as one batch.
void write_synthetic_story(EditingDoc& doc, std::uint32_t count) {
  const std::vector<std::string> names = {"body"};
  (void)doc.insert_stories(names);
  ChunkList ops;
  ops.reserve(2 * count + 1);
  ops.push_back({RawOp::Delete{0, 1}});
  for (std::uint32_t i = 0; i < count; ++i) {
    ops.push_back({RawOp::InsertText{"p", {}, 2 * i}});
    ops.push_back({RawOp::InsertEmbed{"pilcrow", {{"paraOrigin", Any::text("synthetic")}}, {}, 2 * i + 1}});
  }
  auto txn = doc.doc().write(local_origin());
  (void)write_raw_block(txn, "body", std::move(ops));
}

double record_seconds(std::uint32_t paragraphs) {
  EditingDoc doc;
  write_synthetic_story(doc, paragraphs);
  std::size_t recorded = 0;
  const double seconds = qo::bench::best_seconds([&] {
    auto txn = doc.doc().read();
    recorded = collect_seen_identities(txn).synthetic.size();
    return recorded == paragraphs;
  });
  std::printf("record %u synthetic paragraphs: %.3f s\n", paragraphs, seconds);
  return seconds;
}

double allocation_seconds(std::uint32_t allocations) {
  const double seconds = qo::bench::best_seconds([&] {
    EditingDoc doc;
    auto txn = doc.doc().read();
    IdAllocator allocator(doc, txn);
    const std::string_view seed = "abc";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    doc.seen_identities()->with([&](std::optional<SeenIdentities>& record) {
      for (std::uint32_t attempt = 0; attempt < 64; ++attempt) {
        record->ids.insert(qo::reader::hashed_para_id_candidate(bytes, attempt));
      }
    });
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < allocations; ++i) last = allocator.allocate(seed);
    return last >= allocations;
  });
  std::printf("%u allocations past 64 taken candidates: %.3f s\n", allocations, seconds);
  return seconds;
}

}  // namespace

int main() {
  const double small_record = record_seconds(50000);
  const double large_record = record_seconds(500000);
  const double small_allocations = allocation_seconds(10000);
  const double large_allocations = allocation_seconds(100000);
  std::printf("growth for ten times the work: record %.1fx, allocate %.1fx\n",
              large_record / small_record, large_allocations / small_allocations);
  return 0;
}
