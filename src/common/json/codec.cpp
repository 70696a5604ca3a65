/*
 * Moves typed C++ data to and from JSON by walking constant descriptors of records, unions,
 * enumerations and scalars through type-erased codecs. A read pulls from an `Input`, which stands
 * on text, on buffered `Content` or on a `Value` tree. The first failure ends the read and is
 * handed up as a value, leaving the destination partly filled. Records are read key by key as they
 * arrive, while unions first take the whole value as `Content`, since the tag may follow the keys
 * it governs. Writing walks the same descriptors, either into an `Emitter` or into a `Value`, and
 * both walks omit the same fields.
 */
#include "common/json/codec.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "common/json/text_reader.h"

namespace qo::json {

namespace {

// The largest `size_t`, which no index into fields, variants or names reaches, so a lookup needs
// no separate found flag.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Carries an error from a `Result` of one type into a `Status`. Call it only on a result already
// known to hold an error, since `error()` requires one.
template <class T>
Status failure(const Result<T>& r) {
  return std::unexpected(r.error());
}

// Which fields of a record were met; fields beyond the inline capacity use the heap.
class SeenFields {
 public:
  // Up to 64 fields are tracked inline and `heap_` stays empty; 65 or more get one heap byte each.
  // The other methods choose the store by whether `heap_` is empty, so it must not be resized
  // after this.
  explicit SeenFields(std::size_t count) {
    if (count > kInline) heap_.assign(count, 0);
  }
  // Returns whether the field had been met before this call: false the first time, true for a
  // repeat. `i` is not range-checked and must be below the count given at construction.
  bool test_and_set(std::size_t i) {
    unsigned char& flag = heap_.empty() ? inline_[i] : heap_[i];
    const bool was = flag != 0;
    flag = 1;
    return was;
  }
  bool test(std::size_t i) const { return (heap_.empty() ? inline_[i] : heap_[i]) != 0; }

