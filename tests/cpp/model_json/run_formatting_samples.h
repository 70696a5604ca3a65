/*
 * Builds random run formatting records by drawing from one seeded engine. Small draws for a coin,
 * a text and a number are turned into optional members, and the record builders nest these up to a
 * whole run property change. Each draw advances the shared engine, so the order of calls decides
 * every later value, and the same seed with the same calls gives the same records.
 */
#pragma once
// Generated run formatting records for round-trip tests: every optional member is set or left
// absent at random (fixed seed, so failures reproduce), with finite numbers and texts that need
// escaping.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/run_property_change.h"
#include "model/text_formatting.h"

namespace qo::model::samples {

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : rng_(seed) {}

  bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng_) == 1; }

  std::string text() {
    // Ten entries, among them an empty string, a quote with a backslash, control characters,
    // non-ASCII letters and a line break, which a writer must escape or carry through unchanged.
    static const char* const kTexts[] = {"", "FF0000", "single", "a\"b\\c", "tab\there", "\x01\x1f",
                                         "é漢字", "/", "accent1", "wave\nline"};
    // The distribution includes both ends, so its upper bound has to stay one below the number of
    // entries.
    return kTexts[std::uniform_int_distribution<int>(0, 9)(rng_)];
  }
  double number() {
    // Twelve finite values, from 1.5e-7 to 1e300 in size, with a signed zero and 0.1, which has no
    // exact binary form. NaN can't be added: it is unequal to itself, so a comparison after the
    // round trip would fail.
    static const double kNumbers[] = {0.0, -0.0, 1.0, 24.0, -3.0, 0.5, 2.5, 1e16, 1.5e-7, 12700.0, 0.1, 1e300};
    return kNumbers[std::uniform_int_distribution<int>(0, 11)(rng_)];
  }

  // T is named by the caller because it can't be deduced from the callable. The coin is tossed
  // first and make runs only when it comes up true, so an absent member costs one draw and no
  // nested ones.
  template <class T, class Make>
  std::optional<T> maybe(Make make) {
    if (!coin()) return std::nullopt;
    return make();
  }
  std::optional<std::string> opt_text() { return maybe<std::string>([&] { return text(); }); }
  std::optional<double> opt_number() { return maybe<double>([&] { return number(); }); }
  // Gives three outcomes: absent about half the time, false and true about a quarter each. A
  // present false therefore occurs as well as a missing flag.
  std::optional<bool> opt_flag() { return maybe<bool>([&] { return coin(); }); }

  ColorValue color() {
    // The values are matched to members by position, so they must follow the member order of the
    // struct. A braced list is evaluated from left to right, which fixes the order of the draws.
    return {opt_text(), opt_text(), opt_text(), opt_text(), opt_flag(),
            opt_number(), opt_number(), opt_number(), opt_number()};
  }
  FontFamily font_family() {
    return {opt_text(), opt_text(), opt_text(), opt_text(), opt_text(),
            opt_text(), opt_text(), opt_text(), opt_text()};
  }
  RunLanguage language() { return {opt_text(), opt_text(), opt_text()}; }
  // The first member is a plain text and always set; only the second can be absent.
  UnderlineValue underline() { return {text(), maybe<ColorValue>([&] { return color(); })}; }
  ShadingProperties shading() {
    return {maybe<ColorValue>([&] { return color(); }), maybe<ColorValue>([&] { return color(); }), opt_text()};
  }
  TextGradientStop stop() { return {opt_number(), opt_text()}; }
  TextFill fill() {
    auto stops = maybe<std::vector<TextGradientStop>>([&] {
      // Zero to three stops, on top of the chance of no list at all, so both a present empty list
      // and an absent one occur.
      std::vector<TextGradientStop> list(std::uniform_int_distribution<int>(0, 3)(rng_));
      for (auto& s : list) s = stop();
      return list;
    });
    return {opt_text(), opt_text(), opt_number(), std::move(stops)};
  }
  TextOutline outline() { return {opt_text(), opt_number(), opt_text(), opt_flag()}; }
  TextGlow glow() { return {opt_text(), opt_number()}; }
  TextShadow shadow() { return {opt_text(), opt_number(), opt_number(), opt_number()}; }
  TextReflection reflection() { return {opt_number(), opt_number(), opt_number(), opt_number(), opt_number()}; }
  TextModernEffects effects() {
    return {maybe<TextGlow>([&] { return glow(); }), maybe<TextShadow>([&] { return shadow(); }),
            maybe<TextReflection>([&] { return reflection(); }), maybe<TextFill>([&] { return fill(); }),
            maybe<TextOutline>([&] { return outline(); })};
  }

  TextFormatting formatting() {
    // Members are filled by name. One added to the struct without a line here would keep its
    // default in every generated record.
    TextFormatting f;
    f.bold = opt_flag();
    f.bold_cs = opt_flag();
    f.italic = opt_flag();
    f.italic_cs = opt_flag();
    f.underline = maybe<UnderlineValue>([&] { return underline(); });
    f.strike = opt_flag();
    f.double_strike = opt_flag();
    f.vert_align = opt_text();
    f.small_caps = opt_flag();
    f.all_caps = opt_flag();
    f.hidden = opt_flag();
    f.color = maybe<ColorValue>([&] { return color(); });
    f.highlight = opt_text();
    f.shading = maybe<ShadingProperties>([&] { return shading(); });
    f.font_size = opt_number();
    f.font_size_cs = opt_number();
    f.font_family = maybe<FontFamily>([&] { return font_family(); });
    f.language = maybe<RunLanguage>([&] { return language(); });
    f.spacing = opt_number();
    f.position = opt_number();
    f.scale = opt_number();
    f.kerning = opt_number();
    f.effect = opt_text();
    f.emphasis_mark = opt_text();
    f.emboss = opt_flag();
    f.imprint = opt_flag();
    f.outline = opt_flag();
    f.shadow = opt_flag();
    f.modern_effects = maybe<TextModernEffects>([&] { return effects(); });
    f.rtl = opt_flag();
    f.cs = opt_flag();
    f.snap_to_grid = opt_flag();
    f.style_id = opt_text();
    return f;
  }

  TrackedChangeInfo tracked_info() { return {number(), text(), opt_text()}; }
  PropertyChangeInfo property_info() { return {number(), text(), opt_text(), opt_text()}; }
  RunPropertyChange run_change() {
    // The type is fixed, while the two formattings are drawn independently, so records with both,
    // either or neither occur.
    return {RunPropertyChangeType::RunPropertyChange, property_info(),
            maybe<TextFormatting>([&] { return formatting(); }),
            maybe<TextFormatting>([&] { return formatting(); })};
  }

 private:
  std::mt19937 rng_;
};

}  // namespace qo::model::samples
