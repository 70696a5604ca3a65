#include "common/json/emit.h"

#include <array>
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

bool has_escapes(std::string_view text) {
  for (char c : text)
    if (kNeedsEscape[static_cast<unsigned char>(c)]) return true;
  return false;
}

std::string_view escape_of(unsigned char byte) {
  if (byte == '"') return "\\\"";
  if (byte == '\\') return "\\\\";
  return std::string_view(kControlEscapes[byte].data());
}

}  // namespace

Status Sink::count_piece(std::size_t length) {
  if (length == 0) return ok();
  count_ += length;
  if (mode_ == Mode::Limit && count_ > limit_) return std::unexpected(Error("limit"));
  return ok();
}

Status Emitter::status() const {
  if (failed_) return std::unexpected(Error("limit"));
  return ok();
}

void Emitter::quoted(std::string_view text) {
  put('"');
  const char* run = text.data();
  const char* end = run + text.size();
  const char* p = run;
  while (p < end) {
    if (!kNeedsEscape[static_cast<unsigned char>(*p)]) {
      ++p;
      continue;
    }
    if (p > run) put(std::string_view(run, static_cast<std::size_t>(p - run)));
    put(escape_of(static_cast<unsigned char>(*p)));
    run = ++p;
  }
  if (p > run) put(std::string_view(run, static_cast<std::size_t>(p - run)));
  put('"');
}

// Short texts without escapes go out as one piece with their separator and quotes.
bool Emitter::quoted_in_one_piece(std::string_view text, bool is_key) {
  constexpr std::size_t kMax = 96;
  if (text.size() > kMax || has_escapes(text)) return false;
  char buffer[kMax + 4];
  char* out = buffer;
  if (need_comma_) *out++ = ',';
  *out++ = '"';
  std::memcpy(out, text.data(), text.size());
  out += text.size();
  *out++ = '"';
  if (is_key) *out++ = ':';
  put(std::string_view(buffer, static_cast<std::size_t>(out - buffer)));
  return true;
}

void Emitter::key(std::string_view name) {
  if (!quoted_in_one_piece(name, true)) {
    separate();
    quoted(name);
    put(':');
  }
  need_comma_ = false;
}

void Emitter::string(std::string_view text) {
  if (!quoted_in_one_piece(text, false)) {
    separate();
    quoted(text);
  }
  need_comma_ = true;
}

// Writes the separator and a number formatted by `format` into one piece.
template <class Format>
void Emitter::number_piece(Format format) {
  char buffer[40];
  char* out = buffer;
  if (need_comma_) *out++ = ',';
  out = format(out, buffer + sizeof buffer);
  put(std::string_view(buffer, static_cast<std::size_t>(out - buffer)));
  need_comma_ = true;
}

void Emitter::u64(std::uint64_t n) {
  number_piece([n](char* out, char* end) { return std::to_chars(out, end, n).ptr; });
}

void Emitter::i64(std::int64_t n) {
  number_piece([n](char* out, char* end) { return std::to_chars(out, end, n).ptr; });
}

void Emitter::f64(double f) {
  if (style_ == FloatStyle::Display && std::isfinite(f)) {
    separate();
    put(json_display_number_text(Number::from_f64(f)));
    need_comma_ = true;
    return;
  }
  number_piece([f](char* out, char*) {
    char text[32];
    const std::size_t length = format_json_float(f, text);
    std::memcpy(out, text, length);
    return out + length;
  });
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
