// Times the placeholder scan on texts that hold many "{" before one "}", and many short
// placeholders, each at two sizes so that the growth can be read off.
#include <chrono>
#include <cstdio>
#include <string>

#include "parse/reader/template_variables.h"

namespace {

void time_scan(const char* what, const std::string& text) {
  const auto start = std::chrono::steady_clock::now();
  const auto names = qo::reader::extract_placeholders(text);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s (%zu bytes): %.1f ms, %zu names\n", what, text.size(), ms, names.size());
}

}  // namespace

int main() {
  for (std::size_t count : {100000u, 1000000u}) {
    time_scan("open braces before one close", std::string(count, '{') + "}");
    std::string many;
    for (std::size_t i = 0; i < count / 8; ++i) many += "{v" + std::to_string(i) + "} ";
    time_scan("distinct placeholders", many);
  }
}
