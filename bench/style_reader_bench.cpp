// Times the styles part reader and the run reader on growing inputs: styles without a default
// character style, and runs that each look up a character style. Both should grow linearly.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "package/reader/content/run_reader.h"
#include "package/reader/styles/styles_part_reader.h"
#include "xml/xml_reader.h"

namespace {

using qo::package::ParseBudget;
using qo::package::ParseLimits;

// Runs the work once and returns the elapsed time as fractional milliseconds. The steady clock
// cannot jump backwards when the system time is adjusted.
double milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Character styles in chains of eight, none marked default.
std::string styles_part(int count) {
  std::string xml = std::string("<w:styles xmlns:w=\"") + kW + "\">";
  for (int i = 0; i < count; ++i) {
    xml += "<w:style w:type=\"character\" w:styleId=\"S" + std::to_string(i) + "\">";
    // Every eighth style starts a new chain: S0 has no parent, S1 to S7 each name the style before
    // them, and S8 is a root again. Chain depth therefore stays constant as the count grows.
    if (i % 8 != 0) xml += "<w:basedOn w:val=\"S" + std::to_string(i - 1) + "\"/>";
    xml += "<w:rPr><w:sz w:val=\"" + std::to_string(20 + i % 7) + "\"/><w:b/></w:rPr></w:style>";
  }
  return xml + "</w:styles>";
}

// The first 64 styles form one basedOn chain; every later style hangs below its tip, so each
// resolution walks the whole chain (the cost is styles times chain depth).
std::string deep_styles_part(int count) {
  std::string xml = std::string("<w:styles xmlns:w=\"") + kW + "\">";
  for (int i = 0; i < count; ++i) {
    xml += "<w:style w:styleId=\"S" + std::to_string(i) + "\">";
    // S10 is based on S9 and S63 on S62, but S64, S65 and all later styles name S63 directly, so
    // the depth stops growing there.
    if (i > 0) xml += "<w:basedOn w:val=\"S" + std::to_string(i < 64 ? i - 1 : 63) + "\"/>";
    xml += "<w:rPr><w:sz w:val=\"" + std::to_string(20 + i % 7) + "\"/></w:rPr></w:style>";
  }
  return xml + "</w:styles>";
}

// Parses the XML before the clock starts and times only the styles reader on the finished tree.
void time_deep_chains(int count) {
  ParseLimits limits;
  // The event and byte limits are raised so that the generated part is measured rather than
  // refused. The same budget object then serves both the XML parse and the styles reader.
  limits.xmlEvents = 100000000;
  limits.xmlBytes = 1u << 30;
  ParseBudget budget(limits);
  const std::string xml = deep_styles_part(count);
  auto tree = qo::xml::parse_part_xml(xml, "word/styles.xml", budget);
  if (!tree) return;
  const double ms = milliseconds([&] {
    auto read = qo::reader::read_styles_part(tree->front().as_element()->children, nullptr,
                                             "word/styles.xml", budget);
    if (!read) std::printf("failed: %s\n", read.error().message().c_str());
  });
  std::printf("%7d styles below a 64-deep chain %9.1f ms\n", count, ms);
}

// Run i names style i modulo the style count, so the references cycle through the styles in order.
// With equal counts, as in time_size, each run names a different style.
std::string runs_part(int count, int styles) {
  std::string xml = std::string("<w:p xmlns:w=\"") + kW + "\">";
  for (int i = 0; i < count; ++i) {
    xml += "<w:r><w:rPr><w:rStyle w:val=\"S" + std::to_string(i % styles) +
           "\"/><w:i/></w:rPr><w:t>text</w:t></w:r>";
  }
  return xml + "</w:p>";
}

// Times two stages that depend on each other: the styles reader fills the table, and the run
// reader then looks its styles up in that table. Both XML parses happen outside the timed parts.
void time_size(int count) {
  ParseLimits limits;
  limits.xmlEvents = 100000000;
  limits.xmlBytes = 1u << 30;
  ParseBudget budget(limits);
  const std::string styles_xml = styles_part(count);
  auto styles_tree = qo::xml::parse_part_xml(styles_xml, "word/styles.xml", budget);
  if (!styles_tree) {
    std::printf("styles parse failed: %s\n", styles_tree.error().message().c_str());
    return;
  }
  // This refers into styles_tree, which must therefore outlive the styles read.
  const auto& root = *styles_tree->front().as_element();
  // Declared outside the lambda because the run stage needs it later. It stays empty if the styles
  // cannot be read.
  qo::reader::StyleTable table;
  const double styles_ms = milliseconds([&] {
    auto read = qo::reader::read_styles_part(root.children, nullptr, "word/styles.xml", budget);
    if (read) table = std::move(*read);
  });

  const std::string runs_xml = runs_part(count, count);
  auto runs_tree = qo::xml::parse_part_xml(runs_xml, "word/document.xml", budget);
  if (!runs_tree) {
    std::printf("runs parse failed: %s\n", runs_tree.error().message().c_str());
    return;
  }
  // Counting the runs that come back with formatting uses each result, and the printed total shows
  // whether the lookups had an effect.
  std::size_t formatted = 0;
  const double runs_ms = milliseconds([&] {
    for (const auto& node : runs_tree->front().as_element()->children) {
      const auto* run = node.as_element();
      // Children that are not elements yield null here and are skipped.
      if (!run) continue;
      formatted += qo::reader::read_run(run->children, nullptr, &table, nullptr).effective_formatting ? 1 : 0;
    }
  });
  std::printf("%7d styles %9.1f ms   %7d runs %9.1f ms  (%zu formatted)\n", count, styles_ms, count,
              runs_ms, formatted);
}

}  // namespace

int main() {
  // Each size doubles the one before, so linear work shows as times that roughly double from line
  // to line.
  for (int count : {25000, 50000, 100000, 200000}) time_size(count);
  for (int count : {10000, 20000}) time_deep_chains(count);
  return 0;
}
