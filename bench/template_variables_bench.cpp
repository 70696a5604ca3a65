// Times the placeholder scan on texts that hold many "{" before one "}", and many short
// placeholders, each at two sizes so that the growth can be read off; then opens a package whose
// one paragraph holds 10^6 "{" before one "}", so the whole road from the part to the template
// variables is timed.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench_package.h"
#include "package/reader/content/template_variables.h"

namespace {

void time_scan(const char* what, const std::string& text) {
  const auto start = std::chrono::steady_clock::now();
  const auto names = qo::reader::extract_placeholders(text);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s (%zu bytes): %.1f ms, %zu names\n", what, text.size(), ms, names.size());
}

std::string describe(const qo::reader::ParsedPackage& parsed) {
  const auto& names = parsed.document.template_variables;
  return std::to_string(names ? names->size() : 0) + " template variables";
}

}  // namespace

int main() {
  for (std::size_t count : {100000u, 1000000u}) {
    time_scan("open braces before one close", std::string(count, '{') + "}");
    std::string many;
    for (std::size_t i = 0; i < count / 8; ++i) many += "{v" + std::to_string(i) + "} ";
    time_scan("distinct placeholders", many);
  }
  const std::string document = "<w:document><w:body><w:p><w:r><w:t>" +
                               std::string(1000000, '{') + "}</w:t></w:r></w:p></w:body></w:document>";
  const double seconds = qo::bench::time_open(
      "open: one paragraph of 10^6 open braces before one close",
      qo::bench::stored_package({{"word/document.xml", document}}), {}, describe);
  return seconds >= 0 ? 0 : 1;
}
