// 250000 fixed-name lookups over a package of 5000 entries through the case-folded name index.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "package/reader/parts/package_entries.h"

int main() {
  std::vector<qo::reader::PackageEntry> entries;
  for (int i = 0; i < 5000; ++i) {
    // Stored names and wanted names differ in the case of both folder and extension, so a hit
    // depends on case folding.
    entries.push_back({"word/media/Image" + std::to_string(i) + ".PNG", {}});
  }
  const qo::reader::PackageEntryTable table = qo::reader::PackageEntryTable::of(std::move(entries));
  std::vector<std::string> wanted;
  for (int i = 0; i < 5000; ++i) wanted.push_back("WORD/MEDIA/image" + std::to_string(i) + ".png");
  wanted.push_back("word/settings.xml");  // a miss

  const auto start = std::chrono::steady_clock::now();
  std::size_t found = 0;
  for (int i = 0; i < 250000; ++i) {
    // The list holds 5001 names, so 250000 lookups go round it 49 full times and reach the miss at
    // its end 49 times. With every other name found, the count is 249951.
    found += qo::reader::find_package_entry(table, wanted[i % wanted.size()]) != nullptr;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("250000 lookups over 5000 entries: %.3f s (%zu found)\n", seconds, found);
  // The exit status depends on the time alone; the count is only printed.
  return seconds < 1.0 ? 0 : 1;
}
