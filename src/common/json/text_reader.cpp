/*
 * Reads JSON in one forward pass over text it does not own: p_ moves towards end_, and an error
 * takes its position from where p_ stands when it is made. Numbers, strings and skips try a quick
 * form first and fall back to a slower path that settles the rest and finds the exact error. A
 * string without escapes is a view of the text, one with escapes a view of a scratch buffer that
 * the next such string overwrites. Containers are read by enter, then repeated key or element
 * calls until one reports the end; depth_ and first_ carry the state between those calls.
 */
#include "common/json/text_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

#include "common/ascii.h"
#include "common/json/short_number.h"
#include "common/json/text_scan.h"
#include "common/json/value_scan.h"
#include "common/utf8.h"

namespace qo::json {

namespace {

// The message follows what was still expected when the text ended. A list cut off after a comma
// gives the value message, not the list one.
constexpr const char* kEofValue = "EOF while parsing a value";
constexpr const char* kEofObject = "EOF while parsing an object";
constexpr const char* kEofList = "EOF while parsing a list";
constexpr const char* kEofString = "EOF while parsing a string";

// True when a float literal that does not fit a double is too large (not too small): its
// decimal magnitude (digits before the point plus the exponent) is positive.
bool literal_overflows(std::string_view literal) {
  // The literal must be well formed, since the characters after the sign and after the e are read
  // without a check. For 1e400 the magnitude is 1 + 400 = 401, too large; for 0.001e-400 it is -2
  // - 400 = -402, too small.
  std::size_t i = literal[0] == '-' ? 1 : 0;
  long long magnitude = 0;
  bool seen_nonzero = false;
  for (; i < literal.size() && is_ascii_digit(literal[i]); ++i) {
    if (literal[i] != '0') seen_nonzero = true;
    // Leading zeros do not raise the magnitude; counting starts at the first nonzero digit.
    if (seen_nonzero) ++magnitude;
  }
  if (i < literal.size() && literal[i] == '.') {
    for (++i; i < literal.size() && is_ascii_digit(literal[i]); ++i) {
      // Once a nonzero digit has been seen, further fraction digits only refine the value. Before
      // that, each zero after the point lowers the magnitude by one.
      if (seen_nonzero) continue;
      if (literal[i] != '0') seen_nonzero = true;
      else --magnitude;
    }
  }
  if (i < literal.size() && (literal[i] == 'e' || literal[i] == 'E')) {
    ++i;
    bool negative = false;
    if (literal[i] == '+' || literal[i] == '-') negative = literal[i++] == '-';
    long long exponent = 0;
    for (; i < literal.size(); ++i) {
      // The cap keeps an exponent of any length from overflowing the sum, and is still far beyond
      // the range of a double.
      exponent = std::min<long long>(exponent * 10 + (literal[i] - '0'), 1'000'000'000);
    }
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude > 0;
}

// Lets a reading call serve as a skip: the value is thrown away and the error kept.
template <class T>
Status drop_value(const Result<T>& result) {
  if (!result) return std::unexpected(result.error());
  return ok();
}

}  // namespace

// The text is viewed, not copied, so it must outlive the reader and the views it hands out.
TextReader::TextReader(std::string_view text, std::uint32_t depth_allowance)
    : text_(text),
      begin_(text.data()),
      p_(text.data()),
      end_(text.data() + text.size()),
      depth_(depth_allowance),
      initial_depth_(depth_allowance) {}

Error TextReader::error_here(std::string message) const {
  return Error(std::move(message), position());
}

Error TextReader::stamp(Error error) const {
  // A position set deeper down is more exact than the current one, so it is kept.
  if (!error.position) error.position = position();
  return error;
}

Error TextReader::fail_after(const char* message) {
  // Steps over the offending byte so that the position includes it. At the end of the text there
  // is no byte to step over and p_ stays.
  if (p_ < end_) ++p_;
  return error_here(message);
}

std::unexpected<Error> TextReader::fail_here(const char* message) const {
  return std::unexpected(error_here(message));
}

std::unexpected<Error> TextReader::fail_past(const char* message) {
  return std::unexpected(fail_after(message));
}

Status TextReader::expect_end() {
  skip_whitespace();
  if (!at_end()) return fail_past("trailing characters");
  return ok();
}

Result<Kind> TextReader::peek_past_space() {
  skip_whitespace();
  if (at_end()) return fail_here(kEofValue);
  // Only the first byte is looked at, so the reading call that follows must still check the rest.
  // The cast keeps bytes from 0x80 up from becoming negative indexes.
  const std::uint8_t kind = kKindOfFirstByte[static_cast<unsigned char>(*p_)];
  if (kind == kNoValue) return fail_past("expected value");
  return static_cast<Kind>(kind);
}

Status TextReader::scan_literal(std::string_view word) {
  skip_whitespace();
  if (static_cast<std::size_t>(end_ - p_) >= word.size() && std::memcmp(p_, word.data(), word.size()) == 0) {
    p_ += word.size();
    return ok();
  }
  // Runs only when the whole word is not there, to find where it breaks off: nul at the end of the
  // text gives the EOF message, while nuxl stops just past the x.
  for (char c : word) {
    if (at_end()) return fail_here(kEofValue);
    if (*p_ != c) return fail_past("expected ident");
    ++p_;
  }
  return ok();
}

// Whole literals at the offset are compared with fixed lengths, which compile to a load and a
// compare each; scan_literal finds the errors of the others.
Status TextReader::read_null() {
  skip_whitespace();
  if (end_ - p_ >= 4 && std::memcmp(p_, "null", 4) == 0) {
    p_ += 4;
    return ok();
  }
  return scan_literal("null");
}

Result<bool> TextReader::read_bool() {
  skip_whitespace();
  if (end_ - p_ >= 4 && std::memcmp(p_, "true", 4) == 0) {
    p_ += 4;
    return true;
  }
  if (end_ - p_ >= 5 && std::memcmp(p_, "false", 5) == 0) {
    p_ += 5;
    return false;
  }
  // Neither word matched, so this only picks the spelling to report against: tru is compared with
  // true, anything not starting with t with false.
  const bool value = !at_end() && *p_ == 't';
  if (auto s = scan_literal(value ? "true" : "false"); !s) return std::unexpected(s.error());
  return value;
}

namespace {

// Reads the digits at p into `mantissa` (exact while at most 19 of them); returns their count,
// capped far above 19 so that sums of counts stay small.
int take_plain_digits(const char*& p, const char* end, std::uint64_t& mantissa) {
  // Digits are added to whatever mantissa already holds, so the fraction of 12.34 continues from
  // 12 and gives 1234. Beyond 19 digits the value may wrap; the caller must then reject it by the
  // count.
  const char* start = p;
  while (p < end && is_ascii_digit(*p)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
  return static_cast<int>(std::min<std::ptrdiff_t>(p - start, 1000000));
}

using scan::kExactPowersOfTen;

// The next most common form after the short ones, read in one pass from `p` (past the sign): at
// most 19 digits in all and no exponent beyond a few digits. None, with `past` untouched, for
// anything longer or malformed, which the general path then reads.
[[gnu::always_inline]] inline std::optional<Number> read_plain_number(const char* p, const char* end, bool negative,
                                                                      const char*& past) {
  // The caller has checked that at least one byte is left. A leading zero before another digit, as
  // in 012, is left for the general path to report.
  if (!is_ascii_digit(*p) || (*p == '0' && p + 1 != end && is_ascii_digit(p[1]))) return std::nullopt;
  const char* q = p;
  std::uint64_t mantissa = 0;
  // Zeros count here as well, so 0.5 has two digits; a long run of leading zeros merely sends the
  // number to the general path.
  int digits = take_plain_digits(q, end, mantissa);
  int exponent = 0;
  bool is_float = false;
  bool well_formed = true;  // otherwise the general path finds the error
  if (q < end && *q == '.') {
    ++q;
    const int fraction = take_plain_digits(q, end, mantissa);
    well_formed = fraction > 0;
    digits += fraction;
    // The point is moved to the right end of the mantissa: 12.34e5 becomes 1234 with exponent -2,
    // and the written 5 then makes it 3.
    exponent = -fraction;
    is_float = true;
  }
  bool plain_exponent = true;
  if (q < end && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    bool exponent_negative = false;
    if (e < end && (*e == '+' || *e == '-')) exponent_negative = *e++ == '-';
    std::uint64_t written = 0;
    const int exponent_digits = take_plain_digits(e, end, written);
    // Four digits at most keep the written exponent small enough for the int below; with more, its
    // value is not used.
    plain_exponent = exponent_digits > 0 && exponent_digits <= 4;
    if (plain_exponent) {
      const int value = static_cast<int>(written);
      exponent += exponent_negative ? -value : value;
    }
    q = e;
    is_float = true;
  }
  // The check comes after the digits were gathered, so a wrapped mantissa is discarded here.
  // Nineteen nines still fit a u64.
  if (!well_formed || !plain_exponent || digits > 19) return std::nullopt;
  if (!is_float) {
    if (!negative) {
      past = q;
      return Number::from_u64(mantissa);
    }
    // The bound is 2^63, the size of the smallest i64. Negating while still unsigned avoids signed
    // overflow for that value. A larger negative integer goes to the general path.
    if (mantissa <= 9223372036854775808ull) {
      past = q;
      if (mantissa == 0) return Number::from_f64(-0.0);  // "-0" is the float -0.0
      return Number::from_i64(static_cast<std::int64_t>(0 - mantissa));
    }
  } else if (mantissa <= scan::kExactInDouble && exponent >= -22 && exponent <= 22) {
    past = q;
    // Both operands are exact, so the one operation rounds correctly. Negative powers divide,
    // since 12.34 as 1234 / 100 is exact up to the final rounding, whereas 0.01 is not a double.
    double f = static_cast<double>(mantissa);
    f = exponent < 0 ? f / kExactPowersOfTen[-exponent] : f * kExactPowersOfTen[exponent];
    return Number::from_f64(negative ? -f : f);
  }
  return std::nullopt;
}

// What the general path gathers while it scans a number: the significant digits, as long as 19
// of them fit a u64, and the form.
struct ScannedNumber {
  std::uint64_t mantissa = 0;
  int digits = 0;
  int exponent = 0;       // value = mantissa * 10^exponent unless digits were dropped
  bool dropped = false;   // more than 19 significant digits
  bool is_float = false;
  // Turns false when the written exponent had more digits than were kept, which makes exponent
  // unusable.
  bool simple_exponent = true;

  void take_digit(char c, bool fraction) {
    // Leading zeros leave the mantissa at zero and use up none of the 19 places, though after the
    // point they still lower the exponent: 0.001 gives mantissa 1, exponent -3, one digit.
    if (digits < 19) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (mantissa != 0) ++digits;
      if (fraction) --exponent;
    } else {
      dropped = true;
      // A dropped integer digit still shifts the value by ten; a dropped fraction digit does not.
      if (!fraction) ++exponent;
    }
  }
};

// The value of the well-formed number [start, past) scanned into `n`; none when it lies beyond
// the double range.
std::optional<Number> scanned_number_value(const ScannedNumber& n, const char* start, const char* past,
                                           bool negative) {
  if (!n.is_float) {
    if (!n.dropped) {
      // At most 19 significant digits: exact in a u64.
      if (!negative) return Number::from_u64(n.mantissa);
      if (n.mantissa == 0) return Number::from_f64(-0.0);  // "-0" is the float -0.0
      // A negative integer too large for an i64, such as -9999999999999999999, falls through and
      // becomes a float.
      if (n.mantissa <= 9223372036854775808ull)
        return Number::from_i64(static_cast<std::int64_t>(0 - n.mantissa));
    } else if (!negative) {
      // Twenty digits can still fit: 18446744073709551615 is the largest u64. One more than that
      // fails here and is read as a float below.
      std::uint64_t u = 0;
      if (std::from_chars(start, past, u).ec == std::errc()) return Number::from_u64(u);
    } else {
      std::int64_t i = 0;
      if (std::from_chars(start, past, i).ec == std::errc()) return Number::from_i64(i);
    }
  }
  // Fifteen digits stay below 2^53, so the mantissa is exact in a double and one operation
  // suffices.
  if (n.simple_exponent && !n.dropped && n.digits <= 15 && n.exponent >= -22 && n.exponent <= 22) {
    double f = static_cast<double>(n.mantissa);
    f = n.exponent < 0 ? f / kExactPowersOfTen[-n.exponent] : f * kExactPowersOfTen[n.exponent];
    return Number::from_f64(negative ? -f : f);
  }
  double f = 0;
  const auto result = std::from_chars(start, past, f);
  // from_chars reports too large and too small alike and leaves f unchanged, so the literal itself
  // has to tell them apart.
  if (result.ec == std::errc::result_out_of_range) {
    const std::string_view literal(start, static_cast<std::size_t>(past - start));
    if (literal_overflows(literal)) return std::nullopt;
    // A value too small to represent is no error: -1e-400 reads as -0.0.
    f = negative ? -0.0 : 0.0;
  }
  return Number::from_f64(f);
}

}  // namespace

// Near the end of the text the window is a copy padded with bytes that end any number.
[[gnu::always_inline]] inline bool TextReader::scan_short_number(scan::ShortNumber& out) const {
  // The scan may look at 32 bytes whatever the number's length, so it works on the text directly
  // only when that many remain.
  if (end_ - p_ >= scan::kShortNumberWindow) return scan::read_short_number(p_, out);
  char window[scan::kShortNumberWindow] = {};
  std::memcpy(window, p_, static_cast<std::size_t>(end_ - p_));
  return scan::read_short_number(window, out);
}

bool TextReader::take_number(Number& out) {
  scan::ShortNumber n;
  // White space is not skipped here, and on false p_ has not moved, so callers can go on to
  // read_number.
  if (!scan_short_number(n)) return false;
  p_ += n.length;
  out = scan::short_number_value(n);
  return true;
}

bool TextReader::take_f64(double* out) {
  scan::ShortNumber n;
  if (!scan_short_number(n)) return false;
  p_ += n.length;
  *out = scan::short_number_f64(n);
  return true;
}

Result<Number> TextReader::read_number() {
  skip_whitespace();
  if (at_end()) return fail_here(kEofValue);
  if (Number n; take_number(n)) return n;
  // Kept before the sign, because from_chars in the last step needs the whole literal with its
  // minus.
  const char* start = p_;
  const bool negative = *p_ == '-';
  if (negative) ++p_;
  if (at_end()) return fail_here(negative ? "invalid number" : kEofValue);
  if (auto plain = read_plain_number(p_, end_, negative, p_)) return *plain;
  // The general path (p_ still stands after the sign).
  ScannedNumber n;
  if (*p_ == '0') {
    ++p_;
    // A zero may not be followed by another digit: 012 fails with the position just past the 1.
    if (!at_end() && is_ascii_digit(*p_)) return fail_past("invalid number");
  } else if (is_ascii_digit(*p_)) {
    while (p_ < end_ && is_ascii_digit(*p_)) n.take_digit(*p_++, false);
  } else {
    return fail_past("invalid number");
  }
  if (p_ < end_ && *p_ == '.') {
    ++p_;
    if (at_end() || !is_ascii_digit(*p_)) return fail_past("invalid number");
    while (p_ < end_ && is_ascii_digit(*p_)) n.take_digit(*p_++, true);
    n.is_float = true;
  }
  if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    bool exponent_negative = false;
    if (p_ < end_ && (*p_ == '+' || *p_ == '-')) exponent_negative = *p_++ == '-';
    if (at_end() || !is_ascii_digit(*p_)) return fail_past("invalid number");
    int written = 0;
    while (p_ < end_ && is_ascii_digit(*p_)) {
      // Stops growing after six digits so that the int cannot overflow. Leading zeros do no harm:
      // e0000000001 is still 1.
      if (written < 100000) written = written * 10 + (*p_ - '0');
      else n.simple_exponent = false;
      ++p_;
    }
    n.exponent += exponent_negative ? -written : written;
    n.is_float = true;
  }
  if (auto value = scanned_number_value(n, start, p_, negative)) return *value;
  return fail_here("number out of range");
}

// Passes over a number without converting it when its form shows that it reads without error:
// well formed, at most 200 integer digits and an exponent of at most two digits, so it cannot
// overflow a double. Anything else goes through read_number for its exact error.
Status TextReader::skip_number() {
  skip_whitespace();
  // Scans with its own pointer and moves p_ only on success, so each fallback to read_number
  // starts again at the number's first byte.
  const char* q = p_;
  if (q < end_ && *q == '-') ++q;
  if (q == end_ || !is_ascii_digit(*q) || (*q == '0' && q + 1 < end_ && is_ascii_digit(q[1])))
    return drop_value(read_number());
  const char* integer = q;
  while (q < end_ && is_ascii_digit(*q)) ++q;
  // With 200 integer digits and an exponent of at most 99 the value stays below 1e299, inside the
  // range of a double.
  if (q - integer > 200) return drop_value(read_number());
  if (q < end_ && *q == '.') {
    const char* fraction = ++q;
    while (q < end_ && is_ascii_digit(*q)) ++q;
    if (q == fraction) return drop_value(read_number());
  }
  if (q < end_ && (*q == 'e' || *q == 'E')) {
    ++q;
    if (q < end_ && (*q == '+' || *q == '-')) ++q;
    const char* exponent = q;
    while (q < end_ && is_ascii_digit(*q)) ++q;
    if (q == exponent || q - exponent > 2) return drop_value(read_number());
  }
  p_ = q;
  return ok();
}

Status TextReader::scan_escape(std::string& out) {
  // p_ stands just after the backslash.
  if (at_end()) return fail_here(kEofString);
  // The letter is consumed before it is judged, so the position of an invalid escape lies just
  // past it.
  const char c = *p_++;
  switch (c) {
    case '"': out += '"'; return ok();
    case '\\': out += '\\'; return ok();
    case '/': out += '/'; return ok();
    case 'b': out += '\b'; return ok();
    case 'f': out += '\f'; return ok();
    case 'n': out += '\n'; return ok();
    case 'r': out += '\r'; return ok();
    case 't': out += '\t'; return ok();
    case 'u': break;
    default: return fail_here("invalid escape");
  }
  // A code point outside the surrogates the quick way; the checking way below gives errors.
  if (const int unit = scan::hex4(p_, end_); unit >= 0 && (unit < 0xD800 || unit > 0xDFFF)) {
    // hex4 answered with a code unit, so its four digits are there to be passed.
    p_ += 4;
    append_utf8(out, static_cast<std::uint32_t>(unit));
    return ok();
  }
  // Goes digit by digit so that an error stands at the exact digit that is wrong or absent.
  auto read_hex4 = [this]() -> Result<std::uint32_t> {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_end()) return fail_here("unexpected end of hex escape");
      const int digit = hex_digit_value(*p_);
      if (digit < 0) return fail_past("invalid escape");
      ++p_;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
  };
  auto unit = read_hex4();
  if (!unit) return std::unexpected(unit.error());
  std::uint32_t code = *unit;
  // A low surrogate has meaning only as the second half of a pair, so it cannot come first.
  if (code >= 0xDC00 && code <= 0xDFFF) return fail_here("invalid unicode code point");
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
      return fail_here("lone leading surrogate in hex escape");
    p_ += 2;
    auto low = read_hex4();
    if (!low) return std::unexpected(low.error());
    if (*low < 0xDC00 || *low > 0xDFFF)
      return fail_here("lone leading surrogate in hex escape");
    // Each half carries ten bits above 0x10000. For D83D and DE00 that is 0x10000 + 0xF400 + 0x200
    // = 0x1F600.
    code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
  }
  append_utf8(out, code);
  return ok();
}

