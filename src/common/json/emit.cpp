#include "common/json/emit.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/json/content.h"
#include "common/json/number_text.h"
#include "common/json/value.h"

namespace qo::json {

namespace {

// The escape written for each byte; empty for bytes written as they are.
constexpr std::array<std::array<char, 7>, 32> kControlEscapes = [] {
  std::array<std::array<char, 7>, 32> table{};
  constexpr char kHex[] = "0123456789abcdef";
  for (int b = 0; b < 32; ++b) {
    table[static_cast<std::size_t>(b)] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xF], 0};
  }
  table['\b'] = {'\\', 'b', 0};
  table['\t'] = {'\\', 't', 0};
  table['\n'] = {'\\', 'n', 0};
  table['\f'] = {'\\', 'f', 0};
  table['\r'] = {'\\', 'r', 0};
  return table;
}();

constexpr std::array<bool, 256> kNeedsEscape = [] {
  std::array<bool, 256> table{};
  for (int b = 0; b < 32; ++b) table[static_cast<std::size_t>(b)] = true;
  table['"'] = true;
  table['\\'] = true;
  return table;
}();

// The length of the longest start of `text` that needs no escape. Eight bytes are tested at a
// time for a control character, a quote or a backslash.
std::size_t plain_prefix(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* p = begin;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    auto zero_bytes = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      // Borrows may flag bytes above a flagged one, never below it, so the lowest flag is exact.
      const std::uint64_t stop = (((word - kOnes * 0x20) & ~word & kHighs) | zero_bytes(word ^ (kOnes * '"')) |
                                  zero_bytes(word ^ (kOnes * '\\')));
      if (stop != 0) return static_cast<std::size_t>(p - begin) + std::countr_zero(stop) / 8;
      p += 8;
    }
  }
  while (p < end && !kNeedsEscape[static_cast<unsigned char>(*p)]) ++p;
  return static_cast<std::size_t>(p - begin);
}

std::string_view escape_of(unsigned char byte) {
  if (byte == '"') return "\\\"";
  if (byte == '\\') return "\\\\";
  return std::string_view(kControlEscapes[byte].data());
}

}  // namespace

Error Sink::limit_error() { return Error("limit"); }

Status Emitter::status() const {
  if (failed_) return std::unexpected(Error("limit"));
  return ok();
}

// Writes the quoted text with its separator (and the colon of a key). Text without escapes goes
// out as one piece.
void Emitter::quoted(std::string_view text, bool is_key) {
  const std::size_t plain = plain_prefix(text);
  if (plain < text.size()) {
    separate();
    quoted_with_escapes(text, plain);
    if (is_key) put(':');
    return;
  }
  const bool comma = need_comma_;
  const std::size_t length = text.size() + 2 + (comma ? 1 : 0) + (is_key ? 1 : 0);
  if (text_ == nullptr) {
    count(length);
    return;
  }
  const std::size_t old = text_->size();
  text_->resize_and_overwrite(old + length, [&](char* data, std::size_t) {
    char* out = data + old;
    if (comma) *out++ = ',';
    *out++ = '"';
    std::memcpy(out, text.data(), text.size());
    out += text.size();
    *out++ = '"';
    if (is_key) *out = ':';
    return old + length;
  });
}

// The quoted text, whose first `plain` bytes need no escape.
void Emitter::quoted_with_escapes(std::string_view text, std::size_t plain) {
  if (text_ == nullptr) {
    std::uint64_t length = text.size() + 2;
    for (std::size_t i = plain; i < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (kNeedsEscape[byte]) length += escape_of(byte).size() - 1;
    }
    count(length);
    return;
  }
  std::string& out = *text_;
  out.push_back('"');
  std::size_t run = 0;
  for (std::size_t i = plain; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!kNeedsEscape[byte]) {
      i += plain_prefix(text.substr(i));
      continue;
    }
    out.append(text.data() + run, i - run);
    out.append(escape_of(byte));
    run = ++i;
  }
  out.append(text.data() + run, text.size() - run);
  out.push_back('"');
}

void Emitter::key(std::string_view name) {
  quoted(name, true);
  need_comma_ = false;
}

void Emitter::string(std::string_view text) {
  quoted(text, false);
  need_comma_ = true;
}

// Writes the separator and the number text.
void Emitter::number_piece(const char* digits, std::size_t length) {
  const bool comma = need_comma_;
  need_comma_ = true;
  if (text_ == nullptr) {
    count(length + (comma ? 1 : 0));
    return;
  }
  if (comma) text_->push_back(',');
  text_->append(digits, length);
}

