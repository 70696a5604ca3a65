#include "python/json_objects.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/ascii.h"
#include "common/json/emit.h"
#include "common/json/number.h"
#include "common/json/text_scan.h"
#include "common/json/tree_writer.h"
#include "common/utf8.h"
#include "python/py_ref.h"

namespace qo::python {
namespace {

// Deeper text is left to `json.loads`, which refuses what passes the interpreter's recursion limit.
constexpr int kMaxDepth = 256;
// Name values (see is_name) up to this many bytes are made once per text and shared.
constexpr std::size_t kSharedValueBytes = 16;

// The strs made for texts of the JSON text, by their bytes there; it owns a reference to each.
// A few dozen keys and names recur across the whole text, so a small table indexed by the
// length and end bytes answers most lookups before the hash map is asked.
class TextTable {
 public:
  TextTable() = default;
  TextTable(const TextTable&) = delete;
  TextTable& operator=(const TextTable&) = delete;
  ~TextTable() {
    for (auto& [bytes, text] : all_) Py_DECREF(text);
  }

  // Borrowed; null when the bytes have no str yet.
  PyObject* find(std::string_view bytes) {
    Slot& slot = slot_of(bytes);
    if (slot.text != nullptr && slot.bytes == bytes) return slot.text;
    auto found = all_.find(bytes);
    if (found == all_.end()) return nullptr;
    slot = Slot{found->first, found->second};
    return found->second;
  }

  // Takes the reference `text` holds; returns it borrowed.
  PyObject* add(std::string_view bytes, PyObject* text) {
    all_.emplace(bytes, text);
    slot_of(bytes) = Slot{bytes, text};
    return text;
  }

 private:
  struct Slot {
    std::string_view bytes;
    PyObject* text = nullptr;
  };
  static constexpr std::size_t kSlots = 64;

  Slot& slot_of(std::string_view bytes) {
    const std::size_t first = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.front());
    const std::size_t last = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back());
    return slots_[(bytes.size() * 31 + first * 7 + last) % kSlots];
  }

  Slot slots_[kSlots];
  std::unordered_map<std::string_view, PyObject*> all_;
};

// Keeps the cyclic collector off while a reader makes its objects, which hold no cycles: run by
// allocation counts, it would traverse the growing result again and again. A collector the
// caller had turned off stays off.
class CollectorPause {
 public:
  CollectorPause() : was_enabled_(PyGC_Disable() != 0) {}
  ~CollectorPause() {
    if (was_enabled_) PyGC_Enable();
  }
  CollectorPause(const CollectorPause&) = delete;
  CollectorPause& operator=(const CollectorPause&) = delete;

 private:
  bool was_enabled_;
};

// Letters, '_' and '-' only: the names that repeat, unlike ids and markers, which hold digits.
bool is_name(const char* first, const char* last) {
  if (first == last) return false;
  for (; first != last; ++first) {
    const char c = *first;
    if (!(is_ascii_letter(c) || c == '_' || c == '-')) return false;
  }
  return true;
}