// Reads a string (p_ on its opening quote). Without escapes `out` views the text itself;
// otherwise the unescaped bytes are built in `scratch`.
Status TextReader::scan_string(std::string* scratch, std::string_view* out) {
  skip_whitespace();
  if (at_end()) return fail_here(kEofValue);
  if (*p_ != '"') return fail_past("expected value");
  ++p_;
  return scan_string_body(scratch, out);
}

Status TextReader::scan_string_body(std::string* scratch, std::string_view* out) {
  // Start of the plain bytes not yet copied. In a\nb the run a is appended, then the newline, then
  // a new run starts at b and is appended at the closing quote.
  const char* run = p_;
  p_ = scan::find_string_stop(p_, end_);
  // Most strings are one plain run.
  if (p_ < end_ && *p_ == '"') {
    *out = std::string_view(run, static_cast<std::size_t>(p_ - run));
    ++p_;
    return ok();
  }
  bool escaped = false;
  for (;;) {
    if (at_end()) return fail_here(kEofString);
    const auto byte = static_cast<unsigned char>(*p_);
    if (byte == '"') {
      if (escaped) {
        scratch->append(run, p_);
        *out = *scratch;
      } else {
        *out = std::string_view(run, static_cast<std::size_t>(p_ - run));
      }
      ++p_;
      return ok();
    }
    if (byte == '\\') {
      if (!escaped) {
        // Cleared at the first escape only, so a string without escapes leaves the scratch buffer,
        // and earlier views into it, alone.
        scratch->clear();
        escaped = true;
      }
      // The bytes before the escape go in first, or the decoded character would land ahead of
      // them.
      scratch->append(run, p_);
      ++p_;
      if (auto s = scan_escape(*scratch); !s) return s;
      run = p_;
    } else if (byte < 0x20) {
      return std::unexpected(fail_after("control character (\\u0000-\\u001F) found while parsing a string"));
    } else {
      // Text in other scripts runs many sequences together.
      do {
        // Valid sequences are only passed over and stay part of the current run; zero means the
        // bytes here are not valid UTF-8.
        const std::size_t length = scan::utf8_sequence_length(p_, end_);
        if (length == 0) return fail_past("invalid unicode code point");
        p_ += length;
      } while (p_ < end_ && static_cast<unsigned char>(*p_) >= 0x80);
    }
    // The loop resumes at the next byte that needs a decision, or at the end of the text.
    p_ = scan::find_string_stop(p_, end_);
  }
}

