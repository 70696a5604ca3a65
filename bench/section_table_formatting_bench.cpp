// Reading section and table formatting grows linearly with the input: section properties
// padded with N unknown keys (from buffered content and from a value tree) and a list of N
// table cell property changes, for N and 4N.
#include <chrono>
#include <cstdio>
#include <string>

#include "common/json/content.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"
#include "model/json/document/section_properties_json.h"
#include "model/json/tables/table_property_change_json.h"

namespace {

std::string padded_section(int unknown_keys) {
  std::string text = R"({"pageWidth":12240,"columns":[{"width":4320}],"docGrid":{"linePitch":360})";
  for (int i = 0; i < unknown_keys; ++i) text += ",\"k" + std::to_string(i) + R"(":{"a":[1,2,{"b":null}]})";
  return text + R"(,"sectionStart":"nextPage"})";
}

std::string cell_change_list(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    text += (i ? "," : "");
    text += R"({"type":"tableCellPropertyChange","info":{"id":1,"author":"A"},)"
            R"("previousFormatting":{"width":{"value":2400,"type":"dxa"},"gridSpan":2}})";
  }
  return text + "]";
}

// The best of three reads, so that one slow first touch of fresh memory does not count.
template <class Tree, class Read>
double seconds_to_read(const Tree& tree, Read read) {
  double best = -1.0;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    if (!read(tree)) return -1.0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best < 0 || seconds < best) best = seconds;
  }
  return best;
}

template <class Read>
double seconds_buffered(const std::string& text, Read read) {
  auto content = qo::json::parse_content(text);
  return content ? seconds_to_read(*content, read) : -1.0;
}

template <class Read>
double seconds_tree(const std::string& text, Read read) {
  auto value = qo::json::parse_value(text);
  return value ? seconds_to_read(*value, read) : -1.0;
}

}  // namespace

int main() {
  const auto section_buffered = [](const qo::json::Content& c) {
    return qo::model::read_section_properties_from_content(c).has_value();
  };
  const auto section_tree = [](const qo::json::Value& v) {
    return qo::model::read_section_properties_from_value(v).has_value();
  };
  const auto changes = [](const qo::json::Content& c) {
    return qo::model::read_table_cell_property_changes_from_content(c).has_value();
  };
  const double b1 = seconds_buffered(padded_section(50000), section_buffered);
  const double b4 = seconds_buffered(padded_section(200000), section_buffered);
  const double t1 = seconds_tree(padded_section(50000), section_tree);
  const double t4 = seconds_tree(padded_section(200000), section_tree);
  const double c1 = seconds_buffered(cell_change_list(10000), changes);
  const double c4 = seconds_buffered(cell_change_list(40000), changes);
  std::printf("section with 50000 / 200000 unknown keys, buffered: %.4f s / %.4f s\n", b1, b4);
  std::printf("section with 50000 / 200000 unknown keys, value tree: %.4f s / %.4f s\n", t1, t4);
  std::printf("10000 / 40000 cell property changes: %.4f s / %.4f s\n", c1, c4);
  const bool read_all = b1 >= 0 && b4 >= 0 && t1 >= 0 && t4 >= 0 && c1 >= 0 && c4 >= 0;
  // Four times the input may take at most eight times as long.
  const bool linear = b4 <= 8 * b1 + 0.01 && t4 <= 8 * t1 + 0.01 && c4 <= 8 * c1 + 0.01;
  return read_all && linear ? 0 : 1;
}
