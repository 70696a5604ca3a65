// The package writer's lexical passes and ZIP limits at full size: a 128 MiB part scanned and
// stamped, a million paragraphs stamped, a root declaring 100000 numbered prefixes over 100000
// stamped paragraphs (each pass must stay linear), and the real content limit of the ZIP writer.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "package/writer/part_paragraph_ids.h"
#include "package/writer/zip_writer.h"
#include "package/zip/zip_format.h"

namespace {

using qo::writer::IdsByOrdinal;

template <class Work>
double seconds_of(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string hex_id(std::uint32_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", value);
  return digits;
}

// A main part of `paragraphs` paragraphs, each a run of `text_bytes` bytes.
std::string main_part(std::string root_attributes, std::size_t paragraphs, std::size_t text_bytes) {
  const std::string paragraph =
      "<w:p w:rsidR=\"00AB12CD\"><w:r><w:t xml:space=\"preserve\">" + std::string(text_bytes, 't') +
      "</w:t></w:r></w:p>";
  std::string part = "<?xml version=\"1.0\"?><w:document " + root_attributes + "><w:body>";
  part.reserve(part.size() + paragraphs * paragraph.size() + 32);
  for (std::size_t i = 0; i < paragraphs; ++i) part += paragraph;
  part += "</w:body></w:document>";
  return part;
}

IdsByOrdinal every_paragraph(std::size_t paragraphs) {
  IdsByOrdinal ids;
  for (std::uint32_t i = 0; i < paragraphs; ++i) ids.emplace_hint(ids.end(), i, hex_id(i + 1));
  return ids;
}

bool stamp_run(const char* label, const std::string& part, const IdsByOrdinal& ids,
               bool declare_on_root = true) {
  std::optional<std::vector<qo::writer::ScannedParagraph>> scanned;
  const double scan = seconds_of([&] { scanned = qo::writer::scan_paragraph_ids(part); });
  std::optional<std::string> stamped;
  const double stamp = seconds_of([&] { stamped = qo::writer::stamp_para_ids(part, ids, declare_on_root); });
  std::printf("%s: %.1f MiB, %zu paragraphs scanned in %.3f s, %zu stamped in %.3f s\n", label,
              static_cast<double>(part.size()) / (1 << 20), scanned ? scanned->size() : 0, scan,
              ids.size(), stamp);
  return scanned && stamped;
}

bool zip_limit_run() {
  const std::uint64_t half = qo::zip::MAX_INFLATED_BYTES / 2;
  const std::vector<std::uint8_t> first(half, 0);
  std::vector<std::uint8_t> second(half, 0);
  std::vector<qo::writer::ZipEntryView> entries = {{"a.bin", first}, {"b.bin", second}};
  bool exact = false;
  const double exact_time = seconds_of([&] { exact = qo::writer::write_zip_package(entries).has_value(); });
  second.push_back(0);
  entries[1].bytes = second;
  std::string over_message;
  const double over_time = seconds_of([&] {
    const auto over = qo::writer::write_zip_package(entries);
    over_message = over ? "written" : over.error().message();
  });
  std::printf("zip of exactly the limit: %s in %.3f s; one byte more: %s in %.3f s\n",
              exact ? "written" : "refused", exact_time, over_message.c_str(), over_time);
  return exact && over_message == "inflated size exceeds 536870912 bytes";
}

}  // namespace

int main() {
  bool ok = true;
  {
    const std::string part = main_part("xmlns:w=\"w\"", 1u << 20, 60);
    ok = stamp_run("128 MiB part, every 64th paragraph", part, [] {
      IdsByOrdinal ids;
      for (std::uint32_t i = 0; i < (1u << 20); i += 64) ids.emplace(i, hex_id(i + 1));
      return ids;
    }()) && ok;
  }
  {
    const std::size_t paragraphs = 1000000;
    ok = stamp_run("a million paragraphs", main_part("xmlns:w=\"w\"", paragraphs, 4),
                   every_paragraph(paragraphs)) && ok;
  }
  {
    // w14 bound elsewhere and 100000 numbered prefixes taken: every paragraph declares the next
    // one, and the search for a free number and for another prefix of the w14 namespace must not
    // start again for each paragraph.
    std::string root = "xmlns:w=\"w\" xmlns:w14=\"urn:other\"";
    for (int i = 0; i < 100000; ++i) root += " xmlns:w14p" + std::to_string(i) + "=\"urn:taken\"";
    const std::size_t paragraphs = 100000;
    ok = stamp_run("100000 prefixes over 100000 paragraphs", main_part(root, paragraphs, 4),
                   every_paragraph(paragraphs), false) && ok;
  }
  ok = zip_limit_run() && ok;
  return ok ? 0 : 1;
}
