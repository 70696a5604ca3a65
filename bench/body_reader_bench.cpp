// Times the body reader on large and hostile story shapes, each at two sizes so that the growth
// can be read off: long paragraphs, many paragraphs under one open field, chains of lone field
// begins, and deeply nested simple and complex fields (the last three are refused by the limits).
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "package/reader/content/block_reader.h"
#include "xml/xml_reader.h"

namespace {

using namespace qo;

// Each case in main builds the inside of a body as a string and hands it to time_read, which wraps
// it in this start tag, parses it and times only the step from XML tree to blocks. Every case gets
// its own budget and empty lookup tables, so limits used up by one case do not carry over to the
// next. A refusal is printed as that case's outcome and the run goes on, so the exit status does
// not tell whether anything was refused.
constexpr const char* kBodyStart =
    "<w:body xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";

double milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Parses the body and reads it as a story; prints the time of the read alone and its outcome.
void time_read(const char* what, std::size_t size, const std::string& body) {
  package::ParseLimits limits;
  // Only the event count is lifted, for the longest bodies; the other limits keep their defaults
  // and can still refuse a case.
  limits.xmlEvents = std::numeric_limits<std::uint64_t>::max();
  package::ParseBudget budget(limits);
  auto nodes = xml::parse_part_xml(kBodyStart + body + "</w:body>", "word/document.xml", budget);
  if (!nodes) {
    std::printf("%s: %s\n", what, nodes.error().message().c_str());
    return;
  }
  reader::ImagePartTable images;
  std::vector<std::string> media_warnings, diagram_warnings;
  reader::ChartPartMap charts;
  reader::DiagramParts diagrams;
  reader::RelationshipMap relationships;
  reader::StyleTable styles;
  model::Theme theme;
  const model::NumberingDefinitions numbering;
  const reader::NumberingLookup numbering_lookup(numbering);
  reader::TextIdState seed(1u);
  const reader::ReadContext context{images,   media_warnings, charts, diagrams, diagram_warnings,
                                    budget,   seed,           "word/document.xml", relationships,
                                    theme,    styles,         nullptr, numbering_lookup, nullptr};
  std::string outcome;
  // The blocks are destroyed when the lambda ends, so freeing them counts in the time, while
  // parsing the XML, done above, does not.
  const double ms = milliseconds([&] {
    auto blocks = reader::read_block_content(context, *nodes->root(), 0, false);
    outcome = blocks ? std::to_string(blocks->size()) + " blocks" : blocks.error().message();
  });
  std::printf("%-36s %8zu %10.1f ms  %s\n", what, size, ms, outcome.c_str());
}

std::string repeat(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

const std::string kRun = "<w:r><w:t>ab</w:t></w:r>";
const std::string kBegin = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
const std::string kSeparate = "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
const std::string kEnd = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";

}  // namespace

int main() {
  for (std::size_t runs : {100000u, 200000u}) {
    time_read("runs in one paragraph", runs, "<w:p>" + repeat(kRun, runs) + "</w:p>");
    time_read("runs inside one complex field", runs,
              "<w:p>" + kBegin + kSeparate + repeat(kRun, runs) + kEnd + "</w:p>");
  }
  for (std::size_t paragraphs : {50000u, 100000u, 200000u}) {
    time_read("paragraphs", paragraphs, repeat("<w:p>" + kRun + "</w:p>", paragraphs));
    // The first paragraph opens a field that nothing closes, so all the paragraphs after it are
    // read inside that open span; the printed size leaves out that first paragraph.
    time_read("paragraphs in one field span", paragraphs,
              "<w:p>" + kBegin + "</w:p>" + repeat("<w:p>" + kRun + "</w:p>", paragraphs));
  }
  for (std::size_t count : {20u, 40u}) {
    // No begin is closed, so open fields pile up: the 40th paragraph comes with 39 still open
    // before it.
    time_read("paragraphs each with a lone begin", count, repeat("<w:p>" + kBegin + "</w:p>", count));
  }
  for (std::size_t depth : {40u, 80u}) {
    time_read("nested simple fields", depth,
              "<w:p>" + repeat("<w:fldSimple w:instr=\"IF\">", depth) + kRun +
                  repeat("</w:fldSimple>", depth) + "</w:p>");
  }
  for (std::size_t depth : {16u, 32u}) {
    // All begins come before the text and all ends after it, so depth 16 gives 32 runs, then the
    // text run, then 16 ends.
    time_read("nested complex fields", depth,
              "<w:p>" + repeat(kBegin + kSeparate, depth) + kRun + repeat(kEnd, depth) + "</w:p>");
  }
  return 0;
}
