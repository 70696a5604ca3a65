/*
 * Parses a CSS font shorthand into size, style flags, first family and chain key, and caches the
 * results by their exact text. The text is split at white space, and the first token ending in
 * "px" divides it: the tokens before it are style words or a weight, and what follows is the
 * family list. Any token that is not understood fails the whole parse. CssFontCache::resolve looks
 * a string up first, parses on a miss and hands out shared immutable results.
 */
#include "raster/text/css_font.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "common/ascii.h"
#include "common/utf8.h"
#include "common/white_space.h"
#include "text/font_chain_key.h"

namespace qo::raster {
namespace {

// The text is a view into the string being parsed, so tokens must not outlive it.
struct CssToken {
  std::string_view text;
  std::size_t end = 0;  // byte offset just past the token
};

// White space is tested on whole code points, so tokens are never cut inside a multi-byte
// character. A negative result from the decoder counts as part of a token.
std::vector<CssToken> split_css_tokens(std::string_view text) {
  std::vector<CssToken> tokens;
  std::size_t start = std::string_view::npos;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t here = at;
    const std::int32_t ch = next_utf8_code_point(text, at);
    const bool space = ch >= 0 && is_white_space(static_cast<char32_t>(ch));
    if (space && start != std::string_view::npos) {
      tokens.push_back({text.substr(start, here - start), here});
      start = std::string_view::npos;
    } else if (!space && start == std::string_view::npos) {
      start = here;
    }
  }
  if (start != std::string_view::npos) tokens.push_back({text.substr(start), text.size()});
  return tokens;
}

// A decimal number with an optional sign, fraction and exponent, or inf, infinity or nan.
std::optional<float> parse_css_decimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (equals_ignoring_ascii_case(text, "inf") || equals_ignoring_ascii_case(text, "infinity")) {
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  if (equals_ignoring_ascii_case(text, "nan")) return std::numeric_limits<float>::quiet_NaN();
  // One sign has been removed already. from_chars accepts a minus of its own, so without this test
  // "--5" would pass as a number.
  if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The whole text must be used up, so "12a" is refused.
  if (end != text.data() + text.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // Too large is infinite and too small is zero; both are refused by the caller.
    value = std::fabs(value) < 1 ? 0.0f : std::numeric_limits<float>::infinity();
  } else if (error != std::errc{}) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// An optional "+" followed only by ASCII digits, fitting 16 bits.
std::optional<std::uint16_t> parse_css_weight(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + std::uint32_t(c - '0');
    // Testing after each digit keeps the value small enough that the next multiplication cannot
    // overflow 32 bits, however long the text is.
    if (value > 0xFFFF) return std::nullopt;
  }
  return std::uint16_t(value);
}

// The first family of the text after the size: unquoted, cut at the first comma outside quotes.
std::string first_css_family(std::string_view rest) {
  rest = trim_white_space(rest);
  char open_quote = 0;
  std::size_t cut = rest.size();
  // Inside quotes only the same quote character ends them, so "A, B" in double quotes stays one
  // name. A quote that is never closed runs to the end, and later commas do not cut.
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (open_quote) {
      if (c == open_quote) open_quote = 0;
    } else if (c == '"' || c == '\'') {
      open_quote = c;
    } else if (c == ',') {
      cut = i;
      break;
    }
  }
  std::string_view family = trim_white_space(rest.substr(0, cut));
  while (!family.empty() && (family.front() == '"' || family.front() == '\'')) family.remove_prefix(1);
  while (!family.empty() && (family.back() == '"' || family.back() == '\'')) family.remove_suffix(1);
  // The second trim removes spaces that stood inside the quotes.
  return std::string(trim_white_space(family));
}

}  // namespace

// For "italic 700 14px Calibri, serif" the size token is the third, giving size 14, italic and
// bold set, and the family Calibri.
std::expected<ParsedCssFont, RasterError> parse_css_font(std::string_view text) {
  const std::vector<CssToken> tokens = split_css_tokens(text);
  std::size_t size_index = 0;
  while (size_index < tokens.size() && !tokens[size_index].text.ends_with("px")) ++size_index;
  if (size_index == tokens.size()) return std::unexpected(fill_message("unsupported CSS font shorthand: {}", {text}));
  const CssToken& size_token = tokens[size_index];
  const auto size = parse_css_decimal(size_token.text.substr(0, size_token.text.size() - 2));
  // Written as a negated comparison so that NaN is refused too; the last test refuses infinity.
  if (!size || !(*size > 0) || !std::isfinite(*size)) {
    return std::unexpected(fill_message("unsupported CSS font size: {}", {size_token.text}));
  }
  ParsedCssFont font;
  font.size = *size;
  for (std::size_t i = 0; i < size_index; ++i) {
    const std::string_view token = tokens[i].text;
    // Words are matched in lower case only. "normal" resets nothing, so "bold normal" stays bold.
    if (token == "normal") continue;
    if (token == "italic" || token == "oblique") {
      font.italic = true;
    } else if (token == "bold" || token == "bolder") {
      font.bold = true;
    } else if (token == "small-caps") {
      font.small_caps = true;
    } else {
      const auto weight = parse_css_weight(token);
      if (!weight) return std::unexpected(fill_message("unsupported CSS font token: {}", {token}));
      if (*weight < 1 || *weight > 1000) return std::unexpected(fill_message("unsupported CSS font weight: {}", {token}));
      // A number overwrites the flag, so the later token wins: "bold 400" is not bold. 600 counts
      // as bold and 599 does not.
      font.bold = *weight >= 600;
    }
  }
  // Sliced from the original text and not from the tokens, so spaces and quotes in the family
  // survive for the comma search.
  font.family = first_css_family(text.substr(size_token.end));
  if (font.family.empty()) return std::unexpected(fill_message("CSS font shorthand has no family: {}", {text}));
  // Needs the final family and flags, so it comes last. Size and small caps are not part of the
  // key, so fonts differing only in those get the same one.
  font.chain_key = text::font_chain_key(font.family, font.bold, font.italic);
  return font;
}

// Callers share ownership, so a result stays valid even if it was never stored or the cache is
// gone.
std::expected<std::shared_ptr<const ParsedCssFont>, RasterError> CssFontCache::resolve(std::string_view text) {
  if (const auto found = entries_.find(text); found != entries_.end()) return found->second;
  auto parsed = parse_css_font(text);
  if (!parsed) return std::unexpected(parsed.error());
  auto shared = std::make_shared<const ParsedCssFont>(std::move(*parsed));
  // Nothing is evicted to make room. While entries remain, a short string can still be stored
  // after a long one was turned away for its bytes.
  if (entries_.size() < kMaxEntries && key_bytes_ + text.size() <= kMaxKeyBytes) {
    // The key is copied because text is only a view of the caller's string.
    entries_.emplace(std::string(text), shared);
    key_bytes_ += text.size();
  }
  return shared;
}

}  // namespace qo::raster