Result<std::string_view> TextReader::read_string() {
  std::string_view view;
  if (auto s = scan_string(&scratch_, &view); !s) return std::unexpected(s.error());
  return view;
}

Status TextReader::enter(char bracket) {
  skip_whitespace();
  if (at_end() || *p_ != bracket) return fail_here("expected value");
  ++p_;
  // The level that brings the allowance to zero is refused, so an allowance of 3 admits two nested
  // containers. The count is restored before the error.
  if (--depth_ == 0) {
    ++depth_;
    return fail_here("recursion limit exceeded");
  }
  // Tells the next key or element call not to expect a comma.
  first_ = true;
  return ok();
}

Result<std::optional<std::string_view>> TextReader::next_key_past_space() {
  skip_whitespace();
  if (at_end()) return fail_here(kEofObject);
  if (*p_ == '}') {
    leave();
    // An empty optional means the object has ended, which is distinct from an empty key.
    return std::optional<std::string_view>();
  }
  if (!first_) {
    if (*p_ != ',') return fail_past("expected `,` or `}`");
    ++p_;
    skip_whitespace();
    if (at_end()) return fail_here(kEofObject);
    if (*p_ == '}') return fail_past("trailing comma");
  }
  // From here on each further member must be preceded by a comma.
  first_ = false;
  if (*p_ != '"') return fail_past("key must be a string");
  std::string_view key;
  // When this declines, p_ must still stand on the opening quote, which the next step passes
  // before the body is scanned.
  if (!take_plain_string(key)) {
    ++p_;
    if (auto s = scan_string_body(&scratch_, &key); !s) return std::unexpected(s.error());
  }
  // The colon mostly follows the key directly.
  if (p_ == end_ || *p_ != ':') {
    skip_whitespace();
    if (at_end()) return fail_here(kEofObject);
    if (*p_ != ':') return fail_past("expected `:`");
  }
  // p_ is left after the colon, ready for the caller to read or skip the value; the next key call
  // relies on that having been done.
  ++p_;
  return std::optional<std::string_view>(key);
}

