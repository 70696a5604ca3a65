// Many references to one 10 MB picture and one chart of 100000 values: every picture item shares
// its image's data URL and every chart item its chart's value lists, so going from 1000 to 10000
// references adds only the small per-reference records (tens of MB), never a copy of either
// payload per reference (which would need well over 100 GB).
#include <cstdio>
#include <string>

#include "bench_package.h"
#include "model/paragraph.h"
#include "model/run.h"

namespace {

using qo::bench::PartText;

// Common start of the relationship types; relationships() appends /image or /chart.
constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr int kImageBytes = 10 * 1000 * 1000;
constexpr int kChartValues = 100000;

// The embed id must match the Id in relationships(), and the prefixes are declared only on the
// root element that document() writes. The same holds for chart_run().
std::string picture_run() {
  return R"(<w:r><w:drawing><wp:inline><wp:extent cx="100" cy="100"/><wp:docPr id="1" name="p"/>)"
         R"(<a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip r:embed="rIdImage"/>)"
         R"(</pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)";
}

std::string chart_run() {
  return R"(<w:r><w:drawing><wp:inline><wp:extent cx="100" cy="100"/><wp:docPr id="2" name="c"/>)"
         R"(<a:graphic><a:graphicData><c:chart r:id="rIdChart"/></a:graphicData></a:graphic>)"
         R"(</wp:inline></w:drawing></w:r>)";
}

// Each paragraph holds one picture and one chart, so 1000 references mean 1000 of each, all naming
// the same two relationship ids.
std::string document(int references) {
  std::string body =
      R"(<w:document xmlns:w="urn:w" xmlns:r="urn:r" xmlns:wp="urn:wp" xmlns:a="urn:a" )"
      R"(xmlns:pic="urn:pic" xmlns:c="urn:c"><w:body>)";
  for (int i = 0; i < references; ++i) body += "<w:p>" + picture_run() + chart_run() + "</w:p>";
  return body + "</w:body></w:document>";
}

// Targets are relative to the folder of the main part: media/image1.png means
// word/media/image1.png, the entry name used in main. The first literal is made a std::string
// because two character pointers cannot be added.
std::string relationships() {
  return std::string(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)") +
         R"(<Relationship Id="rIdImage" Type=")" + kRel + R"(/image" Target="media/image1.png"/>)" +
         R"(<Relationship Id="rIdChart" Type=")" + kRel + R"(/chart" Target="charts/chart1.xml"/>)" +
         "</Relationships>";
}

// Writes one series whose points are numbered 0 to 99999, each with its own index as value. The
// declared ptCount comes from the same constant as the loop, so the two agree.
std::string chart_part() {
  std::string points;
  for (int i = 0; i < kChartValues; ++i) {
    points += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>" + std::to_string(i) + "</c:v></c:pt>";
  }
  return R"(<c:chartSpace xmlns:c="urn:c"><c:chart><c:plotArea><c:barChart><c:ser><c:idx val="0"/>)"
         R"(<c:val><c:numRef><c:numCache><c:ptCount val=")" + std::to_string(kChartValues) + "\"/>" +
         points + "</c:numCache></c:numRef></c:val></c:ser></c:barChart></c:plotArea></c:chart></c:chartSpace>";
}

// Only the eight-byte PNG signature is real; the rest is filler. The resize counts the signature,
// so the total is exactly 10,000,000 bytes, 9,999,992 of them filler.
std::string image() {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes.resize(kImageBytes, 'x');
  return bytes;
}

// Counts the items found in the opened document, so the output shows whether all the references
// were read. Each test yields true or false, which adds 1 or 0.
std::string describe(const qo::reader::ParsedPackage& parsed) {
  std::size_t pictures = 0, charts = 0;
  qo::bench::visit_body_run_content(parsed, [&](const qo::model::RunContent& content) {
    pictures += std::holds_alternative<qo::model::run_content::Drawing>(content);
    charts += std::holds_alternative<qo::model::run_content::Chart>(content);
  });
  return std::to_string(pictures) + " pictures, " + std::to_string(charts) + " charts";
}

}  // namespace

int main() {
  const std::string picture = image();
  const std::string chart = chart_part();
  double total = 0.0;
  // The smaller count runs first because the peak memory of a process never falls. In the reverse
  // order the second figure would only repeat the peak of the larger run.
  for (int references : {1000, 10000}) {
    qo::package::ParseLimits limits;
    const double seconds = qo::bench::time_open(
        references == 1000 ? "1000 references" : "10000 references",
        qo::bench::stored_package({{"word/document.xml", document(references)},
                                   {"word/_rels/document.xml.rels", relationships()},
                                   {"word/media/image1.png", picture},
                                   {"word/charts/chart1.xml", chart}}),
        limits, describe);
    // A negative time marks a package that could not be opened, and ends the run with a failing
    // exit code.
    if (seconds < 0) return 1;
    total += seconds;
    qo::bench::print_peak_memory();
  }
  return 0;
}
