// Many references to one SmartArt diagram whose layout part is 10 MB, and many VML pictures of one
// 10 MB image whose style gives only a width. The layout's family, the diagram's drawing-part
// search and the image's pixel size are worked out once per open, so going from 1000 to 10000
// references adds only the per-reference work (each diagram reference still parses its small data
// part and builds its boxes, each picture reads its style): time and memory grow by that alone,
// never by a search of the 10 MB layout or a decoding of the 10 MB image per reference. Each case
// runs in a child process of its own, so that its peak memory is its own; the same counts with
// 1 kB payloads show what the references cost by themselves.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_package.h"
#include "model/paragraph.h"
#include "model/run.h"

namespace {

constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::size_t kLargePayload = 10 * 1000 * 1000;
constexpr std::size_t kSmallPayload = 1000;

std::string diagram_run() {
  return R"(<w:r><w:drawing><wp:inline><wp:extent cx="5486400" cy="3200400"/>)"
         R"(<wp:docPr id="1" name="d"/><a:graphic><a:graphicData>)"
         R"(<dgm:relIds r:dm="rIdData" r:lo="rIdLayout"/></a:graphicData></a:graphic>)"
         R"(</wp:inline></w:drawing></w:r>)";
}

std::string picture_run() {
  return R"(<w:r><w:pict><v:shape style="width:100px"><v:imagedata r:id="rIdImage"/>)"
         R"(</v:shape></w:pict></w:r>)";
}

std::string document(int references) {
  std::string body =
      R"(<w:document xmlns:w="urn:w" xmlns:r="urn:r" xmlns:wp="urn:wp" xmlns:a="urn:a" )"
      R"(xmlns:dgm="urn:dgm" xmlns:v="urn:schemas-microsoft-com:vml"><w:body>)";
  for (int i = 0; i < references; ++i) body += "<w:p>" + diagram_run() + picture_run() + "</w:p>";
  return body + "</w:body></w:document>";
}

std::string relationships() {
  return std::string(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)") +
         R"(<Relationship Id="rIdData" Type=")" + kRel + R"(/diagramData" Target="diagrams/data1.xml"/>)" +
         R"(<Relationship Id="rIdLayout" Type=")" + kRel + R"(/diagramLayout" Target="diagrams/layout1.xml"/>)" +
         R"(<Relationship Id="rIdImage" Type=")" + kRel + R"(/image" Target="media/image1.png"/>)" +
         "</Relationships>";
}

std::string data_part() {
  std::string points;
  for (const char* text : {"Plan", "Build", "Test", "Ship"}) {
    points += std::string("<dgm:pt><dgm:t><a:p><a:r><a:t>") + text + "</a:t></a:r></a:p></dgm:t></dgm:pt>";
  }
  return R"(<dgm:dataModel xmlns:dgm="urn:dgm" xmlns:a="urn:a"><dgm:ptLst>)" + points +
         "</dgm:ptLst></dgm:dataModel>";
}

// A layout whose family keyword comes only at the very end, so that classifying it reads it all.
std::string layout_part(std::size_t bytes) {
  std::string layout = R"(<dgm:layoutDef xmlns:dgm="urn:dgm"><dgm:desc val=")";
  layout.resize(bytes, 'x');
  return layout + R"("/><dgm:title val="Basic Process"/></dgm:layoutDef>)";
}

// A PNG header of 400 × 200 pixels followed by filler bytes.
std::string image(std::size_t size) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x90\0\0\0\xc8", 24);
  bytes.resize(size, 'x');
  return bytes;
}

std::string describe(const qo::reader::ParsedPackage& parsed) {
  std::size_t diagrams = 0, pictures = 0, sized = 0;
  qo::bench::visit_body_run_content(parsed, [&](const qo::model::RunContent& content) {
    diagrams += std::holds_alternative<qo::model::run_content::Shape>(content);
    const auto* drawing = std::get_if<qo::model::run_content::Drawing>(&content);
    if (drawing == nullptr) return;
    ++pictures;
    sized += drawing->image->size.height == 476250.0;  // 50 px: half the 100 px width
  });
  const std::size_t warnings = parsed.document.warnings ? parsed.document.warnings->size() : 0;
  return std::to_string(diagrams) + " diagrams, " + std::to_string(pictures) + " pictures (" +
         std::to_string(sized) + " sized from the image), " + std::to_string(warnings) +
         " warnings";
}

// Opens one package of `references` references to payloads of `payload` bytes; 0 on success.
int run_case(int references, std::size_t payload) {
  const std::string label = std::to_string(references) + " references, " +
                            (payload == kLargePayload ? "10 MB" : "1 kB") + " layout and image";
  qo::package::ParseLimits limits;
  const double seconds = qo::bench::time_open(
      label.c_str(),
      qo::bench::stored_package({{"word/document.xml", document(references)},
                                 {"word/_rels/document.xml.rels", relationships()},
                                 {"word/diagrams/data1.xml", data_part()},
                                 {"word/diagrams/layout1.xml", layout_part(payload)},
                                 {"word/media/image1.png", image(payload)}}),
      limits, describe);
  if (seconds < 0) return 1;
  qo::bench::print_peak_memory();
  return 0;
}

}  // namespace

int main() {
  for (std::size_t payload : {kSmallPayload, kLargePayload}) {
    for (int references : {1000, 10000}) {
      std::fflush(stdout);
      const pid_t child = fork();
      if (child < 0) return 1;
      if (child == 0) {
        const int status = run_case(references, payload);
        std::fflush(stdout);
        _exit(status);
      }
      int status = 0;
      if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return 1;
      }
    }
  }
  return 0;
}
