// Opening: every package of the shared corpus, and a body of 100000 paragraphs that all repeat one
// id (each needs a fresh id drawn against a growing set).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "edit/open_document.h"
#include "model/paragraph.h"

namespace {

// The id is the same for every paragraph; only the flag tells a later holder from the first one.
qo::model::BlockContent repeated_paragraph(bool repeated) {
  qo::model::Paragraph paragraph;
  paragraph.para_id = "1A2B3C4D";
  if (repeated) paragraph.repeated_para_id = true;
  return qo::model::Shared<qo::model::Paragraph>(std::move(paragraph));
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Binary mode keeps the bytes of a package as stored. A file that can't be opened yields an empty
// vector, not an error.
std::vector<std::uint8_t> read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path corpus = argc > 1 ? argv[1] : QO_CORPUS_DIR;
  // Without a corpus directory this half is skipped and only the repeated ids are timed.
  if (std::filesystem::is_directory(corpus)) {
    std::size_t files = 0, opened = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& item : std::filesystem::recursive_directory_iterator(corpus)) {
      if (!item.is_regular_file() || item.path().extension() == ".md") continue;
      ++files;
      // The time covers reading the files as well as opening them, and packages that fail to open
      // count in the total too.
      opened += qo::edit::open_document(read_all(item.path()), {}).has_value();
    }
    std::printf("corpus: %zu of %zu packages opened in %.3f s\n", opened, files, seconds_since(start));
  }

  std::vector<qo::model::BlockContent> body;
  // The first paragraph is left unflagged, so 99,999 are marked as repeats. The clock starts only
  // after the body is built.
  for (int i = 0; i < 100000; ++i) body.push_back(repeated_paragraph(i > 0));
  qo::edit::RestampMap map;
  const auto start = std::chrono::steady_clock::now();
  qo::edit::collect_paragraph_identities(body, {}, map);
  const double seconds = seconds_since(start);
  std::printf("100000 repeated ids given fresh ones: %.3f s (%zu map entries)\n", seconds, map.size());
  // Only the repeated-id run decides the exit code; corpus failures are just printed.
  return seconds < 2.0 ? 0 : 1;
}
