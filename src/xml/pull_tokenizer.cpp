#include "xml/pull_tokenizer.h"

#include <array>
#include <cstring>
#include <optional>

#include "common/ascii.h"
#include "xml/byte_scan.h"

namespace qo::xml {

namespace {

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The bytes that can end a stretch of a start tag: a quote, or '>'.
constexpr auto kTagStop = [] {
  std::array<bool, 256> stop{};
  stop[static_cast<unsigned char>('"')] = true;
  stop[static_cast<unsigned char>('\'')] = true;
  stop[static_cast<unsigned char>('>')] = true;
  return stop;
}();

// The bytes that end a name or an attribute key in an ordinary tag: white space, '/', '>' and
// the quotes, and for a key also '='. A tag where one of them stands anywhere else is read by
// the careful path.
constexpr std::array<bool, 256> stops(std::string_view extra) {
  std::array<bool, 256> stop{};
  for (const char c : std::string_view(" \t\n\r/>\"'")) stop[static_cast<unsigned char>(c)] = true;
  for (const char c : extra) stop[static_cast<unsigned char>(c)] = true;
  return stop;
}
constexpr auto kNameStop = stops("");
// The bytes that close a tag: '>', or '/' before it.
constexpr auto kTagClose = [] {
  std::array<bool, 256> close{};
  close[static_cast<unsigned char>('>')] = true;
  close[static_cast<unsigned char>('/')] = true;
  return close;
}();
constexpr auto kKeyStop = stops("=");

constexpr std::size_t kLinearDuplicateScan = 16;

// The bytes that make an attribute value need a closer look: '<', '&' and those below 0x20.
constexpr auto kNeedsALook = [] {
  std::array<bool, 256> look{};
  for (unsigned c = 0; c < 0x20; ++c) look[c] = true;
  look[static_cast<unsigned char>('<')] = true;
  look[static_cast<unsigned char>('&')] = true;
  return look;
}();

// Whether `key` is the name of one of the attributes in [begin, end).
bool repeats_a_key(const RawAttribute* begin, const RawAttribute* end, std::string_view key) {
  for (const RawAttribute* attribute = begin; attribute != end; ++attribute) {
    const std::string_view name = attribute->name;
    if (name.size() == key.size() && std::memcmp(name.data(), key.data(), key.size()) == 0) {
      return true;
    }
  }
  return false;
}

// One of 64 bits by a key's size and last byte: keys with different bits differ.
std::uint64_t key_filter_bit(std::string_view key) {
  return std::uint64_t{1} << ((static_cast<unsigned char>(key.back()) * 7u + key.size()) & 63u);
}

std::string syntax(std::string_view what) { return "syntax error: " + std::string(what); }
std::string ill_formed(std::string_view what) { return "ill-formed document: " + std::string(what); }

std::string not_closed(std::string_view what, std::string_view terminator) {
  return syntax(std::string(what) + " not closed: `" + std::string(terminator) +
                "` not found before end of input");
}

bool starts_with_at(std::string_view text, std::size_t pos, std::string_view prefix) {
  return text.size() - pos >= prefix.size() && text.compare(pos, prefix.size(), prefix) == 0;
}

bool starts_with_doctype(std::string_view text, std::size_t pos) {
  constexpr std::string_view kDoctype = "<!DOCTYPE";
  if (text.size() - pos < kDoctype.size()) return false;
  for (std::size_t i = 0; i < kDoctype.size(); ++i) {
    if (ascii_upper_byte(text[pos + i]) != kDoctype[i]) return false;
  }
  return true;
}

// Whether the words at `a` and `b` are equal and, when `kRefuseGt`, hold no '>'.
template <class Word, bool kRefuseGt>
bool same_word(const char* a, const char* b) {
  Word a_word;
  Word b_word;
  std::memcpy(&a_word, a, sizeof(Word));
  std::memcpy(&b_word, b, sizeof(Word));
  if (!kRefuseGt) return a_word == b_word;
  constexpr Word kOnes = ~Word{0} / 0xFF;
  const Word gt = a_word ^ (kOnes * static_cast<Word>('>'));  // a zero byte where '>' stood
  return a_word == b_word && ((gt - kOnes) & ~gt & (kOnes << 7)) == 0;
}

// Whether `size` bytes at `a` and `b` are equal and, when `kRefuseGt`, hold no '>': a name with
// '>' in it (read by the careful path) never ends an end tag the plain way. Names of four to
// sixteen bytes take two overlapping word comparisons, shorter ones three byte comparisons.
template <bool kRefuseGt>
bool same_name(const char* a, const char* b, std::size_t size) {
  if (size >= 8 && size <= 16) {
    return same_word<std::uint64_t, kRefuseGt>(a, b) &&
           same_word<std::uint64_t, kRefuseGt>(a + size - 8, b + size - 8);
  }
  if (size >= 4 && size < 8) {
    return same_word<std::uint32_t, kRefuseGt>(a, b) &&
           same_word<std::uint32_t, kRefuseGt>(a + size - 4, b + size - 4);
  }
  if (size > 0 && size < 4) {
    const char first = a[0];
    const char middle = a[size / 2];
    const char last = a[size - 1];
    return first == b[0] && middle == b[size / 2] && last == b[size - 1] &&
           (!kRefuseGt || (first != '>' && middle != '>' && last != '>'));
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (a[i] != b[i] || (kRefuseGt && a[i] == '>')) return false;
  }
  return true;
}

std::size_t skip_space(std::string_view text, std::size_t pos, std::size_t end) {
  while (pos < end && is_xml_space(text[pos])) ++pos;
  return pos;
}

}  // namespace

PullTokenizer::PullTokenizer(std::string_view input) : input_(input) {
  // Room for ordinary tags and depths at once, so a small part does not grow them step by step.
  open_names_.reserve(32);
  attributes_.reserve(16);
  // A leading byte-order mark (UTF-8, or either UTF-16 order) is skipped.
  if (starts_with_at(input_, 0, "\xEF\xBB\xBF")) {
    pos_ = 3;
  } else if (starts_with_at(input_, 0, "\xFF\xFE") || starts_with_at(input_, 0, "\xFE\xFF")) {
    pos_ = 2;
  }
}

TokenError PullTokenizer::error(std::string message, std::size_t position) const {
  return TokenError{std::move(message), position};
}

std::expected<Token, TokenError> PullTokenizer::next() {
  if (pos_ >= input_.size()) return Token{TokenKind::End, {}};
  const char c = input_[pos_];
  if (c == '&') return read_reference();
  if (c != '<') return read_text();
  if (pos_ + 1 >= input_.size()) return std::unexpected(error(not_closed("tag", ">"), input_.size()));
  switch (input_[pos_ + 1]) {
    case '?': return read_question_mark_markup();
    case '!': return read_bang_markup();
    case '/': return read_end_tag();
    default: return read_start_tag();
  }
}

std::expected<Token, TokenError> PullTokenizer::read_text() {
  const char* begin = input_.data() + pos_;
  const auto length = static_cast<std::size_t>(
      find_markup_or_reference(begin, input_.data() + input_.size()) - begin);
  pos_ += length;
  return Token{TokenKind::Text, std::string_view(begin, length)};
}

std::expected<Token, TokenError> PullTokenizer::read_reference() {
  std::size_t end = pos_ + 1;
  while (end < input_.size() && input_[end] != ';' && input_[end] != '<') ++end;
  if (end >= input_.size() || input_[end] != ';') {
    return std::unexpected(error(
        ill_formed("entity or character reference not closed: `;` not found before end of input"),
        end));
  }
  const std::string_view name = input_.substr(pos_ + 1, end - pos_ - 1);
  pos_ = end + 1;
  return Token{TokenKind::Reference, name};
}

std::expected<Token, TokenError> PullTokenizer::read_question_mark_markup() {
  const std::size_t content_start = pos_ + 2;
  const bool declaration =
      starts_with_at(input_, content_start, "xml") &&
      (content_start + 3 == input_.size() || is_xml_space(input_[content_start + 3]) ||
       input_[content_start + 3] == '?');
  const std::size_t close = input_.find("?>", content_start);
  if (close == std::string_view::npos) {
    return std::unexpected(error(
        not_closed(declaration ? "XML declaration" : "processing instruction", "?>"),
        input_.size()));
  }
  const std::string_view content = input_.substr(content_start, close - content_start);
  pos_ = close + 2;
  if (!declaration) return Token{TokenKind::ProcessingInstruction, content};
  if (auto checked = check_declaration(content.substr(3)); !checked) {
    return std::unexpected(checked.error());
  }
  return Token{TokenKind::Declaration, content};
}

// The declaration must name its version first, and only 1.0 and 1.1 exist.
std::expected<void, TokenError> PullTokenizer::check_declaration(std::string_view content) const {
  std::size_t p = skip_space(content, 0, content.size());
  std::size_t key_end = p;
  while (key_end < content.size() && !is_xml_space(content[key_end]) && content[key_end] != '=') {
    ++key_end;
  }
  const std::string_view key = content.substr(p, key_end - p);
  if (key.empty()) {
    return std::unexpected(
        error(ill_formed("an XML declaration does not contain `version` attribute"), pos_));
  }
  if (key != "version") {
    return std::unexpected(error(ill_formed("an XML declaration must start with `version` "
                                            "attribute, but in starts with `" +
                                            std::string(key) + "`"),
                                 pos_));
  }
  p = skip_space(content, key_end, content.size());
  std::string_view version;
  if (p < content.size() && content[p] == '=') {
    p = skip_space(content, p + 1, content.size());
    if (p < content.size() && (content[p] == '"' || content[p] == '\'')) {
      const std::size_t close = content.find(content[p], p + 1);
      if (close != std::string_view::npos) version = content.substr(p + 1, close - p - 1);
    }
  }
  if (version != "1.0" && version != "1.1") {
    return std::unexpected(
        error(ill_formed("unknown XML version: either 1.0 or 1.1 is expected"), pos_));
  }
  return {};
}

std::expected<Token, TokenError> PullTokenizer::read_bang_markup() {
  if (starts_with_at(input_, pos_, "<!--")) {
    const std::size_t close = input_.find("-->", pos_ + 4);
    if (close == std::string_view::npos) {
      return std::unexpected(error(not_closed("comment", "-->"), input_.size()));
    }
    const std::string_view content = input_.substr(pos_ + 4, close - pos_ - 4);
    pos_ = close + 3;
    return Token{TokenKind::Comment, content};
  }
  if (starts_with_at(input_, pos_, "<![CDATA[")) {
    const std::size_t close = input_.find("]]>", pos_ + 9);
    if (close == std::string_view::npos) {
      return std::unexpected(error(not_closed("CDATA", "]]>"), input_.size()));
    }
    const std::string_view content = input_.substr(pos_ + 9, close - pos_ - 9);
    pos_ = close + 3;
    return Token{TokenKind::CData, content};
  }
  if (starts_with_doctype(input_, pos_)) return read_doctype();
  return std::unexpected(error(syntax("unknown or missed symbol in markup"), pos_ + 2));
}

std::expected<Token, TokenError> PullTokenizer::read_doctype() {
  // An internal subset in brackets may hold '>' of its own declarations.
  const std::size_t content_start = pos_ + 9;
  std::size_t depth = 0;
  std::size_t p = content_start;
  for (; p < input_.size(); ++p) {
    const char c = input_[p];
    if (c == '[') ++depth;
    else if (c == ']' && depth > 0) --depth;
    else if (c == '>' && depth == 0) break;
  }
  if (p >= input_.size()) {
    return std::unexpected(error(not_closed("DOCTYPE", ">"), input_.size()));
  }
  const std::string_view content = input_.substr(content_start, p - content_start);
  pos_ = p + 1;
  const std::size_t name_start = skip_space(content, 0, content.size());
  if (name_start == content.size() || content[name_start] == '[') {
    return std::unexpected(error(
        ill_formed("`<!DOCTYPE>` declaration does not contain a name of a document type"), pos_));
  }
  return Token{TokenKind::DocType, content};
}

// The end tag of the innermost open element written as "</name>"; false for anything else, which
// the careful path then reads (and refuses where it must).
bool PullTokenizer::read_plain_end_tag(std::string_view& name) {
  if (open_names_.empty()) return false;
  const std::string_view expected = open_names_.back();
  const std::size_t start = pos_ + 2;
  if (input_.size() - start <= expected.size()) return false;
  const char* at = input_.data() + start;
  if (at[expected.size()] != '>') return false;
  // Equal bytes hold a '>' only where the open name does, and only the careful path reads such.
  const bool same = open_name_with_gt_ ? same_name<true>(at, expected.data(), expected.size())
                                       : same_name<false>(at, expected.data(), expected.size());
  if (!same) return false;
  pos_ = start + expected.size() + 1;
  name = std::string_view(at, expected.size());
  open_names_.pop_back();
  return true;
}

// Reads an ordinary start or empty-element tag from marks of its bytes taken sixteen at a time,
// each byte once: a name ending at '>', "/>" or one space, then attributes key="value" each
// after one space, and maybe one space before the end. The marks are kept for the bytes from
// where the name or the last value ended (`at`) to as far as they were taken, at most 63 bytes
// on; reading on shifts them along. False, with nothing consumed, for any other tag (other white
// space, apostrophes, a name or key holding a byte such as '-' or '.', a name, key or value too
// long for the marks, a repeated key, the last bytes of the input), which read_plain_start_tag
// then reads the same way.
bool PullTokenizer::read_short_start_tag(Token& token) {
  const char* const name = input_.data() + pos_ + 1;
  const char* at = name;
  std::uint64_t candidates = 0;
  std::uint64_t quotes = 0;
  unsigned marked = 0;  // the bytes from `at` on that the marks cover
  // Marks the next sixteen bytes, when the marks have room and the input holds them. Bytes are
  // marked only where three more follow them in the input, so that those after any marked byte
  // can be read: the one after a value, a space, then "/>".
  auto mark_more = [&] {
    const char* const from = at + marked;
    if (marked > 47 || input_.data() + input_.size() - from < 16 + 3) return false;
    const ChunkMarks more = chunk_marks(from);
    candidates |= std::uint64_t{more.candidates} << marked;
    quotes |= std::uint64_t{more.quotes} << marked;
    marked += 16;
    return true;
  };
  // The first sixteen bytes, where most names end, marked at once.
  if (input_.size() - pos_ < 1 + 16 + 3) return false;
  const ChunkMarks first = chunk_marks(name);
  candidates = first.candidates;
  quotes = first.quotes;
  marked = 16;
  while (candidates == 0) {
    if (!mark_more()) return false;
  }
  const auto name_size = static_cast<unsigned>(__builtin_ctzll(candidates));
  if (name_size == 0) return false;
  at += name_size;
  candidates >>= name_size;
  quotes >>= name_size;
  marked -= name_size;
  RawAttribute* const attributes = plain_attributes_.data();
  RawAttribute* out = attributes;
  bool look = false;
  std::uint64_t key_filter = 0;
  std::size_t space_at_end = 0;
  while (*at == ' ') {
    // The key starts after the space and ends at its first candidate, which must be '=' with
    // '"' right after it.
    std::uint64_t key_ends = candidates & ~std::uint64_t{1};
    while (key_ends == 0) {
      if (!mark_more()) return false;
      key_ends = candidates & ~std::uint64_t{1};
    }
    const auto equals = static_cast<unsigned>(__builtin_ctzll(key_ends));
    if (equals == 1) {  // no key: a space before the tag's end, or a fault
      if (at[1] != '/' && at[1] != '>') return false;
      ++at;
      space_at_end = 1;
      break;
    }
    if (at[equals] != '=' || at[equals + 1] != '"') return false;
    // The value ends at the next '"': no quote comes before the opening one, a candidate that
    // would have ended the key.
    std::uint64_t closings = quotes & (quotes - 1);
    while (closings == 0) {
      if (!mark_more()) return false;
      closings = quotes & (quotes - 1);
    }
    const auto close = static_cast<unsigned>(__builtin_ctzll(closings));
    // Every byte a value needs a look for is a candidate; the few candidates in a value are told
    // apart one by one. Below the closing quote the candidates are the space, the '=', the
    // opening quote and those in the value.
    std::uint64_t in_value = candidates & ((std::uint64_t{1} << close) - 1);
    in_value &= in_value - 1;
    in_value &= in_value - 1;
    in_value &= in_value - 1;
    for (; in_value != 0; in_value &= in_value - 1) {
      look = look | kNeedsALook[static_cast<unsigned char>(at[__builtin_ctzll(in_value)])];
    }
    if (out == attributes + kPlainTagAttributes) return false;
    const std::string_view key(at + 1, equals - 1);
    const std::uint64_t key_bit = key_filter_bit(key);
    if ((key_filter & key_bit) != 0 && repeats_a_key(attributes, out, key)) return false;
    key_filter |= key_bit;
    *out++ = {key, std::string_view(at + equals + 2, close - equals - 2)};
    // On to the byte after the value.
    at += close + 1;
    candidates >>= close + 1;
    quotes >>= close + 1;
    marked -= close + 1;  // the closing quote was marked
  }
  const bool empty = *at == '/';
  if (*at != '>' && !(empty && at[1] == '>')) return false;
  pos_ = static_cast<std::size_t>(at - input_.data()) + (empty ? 2 : 1);
  values_need_a_look_ = look;
  // Each attribute took its key and value and four bytes more: the space, '=' and the quotes;
  // a space may stand before the end.
  const auto count = static_cast<std::size_t>(out - attributes);
  attribute_bytes_ = static_cast<std::size_t>(at - (name + name_size)) - 4 * count - space_at_end;
  tag_attributes_ = std::span<const RawAttribute>(attributes, count);
  const std::string_view name_view(name, name_size);
  if (!empty) open_names_.emplace_back(name, name_size);
  token = Token{empty ? TokenKind::EmptyTag : TokenKind::StartTag, name_view};
  return true;
}

std::expected<Token, TokenError> PullTokenizer::read_end_tag() {
  if (std::string_view name; read_plain_end_tag(name)) return Token{TokenKind::EndTag, name};
  const std::size_t close = input_.find('>', pos_ + 2);
  if (close == std::string_view::npos) {
    return std::unexpected(error(not_closed("tag", ">"), input_.size()));
  }
  std::size_t name_end = close;
  while (name_end > pos_ + 2 && is_xml_space(input_[name_end - 1])) --name_end;
  const std::string_view name = input_.substr(pos_ + 2, name_end - pos_ - 2);
  pos_ = close + 1;
  if (open_names_.empty()) {
    return std::unexpected(error(
        ill_formed("close tag `</" + std::string(name) + ">` does not match any open tag"), pos_));
  }
  if (open_names_.back() != name) {
    return std::unexpected(error(ill_formed("expected `</" + std::string(open_names_.back()) +
                                            ">`, but `</" + std::string(name) + ">` was found"),
                                 pos_));
  }
  open_names_.pop_back();
  return Token{TokenKind::EndTag, name};
}

// Reads an ordinary start or empty-element tag in one pass: a name, then attributes written
// key="value" or key='value' with white space around '=' and between them, then '>' or "/>".
// False, with nothing consumed, for any other tag, which the careful path then reads: it accepts
// the same tags the same way and places the fault of the others.
bool PullTokenizer::read_plain_start_tag(Token& token) {
  const char* data = input_.data();
  const std::size_t size = input_.size();
  std::size_t p = static_cast<std::size_t>(find_name_end(data + pos_ + 1, data + size, kNameStop) - data);
  if (p >= size || p == pos_ + 1) return false;
  const std::string_view name(data + pos_ + 1, p - pos_ - 1);
  RawAttribute* const attributes = plain_attributes_.data();
  std::size_t count = 0;
  // Ends the tag at the '>' or "/>" at `at`.
  auto close = [&](std::size_t at, bool look, std::size_t bytes) {
    const bool empty = data[at] == '/';
    if (empty && (at + 1 >= size || data[at + 1] != '>')) return false;
    pos_ = at + (empty ? 2 : 1);
    values_need_a_look_ = look;
    attribute_bytes_ = bytes;
    tag_attributes_ = std::span<const RawAttribute>(attributes, count);
    if (!empty) open_names_.push_back(name);
    token = Token{empty ? TokenKind::EmptyTag : TokenKind::StartTag, name};
    return true;
  };
  if (kTagClose[static_cast<unsigned char>(data[p])]) return close(p, false, 0);  // most tags of a body
  bool look = false;
  std::uint64_t key_filter = 0;
  std::size_t bytes = 0;
  while (true) {
    if (data[p] == ' ' && p + 1 < size && !is_xml_space(data[p + 1])) {
      ++p;  // the usual single space between attributes
    } else if (is_xml_space(data[p])) {
      p = skip_space(input_, p, size);
      if (p >= size) return false;
    }
    if (kTagClose[static_cast<unsigned char>(data[p])]) return close(p, look, bytes);
    const std::size_t key_start = p;
    // Most attributes are key="value" and short: one look at sixteen bytes reads them whole.
    const ShortAttributeScan short_scan =
        size - p >= 16 ? scan_short_attribute(data + p) : ShortAttributeScan{};
    std::string_view key;
    if (short_scan.key_size != 0) {
      key = std::string_view(data + key_start, short_scan.key_size);
      p = key_start + short_scan.key_size + 1;  // at the opening quote
    } else {
      p = static_cast<std::size_t>(find_name_end(data + p, data + size, kKeyStop) - data);
      if (p >= size || p == key_start) return false;
      key = std::string_view(data + key_start, p - key_start);
      if (data[p] != '=') {
        p = skip_space(input_, p, size);
        if (p >= size || data[p] != '=') return false;
      }
      ++p;
      if (p < size && is_xml_space(data[p])) p = skip_space(input_, p, size);
      if (p >= size || (data[p] != '"' && data[p] != '\'')) return false;
    }
    const QuotedValueScan value = short_scan.value.close != nullptr
                                      ? short_scan.value
                                      : scan_quoted_value(data + p + 1, data + size, data[p]);
    if (value.close == data + size) return false;
    if (count >= kPlainTagAttributes) return false;
    // A key is compared with the earlier ones only when their filter bits meet.
    const std::uint64_t key_bit = key_filter_bit(key);
    if ((key_filter & key_bit) != 0) {
      for (std::size_t i = 0; i < count; ++i) {
        if (attributes[i].name == key) return false;
      }
    }
    key_filter |= key_bit;
    const std::string_view raw_value(data + p + 1, value.close);
    attributes[count++] = {key, raw_value};
    bytes += key.size() + raw_value.size();
    look = look | value.needs_a_look;
    p = static_cast<std::size_t>(value.close - data) + 1;
    if (p >= size) return false;
  }
}

std::expected<Token, TokenError> PullTokenizer::read_start_tag() {
  if (Token token; read_short_start_tag(token) || read_plain_start_tag(token)) {
    attributes_.assign(tag_attributes_.begin(), tag_attributes_.end());
    return token;
  }
  // The careful path: find the closing '>' outside quoted values, skipping runs of ordinary bytes
  // a table at a time.
  std::size_t p = pos_ + 1;
  char quote = 0;
  const std::size_t size = input_.size();
  const char* data = input_.data();
  for (; p < size; ++p) {
    while (p < size && !kTagStop[static_cast<unsigned char>(data[p])]) ++p;
    if (p >= size) break;
    const char c = data[p];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else {
      break;  // '>'
    }
  }
  if (p >= input_.size()) {
    if (quote != 0) {
      return std::unexpected(error(
          not_closed("attribute value", quote == '"' ? "\"" : "'"), input_.size()));
    }
    return std::unexpected(error(not_closed("tag", ">"), input_.size()));
  }
  const std::size_t tag_end = p + 1;
  std::size_t body_end = p;
  const bool empty = body_end > pos_ + 1 && input_[body_end - 1] == '/';
  if (empty) --body_end;
  std::size_t name_end = pos_ + 1;
  while (name_end < body_end && !is_xml_space(input_[name_end])) ++name_end;
  const std::string_view name = input_.substr(pos_ + 1, name_end - pos_ - 1);
  if (name.empty()) {
    return std::unexpected(error(syntax("unknown or missed symbol in markup"), pos_ + 1));
  }
  // A name ending in '/' is an empty-element tag with a stray space ("<w:p/ >"): the tag is
  // ill-formed at that '/', rather than opening an element whose name ends in it.
  if (name.back() == '/') {
    return std::unexpected(error(syntax("unknown or missed symbol in markup"), pos_ + name.size()));
  }
  if (auto read = read_attributes(name_end, body_end, tag_end); !read) {
    return std::unexpected(read.error());
  }
  pos_ = tag_end;
  tag_attributes_ = attributes_;
  if (!empty) {
    open_names_.push_back(name);
    if (name.find('>') != std::string_view::npos) open_name_with_gt_ = true;
  }
  return Token{empty ? TokenKind::EmptyTag : TokenKind::StartTag, name};
}

std::expected<void, TokenError> PullTokenizer::read_attributes(std::size_t from, std::size_t to,
                                                               std::size_t tag_end) {
  attributes_.clear();
  attribute_offsets_.clear();
  attribute_index_.clear();
  attribute_bytes_ = 0;
  values_need_a_look_ = true;
  auto attribute_error = [&](std::size_t at, const std::string& what) {
    return std::unexpected(error("position " + std::to_string(at) + ": " + what, tag_end));
  };
  std::size_t p = from;
  while (true) {
    p = skip_space(input_, p, to);
    if (p >= to) return {};
    const std::size_t key_start = p;
    while (p < to && !is_xml_space(input_[p]) && input_[p] != '=') ++p;
    if (p == key_start) {
      return std::unexpected(error(syntax("unknown or missed symbol in markup"), tag_end));
    }
    const std::string_view key = input_.substr(key_start, p - key_start);
    const std::size_t after_key = p;
    p = skip_space(input_, p, to);
    if (p >= to || input_[p] != '=') {
      return attribute_error(after_key, "attribute key must be directly followed by `=` or space");
    }
    p = skip_space(input_, p + 1, to);
    if (p >= to) return attribute_error(p, "`=` must be followed by an attribute value");
    const char quote = input_[p];
    if (quote != '"' && quote != '\'') {
      return attribute_error(p, "attribute value must be enclosed in `\"` or `'`");
    }
    const std::size_t close = input_.find(quote, p + 1);
    if (close == std::string_view::npos || close >= to) {
      return attribute_error(p, std::string("missing closing quote `") + quote +
                                    "` in attribute value");
    }
    if (auto unique = check_duplicate(key, key_start, tag_end); !unique) {
      return std::unexpected(unique.error());
    }
    attributes_.push_back({key, input_.substr(p + 1, close - p - 1)});
    attribute_bytes_ += key.size() + (close - p - 1);
    attribute_offsets_.push_back(key_start);
    if (!attribute_index_.empty()) attribute_index_.emplace(key, attributes_.size() - 1);
    p = close + 1;
  }
}

// Repeated names are found by a short scan on ordinary tags and through an index on long ones,
// so a tag with very many attributes stays near-linear.
std::expected<void, TokenError> PullTokenizer::check_duplicate(std::string_view key,
                                                               std::size_t key_offset,
                                                               std::size_t tag_end) {
  std::optional<std::size_t> previous;
  if (attribute_index_.empty() && attributes_.size() < kLinearDuplicateScan) {
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
      if (attributes_[i].name == key) previous = i;
    }
  } else {
    if (attribute_index_.empty()) {
      for (std::size_t i = 0; i < attributes_.size(); ++i) attribute_index_.emplace(attributes_[i].name, i);
    }
    if (auto found = attribute_index_.find(key); found != attribute_index_.end()) {
      previous = found->second;
    }
  }
  if (!previous) return {};
  return std::unexpected(error("position " + std::to_string(key_offset) +
                                   ": duplicated attribute, previous declaration at position " +
                                   std::to_string(attribute_offsets_[*previous]),
                               tag_end));
}

}  // namespace qo::xml
