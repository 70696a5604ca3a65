#pragma once
// Generated property records whose every value is one the readers keep as it is: whole numbers,
// texts from the readers' word lists, colours in the forms they store. Written and read back,
// such a record must come back unchanged.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/paragraph_formatting.h"
#include "model/section_properties.h"
#include "model/text_formatting.h"

namespace qo::writer::testing {

class VocabularyGenerator {
 public:
  explicit VocabularyGenerator(std::uint32_t seed) : rng_(seed) {}

  model::TextFormatting run_formatting();
  model::ParagraphFormatting paragraph_formatting();
  model::SectionProperties section_properties();
  model::Borders table_borders();

 private:
  bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng_) == 1; }
  int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::string word(std::initializer_list<std::string_view> words);
  template <class T, class Make>
  std::optional<T> maybe(Make make) {
    if (!coin()) return std::nullopt;
    return make();
  }
  std::optional<double> maybe_whole(int low, int high) {
    return maybe<double>([&] { return whole(low, high); });
  }
  std::optional<bool> maybe_toggle() { return maybe<bool>([&] { return coin(); }); }
  std::optional<bool> maybe_true() { return maybe<bool>([] { return true; }); }
  std::optional<std::string> maybe_word(std::initializer_list<std::string_view> words) {
    return maybe<std::string>([&] { return word(words); });
  }

  std::string hex_colour();
  model::ColorValue colour();
  model::ShadingProperties shading();
  model::BorderSpec border();
  model::TextModernEffects effects();

  std::mt19937 rng_;
};

}  // namespace qo::writer::testing
