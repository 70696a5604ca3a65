// Times the XML reader on hostile shapes, on a large synthetic body and, when a directory is
// given as the first argument, on every XML entry of the DOCX packages below it
// ("--synthetic-only" runs the synthetic body alone, "--corpus-only DIR" the corpus alone and
// "--files A B ..." parses the given XML files once each, for profiling).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "package/zip/archive.h"
#include "package/parse_budget.h"
#include "xml/xml_reader.h"

namespace {

using qo::package::ParseBudget;
using qo::package::ParseLimits;

// Read in one go: a byte-wise read would cost more than the parses profiled after it.
std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Cuts the buffer to what was really read, so a short read leaves no trailing zero bytes for the
  // parser.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

double milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Bytes divided by 1,000 and by milliseconds equals megabytes of 10^6 bytes per second: 8,000,000
// bytes in 40 ms print as 200 MB/s. A time of zero is replaced by a tiny value to avoid dividing
// by zero.
void report(const char* what, double ms, std::size_t bytes) {
  std::printf("%-44s %9.1f ms  %8.1f MB/s\n", what, ms, bytes / 1e3 / (ms > 0 ? ms : 1e-9));
}

// Makes a fresh budget for the parse, so nothing used up by an earlier case counts against this
// one. The parsed tree is a temporary that dies inside the lambda, so freeing it is part of the
// time. A refused input is still reported, with a note.
void time_parse(const char* what, const std::string& input, const ParseLimits& limits) {
  bool ok = false;
  const double ms = milliseconds([&] {
    ParseBudget budget(limits);
    ok = qo::xml::parse_part_xml(input, "bench.xml", budget).has_value();
  });
  report(what, ms, input.size());
  if (!ok) std::printf("  (refused)\n");
}

// Writes all opening tags, then the inner text, then as many closing tags, in loops rather than by
// recursion, so depth costs no stack here.
std::string nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// Each case raises only the limit its shape would run into and leaves the others at their
// defaults.
void hostile_shapes() {
  ParseLimits limits;
  limits.xmlEvents = std::numeric_limits<std::uint64_t>::max();
  time_parse("8 MB of '&' without ';'", "<a>" + std::string(8 << 20, '&') + "</a>", limits);

  ParseLimits deep;
  // One more than the 200,000 nested elements built below.
  deep.xmlDepth = 200001;
  const std::string deep_input = nested("<w:p>", "x", "</w:p>", 200000);
  // The tree, its copy and the written text are all local to the lambda, so their destruction is
  // timed too.
  const double deep_ms = milliseconds([&] {
    ParseBudget budget(deep);
    auto nodes = qo::xml::parse_part_xml(deep_input, "bench.xml", budget);
    const qo::xml::XmlElement copy(*nodes->front().as_element());
    const std::string written = copy.to_xml_string();
    // Only the lengths are compared, which is a cheap check that the writer produced as much text
    // as was read.
    if (written.size() != deep_input.size()) std::printf("  (write mismatch)\n");
  });
  report("200,000 deep: read, copy, write, drop", deep_ms, deep_input.size());

  ParseLimits pictures;
  // Counts the levels exactly: one w:document, 10,000 w:pict and the p:e inside them.
  pictures.xmlDepth = 10002;
  time_parse("10,000 nested w:pict, foreign declaration",
             "<w:document xmlns:p=\"urn:p\">" + nested("<w:pict>", "<p:e/>", "</w:pict>", 10000) +
                 "</w:document>",
             pictures);

  ParseLimits attributes;
  // Set to exactly the number of attributes generated below.
  attributes.attributesPerElement = 100000;
  std::string many = "<a";
  for (int i = 0; i < 100000; ++i) many += " a" + std::to_string(i) + "=\"v\"";
  time_parse("100,000 attributes", many + "/>", attributes);
}

// Repeats one typical paragraph with attributes, properties and an entity reference, and parses it
// under the default limits, unlike the hostile shapes.
void synthetic_body() {
  std::string body =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>";
  for (int i = 0; i < 50000; ++i) {
    body += "<w:p w14:paraId=\"1A2B3C4D\" w14:textId=\"77777777\" w:rsidR=\"00A1B2C3\"><w:pPr>"
            "<w:pStyle w:val=\"Normal\"/><w:spacing w:after=\"120\" w:line=\"276\"/></w:pPr>"
            "<w:r><w:rPr><w:b/><w:sz w:val=\"24\"/></w:rPr><w:t xml:space=\"preserve\">Some text "
            "of a paragraph &amp; more words in it.</w:t></w:r></w:p>";
  }
  body += "</w:body></w:document>";
  time_parse("synthetic body, 50,000 paragraphs", body, ParseLimits{});
}

// Sums bytes and parse time over all entries and prints one line for the whole tree. Packages that
// do not open and entries that cannot be read are skipped and add to neither sum.
void corpus(const std::filesystem::path& root) {
  std::size_t bytes = 0;
  double total_ms = 0;
  std::size_t refused = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
    if (file.path().extension() != ".docx") continue;
    const std::string package = file_bytes(file.path());
    auto archive = qo::zip::Archive::open(package);
    if (!archive) continue;
    for (std::size_t i = 0; i < archive->entry_count(); ++i) {
      auto entry = archive->open_entry(i);
      if (!entry) continue;
      const std::string& name = entry->name();
      if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
      // The argument 1u << 28 is 256 MiB.
      auto data = entry->read_up_to(1u << 28);
      if (!data) continue;
      // Decompression and this copy stay outside the timed lambda, so the total covers XML parsing
      // alone.
      const std::string xml(data->begin(), data->end());
      bytes += xml.size();
      total_ms += milliseconds([&] {
        const ParseLimits limits;
        // A new budget for each entry keeps usage from adding up across the corpus.
        ParseBudget budget(limits);
        // A refused entry still adds its bytes and time to the totals; the separate count shows
        // how many there were.
        if (!qo::xml::parse_part_xml(xml, name, budget)) ++refused;
      });
    }
  }
  report("corpus XML entries", total_ms, bytes);
  std::printf("  refused entries: %zu\n", refused);
}

void files(int count, char** paths) {
  for (int i = 0; i < count; ++i) {
    const std::string xml = file_bytes(paths[i]);
    time_parse(paths[i], xml, ParseLimits{});
  }
}

}  // namespace

// The options are checked first, and each returns after its own work. Otherwise the hostile and
// synthetic cases run, and a first argument is then taken as the corpus directory.
int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--synthetic-only") {
    synthetic_body();
    return 0;
  }
  if (argc > 2 && std::string(argv[1]) == "--corpus-only") {
    corpus(argv[2]);
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "--files") {
    // Skips the program name and the option, so only the paths are passed on.
    files(argc - 2, argv + 2);
    return 0;
  }
  hostile_shapes();
  synthetic_body();
  if (argc > 1) corpus(argv[1]);
  return 0;
}