Result<bool> TextReader::next_element_past_space() {
  skip_whitespace();
  if (at_end()) return fail_here(kEofList);
  if (*p_ == ']') {
    leave();
    return false;
  }
  if (!first_) {
    if (*p_ != ',') return fail_past("expected `,` or `]`");
    ++p_;
    skip_whitespace();
    if (at_end()) return fail_here(kEofValue);
    if (*p_ == ']') return fail_past("trailing comma");
  }
  // The element itself is not read here; the caller must consume it before asking again.
  first_ = false;
  return true;
}

Status TextReader::end_positional() {
  skip_whitespace();
  // The enclosing container has now had an element, so its next call must look for a comma. enter
  // had set this to true for the inner list.
  first_ = false;
  if (at_end()) return fail_here(kEofList);
  // Meant for a list read by a known number of elements: with two read from [1,2,3], the second
  // comma is refused.
  if (*p_ != ']') return fail_past("trailing characters");
  ++p_;
  // Gives back the level that enter took.
  ++depth_;
  return ok();
}

Status TextReader::skip() {
  // A null result leaves p_ at the start of the value, so the checking skip goes over the same
  // text from the beginning.
  if (const char* after = scan::pass_value(p_, end_)) {
    p_ = after;
    return ok();
  }
  return skip_checking_each_token();
}

