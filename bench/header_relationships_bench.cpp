// Opening a main part with 250000 header relationships. They name 2000 header parts, each with
// its own relationship part and a text watermark shape, so every relationship reads a part, its
// relationships and its watermark; the sections name the first few of them.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_package.h"

namespace {

using qo::bench::PartText;

constexpr int kRelationships = 250000;
constexpr int kHeaderParts = 2000;

constexpr const char* kHeaderType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";

std::string header_part(int i) {
  return "<w:hdr><w:p w14:paraId=\"1A2B3C4D\"><w:r><w:t>Header " + std::to_string(i) +
         "</w:t></w:r><w:r><w:pict><v:shape style=\"rotation:315\" fillcolor=\"silver\">"
         "<v:fill opacity=\".5\"/><v:textpath string=\"DRAFT\"/></v:shape></w:pict></w:r>"
         "</w:p></w:hdr>";
}

std::string header_relationships() {
  return "<Relationships><Relationship Id=\"rIdLink\" Type=\"http://schemas.openxmlformats.org/"
         "officeDocument/2006/relationships/hyperlink\" Target=\"https://example.com/\" "
         "TargetMode=\"External\"/></Relationships>";
}

std::string document_relationships() {
  std::string xml = "<Relationships>";
  for (int i = 0; i < kRelationships; ++i) {
    xml += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + kHeaderType +
           "\" Target=\"header" + std::to_string(i % kHeaderParts + 1) + ".xml\"/>";
  }
  return xml + "</Relationships>";
}

std::string document() {
  std::string body = "<w:document><w:body>";
  for (int i = 0; i < 10; ++i) {
    body += "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId" +
            std::to_string(i + 1) + "\"/></w:sectPr></w:pPr></w:p>";
  }
  return body + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId" +
         std::to_string(kRelationships) + "\"/></w:sectPr></w:body></w:document>";
}

std::string describe(const qo::reader::ParsedPackage& parsed) {
  const auto& headers = parsed.document.package.header_entries;
  std::size_t watermarks = 0;
  if (headers) {
    for (const auto& entry : *headers) watermarks += entry.record.watermark.has_value();
  }
  return std::to_string(headers ? headers->size() : 0) + " header stories, " +
         std::to_string(watermarks) + " watermarks";
}

}  // namespace

int main() {
  std::vector<PartText> parts = {
      {"_rels/.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
       "officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
       "</Relationships>"},
      {"word/document.xml", document()},
      {"word/_rels/document.xml.rels", document_relationships()}};
  for (int i = 1; i <= kHeaderParts; ++i) {
    parts.push_back({"word/header" + std::to_string(i) + ".xml", header_part(i)});
    parts.push_back({"word/_rels/header" + std::to_string(i) + ".xml.rels", header_relationships()});
  }
  // Every relationship reads its header's relationship part again, and each header adds a
  // paragraph: the counting limits are raised to let all of them through.
  qo::package::ParseLimits limits;
  limits.relationships = 1000000;
  limits.paragraphs = 1000000;
  limits.blocks = 1000000;
  limits.xmlEvents = 64000000;
  limits.xmlBytes = 1u << 30;
  const double seconds = qo::bench::time_open("250000 header relationships",
                                              qo::bench::stored_package(std::move(parts)),
                                              limits, describe);
  qo::bench::print_peak_memory();
  return seconds >= 0 ? 0 : 1;
}
