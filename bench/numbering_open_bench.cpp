// Opening a numbering part of 10^6 leaf values (definitions, levels, instances, overrides and
// skipped elements) with 500000 numbered paragraphs, in two shapes: many definitions and instances
// with repeated ids and numbering-style links, and one definition padded with many levels of one
// index while the paragraphs ask for missing levels.
#include <cstdio>
#include <string>

#include "bench_package.h"
#include "model/paragraph.h"

namespace {

using qo::bench::PartText;

constexpr int kParagraphs = 500000;

std::string numbered_paragraph(int num_id, int ilvl) {
  return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(ilvl) +
         "\"/><w:numId w:val=\"" + std::to_string(num_id) + "\"/></w:numPr></w:pPr></w:p>";
}

std::string document(int instances, int ilvl_base, int ilvl_spread) {
  std::string body = "<w:document><w:body>";
  for (int i = 0; i < kParagraphs; ++i) {
    body += numbered_paragraph(i % instances + 1, ilvl_base + i % ilvl_spread);
  }
  return body + "</w:body></w:document>";
}

// Elements that are charged as leaf values and then skipped for want of their id; they fill the
// numbering up to 10^6 leaf values without holding memory.
std::string skipped_instances(int count) {
  std::string xml;
  for (int i = 0; i < count; ++i) xml += "<w:num/>";
  return xml;
}

// 150000 definitions with a level 1 (ids repeated once each, every one with a style link),
// 50000 definitions that borrow levels through a numbering-style link, 250000 instances of which
// 100000 have one override, and 300000 skipped instances: 300000 + 50000 + 350000 + 300000 leaf
// values.
std::string many_definitions() {
  std::string xml = "<w:numbering>";
  for (int i = 0; i < 150000; ++i) {
    xml += "<w:abstractNum w:abstractNumId=\"" + std::to_string(i % 100000) +
           "\"><w:styleLink w:val=\"S" + std::to_string(i % 50000) +
           "\"/><w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"lowerLetter\"/></w:lvl></w:abstractNum>";
  }
  for (int i = 0; i < 50000; ++i) {
    xml += "<w:abstractNum w:abstractNumId=\"" + std::to_string(200000 + i) +
           "\"><w:numStyleLink w:val=\"S" + std::to_string(49999 - i) + "\"/></w:abstractNum>";
  }
  for (int i = 0; i < 250000; ++i) {
    const int abstract_id = i % 2 == 0 ? i / 2 % 100000 : 200000 + i / 2 % 50000;
    xml += "<w:num w:numId=\"" + std::to_string(i + 1) + "\"><w:abstractNumId w:val=\"" +
           std::to_string(abstract_id) + "\"/>";
    if (i % 5 < 2) {
      xml += "<w:lvlOverride w:ilvl=\"1\"><w:startOverride w:val=\"" + std::to_string(i % 7 + 1) +
             "\"/></w:lvlOverride>";
    }
    xml += "</w:num>";
  }
  return xml + skipped_instances(300000) + "</w:numbering>";
}

// One definition with level 0 and 100000 levels of index 8, one instance with one override, and
// 899996 skipped instances: 1 + 100001 + 1 + 1 + 899996 leaf values. The paragraphs ask for
// levels 1 to 7, which do not exist, so each query passes over the padding unless it is indexed.
std::string padded_levels() {
  std::string xml = "<w:numbering><w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"/>";
  for (int i = 0; i < 100000; ++i) xml += "<w:lvl w:ilvl=\"8\"/>";
  return xml + "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/>"
               "<w:lvlOverride w:ilvl=\"8\"/></w:num>" + skipped_instances(899996) +
         "</w:numbering>";
}

std::string describe(const qo::reader::ParsedPackage& parsed) {
  std::size_t paragraphs = 0, rendered = 0;
  for (const auto& block : parsed.document.package.document.content) {
    const auto* paragraph = block.get_if<qo::model::Paragraph>();
    if (paragraph == nullptr) continue;
    ++paragraphs;
    rendered += paragraph->get().list_rendering.has_value();
  }
  const auto& numbering = parsed.document.package.numbering;
  return std::to_string(numbering.abstract_nums.size()) + " definitions, " +
         std::to_string(numbering.nums.size()) + " instances, " + std::to_string(rendered) +
         " of " + std::to_string(paragraphs) + " paragraphs with a list marker";
}

}  // namespace

int main() {
  // Default limits but for the XML events, which the two parts together exceed.
  qo::package::ParseLimits limits;
  limits.xmlEvents = 64000000;
  const double many = qo::bench::time_open(
      "many definitions, style links, repeated ids",
      qo::bench::stored_package({{"word/document.xml", document(250000, 1, 1)},
                                 {"word/numbering.xml", many_definitions()}}),
      limits, describe);
  const double padded = qo::bench::time_open(
      "one definition padded with one level index",
      qo::bench::stored_package({{"word/document.xml", document(1, 1, 7)},
                                 {"word/numbering.xml", padded_levels()}}),
      limits, describe);
  qo::bench::print_peak_memory();
  return many >= 0 && padded >= 0 ? 0 : 1;
}