 private:
  static constexpr std::size_t kInline = 64;
  unsigned char inline_[kInline] = {};
  std::vector<unsigned char> heap_;
};

// Compares keys exactly, in descriptor order. A flattened field is passed over because its members
// stand directly in this object, so its own `key` is not a name the JSON can use.
std::size_t find_field(const RecordDesc& desc, std::string_view key) {
  for (std::size_t i = 0; i < desc.fields.size(); ++i) {
    const FieldDesc& f = desc.fields[i];
    if (!f.flatten && f.key == key) return i;
  }
  return kNotFound;
}

// A flattened member changes how the record is read: the array form is refused, unknown keys are
// no longer rejected here, and the object is gone through a second time.
bool has_flattened(const RecordDesc& desc) {
  for (const FieldDesc& f : desc.fields)
    if (f.flatten) return true;
  return false;
}

// Gathers the names for an unknown-field error, so the work is done only on that path. The views
// point at the descriptor's keys and live as long as those do.
std::vector<std::string_view> field_keys(const RecordDesc& desc) {
  std::vector<std::string_view> keys;
  for (const FieldDesc& f : desc.fields)
    if (!f.flatten) keys.push_back(f.key);
  return keys;
}

// Settles null before the codec sees it, for the two defaulted presences only. `Defaulted` refuses
// null even if the codec would take it, and `DefaultedNullAbsent` consumes it and leaves the
// destination as it was, so the default must already be in place. With other presences, null goes
// to the codec like any value.
Status read_field_value(Input& in, const FieldDesc& f, void* record) {
  void* dst = f.at(record);
  if (f.presence == Presence::Defaulted || f.presence == Presence::DefaultedNullAbsent) {
    auto kind = in.peek();
    if (!kind) return failure(kind);
    if (*kind == Kind::Null) {
      if (f.presence == Presence::DefaultedNullAbsent) return in.read_null();
      return std::unexpected(in.refuse(f.codec->expecting));
    }
  }
  return f.codec->read(*f.codec, in, dst);
}

Status read_flattened(Input& in, const FieldDesc& f, void* record) {
  return f.codec->read(*f.codec, in, f.at(record));
}

// Reads the record's own fields first, then checks the required ones, then fills flattened
// members. For text `{"b":1,"a":2,"c":3}` with own field `a` and one flattened member, `a` is read
// in place while `b` and `c` are set aside, and the member is then read from `{"b":1,"c":3}`.
Status read_object_form(Input& in, const RecordDesc& desc, void* out) {
  const bool flattens = has_flattened(desc);
  // Flattened members re-read this object, seeing only the keys that are not our own; on
  // text, the other entries are buffered as they pass.
  const Content* node_content = flattens ? in.current_content() : nullptr;
  // Both lookups are made before `begin_object`, while the object itself is still the input's
  // current value. At most one of the three ways of replaying the object is used below.
  const Value* node_value = flattens ? in.current_value() : nullptr;
  const bool set_aside = flattens && node_content == nullptr && node_value == nullptr;
  Entries aside;

  if (auto s = in.begin_object(); !s) return s;
  SeenFields seen(desc.fields.size());
  for (;;) {
    auto key = in.next_key();
    if (!key) return failure(key);
    // There are two layers here: the outer result holds a read error, and an empty inner value
    // marks the end of the object.
    if (!*key) break;
    const std::string_view name = **key;
    const std::size_t index = find_field(desc, name);
    if (index != kNotFound) {
      // A repeated key is an error even if both values agree. It is caught before the second value
      // is read, so the first one stays in `out`.
      if (seen.test_and_set(index)) return std::unexpected(duplicate_field(name));
      if (auto s = read_field_value(in, desc.fields[index], out); !s) return s;
      continue;
    }
    if (set_aside) {
      // `name` is only a view, so the key gets a string of its own before the input moves on to
      // the value.
      std::string kept(name);
      auto value = in.take_content();
      if (!value) return failure(value);
      aside.push_back(Entry{std::move(kept), std::move(*value)});
      continue;
    }
    // With flattened members, a key unknown here may belong to one of them, so this record cannot
    // reject it even when `deny_unknown` is set.
    if (desc.deny_unknown && !flattens) {
      const auto keys = field_keys(desc);
      return std::unexpected(unknown_field(name, keys));
    }
    // An ignored value still has to be read past, or the next `next_key` would not stand at a key.
    // On the two tree inputs, flattened members see the entry again in the second pass.
    if (auto s = in.skip(); !s) return s;
  }
  // This waits for the end of the object because keys may come in any order. If several required
  // fields are missing, the first in descriptor order is named.
  for (std::size_t i = 0; i < desc.fields.size(); ++i) {
    const FieldDesc& f = desc.fields[i];
    if (!f.flatten && f.presence == Presence::Required && !seen.test(i))
      return std::unexpected(missing_field(f.key));
  }
  if (!flattens) return ok();

  // When the original node is read again, `own` hides the keys this record has consumed. `rest`
  // needs no such filter, as own keys were never put into it. It is declared outside the loop so
  // that it outlives the inputs that refer to it.
  const HiddenKeys own{desc.fields, {}};
  const Content rest = set_aside ? Content(std::move(aside)) : Content();
  // Each flattened member gets a fresh input over the same entries, so one member does not use up
  // keys that another also reads.
  for (const FieldDesc& f : desc.fields) {
    if (!f.flatten) continue;
    Status s;
    if (node_content != nullptr) {
      ContentInput sub(*node_content, own);
      s = read_flattened(sub, f, out);
    } else if (node_value != nullptr) {
      ValueInput sub(*node_value, own);
      s = read_flattened(sub, f, out);
    } else {
      ContentInput sub(rest);
      s = read_flattened(sub, f, out);
    }
    if (!s) return s;
  }
  return ok();
}

// Elements fill the fields by position, in descriptor order, so reordering a descriptor's fields
// changes which arrays it accepts. With three required fields, `[1]` fills the first, then ends at
// `i` = 1 and fails with length 1.
Status read_array_form(Input& in, const RecordDesc& desc, std::string_view expecting, void* out) {
  if (auto s = in.begin_array(); !s) return s;
  const std::size_t count = desc.fields.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto more = in.next_element();
    if (!more) return failure(more);
    if (!*more) {
      // The array ended early: the first remaining field that may not be left off fails.
      for (std::size_t j = i; j < count; ++j)
        if (!desc.fields[j].may_be_left_off)
          return std::unexpected(invalid_length(j, struct_len_text(expecting, count)));
      return ok();
    }
    if (auto s = read_field_value(in, desc.fields[i], out); !s) return s;
  }
  return in.end_positional(count);
}

// An object is accepted for every record. An array is accepted only where positions identify the
// fields, which they cannot do for a flattened member. `expecting` comes separately from `desc` so
// that a union variant can supply its own wording for errors.
Status read_record_as(Input& in, const RecordDesc& desc, std::string_view expecting, void* out) {
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind == Kind::Object) return read_object_form(in, desc, out);
  if (*kind == Kind::Array && !desc.object_only && !has_flattened(desc))
    return read_array_form(in, desc, expecting, out);
  return std::unexpected(in.refuse(expecting));
}

