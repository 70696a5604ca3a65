// Reading run formatting grows linearly with the input: an object padded with N unknown keys
// (each holding a nested value) and a list of N run property changes, for N and 4N.
#include <chrono>
#include <cstdio>
#include <string>

#include "common/json/content.h"
#include "common/json/text_reader.h"
#include "model/json/formatting/run_property_change_json.h"
#include "model/json/formatting/text_formatting_json.h"

namespace {

std::string padded_formatting(int unknown_keys) {
  std::string text = R"({"bold":true,"color":{"rgb":"FF0000"})";
  for (int i = 0; i < unknown_keys; ++i) text += ",\"k" + std::to_string(i) + R"(":{"a":[1,2,{"b":null}]})";
  return text + R"(,"styleId":"S"})";
}

std::string change_list(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    text += (i ? "," : "");
    text += R"({"type":"runPropertyChange","info":{"id":1,"author":"A"},"currentFormatting":{"bold":true}})";
  }
  return text + "]";
}

// The best of three reads, so that one slow first touch of fresh memory does not count.
template <class Read>
double seconds_to_read(const std::string& text, Read read) {
  auto content = qo::json::parse_content(text);
  if (!content) return -1.0;
  double best = -1.0;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    if (!read(*content)) return -1.0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best < 0 || seconds < best) best = seconds;
  }
  return best;
}

}  // namespace

int main() {
  const auto formatting = [](const qo::json::Content& c) {
    return qo::model::read_text_formatting_from_content(c).has_value();
  };
  const auto changes = [](const qo::json::Content& c) {
    return qo::model::read_run_property_change_from_content(c).has_value();
  };
  const double f1 = seconds_to_read(padded_formatting(50000), formatting);
  const double f4 = seconds_to_read(padded_formatting(200000), formatting);
  const double c1 = seconds_to_read(change_list(10000), changes);
  const double c4 = seconds_to_read(change_list(40000), changes);
  std::printf("formatting with 50000 / 200000 unknown keys: %.4f s / %.4f s\n", f1, f4);
  std::printf("10000 / 40000 run property changes: %.4f s / %.4f s\n", c1, c4);
  const bool read_all = f1 >= 0 && f4 >= 0 && c1 >= 0 && c4 >= 0;
  // Four times the input may take at most eight times as long.
  const bool linear = f4 <= 8 * f1 + 0.01 && c4 <= 8 * c1 + 0.01;
  return read_all && linear ? 0 : 1;
}
