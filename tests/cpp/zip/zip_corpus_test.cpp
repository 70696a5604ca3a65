/*
 * Reads the .docx files under a corpus directory, set at build time, through the ZIP reader and
 * stops at the first one that fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "package/zip/archive.h"

namespace {

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty string, which Archive::open then refuses.
std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every entry of every real package in the corpus opens and inflates with a matching checksum.
TEST(ZipCorpus, EveryEntryOfEveryPackageReads) {
  const std::filesystem::path corpus = QO_CORPUS_DIR;
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::size_t packages = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(corpus)) {
    if (file.path().extension() != ".docx") continue;
    ++packages;
    const std::string bytes = file_bytes(file.path());
    auto archive = qo::zip::Archive::open(bytes);
    ASSERT_TRUE(archive) << file.path() << ": " << archive.error().message();
    for (std::size_t i = 0; i < archive->entry_count(); ++i) {
      auto entry = archive->open_entry(i);
      ASSERT_TRUE(entry) << file.path() << " #" << i << ": " << entry.error().message();
      // The cap must not cut the data short, since the checksum is compared only at its end.
      auto data = entry->read_up_to(UINT64_MAX);
      ASSERT_TRUE(data) << file.path() << " " << entry->name() << ": " << data.error().message();
    }
  }
  // A missing corpus skips the test, but a present one without packages fails.
  EXPECT_GT(packages, 0u);
}

}  // namespace