void Emitter::u64(std::uint64_t n) {
  char digits[24];
  number_piece(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
}

void Emitter::i64(std::int64_t n) {
  char digits[24];
  number_piece(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
}

void Emitter::f64(double f) {
  if (style_ == FloatStyle::Display && std::isfinite(f)) {
    separate();
    put(json_display_number_text(Number::from_f64(f)));
    need_comma_ = true;
    return;
  }
  char digits[32];
  number_piece(digits, format_json_float(f, digits));
}

void Emitter::number(const Number& n) {
  switch (n.kind) {
    case Number::Kind::U64: u64(n.u); return;
    case Number::Kind::I64: i64(n.i); return;
    case Number::Kind::F64: f64(n.f); return;
  }
}

void Emitter::boolean(bool b) {
  separate();
  put(b ? std::string_view("true") : std::string_view("false"));
  need_comma_ = true;
}

void Emitter::null() {
  separate();
  put(std::string_view("null"));
  need_comma_ = true;
}

namespace {

// Writes a tree with an explicit stack of open containers, so depth costs no native stack.
template <class Tree, class Container, class Member>
void emit_tree(Emitter& out, const Tree& root, Container children, Member member) {
  struct Frame {
    const Tree* node;
    std::size_t next;
  };
  auto emit_scalar = [&out](const Tree& t) {
    switch (t.kind()) {
      case Kind::Null: out.null(); break;
      case Kind::Bool: out.boolean(t.as_bool()); break;
      case Kind::Number: out.number(t.as_number()); break;
      case Kind::String: out.string(t.as_string()); break;
      default: break;
    }
  };
  std::vector<Frame> stack;
  auto open = [&](const Tree& t) {
    if (t.is_array()) {
      out.begin_array();
      stack.push_back({&t, 0});
    } else if (t.is_object()) {
      out.begin_object();
      stack.push_back({&t, 0});
    } else {
      emit_scalar(t);
    }
  };
  open(root);
  while (!stack.empty() && !out.failed()) {
    Frame& top = stack.back();
    const Tree& node = *top.node;
    if (top.next == children(node)) {
      if (node.is_array()) out.end_array(); else out.end_object();
      stack.pop_back();
      continue;
    }
    const std::size_t index = top.next++;
    open(member(out, node, index));  // may grow the stack; `top` is not used afterwards
  }
}

}  // namespace

void Emitter::value(const Value& v) {
  // Object members are reached by position through a cursor kept per open object.
  struct Cursor {
    const Value* node;
    Object::const_iterator it;
  };
  std::vector<Cursor> cursors;
  emit_tree(
      *this, v,
      [](const Value& t) { return t.is_array() ? t.as_array().size() : t.as_object().size(); },
      [&cursors](Emitter& out, const Value& t, std::size_t index) -> const Value& {
        if (t.is_array()) return t.as_array()[index];
        if (index == 0) cursors.push_back({&t, t.as_object().begin()});
        Cursor& cursor = cursors.back();
        const auto it = cursor.it++;
        if (cursor.it == t.as_object().end()) cursors.pop_back();
        out.key(it->first);
        return it->second;
      });
}

void Emitter::content(const Content& c) {
  emit_tree(
      *this, c,
      [](const Content& t) { return t.is_array() ? t.as_array().size() : t.as_object().size(); },
      [](Emitter& out, const Content& t, std::size_t index) -> const Content& {
        if (t.is_array()) return t.as_array()[index];
        const Entry& entry = t.as_object()[index];
        out.key(entry.key);
        return entry.value;
      });
}

std::string to_compact_text(const Value& value) {
  std::string out;
  Sink sink = Sink::text(out);
  Emitter(sink).value(value);
  return out;
}

std::string to_compact_text(const Content& content) {
  std::string out;
  Sink sink = Sink::text(out);
  Emitter(sink).content(content);
  return out;
}

std::string to_display_text(const Value& value) {
  std::string out;
  Sink sink = Sink::text(out);
  Emitter(sink, FloatStyle::Display).value(value);
  return out;
}

std::uint64_t compact_length(const Value& value) {
  Sink sink = Sink::counter();
  Emitter(sink).value(value);
  return sink.count();
}

std::uint64_t compact_length(const Content& content) {
  Sink sink = Sink::counter();
  Emitter(sink).content(content);
  return sink.count();
}

}  // namespace qo::json