// The reference skip: token by token through the reading calls, which give every error its
// message and position.
Status TextReader::skip_checking_each_token() {
  // Containers still open, innermost last: '[' or '{'.
  std::string open;
  // A scalar is consumed whole, but of a container only the opening bracket, which is pushed for
  // the loop below to work through.
  auto value_start = [&]() -> Status {
    auto kind = peek();
    if (!kind) return std::unexpected(kind.error());
    switch (*kind) {
      case Kind::Null: return read_null();
      case Kind::Bool: return drop_value(read_bool());
      case Kind::Number: return skip_number();
      case Kind::String: return drop_value(read_string());
      case Kind::Array:
      case Kind::Object: open += *p_++; return ok();
    }
    return ok();
  };
  // After an opening brace or a comma inside an object: a key and its colon.
  auto member_key = [&]() -> Status {
    skip_whitespace();
    if (at_end()) return fail_here(kEofObject);
    if (*p_ != '"') return fail_past("key must be a string");
    if (auto key = read_string(); !key) return std::unexpected(key.error());
    skip_whitespace();
    if (at_end()) return fail_here(kEofObject);
    if (*p_ != ':') return fail_past("expected `:`");
    ++p_;
    return ok();
  };
  if (auto s = value_start(); !s) return s;
  // A lone scalar leaves the stack empty, and the loop does not run.
  bool just_opened = !open.empty();
  while (!open.empty()) {
    const bool is_object = open.back() == '{';
    const char close = is_object ? '}' : ']';
    skip_whitespace();
    if (at_end()) return fail_here(is_object ? kEofObject : kEofList);
    if (*p_ == close) {
      ++p_;
      open.pop_back();
      // The closed container was itself an element of the one around it, so a comma or a closing
      // bracket must come next.
      just_opened = false;
      continue;
    }
    if (!just_opened) {
      if (*p_ != ',')
        return fail_past(is_object ? "expected `,` or `}`" : "expected `,` or `]`");
      ++p_;
      skip_whitespace();
      // At the end of the text nothing is reported yet; the key or value step below gives the
      // fitting EOF message.
      if (!at_end() && *p_ == close) return fail_past("trailing comma");
    }
    if (is_object) {
      if (auto s = member_key(); !s) return s;
    }
    const std::size_t depth_before = open.size();
    if (auto s = value_start(); !s) return s;
    // A grown stack means the value was an opening bracket, after which no comma is due. In [[],1]
    // that holds for the inner list until its close resets the flag.
    just_opened = open.size() > depth_before;
  }
  return ok();
}

Result<Found> TextReader::read_found() {
  auto kind = peek();
  if (!kind) return std::unexpected(kind.error());
  switch (*kind) {
    case Kind::Null:
      if (auto s = read_null(); !s) return std::unexpected(s.error());
      return Found::null();
    case Kind::Bool: {
      auto b = read_bool();
      if (!b) return std::unexpected(b.error());
      return Found::of_bool(*b);
    }
    case Kind::Number: {
      auto n = read_number();
      if (!n) return std::unexpected(n.error());
      return Found::of_number(*n);
    }
    case Kind::String: {
      auto s = read_string();
      if (!s) return std::unexpected(s.error());
      return Found::of_string(*s);
    }
    case Kind::Array:
      // Containers are passed over and reported by kind alone; their contents are checked but not
      // kept.
      if (auto s = skip(); !s) return std::unexpected(s.error());
      return Found::sequence();
    case Kind::Object:
      if (auto s = skip(); !s) return std::unexpected(s.error());
      return Found::map();
  }
  return Found::null();
}

}  // namespace qo::json