// A codec without an `is_absent` function has no absent state, so its field is written even under
// `OmitIfAbsent`. Thus a false `kBool` field can be left out, while a zero `kU32` field is still
// written.
bool field_is_omitted(const FieldDesc& f, const void* src) {
  return f.on_write == OnWrite::OmitIfAbsent && f.codec->is_absent != nullptr &&
         f.codec->is_absent(src);
}

void write_fields(Emitter& out, const RecordDesc& desc, const void* record) {
  void* mutable_record = const_cast<void*>(record);  // `at` only computes an address
  for (const FieldDesc& f : desc.fields) {
    const void* src = f.at(mutable_record);
    if (f.flatten) {
      // The member's fields go straight into the object already open, with no braces of their own.
      // The pointer is not tested, so a flattened field's codec must provide `write_members`, and
      // `members_to_value` for the other walk.
      f.codec->write_members(*f.codec, out, src);
      continue;
    }
    if (field_is_omitted(f, src)) continue;
    out.key(f.key);
    f.codec->write(*f.codec, out, src);
  }
}

// Must skip the same fields as `write_fields`, or the two outputs would disagree. If a key is set
// twice, the later field's value replaces the earlier one.
void fields_to_value(const RecordDesc& desc, const void* record, Object& members) {
  void* mutable_record = const_cast<void*>(record);
  for (const FieldDesc& f : desc.fields) {
    const void* src = f.at(mutable_record);
    if (f.flatten) {
      f.codec->members_to_value(*f.codec, src, members);
      continue;
    }
    if (field_is_omitted(f, src)) continue;
    members.insert_or_assign(std::string(f.key), f.codec->to_value(*f.codec, src));
  }
}

// ---- unions

std::vector<std::string_view> variant_tags(const UnionDesc& desc) {
  std::vector<std::string_view> tags;
  for (const VariantDesc& v : desc.variants) tags.push_back(v.tag);
  return tags;
}

// Turns a tag into a variant index. An unknown name or an index out of range falls back to the
// `unsupported` variant where there is one; a tag of the wrong type fails regardless. With three
// variants and index tags allowed, a buffered tag 1 selects the second variant, while 3 takes the
// fallback or fails with `0 <= i < 3`.
Result<std::size_t> resolve_tag(const Content& tag, const UnionDesc& desc, bool from_buffered) {
  if (tag.is_string()) {
    const std::string& name = tag.as_string();
    for (std::size_t i = 0; i < desc.variants.size(); ++i)
      if (desc.variants[i].tag == name) return i;
    if (desc.unsupported != kNoVariant) return desc.unsupported;
    const auto tags = variant_tags(desc);
    return std::unexpected(unknown_variant(name, tags));
  }
  if (tag.is_number() && tag.as_number().kind == Number::Kind::U64 && from_buffered &&
      desc.index_tags == IndexTags::BufferedOnly) {
    const std::uint64_t index = tag.as_number().u;
    if (index < desc.variants.size()) return static_cast<std::size_t>(index);
    if (desc.unsupported != kNoVariant) return desc.unsupported;
    return std::unexpected(invalid_value(
        found_of(tag), "variant index 0 <= i < " + std::to_string(desc.variants.size())));
  }
  return std::unexpected(invalid_type(found_of(tag), "variant identifier"));
}

// The caller must rule out unit variants first, since `v.body` is dereferenced without a test.
Status read_variant_body(const UnionDesc& desc, std::size_t variant, Input& body_in,
                         void* body_out) {
  const VariantDesc& v = desc.variants[variant];
  return read_record_as(body_in, *v.body, v.expecting, body_out);
}

// The unsupported variant counts as a unit whatever its entry says, so data that came with an
// unknown tag is not read into it.
bool is_unit(const UnionDesc& desc, std::size_t variant) {
  return variant == desc.unsupported || desc.variants[variant].body == nullptr;
}

