// Reading structured content whose blocks nest 50 content controls deep: the time per megabyte
// stays flat from 2.5 MB to 10 MB, because nested blocks are read in place from the buffered
// value of their story's block instead of being copied at every level.
#include <malloc.h>

#include <algorithm>

#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "edit/structured/structured_content.h"

namespace {

constexpr int kControlDepth = 50;

// Works from the inside out: it starts with one paragraph, then each pass wraps the text so far in
// another content control. After 50 passes the paragraph is the only leaf, and it alone carries
// the serial number in its id.
std::string nested_block(int serial) {
  const std::string anchor = R"({"kind":"paragraph","story":"body","paraId":"1A2B3C4D"})";
  const std::string control =
      R"({"controlId":"c","ooxmlId":"7","controlType":"richText","tag":"t","alias":null,"lock":null,"showingPlaceholder":false,"dataBound":false})";
  std::string block = R"({"id":"s0.b)" + std::to_string(serial) + R"(","anchor":)" + anchor +
                      R"(,"kind":"paragraph","paragraph":{"styleId":"Normal","inlines":[{"id":"i","anchor":)" + anchor +
                      R"(,"marks":[{"kind":"bold"}],"link":null,"revisions":[],"kind":"text","text":"Some text \"quoted\""}]}})";
  for (int level = 0; level < kControlDepth; ++level)
    block = R"({"id":"b","anchor":)" + anchor + R"(,"kind":"contentControl","control":)" + control +
            R"(,"story":null,"blocks":[)" + block + "]}";
  return block;
}

// Appends whole blocks until their text reaches the target, so the result is larger than the
// target by at most part of one block, plus the commas and the envelope around the blocks.
std::string make_document(std::size_t target) {
  std::string blocks;
  for (int serial = 0; blocks.size() < target; ++serial) {
    if (serial > 0) blocks += ',';
    blocks += nested_block(serial);
  }
  return R"({"schemaVersion":1,"revisionView":"accepted","anchorScope":"snapshot","includedStories":["body"],)"
         R"("includeFormatting":true,"stories":[{"story":"body","kind":"body","part":"word/document.xml","noteId":null,)"
         R"("comment":null,"uses":[],"blocks":[)" +
         blocks + R"(]}],"diagnostics":[],"truncated":false})";
}

}  // namespace

int main() {
  // The size below multiplies by 2^18 bytes, so 10 quarters give 2,621,440 bytes, which is 2.5 MB
  // when a megabyte is 2^20 bytes.
  for (std::size_t megabytes4 : {10, 20, 40}) {  // in quarters of a megabyte
    const std::string text = make_document(megabytes4 * (1u << 18));
    std::size_t peak_in_use = 0;
    const double seconds = qo::bench::best_seconds([&] {
      auto read = qo::structured::DocxStructuredContent::deserialize(text);
      // Sampled while the result is still alive, so the figure includes the value just read as
      // well as the input text. It is the largest sample over the runs, not the highest point
      // reached during a read.
      peak_in_use = std::max<std::size_t>(peak_in_use, mallinfo2().uordblks);
      return read.has_value();
    });
    // Uses the real length of the text, not the target, so the time per megabyte is right despite
    // the overshoot.
    const double mb = static_cast<double>(text.size()) / (1 << 20);
    std::printf("structured content, %5.1f MB, controls %d deep: read %.3f s (%.1f ms/MB), heap in use %.1f MB\n", mb,
                kControlDepth, seconds, seconds * 1000 / mb, static_cast<double>(peak_in_use) / (1 << 20));
  }
  return 0;
}
