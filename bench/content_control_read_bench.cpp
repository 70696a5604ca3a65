// The content-control read's visit bound: one inline control whose content holds as many items as
// the whole collection may visit (16,000,000 chunks and items, its embed and pilcrow included) is
// collected, and one item more is refused; each is timed.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "content_controls/session_fixture.h"
#include "edit/content_controls/story_control_collection.h"

namespace {

using namespace content_controls_test;

// Collects a body of one paragraph holding one inline control with `items` content items.
bool collect_with_items(std::uint64_t items, bool expect_refusal) {
  Session session;
  session.record();
  session.story("body", {inline_control({}, std::vector<Any>(items)), pilcrow("1")});
  double seconds = qo::bench::best_seconds([&] {
    const auto txn = session.document.doc().read();
    auto collection = qo::controls::collect_story_controls(session.document, txn);
    if (expect_refusal) {
      return !collection && collection.error().message == "a content-control read visits at most 16000000 stream chunks";
    }
    return collection.has_value() && collection->controls.size() == 1;
  });
  std::printf("%llu items (%s): %.3f s\n", static_cast<unsigned long long>(items),
              expect_refusal ? "refused" : "collected", seconds);
  return seconds >= 0;
}

}  // namespace

int main() {
  // The embed and the pilcrow are two of the visits.
  const std::uint64_t most = qo::controls::kMaxControlChunks - 2;
  const bool ok = collect_with_items(most, false) && collect_with_items(most + 1, true);
  if (!ok) std::printf("unexpected result\n");
  return ok ? 0 : 1;
}
