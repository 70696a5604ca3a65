/*
 * Defines the constant codecs of the scalar types and of any JSON value, each a table of plain
 * functions over untyped pointers, so the pointer handed in must point to exactly the type the
 * codec is for. Most reads try the text reader first, then a buffered node of the wanted kind, and
 * last the general calls of Input. A parse error is returned before the destination is touched.
 * Integers of all widths, doubles and raw numbers share one number reading and differ only in the
 * conversion after it.
 */
#include "common/json/codec.h"

#include <cmath>
#include <limits>

#include "common/json/codec_engine.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "common/json/number_text.h"

namespace qo::json {

namespace {

using engine::failure;
using engine::next_is;
using engine::next_node_of;
using engine::text_reader;

// Scalars are read straight from the text reader or the buffered node when the next value is
// plainly of the wanted kind; everything else (white space first, another kind, hidden keys)
// goes through Input, which also makes the refusals.

Result<Number> read_any_number(const TypeCodec& self, Input& in) {
  if (in.road() == Road::Text) {
    // take_number takes short forms only and leaves the position alone when it declines. So
    // 12345678901, with eleven integer digits, is still whole when read_number gets it on the next
    // line.
    if (Number n; text_reader(in).take_number(n)) return n;
    if (next_is(text_reader(in), Kind::Number)) return text_reader(in).read_number();
  }
  if (const Content* node = next_node_of(in, Kind::Number)) {
    // The node is read after the input has moved past it, so it must stay alive across pass().
    static_cast<ContentInput&>(in).pass();
    return node->as_number();
  }
  // A number behind white space also ends up here and is read normally. A value such as true meant
  // for a u8 is refused with the codec's own expecting text.
  auto kind = in.peek();
  if (!kind) return std::unexpected(kind.error());
  if (*kind != Kind::Number) return std::unexpected(in.refuse(self.expecting));
  return in.read_number();
}

Status read_bool_field(const TypeCodec& self, Input& in, void* dst) {
  if (in.road() == Road::Text && next_is(text_reader(in), Kind::Bool)) {
    auto b = text_reader(in).read_bool();
    if (!b) return failure(b);
    *static_cast<bool*>(dst) = *b;
    return ok();
  }
  if (const Content* node = next_node_of(in, Kind::Bool)) {
    static_cast<ContentInput&>(in).pass();
    *static_cast<bool*>(dst) = node->as_bool();
    return ok();
  }
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind != Kind::Bool) return std::unexpected(in.refuse(self.expecting));
  auto b = in.read_bool();
  if (!b) return failure(b);
  *static_cast<bool*>(dst) = *b;
  return ok();
}
void write_bool_field(const TypeCodec&, Emitter& out, const void* src) {
  out.boolean(*static_cast<const bool*>(src));
}
Value bool_to_value(const TypeCodec&, const void* src) { return Value(*static_cast<const bool*>(src)); }
// Counts false as absent. Of the codecs below, only this one and kAnyValue supply such a test.
bool bool_is_absent(const void* src) { return !*static_cast<const bool*>(src); }
// The lengths of the words true and false; they must agree with what write_bool_field puts out.
std::uint64_t bool_length(const TypeCodec&, const void* src) { return *static_cast<const bool*>(src) ? 4 : 5; }

Status read_f64_field(const TypeCodec& self, Input& in, void* dst) {
  // Integer literals are welcome here: 3 arrives as a u64 Number and is stored as 3.0.
  auto n = read_any_number(self, in);
  if (!n) return failure(n);
  *static_cast<double*>(dst) = n->as_f64();
  return ok();
}
void write_f64_field(const TypeCodec&, Emitter& out, const void* src) {
  out.f64(*static_cast<const double*>(src));
}
std::uint64_t f64_length(const TypeCodec&, const void* src) {
  return json_float_length(*static_cast<const double*>(src));
}
Value f64_to_value(const TypeCodec&, const void* src) {
  const double f = *static_cast<const double*>(src);
  // JSON has no spelling for NaN or the infinities, so a default Value takes their place.
  return std::isfinite(f) ? Value(f) : Value();
}

template <class T>
Status read_integer_field(const TypeCodec& self, Input& in, void* dst) {
  auto n = read_any_number(self, in);
  if (!n) return failure(n);
  // The text is already consumed at this point; only this last step depends on T, and its failure
  // is passed on as the result.
  return engine::number_to_integer(self, *n, static_cast<T*>(dst));
}
template <class T>
void write_integer_field(const TypeCodec&, Emitter& out, const void* src) {
  const T n = *static_cast<const T*>(src);
  // Signedness alone picks the call, so a uint8_t of 200 goes out through u64 and an int16_t of -5
  // through i64. integer_length has to make the same choice to give matching lengths.
  if constexpr (std::is_signed_v<T>)
    out.i64(n);
  else
    out.u64(n);
}
template <class T>
std::uint64_t integer_length(const TypeCodec&, const void* src) {
  const T n = *static_cast<const T*>(src);
  if constexpr (std::is_signed_v<T>)
    return i64_text_length(n);
  else
    return u64_text_length(n);
}
template <class T>
Value integer_to_value(const TypeCodec&, const void* src) {
  return Value(*static_cast<const T*>(src));
}

template <class T>
constexpr Codec<T> integer_codec(std::string_view expecting) {
  // The initialisers are matched by position: the null entries keep integer_length in the ninth
  // slot, and a slot added to TypeCodec before it shifts this list.
  return {TypeCodec{expecting, &read_integer_field<T>, &write_integer_field<T>, &integer_to_value<T>, nullptr,
                    nullptr, nullptr, nullptr, &integer_length<T>}};
}

Status read_string_field(const TypeCodec& self, Input& in, void* dst) {
  if (std::string_view text; in.road() == Road::Text && text_reader(in).take_string(text)) {
    // The view belongs to the reader's text, so the bytes are copied into the field's own string.
    static_cast<std::string*>(dst)->assign(text);
    return ok();
  }
  if (in.road() == Road::Text && next_is(text_reader(in), Kind::String)) {
    auto s = text_reader(in).read_string();
    if (!s) return failure(s);
    // The view may lie in the reader's scratch buffer, which the next string with an escape
    // overwrites, so it is copied at once.
    static_cast<std::string*>(dst)->assign(*s);
    return ok();
  }
  if (const Content* node = next_node_of(in, Kind::String)) {
    static_cast<ContentInput&>(in).pass();
    static_cast<std::string*>(dst)->assign(node->as_string());
    return ok();
  }
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind != Kind::String) return std::unexpected(in.refuse(self.expecting));
  auto s = in.read_string();
  if (!s) return failure(s);
  static_cast<std::string*>(dst)->assign(*s);
  return ok();
}
void write_string_field(const TypeCodec&, Emitter& out, const void* src) {
  out.string(*static_cast<const std::string*>(src));
}
std::uint64_t string_length(const TypeCodec&, const void* src) {
  return quoted_length(*static_cast<const std::string*>(src));
}
Value string_to_value(const TypeCodec&, const void* src) {
  return Value(*static_cast<const std::string*>(src));
}

