/*
 * Supplies random but repeatable schema records for tests of writing, counting and reading. Every
 * draw goes through below(), which advances the one engine seeded by the constructor; texts,
 * numbers and anchors build on it, and the larger records build on those. Braced initialisers
 * evaluate from left to right, so the order of draws is fixed, and with the same standard library
 * a seed gives the same run of records.
 */
#pragma once
// Generates schema records with texts holding every kind of byte the escape rules treat apart.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "edit/structured/control_metadata.h"
#include "edit/structured/diagnostic.h"
#include "edit/structured/heading_info.h"
#include "edit/structured/inline_marks.h"
#include "edit/structured/list_info.h"

namespace qo::structured::testing {

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : random_(seed) {}

  // Gives 0 to n - 1, as the distribution includes both bounds. n must not be 0: the subtraction
  // would wrap and open the full 32-bit range.
  std::uint32_t below(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_); }
  bool coin() { return below(2) == 0; }
  // Zero and the largest value each come up a quarter of the time, which exercises both the
  // shortest and the ten-digit form.
  std::uint32_t u32() {
    switch (below(4)) {
      case 0: return 0;
      case 1: return 4294967295u;
      default: return below(100000);
    }
  }

  std::string text() {
    // Multi-byte characters are whole pieces, so no text ever holds a broken UTF-8 sequence.
    static constexpr std::string_view kPieces[] = {
        "a", "Z", "0", " ", "\"", "\\", "/", "\x7F", "\n", "\t", "\r", "\b", "\f", "\x01", "\x1F",
        "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "word", "1A2B3C4D"};
    std::string out;
    // Counts pieces, not bytes: usually 0 to 5, and in a quarter of the draws 0 to 39.
    const std::uint32_t length = below(4) == 0 ? below(40) : below(6);
    for (std::uint32_t i = 0; i < length; ++i) out += kPieces[below(std::size(kPieces))];
    return out;
  }
  // As text() may itself be empty, both null and an empty string occur.
  std::optional<std::string> maybe_text() {
    if (coin()) return std::nullopt;
    return text();
  }

  TextPosition position() { return {text(), u32()}; }

  Anchor anchor() {
    switch (below(6)) {
      case 0: return {ParagraphAnchor{text(), text()}};
      case 1: return {TextRange{text(), position(), position(), coin() ? RangeView::Accepted : RangeView::Original}};
      case 2: return {TableAnchor{text(), u32()}};
      case 3: return {ControlAnchor{text(), text()}};
      case 4: {
        SourcePartAnchor part{text(), text(), {}};
        // Counting down draws the path length once, 0 to 4; a draw in the condition would be
        // repeated at each step.
        for (std::uint32_t i = below(5); i > 0; --i) part.path.push_back(u32());
        return {part};
      }
      default: return {UnlocatedAnchor{text(), static_cast<UnlocatedReason>(below(4))}};
    }
  }

  Diagnostic diagnostic() {
    // The bounds must follow the enums: an enumerator numbered 18 or more is not drawn until the
    // bound is raised.
    Diagnostic d{static_cast<DiagnosticCode>(below(18)), static_cast<Severity>(below(3)), std::nullopt, text()};
    if (coin()) d.anchor = anchor();
    return d;
  }

  FormattingMark mark() {
    switch (below(7)) {
      case 0: return {BoldMark{}};
      case 1: return {ItalicMark{}};
      case 2: return {UnderlineMark{text()}};
      case 3: return {StrikeMark{}};
      case 4: return {SubscriptMark{}};
      case 5: return {SuperscriptMark{}};
      default: return {HiddenMark{}};
    }
  }

  Revision revision() {
    return {static_cast<RevisionKind>(below(4)), maybe_text(), maybe_text(), maybe_text()};
  }

  HeadingInfo heading() {
    OutlineSource source;
    switch (below(4)) {
      case 0: source.kind = DirectOutline{}; break;
      case 1: source.kind = StyleOutline{text()}; break;
      case 2: source.kind = DocumentDefaultOutline{}; break;
      default: source.kind = BuiltinStyleIdOutline{text()}; break;
    }
    return {static_cast<std::uint8_t>(below(256)), source};
  }

  ListInfo list() {
    return {text(), maybe_text(), static_cast<std::uint8_t>(below(256)), text(), maybe_text(),
            static_cast<ListMarkerSuffix>(below(3)), coin()};
  }

  ControlMetadata control() {
    return {text(), maybe_text(), text(), maybe_text(), maybe_text(), maybe_text(), coin(), coin()};
  }

 private:
  std::mt19937 random_;
};

}  // namespace qo::structured::testing
