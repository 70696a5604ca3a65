#pragma once
// Shared by the package-opening benchmarks: an in-memory package of stored (uncompressed) entries,
// and the timing of one open.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "model/paragraph.h"
#include "model/run.h"
#include "package/reader/package_reader.h"
#include "zip/zip_fixture.h"

namespace qo::bench {

struct PartText {
  std::string name;
  std::string text;
};

inline std::string stored_package(std::vector<PartText> parts) {
  std::vector<test::ZipFixtureEntry> entries;
  entries.reserve(parts.size());
  for (PartText& part : parts) {
    test::ZipFixtureEntry entry;
    entry.name = std::move(part.name);
    entry.data = std::move(part.text);
    entry.method = 0;
    entries.push_back(std::move(entry));
  }
  return test::build_zip(entries);
}

// Opens `package` once and prints the time and `describe` of the result (or the error).
// Returns the seconds taken, or a negative number when the open failed.
inline double time_open(const char* what, const std::string& package,
                        const package::ParseLimits& limits,
                        const std::function<std::string(const reader::ParsedPackage&)>& describe) {
  const auto start = std::chrono::steady_clock::now();
  auto parsed = reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(package.data()), package.size()}, {}, limits);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string outcome = parsed ? describe(*parsed) : "failed: " + parsed.error().message();
  std::printf("%s (%.1f MB package): %.3f s, %s\n", what, package.size() / 1e6, seconds,
              outcome.c_str());
  return parsed ? seconds : -1.0;
}

// Calls `visit` on each item of run content in the runs directly inside the body's paragraphs.
inline void visit_body_run_content(const reader::ParsedPackage& parsed,
                                   const std::function<void(const model::RunContent&)>& visit) {
  for (const auto& block : parsed.document.package.document.content) {
    const auto* paragraph = block.get_if<model::Paragraph>();
    if (paragraph == nullptr) continue;
    for (const auto& item : paragraph->get().content) {
      const auto* node = std::get_if<model::InlineNode>(&item);
      const auto* run = node ? node->get_if<model::Run>() : nullptr;
      if (run == nullptr) continue;
      for (const auto& content : run->content) visit(content);
    }
  }
}

inline void print_peak_memory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %.0f MB\n", usage.ru_maxrss / 1024.0);
}

}  // namespace qo::bench