// A recursive reader of one JSON text. Every routine returns a new reference, or null once
// anything is left to `json.loads`; a Python error raised on the way is cleared at the end.
class JsonObjects {
 public:
  explicit JsonObjects(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  PyObject* run() {
    PyRef root(value());
    skip_space();
    if (!root || p_ != end_) {
      PyErr_Clear();
      return nullptr;
    }
    return root.release();
  }

 private:
  void skip_space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool take(char c) {
    skip_space();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  bool take_word(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  PyObject* value() {
    skip_space();
    if (p_ == end_) return nullptr;
    switch (*p_) {
      case '{': return object();
      case '[': return array();
      case '"': return string_value();
      case 't': return take_word("true") ? Py_NewRef(Py_True) : nullptr;
      case 'f': return take_word("false") ? Py_NewRef(Py_False) : nullptr;
      case 'n': return take_word("null") ? Py_NewRef(Py_None) : nullptr;
      default: return number();
    }
  }

  PyObject* object() {
    if (++depth_ > kMaxDepth) return nullptr;
    ++p_;
    PyRef dict(PyDict_New());
    if (!dict) return nullptr;
    if (!take('}')) {
      do {
        skip_space();
        if (p_ == end_ || *p_ != '"') return nullptr;
        PyObject* key = object_key();  // borrowed from the key table
        if (key == nullptr || !take(':')) return nullptr;
        PyRef member(value());
        if (!member || PyDict_SetItem(dict.get(), key, member.get()) != 0) return nullptr;
      } while (take(','));
      if (!take('}')) return nullptr;
    }
    --depth_;
    return dict.release();
  }

  PyObject* array() {
    if (++depth_ > kMaxDepth) return nullptr;
    ++p_;
    PyRef list(PyList_New(0));
    if (!list) return nullptr;
    if (!take(']')) {
      do {
        PyRef item(value());
        if (!item || PyList_Append(list.get(), item.get()) != 0) return nullptr;
      } while (take(','));
      if (!take(']')) return nullptr;
    }
    --depth_;
    return list.release();
  }

  // A key is made once per text, as `json.loads` shares the str of a key it has met before.
  PyObject* object_key() {
    const char* start = p_ + 1;
    const char* last = plain_run(start);
    const bool plain = last != end_ && *last == '"';
    const std::string_view bytes(start, static_cast<std::size_t>(last - start));
    if (plain) {
      if (PyObject* known = keys_.find(bytes)) {
        p_ = last + 1;
        return known;
      }
    }
    PyRef key(string());
    if (!key) return nullptr;
    if (!plain) return keep_key(std::move(key));
    return keys_.add(bytes, key.release());
  }

  // A short name shares the str made at its first occurrence, as the same few names (kinds,
  // views, stories) stand in most objects; any other string is made anew.
  PyObject* string_value() {
    const char* start = p_ + 1;
    const char* last = plain_run(start);
    const auto size = static_cast<std::size_t>(last - start);
    if (last == end_ || *last != '"' || size > kSharedValueBytes || !is_name(start, last)) return string();
    const std::string_view bytes(start, size);
    if (PyObject* known = values_.find(bytes)) {
      p_ = last + 1;
      return Py_NewRef(known);
    }
    PyObject* text = string();
    if (text != nullptr) values_.add(bytes, Py_NewRef(text));
    return text;
  }

  // A key with escapes, kept for the reader's life but not shared.
  PyObject* keep_key(PyRef key) {
    escaped_keys_.push_back(std::move(key));
    return escaped_keys_.back().get();
  }

  PyObject* string() {
    const char* start = ++p_;
    p_ = plain_run(p_);
    if (p_ == end_) return nullptr;
    if (*p_ == '"') return decoded(start, p_++);
    if (*p_ != '\\') return nullptr;  // a control character
    scratch_.assign(start, p_);
    do {
      if (!unescape()) return nullptr;
      const char* run = p_;
      p_ = plain_run(p_);
      scratch_.append(run, p_);
      if (p_ == end_ || (*p_ != '"' && *p_ != '\\')) return nullptr;
    } while (*p_ == '\\');
    ++p_;
    return decoded(scratch_.data(), scratch_.data() + scratch_.size());
  }

  // The first quote, backslash or control character from p, or the end.
  const char* plain_run(const char* p) const {
    while (true) {
      p = json::scan::find_string_stop(p, end_);
      if (p == end_ || static_cast<unsigned char>(*p) < 0x80) return p;
      ++p;
    }
  }

  // Appends the escape at p_ to the scratch text; surrogates are left to `json.loads`.
  bool unescape() {
    if (end_ - p_ < 2) return false;
    const char kind = p_[1];
    p_ += 2;
    switch (kind) {
      case '"': scratch_ += '"'; return true;
      case '\\': scratch_ += '\\'; return true;
      case '/': scratch_ += '/'; return true;
      case 'b': scratch_ += '\b'; return true;
      case 'f': scratch_ += '\f'; return true;
      case 'n': scratch_ += '\n'; return true;
      case 'r': scratch_ += '\r'; return true;
      case 't': scratch_ += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    const int code = json::scan::hex4(p_, end_);
    if (code < 0 || (code >= 0xD800 && code <= 0xDFFF)) return false;
    p_ += 4;
    append_utf8(scratch_, static_cast<char32_t>(code));
    return true;
  }

  static PyObject* decoded(const char* first, const char* last) {
    return PyUnicode_DecodeUTF8(first, last - first, nullptr);  // strict, as the text's own decoding
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: an int without fraction and exponent, else a float.
  PyObject* number() {
    const char* start = p_;
    if (p_ != end_ && *p_ == '-') ++p_;
    if (p_ == end_ || !is_ascii_digit(*p_)) return nullptr;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && is_ascii_digit(*p_)) ++p_;
    }
    const char* integer_end = p_;
    bool real = false;
    if (p_ != end_ && *p_ == '.') {
      real = true;
      if (++p_ == end_ || !is_ascii_digit(*p_)) return nullptr;
      while (p_ != end_ && is_ascii_digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      real = true;
      if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !is_ascii_digit(*p_)) return nullptr;
      while (p_ != end_ && is_ascii_digit(*p_)) ++p_;
    }
    const std::string_view token(start, static_cast<std::size_t>(p_ - start));
    if (real) {
      PyRef text(PyUnicode_FromStringAndSize(token.data(), static_cast<Py_ssize_t>(token.size())));
      return text ? PyFloat_FromString(text.get()) : nullptr;
    }
    const bool negative = *start == '-';
    if (integer_end - start - (negative ? 1 : 0) <= 18) {
      long long magnitude = 0;
      for (const char* d = start + (negative ? 1 : 0); d != integer_end; ++d) magnitude = magnitude * 10 + (*d - '0');
      return PyLong_FromLongLong(negative ? -magnitude : magnitude);
    }
    const std::string digits(token);
    return PyLong_FromString(digits.c_str(), nullptr, 10);
  }

  const char* p_;
  const char* end_;
  int depth_ = 0;
  std::string scratch_;
  TextTable keys_;    // by the key's bytes in the text
  TextTable values_;  // the shared name values, likewise
  std::vector<PyRef> escaped_keys_;
};

// Makes the objects of an Emitter's writes as they come: each value is placed in the innermost
// open container, under the key written last when that is a dict. The first failure stops the
// building; the writes after it are ignored.
class ObjectsOfWrites final : public json::WriteReceiver {
 public:
  ObjectsOfWrites() = default;
  ObjectsOfWrites(const ObjectsOfWrites&) = delete;
  ObjectsOfWrites& operator=(const ObjectsOfWrites&) = delete;
  ~ObjectsOfWrites() override {
    for (PyObject* container : open_) Py_DECREF(container);
  }

  // The objects written: a new reference, or null once anything failed or the writes are
  // incomplete.
  PyObject* take() {
    if (failed_ || !open_.empty() || !root_) {
      PyErr_Clear();
      return nullptr;
    }
    return root_.release();
  }

  void begin(bool object) override {
    if (failed_) return;
    if (open_.size() >= static_cast<std::size_t>(kMaxDepth)) return fail();
    PyObject* container = object ? PyDict_New() : PyList_New(0);
    if (container == nullptr) return fail();
    if (!place(Py_NewRef(container))) {
      Py_DECREF(container);
      return;
    }
    open_.push_back(container);
  }
  void end() override {
    if (failed_ || open_.empty()) return;
    Py_DECREF(open_.back());
    open_.pop_back();
  }
  void key(std::string_view name) override {
    if (failed_) return;
    // A key is made once, as the text reader shares the str of a key it has met before.
    if ((key_ = keys_.find(name)) != nullptr) return;
    PyObject* made = decoded(name);
    if (made == nullptr) return fail();
    key_ = keys_.add(kept(name), made);
  }
  void string(std::string_view text) override {
    if (failed_) return;
    // A short name shares the str made at its first occurrence, as with the text reader.
    const bool shared = text.size() <= kSharedValueBytes && is_name(text.data(), text.data() + text.size());
    if (shared) {
      if (PyObject* known = values_.find(text)) return (void)place(Py_NewRef(known));
    }
    PyObject* made = decoded(text);
    if (made == nullptr) return fail();
    if (shared) values_.add(kept(text), Py_NewRef(made));
    place(made);
  }
  void number(const json::Number& n) override {
    if (failed_) return;
    PyObject* made = nullptr;
    switch (n.kind) {
      case json::Number::Kind::U64: made = PyLong_FromUnsignedLongLong(n.u); break;
      case json::Number::Kind::I64: made = PyLong_FromLongLong(n.i); break;
      // Floats are written so that they read back as the same value; one that is not finite is
      // written as null.
      case json::Number::Kind::F64: made = std::isfinite(n.f) ? PyFloat_FromDouble(n.f) : Py_NewRef(Py_None); break;
    }
    if (made == nullptr) return fail();
    place(made);
  }
  void boolean(bool b) override {
    if (!failed_) place(Py_NewRef(b ? Py_True : Py_False));
  }
  void null() override {
    if (!failed_) place(Py_NewRef(Py_None));
  }

 private:
  void fail() { failed_ = true; }

  static PyObject* decoded(std::string_view bytes) {
    return PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), nullptr);
  }

  // A copy of written bytes for the tables: a codec may write text it holds only for the write.
  std::string_view kept(std::string_view bytes) { return kept_.emplace_back(bytes); }

  // Takes the reference `made` holds.
  bool place(PyObject* made) {
    PyRef value(made);
    if (open_.empty()) {
      if (root_) {  // a second value at the top
        fail();
        return false;
      }
      root_ = std::move(value);
      return true;
    }
    PyObject* container = open_.back();
    const bool placed = PyDict_Check(container)
                            ? key_ != nullptr && PyDict_SetItem(container, key_, value.get()) == 0
                            : PyList_Append(container, value.get()) == 0;
    if (!placed) fail();
    return placed;
  }

  PyRef root_;
  std::vector<PyObject*> open_;  // a reference to each, beside the one its holder keeps
  PyObject* key_ = nullptr;      // borrowed from keys_
  std::deque<std::string> kept_;  // the bytes the tables look up, which stay in place
  TextTable keys_;
  TextTable values_;  // the shared name values
  bool failed_ = false;
};

}  // namespace

PyObject* objects_of_json_text(std::string_view text) {
  const CollectorPause pause;
  return JsonObjects(text).run();
}

PyObject* objects_of_writes(const std::function<void(json::Emitter&)>& writes) {
  const CollectorPause pause;
  ObjectsOfWrites objects;
  json::TreeWriter writer(objects);
  json::Sink uncounted = json::Sink::uncounted();
  {
    json::Emitter out(uncounted, writer);
    writes(out);
  }
  return objects.take();
}

}  // namespace qo::python
