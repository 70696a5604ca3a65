// Custom geometry under hostile guide lists stays well under a second: two 512-guide chains that
// resolve one guide per pass, evaluated for 2048 paths of distinct sizes, and a geometry of
// 100000 empty paths.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "package/reader/drawing/geometry/custom_geometry.h"
#include "package/parse_budget.h"
#include "xml/xml_reader.h"

namespace {

// Each guide reads the one before it, so passes from the last guide to the first resolve one
// guide each.
std::string chain(const char* list, const char* prefix, const std::string& first_formula) {
  std::string out = std::string("<a:") + list + ">";
  for (int i = 0; i < 512; ++i) {
    const std::string formula =
        i == 0 ? first_formula : "+- " + std::string(prefix) + std::to_string(i - 1) + " 1 0";
    out += "<a:gd name=\"" + std::string(prefix) + std::to_string(i) + "\" fmla=\"" + formula + "\"/>";
  }
  return out + "</a:" + list + ">";
}

std::string geometry(int paths, bool distinct_sizes) {
  std::string out = "<a:custGeom xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">";
  out += chain("avLst", "a", "*/ w 1 2") + chain("gdLst", "g", "+- a511 h 0") + "<a:pathLst>";
  for (int i = 0; i < paths; ++i) {
    if (!distinct_sizes) {
      out += "<a:path/>";
      continue;
    }
    const std::string size = std::to_string(1000 + i);
    out += "<a:path w=\"" + size + "\" h=\"" + size + "\"><a:moveTo><a:pt x=\"g511\" y=\"a511\"/></a:moveTo></a:path>";
  }
  return out + "</a:pathLst></a:custGeom>";
}

double seconds_to_read(const std::string& text, std::size_t& commands) {
  qo::package::ParseLimits limits;
  qo::package::ParseBudget budget(limits);
  auto nodes = qo::xml::parse_xml_tree(text, "bench.xml", budget);
  if (!nodes) {
    std::printf("parse failed: %s\n", nodes.error().message().c_str());
    return -1.0;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto path = qo::reader::read_custom_geometry(*nodes->root());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  commands = path ? path->size() : 0;
  return seconds;
}

}  // namespace

int main() {
  std::size_t sized_commands = 0;
  std::size_t empty_commands = 0;
  const double sized = seconds_to_read(geometry(2048, true), sized_commands);
  const double empty = seconds_to_read(geometry(100000, false), empty_commands);
  std::printf("two 512-guide chains, 2048 paths of distinct sizes: %.4f s (%zu commands)\n", sized, sized_commands);
  std::printf("two 512-guide chains, 100000 empty paths: %.4f s (%zu commands)\n", empty, empty_commands);
  const bool ok = sized >= 0 && empty >= 0 && sized < 1.0 && empty < 1.0 && sized_commands == 2048;
  return ok ? 0 : 1;
}
