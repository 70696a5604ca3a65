// Writes one archive through the package's ZIP writer to the path given, so the Python tests can
// read it back with another ZIP reader.
#include <cstdio>
#include <string>
#include <vector>

#include "package/writer/zip_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zip_writer_sample <archive path>\n");
    return 2;
  }
  const std::string document = "<w:document>" + std::string(4000, 'x') + "</w:document>";
  const std::vector<std::pair<std::string, std::string>> parts = {
      {"[Content_Types].xml", "<Types/>"},
      {"word/document.xml", document},
      {"word/media/caf\xC3\xA9.bin", "\x01\x02\x03"},
      {"empty.txt", ""},
  };
  std::vector<qo::writer::ZipEntryView> entries;
  for (const auto& [name, text] : parts) {
    entries.push_back({name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}});
  }
  const auto archive = qo::writer::write_zip_package(entries);
  if (!archive) {
    std::fprintf(stderr, "%s\n", archive.error().message().c_str());
    return 1;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  const bool written = std::fwrite(archive->data(), 1, archive->size(), out) == archive->size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