Status union_from_content(const Content& node, const UnionDesc& desc, bool from_buffered,
                          void* out) {
  if (node.is_object()) {
    std::size_t variant = kNotFound;
    // The scan runs on after the tag is found, since a second tag must be refused even when it
    // names the same variant.
    for (const Entry& entry : node.as_object()) {
      if (entry.key != desc.tag_key) continue;
      if (variant != kNotFound) return std::unexpected(duplicate_field(desc.tag_key));
      auto resolved = resolve_tag(entry.value, desc, from_buffered);
      if (!resolved) return failure(resolved);
      variant = *resolved;
    }
    if (variant == kNotFound) return std::unexpected(missing_field(desc.tag_key));
    // The variant is put in place before its body is read, because the body is read straight into
    // it. A failed body therefore leaves `out` switched to the new variant and partly filled.
    void* body = desc.ops.emplace(out, variant);
    if (is_unit(desc, variant)) return ok();
    // The tag belongs to the union, not to the body. Hiding it keeps a body with `deny_unknown`
    // from refusing it as an unknown field.
    ContentInput body_in(node, HiddenKeys{{}, desc.tag_key});
    return read_variant_body(desc, variant, body_in, body);
  }
  if (node.is_array()) {
    // In array form the first element is the tag and the others are the body by position:
    // `["x",1,2]` reads variant `x` from `[1,2]`.
    const Items& items = node.as_array();
    if (items.empty()) return std::unexpected(missing_field(desc.tag_key));
    auto resolved = resolve_tag(items[0], desc, from_buffered);
    if (!resolved) return failure(resolved);
    void* body = desc.ops.emplace(out, *resolved);
    const std::size_t rest = items.size() - 1;
    if (is_unit(desc, *resolved)) {
      // A unit variant refuses extra elements, so `["x",1]` fails with length 1. In object form,
      // extra keys beside a unit's tag are ignored.
      if (rest != 0) return std::unexpected(invalid_length(rest, in_sequence_text(0)));
      return ok();
    }
    // For `["x"]` this is the end pointer with a length of 0, so the body is read as an empty
    // array and succeeds if each of its fields may be left off.
    ContentInput body_in(items.data() + 1, rest);
    return read_variant_body(desc, *resolved, body_in, body);
  }
  return std::unexpected(invalid_type(found_of(node), desc.expecting));
}

// The next value as buffered content: in place when the input holds it already.
struct BufferedNode {
  // Points either into content the input already holds or at `owned` in this same struct. Copying
  // or moving the struct would leave the pointer aimed at the old one, so `take_node` fills it in
  // place.
  const Content* node = nullptr;
  Content owned;
};

Status take_node(Input& in, BufferedNode& out) {
  // The pointer is fetched before `skip` moves the input on. In both branches the input ends up
  // past the value, so callers need not care which was taken.
  if (in.road() == Road::Buffered && (out.node = in.current_content()) != nullptr) return in.skip();
  auto c = in.take_content();
  if (!c) return failure(c);
  out.owned = std::move(*c);
  out.node = &out.owned;
  return ok();
}

void write_union_fields(Emitter& out, const UnionDesc& desc, const void* storage) {
  const std::size_t index = desc.ops.index_of(storage);
  // The entry is taken before `is_unit` is asked, so each index that `index_of` returns needs an
  // entry in `desc.variants`, the unsupported one included.
  const VariantDesc& v = desc.variants[index];
  out.key(desc.tag_key);
  out.string(v.tag);
  if (!is_unit(desc, index)) write_fields(out, *v.body, desc.ops.get(storage, index));
}

void union_fields_to_value(const UnionDesc& desc, const void* storage, Object& members) {
  const std::size_t index = desc.ops.index_of(storage);
  const VariantDesc& v = desc.variants[index];
  members.insert_or_assign(std::string(desc.tag_key), Value(v.tag));
  if (!is_unit(desc, index)) fields_to_value(*v.body, desc.ops.get(storage, index), members);
}

std::size_t find_name(std::span<const std::string_view> names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return i;
  return kNotFound;
}

// ---- scalar codecs

Result<Number> read_any_number(const TypeCodec& self, Input& in) {
  // The kind is checked first so that the refusal carries the calling codec's own wording, such as
  // `u8` or `f64`.
  auto kind = in.peek();
  if (!kind) return std::unexpected(kind.error());
  if (*kind != Kind::Number) return std::unexpected(in.refuse(self.expecting));
  return in.read_number();
}

