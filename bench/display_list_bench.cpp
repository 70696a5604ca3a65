// Reading and writing a display list grows linearly with its size: N primitives of the four
// common kinds in pages of 1000, for N and 4N (4N is 10^6 primitives, about 150 MB of text).
#include <chrono>
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "layout/display_list/display_list_json.h"

namespace {

using qo::bench::best_seconds;

// Needs at least one primitive: a page is opened only inside the loop, while the closing text is
// added in any case and would otherwise be unbalanced.
std::string display_list_text(int primitives) {
  // Adjacent literals join into one string, so only a comma between them ends an entry: these
  // seven literals make four primitives.
  const char* kinds[] = {
      R"({"kind":"rect","x":10,"y":20.5,"w":30,"h":4.25,"fill":"#ff0000","docStart":12,"blockId":3})",
      R"({"kind":"line","x1":0,"y1":0,"x2":100.5,"y2":0,"strokeWidth":1,"color":"#000000","role":"table-border",)"
      R"("borderStyle":"solid","borderOwner":"cell","cell":{"row":1,"col":2,"rowSpan":1,"colSpan":1}})",
      R"({"kind":"text","text":"Hello world","x":72,"baselineY":96.5,"width":60.25,"font":"400 16px serif",)"
      R"("color":"#000000","docStart":1,"docEnd":12,"paraId":"00000001","lineIndex":0})",
      R"({"kind":"glyphRun","fontId":0,"size":16,"color":"#000","text":"ab","glyphs":[[3,10.5,20,0,7.25],)"
      R"([4,17.75,20,1,8]],"bidiLevel":0})",
  };
  std::string text = R"({"contractVersion":1,"pages":[)";
  for (int i = 0; i < primitives; ++i) {
    // At a page boundary the previous page is closed and no comma is written, since the next
    // primitive is the first of its array. For i = 1000 this closes page 0 and opens pageIndex 1;
    // for i = 0 there is nothing to close.
    if (i % 1000 == 0) {
      if (i != 0) text += "]},";
      text += R"({"pageIndex":)" + std::to_string(i / 1000) + R"(,"width":816,"height":1056,"primitives":[)";
    } else {
      text += ',';
    }
    // A full page of 1000 is a multiple of four, so each kind appears 250 times on it.
    text += kinds[i % 4];
  }
  // Closes, in order, the primitives array, the last page, the pages array and the root object.
  return text + "]}]}";
}

}  // namespace

int main() {
  double read_times[2] = {};
  double write_times[2] = {};
  const int sizes[2] = {250'000, 1'000'000};
  for (int s = 0; s < 2; ++s) {
    const std::string text = display_list_text(sizes[s]);
    // This untimed read reports a parse error with its message, and its result is the list that
    // the write measurement needs.
    auto list = qo::display::read_display_list(text);
    if (!list) {
      std::printf("read failed: %s\n", list.error().display().c_str());
      return 1;
    }
    read_times[s] = best_seconds([&] { return qo::display::read_display_list(text).has_value(); });
    write_times[s] = best_seconds([&] { return !qo::display::write_display_list(*list).empty(); });
    // Megabytes here are decimal, 10^6 bytes, and count the text that was read, not the text that
    // was written.
    std::printf("%d primitives, %.1f MB: read %.3f s, write %.3f s\n", sizes[s], text.size() / 1e6,
                read_times[s], write_times[s]);
  }
  std::printf("four times the primitives: read x%.2f, write x%.2f\n", read_times[1] / read_times[0],
              write_times[1] / write_times[0]);
  return 0;
}