Status read_number_field(const TypeCodec& self, Input& in, void* dst) {
  auto n = read_any_number(self, in);
  if (!n) return failure(n);
  *static_cast<Number*>(dst) = *n;
  return ok();
}
void write_number_field(const TypeCodec&, Emitter& out, const void* src) {
  out.number(*static_cast<const Number*>(src));
}
Value number_to_value(const TypeCodec&, const void* src) {
  const Number& n = *static_cast<const Number*>(src);
  // The float member is looked at only when the kind says F64; integers go on unchanged.
  if (n.kind == Number::Kind::F64 && !std::isfinite(n.f)) return Value();
  return Value(n);
}

Status read_any_value_field(const TypeCodec&, Input& in, void* dst) {
  // No kind is checked first, because every kind is acceptable; that is why the codec's expecting
  // text is not used here.
  auto v = in.take_value();
  if (!v) return failure(v);
  *static_cast<Value*>(dst) = std::move(*v);
  return ok();
}
void write_any_value_field(const TypeCodec&, Emitter& out, const void* src) {
  out.value(*static_cast<const Value*>(src));
}
Value any_value_to_value(const TypeCodec&, const void* src) { return *static_cast<const Value*>(src); }
bool any_value_is_absent(const void* src) { return static_cast<const Value*>(src)->is_null(); }

}  // namespace

// constinit makes the compiler refuse a table that would need work at start-up, so other static
// initialisers can use these codecs whatever the order.
constinit const Codec<bool> kBool{
    TypeCodec{"a boolean", &read_bool_field, &write_bool_field, &bool_to_value, &bool_is_absent, nullptr, nullptr,
              nullptr, &bool_length}};
constinit const Codec<double> kF64{TypeCodec{"f64", &read_f64_field, &write_f64_field, &f64_to_value, nullptr,
                                             nullptr, nullptr, nullptr, &f64_length}};
constinit const Codec<std::uint8_t> kU8 = integer_codec<std::uint8_t>("u8");
constinit const Codec<std::uint16_t> kU16 = integer_codec<std::uint16_t>("u16");
constinit const Codec<std::uint32_t> kU32 = integer_codec<std::uint32_t>("u32");
constinit const Codec<std::uint64_t> kU64 = integer_codec<std::uint64_t>("u64");
constinit const Codec<std::size_t> kUsize = integer_codec<std::size_t>("usize");
constinit const Codec<std::int16_t> kI16 = integer_codec<std::int16_t>("i16");
constinit const Codec<std::int32_t> kI32 = integer_codec<std::int32_t>("i32");
constinit const Codec<std::int64_t> kI64 = integer_codec<std::int64_t>("i64");
constinit const Codec<std::string> kString{
    TypeCodec{"a string", &read_string_field, &write_string_field, &string_to_value, nullptr, nullptr, nullptr,
              nullptr, &string_length}};
// The slots left out at the end, the length function among them, take their defaults; the same
// goes for kAnyValue.
constinit const Codec<Number> kDisplayNumber{
    TypeCodec{"a JSON number", &read_number_field, &write_number_field, &number_to_value}};
constinit const Codec<Value> kAnyValue{TypeCodec{"any JSON value", &read_any_value_field,
                                                 &write_any_value_field, &any_value_to_value,
                                                 &any_value_is_absent}};
}  // namespace qo::json