Status read_bool_field(const TypeCodec& self, Input& in, void* dst) {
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
bool bool_is_absent(const void* src) { return !*static_cast<const bool*>(src); }

// Takes numbers of each kind, so an integer is accepted too. One beyond 2^53 may be rounded, as a
// double cannot hold all of them.
Status read_f64_field(const TypeCodec& self, Input& in, void* dst) {
  auto n = read_any_number(self, in);
  if (!n) return failure(n);
  *static_cast<double*>(dst) = n->as_f64();
  return ok();
}
void write_f64_field(const TypeCodec&, Emitter& out, const void* src) {
  out.f64(*static_cast<const double*>(src));
}
Value f64_to_value(const TypeCodec&, const void* src) {
  const double f = *static_cast<const double*>(src);
  // JSON has no form for NaN or the infinities, so they become null.
  return std::isfinite(f) ? Value(f) : Value();
}

template <class T>
Status read_integer_field(const TypeCodec& self, Input& in, void* dst) {
  auto n = read_any_number(self, in);
  if (!n) return failure(n);
  bool fits = false;
  // `kU8` takes 255 and refuses 300, which exceeds its maximum; `kI16` refuses -40000, which is
  // below -32768. A number held as `F64` is a type error even if its value is whole, and an `I64`
  // never fits an unsigned type. Only the lower bound is tested for `I64`, so the check is
  // complete as long as non-negative integers arrive as `U64`.
  switch (n->kind) {
    case Number::Kind::F64: return std::unexpected(invalid_type(Found::of_number(*n), self.expecting));
    case Number::Kind::U64:
      fits = n->u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
      break;
    case Number::Kind::I64:
      fits = std::is_signed_v<T> &&
             n->i >= static_cast<std::int64_t>(std::numeric_limits<T>::min());
      break;
  }
  if (!fits) return std::unexpected(invalid_value(Found::of_number(*n), self.expecting));
  *static_cast<T*>(dst) = n->kind == Number::Kind::U64 ? static_cast<T>(n->u) : static_cast<T>(n->i);
  return ok();
}
template <class T>
void write_integer_field(const TypeCodec&, Emitter& out, const void* src) {
  const T n = *static_cast<const T*>(src);
  if constexpr (std::is_signed_v<T>)
    out.i64(n);
  else
    out.u64(n);
}
template <class T>
Value integer_to_value(const TypeCodec&, const void* src) {
  return Value(*static_cast<const T*>(src));
}

template <class T>
constexpr Codec<T> integer_codec(std::string_view expecting) {
  return {TypeCodec{expecting, &read_integer_field<T>, &write_integer_field<T>, &integer_to_value<T>}};
}

// The text is assigned, not constructed, so `dst` must point at a live `std::string`. The other
// scalar readers likewise expect an object of their codec's exact type behind the untyped pointer.
Status read_string_field(const TypeCodec& self, Input& in, void* dst) {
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
  // The kind is tested before `f` is read, since only an `F64` number can be non-finite.
  if (n.kind == Number::Kind::F64 && !std::isfinite(n.f)) return Value();
  return Value(n);
}

// No kind is refused, null included. On writing, null is also this codec's absent state, so an
// optional field holding it can be left out.
Status read_any_value_field(const TypeCodec&, Input& in, void* dst) {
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

// `constinit` guarantees these are set up at compile time, so descriptors that point at them are
// usable during start-up in any initialisation order. Of the codecs here, only `kBool` and
// `kAnyValue` name an `is_absent` function.
constinit const Codec<bool> kBool{
    TypeCodec{"a boolean", &read_bool_field, &write_bool_field, &bool_to_value, &bool_is_absent}};
constinit const Codec<double> kF64{TypeCodec{"f64", &read_f64_field, &write_f64_field, &f64_to_value}};
constinit const Codec<std::uint8_t> kU8 = integer_codec<std::uint8_t>("u8");
constinit const Codec<std::uint16_t> kU16 = integer_codec<std::uint16_t>("u16");
constinit const Codec<std::uint32_t> kU32 = integer_codec<std::uint32_t>("u32");
constinit const Codec<std::uint64_t> kU64 = integer_codec<std::uint64_t>("u64");
constinit const Codec<std::size_t> kUsize = integer_codec<std::size_t>("usize");
constinit const Codec<std::int16_t> kI16 = integer_codec<std::int16_t>("i16");
constinit const Codec<std::int32_t> kI32 = integer_codec<std::int32_t>("i32");
constinit const Codec<std::int64_t> kI64 = integer_codec<std::int64_t>("i64");
constinit const Codec<std::string> kString{
    TypeCodec{"a string", &read_string_field, &write_string_field, &string_to_value}};
constinit const Codec<Number> kDisplayNumber{
    TypeCodec{"a JSON number", &read_number_field, &write_number_field, &number_to_value}};
constinit const Codec<Value> kAnyValue{TypeCodec{"any JSON value", &read_any_value_field,
                                                 &write_any_value_field, &any_value_to_value,
                                                 &any_value_is_absent}};

// ---- records

Status read_record(Input& in, const RecordDesc& desc, void* out) {
  return read_record_as(in, desc, desc.expecting, out);
}

void write_record(Emitter& out, const RecordDesc& desc, const void* record) {
  out.begin_object();
  write_fields(out, desc, record);
  out.end_object();
}

Value record_to_value(const RecordDesc& desc, const void* record) {
  Object members;
  fields_to_value(desc, record, members);
  return Value(std::move(members));
}

// `self.detail` must point at a `RecordDesc`. The cast is unchecked, so pairing these functions
// with another kind of descriptor goes unnoticed until the memory is misread. The erased union,
// untagged and enumeration functions rely on the same pairing.
Status read_record_erased(const TypeCodec& self, Input& in, void* dst) {
  return read_record_as(in, *static_cast<const RecordDesc*>(self.detail), self.expecting, dst);
}
void write_record_erased(const TypeCodec& self, Emitter& out, const void* src) {
  write_record(out, *static_cast<const RecordDesc*>(self.detail), src);
}
Value record_to_value_erased(const TypeCodec& self, const void* src) {
  return record_to_value(*static_cast<const RecordDesc*>(self.detail), src);
}
void write_record_members(const TypeCodec& self, Emitter& out, const void* src) {
  write_fields(out, *static_cast<const RecordDesc*>(self.detail), src);
}
void record_members_to_value(const TypeCodec& self, const void* src, Object& out) {
  fields_to_value(*static_cast<const RecordDesc*>(self.detail), src, out);
}

// ---- tagged unions

Status read_union(Input& in, const UnionDesc& desc, void* out) {
  // A tag met directly in text or in a value tree must be a name; only a tag inside buffered
  // content may be a variant index.
  const bool from_buffered = in.road() == Road::Buffered;
  // Once `take_node` has run, the value is `Content` whichever input it came from, so
  // `from_buffered` has to be settled before it.
  BufferedNode node;
  if (auto s = take_node(in, node); !s) return s;
  return union_from_content(*node.node, desc, from_buffered, out);
}

void write_union(Emitter& out, const UnionDesc& desc, const void* storage) {
  out.begin_object();
  write_union_fields(out, desc, storage);
  out.end_object();
}

Value union_to_value(const UnionDesc& desc, const void* storage) {
  Object members;
  union_fields_to_value(desc, storage, members);
  return Value(std::move(members));
}

Status read_union_erased(const TypeCodec& self, Input& in, void* dst) {
  return read_union(in, *static_cast<const UnionDesc*>(self.detail), dst);
}
void write_union_erased(const TypeCodec& self, Emitter& out, const void* src) {
  write_union(out, *static_cast<const UnionDesc*>(self.detail), src);
}
Value union_to_value_erased(const TypeCodec& self, const void* src) {
  return union_to_value(*static_cast<const UnionDesc*>(self.detail), src);
}
void write_union_members(const TypeCodec& self, Emitter& out, const void* src) {
  write_union_fields(out, *static_cast<const UnionDesc*>(self.detail), src);
}
void union_members_to_value(const TypeCodec& self, const void* src, Object& out) {
  union_fields_to_value(*static_cast<const UnionDesc*>(self.detail), src, out);
}

// ---- untagged unions

Status read_untagged(Input& in, const UntaggedDesc& desc, void* out) {
  BufferedNode node;
  if (auto s = take_node(in, node); !s) return s;
  // Each attempt starts a new input over the same node, so a failed one consumes nothing. Its
  // error is dropped, but `out` is left holding the alternative just tried.
  auto try_alternative = [&](std::size_t i) {
    const TypeCodec& codec = *desc.alternatives[i];
    ContentInput trial(*node.node);
    return codec.read(codec, trial, desc.ops.emplace(out, i)).has_value();
  };
  const std::size_t count = desc.alternatives.size();
  // Without a tie-break the first alternative that reads wins, so the order of the list decides.
  // If `kF64` stood before `kU32`, the number 7 would end as a double and the integer would never
  // be reached.
  if (desc.tie_break == nullptr) {
    for (std::size_t i = 0; i < count; ++i)
      if (try_alternative(i)) return ok();
    return std::unexpected(untagged_mismatch(desc.name));
  }
  // A plain array is used because the span needs contiguous `bool` objects, which
  // `std::vector<bool>` does not provide.
  std::unique_ptr<bool[]> accepted(new bool[count]());
  bool any = false;
  // The inner assignment runs first and its result is then or-ed in. Nothing short-circuits, so
  // all alternatives are tried and the tie-break sees the full picture.
  for (std::size_t i = 0; i < count; ++i) any |= accepted[i] = try_alternative(i);
  if (!any) return std::unexpected(untagged_mismatch(desc.name));
  const std::size_t choice = desc.tie_break(*node.node, std::span<const bool>(accepted.get(), count));
  // The choice is read again because `out` now holds the last alternative tried. With three
  // alternatives of which 0 and 2 were accepted, `out` holds 2 even if the tie-break picks 0. The
  // choice must be below `count`; picking one that was rejected ends as a mismatch.
  if (!try_alternative(choice)) return std::unexpected(untagged_mismatch(desc.name));
  return ok();
}

Status read_untagged_erased(const TypeCodec& self, Input& in, void* dst) {
  return read_untagged(in, *static_cast<const UntaggedDesc*>(self.detail), dst);
}
// Nothing in the output says which alternative was written, so reading it back depends on the
// trial order or the tie-break.
void write_untagged_erased(const TypeCodec& self, Emitter& out, const void* src) {
  const auto& desc = *static_cast<const UntaggedDesc*>(self.detail);
  const std::size_t index = desc.ops.index_of(src);
  const TypeCodec& codec = *desc.alternatives[index];
  codec.write(codec, out, desc.ops.get(src, index));
}
Value untagged_to_value_erased(const TypeCodec& self, const void* src) {
  const auto& desc = *static_cast<const UntaggedDesc*>(self.detail);
  const std::size_t index = desc.ops.index_of(src);
  const TypeCodec& codec = *desc.alternatives[index];
  return codec.to_value(codec, desc.ops.get(src, index));
}

// ---- enumerations

Result<std::size_t> read_enum(Input& in, const EnumDesc& desc) {
  // A name is accepted bare, as in `"red"`, or as the only key of an object whose value is null,
  // as in `{"red":null}`. Where the descriptor allows it, buffered input may also give
  // `{"red":{}}`.
  auto kind = in.peek();
  if (!kind) return std::unexpected(kind.error());
  if (*kind == Kind::String) {
    auto name = in.read_string();
    if (!name) return std::unexpected(name.error());
    const std::size_t index = find_name(desc.names, *name);
    if (index == kNotFound) return std::unexpected(unknown_variant(*name, desc.names));
    return index;
  }
  if (*kind != Kind::Object) return std::unexpected(in.refuse("string or map"));
  // The road is noted before `take_node`, because afterwards text and buffered input look the
  // same.
  const bool accepts_empty_object = in.road() == Road::Buffered && desc.buffered_accepts_empty_object;
  BufferedNode node;
  if (auto s = take_node(in, node); !s) return std::unexpected(s.error());
  const Entries& entries = node.node->as_object();
  if (entries.size() != 1) return std::unexpected(invalid_value(Found::map(), "map with a single key"));
  const Entry& only = entries[0];
  const std::size_t index = find_name(desc.names, only.key);
  if (index == kNotFound) return std::unexpected(unknown_variant(only.key, desc.names));
  const bool empty_object = only.value.is_object() && only.value.as_object().empty();
  if (!only.value.is_null() && !(accepts_empty_object && empty_object))
    return std::unexpected(invalid_type(found_of(only.value), "unit"));
  return index;
}

// `*index` is written only on success, so after a failure the caller's value is unchanged.
Status read_enum_erased(const TypeCodec& self, Input& in, std::size_t* index) {
  auto result = read_enum(in, *static_cast<const EnumDesc*>(self.detail));
  if (!result) return failure(result);
  *index = *result;
  return ok();
}

// Accepts only an object with one known key and a string value, such as `{"kind":"text"}`. Both
// outputs are set after the last check, so a failure touches neither.
Status read_single_key(Input& in, std::span<const std::string_view> kinds, std::size_t* kind,
                       std::string* text) {
  auto next = in.peek();
  if (!next) return failure(next);
  if (*next == Kind::String) {
    auto name = in.read_string();
    if (!name) return failure(name);
    // A bare string is refused either way, but the error differs: a known name lacks its content,
    // while an unknown one is reported together with the valid names.
    if (find_name(kinds, *name) != kNotFound)
      return std::unexpected(invalid_type(Found::unit_variant(), "newtype variant"));
    return std::unexpected(unknown_variant(*name, kinds));
  }
  if (*next != Kind::Object) return std::unexpected(in.refuse("string or map"));
  BufferedNode node;
  if (auto s = take_node(in, node); !s) return s;
  const Entries& entries = node.node->as_object();
  if (entries.size() != 1) return std::unexpected(invalid_value(Found::map(), "map with a single key"));
  const std::size_t index = find_name(kinds, entries[0].key);
  if (index == kNotFound) return std::unexpected(unknown_variant(entries[0].key, kinds));
  if (!entries[0].value.is_string())
    return std::unexpected(invalid_type(found_of(entries[0].value), "a string"));
  *kind = index;
  *text = entries[0].value.as_string();
  return ok();
}

// ---- lists and maps

Status read_list(Input& in, const TypeCodec& element, void* list, void* (*append)(void* list)) {
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind != Kind::Array) return std::unexpected(in.refuse("a sequence"));
  if (auto s = in.begin_array(); !s) return s;
  for (;;) {
    auto more = in.next_element();
    if (!more) return failure(more);
    if (!*more) return ok();
    // `append` makes room for one element and the codec fills it at once. The address is not kept
    // past the next `append`, which may move the elements. An element that fails to read stays in
    // the list.
    if (auto s = element.read(element, in, append(list)); !s) return s;
  }
}

void write_list(Emitter& out, const TypeCodec& element, const void* list, std::size_t size,
                const void* (*at)(const void* list, std::size_t index)) {
  out.begin_array();
  // Stops at the first failure of the output rather than converting the rest of a long list for
  // nothing.
  for (std::size_t i = 0; i < size && !out.failed(); ++i) element.write(element, out, at(list, i));
  out.end_array();
}

Value list_to_value(const TypeCodec& element, const void* list, std::size_t size,
                    const void* (*at)(const void* list, std::size_t index)) {
  Array items;
  items.reserve(size);
  for (std::size_t i = 0; i < size; ++i) items.push_back(element.to_value(element, at(list, i)));
  return Value(std::move(items));
}

Status read_map(Input& in, const TypeCodec& element, void* map,
                void* (*slot)(void* map, std::string_view key)) {
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind != Kind::Object) return std::unexpected(in.refuse("a map"));
  if (auto s = in.begin_object(); !s) return s;
  for (;;) {
    auto key = in.next_key();
    if (!key) return failure(key);
    if (!*key) return ok();
    // `slot` receives the key before the element is read, while the key's view is still current.
    // Unlike a record, this loop does not check for repeated keys, so `slot` decides what a second
    // one does.
    if (auto s = element.read(element, in, slot(map, **key)); !s) return s;
  }
}

