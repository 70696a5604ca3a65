// The source view: a 4,000-paragraph document with controls in body and header, 32 nested
// complex fields around 1 MB of text (each level's text interned once), and the source stories
// over a part of 100,000 controls under 1,000 namespace declarations and a part of 10,000
// controls 250 levels deep with 10,000 located raw blocks. Prints time and peak memory.
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "edit/source/source_view.h"
#include "edit/source/stories/source_stories.h"
#include "package/reader/package_reader.h"
#include "zip/zip_fixture.h"

namespace {

constexpr const char* kW = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";

// On Linux ru_maxrss is in kilobytes and is the high-water mark of the whole process. Each printed
// peak therefore includes what earlier cases needed, and only a rise says something about the
// current case.
long peak_kilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Builds a zip in memory and parses it. A failure prints the message and ends the process, so
// callers get only packages that opened. The zip text is local and gone after the return, so the
// result must not point into it.
qo::reader::ParsedPackage open_package(const std::vector<std::pair<std::string, std::string>>& parts) {
  const std::string zip = qo::test::zip_of(parts);
  auto parsed = qo::reader::parse_docx_package({reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()}, {}, {});
  if (!parsed) {
    std::fprintf(stderr, "open failed: %s\n", parsed.error().message().c_str());
    std::exit(1);
  }
  return std::move(*parsed);
}

std::string document_of(const std::string& body) {
  return std::string("<w:document ") + kW + "><w:body>" + body + "</w:body></w:document>";
}

// Opens the package once, outside the clock. Each round then times both collecting the story parts
// and building the view from them.
void time_view(const char* name, const std::vector<std::pair<std::string, std::string>>& parts) {
  const qo::reader::ParsedPackage parsed = open_package(parts);
  const double seconds = qo::bench::best_seconds([&] {
    auto view = qo::source::build_source_view(parsed.document, qo::source::collect_story_parts(parsed.entries));
    return view.has_value();
  });
  std::printf("source view, %s: %.3f s, peak %ld KB\n", name, seconds, peak_kilobytes());
}

// Works from bare XML and a list of raw blocks, without opening a package. The count of unheld
// controls is printed to show that the controls were seen.
void time_stories(const char* name, const std::string& document, std::vector<qo::seed::SeededRawBlock> blocks) {
  const std::vector<qo::reader::PackageEntry> entries = {
      {"word/document.xml", qo::ByteBuffer(document.begin(), document.end())}};
  std::uint64_t unheld = 0;
  const double seconds = qo::bench::best_seconds([&] {
    // Each round starts from a new record with its own copy of the blocks, because the call writes
    // its results into the record. Reusing one would carry results from one round to the next. The
    // copying is inside the timed part.
    qo::source::SourceRecord record;
    record.main_part = "word/document.xml";
    record.seed_tables.raw_blocks = blocks;
    qo::source::read_source_stories(record, entries, {}, {});
    unheld = record.unheld_control_count;
    return true;
  });
  std::printf("source stories, %s: %llu unheld controls, %.3f s, peak %ld KB\n", name,
              static_cast<unsigned long long>(unheld), seconds, peak_kilobytes());
}

}  // namespace

int main() {
  std::string body;
  for (int p = 0; p < 4000; ++p) {
    // Paragraphs 0, 100, up to 3900 are each wrapped in a control, which makes 40. The closing
    // test below must use the same condition to keep the tags balanced.
    if (p % 100 == 0)
      body += "<w:sdt><w:sdtPr><w:tag w:val=\"t" + std::to_string(p) + "\"/></w:sdtPr><w:sdtContent>";
    body += "<w:p><w:r><w:t>Paragraph " + std::to_string(p) + " of the document body</w:t></w:r></w:p>";
    if (p % 100 == 0) body += "</w:sdtContent></w:sdt>";
  }
  time_view("4,000 paragraphs", {{"word/document.xml", document_of(body)}});

  std::string fields;
  // Opens all 32 fields before any text, each begun inside the result of the one before. The text
  // of 1,048,576 characters thus lies in the result of every level, and the 32 end marks after it
  // close the fields from the inside out.
  for (int level = 0; level < 32; ++level)
    fields += "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> QUOTE " + std::to_string(level) +
              " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
  fields += "<w:r><w:t>" + std::string(1 << 20, 'x') + "</w:t></w:r>";
  for (int level = 0; level < 32; ++level) fields += "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  time_view("32 nested fields over 1 MB", {{"word/document.xml", document_of("<w:p>" + fields + "</w:p>")}});

  std::string declarations;
  // Declares n0 to n999 on the root element, so all of them are in scope at each of the 100,000
  // controls. Copying the scope for each control would mean 100 million entries.
  for (int i = 0; i < 1000; ++i) declarations += " xmlns:n" + std::to_string(i) + "=\"urn:n" + std::to_string(i) + "\"";
  std::string wide;
  for (int i = 0; i < 100000; ++i) wide += "<w:sdt><w:sdtContent><w:r><w:t>v</w:t></w:r></w:sdtContent></w:sdt>";
  time_stories("100,000 controls under 1,000 declarations",
               std::string("<w:document ") + kW + declarations + "><w:body><w:p>" + wide + "</w:p></w:body></w:document>",
               {});

  std::string deep_body;
  std::vector<qo::seed::SeededRawBlock> blocks;
  for (int b = 0; b < 10000; ++b) {
    // The number makes each raw block's text different, so a block can be told apart from its
    // neighbours by its text.
    const std::string raw = "<x:raw xmlns:x=\"urn:x\" x:n=\"" + std::to_string(b) + "\"/>";
    deep_body += raw;
    // The block step is the element's position in the body. It equals b only because the raw
    // blocks are the first children of the body, one per index.
    blocks.push_back({"body", {qo::seed::BodyStep{}, qo::seed::BlockStep{static_cast<std::uint32_t>(b)}}, raw,
                      static_cast<std::uint64_t>(b)});
  }
  std::string deep;
  // 80 chains of 125 controls: 250 element levels below the paragraph, inside the default depth.
  for (int c = 0; c < 80; ++c) {
    // Each control adds two element levels, w:sdt and w:sdtContent, so 125 controls give 250
    // levels, and 80 chains give 10,000 controls.
    std::string nest;
    for (int d = 0; d < 125; ++d) nest += "<w:sdt><w:sdtContent>";
    for (int d = 0; d < 125; ++d) nest += "</w:sdtContent></w:sdt>";
    deep += "<w:p>" + nest + "</w:p>";
  }
  // The raw blocks must come before the paragraphs; with the order reversed, each recorded
  // position would be off by 80.
  time_stories("10,000 controls 250 deep, 10,000 raw blocks", document_of(deep_body + deep), blocks);
}