Status read_pair(Input& in, const TypeCodec& first, const TypeCodec& second, void* a, void* b) {
  constexpr std::string_view kExpecting = "a tuple of size 2";
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind != Kind::Array) return std::unexpected(in.refuse(kExpecting));
  if (auto s = in.begin_array(); !s) return s;
  const TypeCodec* codecs[] = {&first, &second};
  void* targets[] = {a, b};
  for (std::size_t i = 0; i < 2; ++i) {
    auto more = in.next_element();
    if (!more) return failure(more);
    // The index doubles as the number of elements found, so `[5]` fails with length 1 and `[]`
    // with length 0.
    if (!*more) return std::unexpected(invalid_length(i, kExpecting));
    if (auto s = codecs[i]->read(*codecs[i], in, targets[i]); !s) return s;
  }
  return in.end_positional(2);
}

// ---- conversions

Status read_text_into(std::string_view text, const TypeCodec& codec, void* out) {
  TextReader reader(text);
  TextInput in(reader);
  // Only the codec's errors go through `stamp`. The end of the text is checked once the value has
  // been read, so trailing text fails the call although `out` is already filled.
  if (auto s = codec.read(codec, in, out); !s) return std::unexpected(in.stamp(s.error()));
  return reader.expect_end();
}

// Needs no end check or stamping, unlike the text version, because a tree node is exactly one
// value.
Status read_content_into(const Content& content, const TypeCodec& codec, void* out) {
  ContentInput in(content);
  return codec.read(codec, in, out);
}

Status read_value_into(const Value& value, const TypeCodec& codec, void* out) {
  ValueInput in(value);
  return codec.read(codec, in, out);
}

std::string write_text_erased(const TypeCodec& codec, const void* src) {
  std::string text;
  Sink sink = Sink::text(text);
  Emitter out(sink);
  codec.write(codec, out, src);
  return text;
}

// Runs the same codec as `write_text_erased` into a counting sink. This costs a full pass over the
// data but builds no string.
std::uint64_t text_length_erased(const TypeCodec& codec, const void* src) {
  Sink sink = Sink::counter();
  Emitter out(sink);
  codec.write(codec, out, src);
  return sink.count();
}

}  // namespace qo::json
