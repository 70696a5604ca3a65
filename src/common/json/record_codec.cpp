#include "common/json/codec.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "common/internal_fault.h"
#include "common/json/codec_engine.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"

namespace qo::json {

namespace engine {

namespace {

class SeenFields {
 public:
  explicit SeenFields(std::size_t count) {
    if (count > kInline) heap_.assign(count, 0);
  }
  bool test_and_set(std::size_t i) {
    if (!heap_.empty()) {
      const bool was = heap_[i] != 0;
      heap_[i] = 1;
      return was;
    }
    const std::uint64_t bit = std::uint64_t{1} << i;
    const bool was = (inline_ & bit) != 0;
    inline_ |= bit;
    return was;
  }
  // Whether every field of `fields` (one bit per field) was seen; false for wide records.
  bool saw_all(std::uint64_t fields) const { return heap_.empty() && (inline_ & fields) == fields; }
  // The first of fields i..count-1 not seen yet, or count when all were seen.
  std::size_t next_unseen(std::size_t i, std::size_t count) const {
    if (!heap_.empty()) {
      while (i < count && heap_[i] != 0) ++i;
      return i;
    }
    if (i >= count) return count;
    const std::uint64_t unseen = ~inline_ >> i;
    return unseen == 0 ? count : std::min(count, i + std::countr_zero(unseen));
  }

 private:
  static constexpr std::size_t kInline = 64;
  std::uint64_t inline_ = 0;
  std::vector<unsigned char> heap_;
};

// Keys are short: a byte loop settles them without a call.
bool same_key(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The field named `key`; members mostly come in declaration order, so the search starts at the
// field after the previous one (`likely`) and wraps round.
std::size_t find_field(const RecordDesc& desc, std::string_view key, std::size_t likely) {
  const std::size_t count = desc.fields.size();
  for (std::size_t n = 0, i = likely < count ? likely : 0; n < count;
       ++n, i = i + 1 == count ? 0 : i + 1) {
    const FieldDesc& f = desc.fields[i];
    if (f.key.size() == key.size() && !f.flatten && same_key(f.key, key)) return i;
  }
  return kNotFound;
}

bool is_integer_codec(const TypeCodec* codec) {
  return codec == &kU64 || codec == &kU32 || codec == &kI64 || codec == &kI32 || codec == &kUsize ||
         codec == &kU8 || codec == &kU16 || codec == &kI16;
}

FieldRoad field_road(const FieldDesc& f) {
  if (f.flatten) return FieldRoad::General;
  // Codecs built on another codec (records, unions, lists, optionals, enumerations) carry it in
  // `detail`: they are settled by two tests, so fields read the general way pay little here.
  if (f.codec->detail != nullptr) {
    if (f.codec->read == &OptionalCodec<std::string>::read && f.codec->detail == &kString)
      return FieldRoad::OptionalString;
    if (f.codec->read == &ListCodec<double>::read && f.codec->detail == &kF64)
      return FieldRoad::F64List;
    return FieldRoad::General;
  }
  if (f.codec == &kF64) return FieldRoad::F64;
  if (f.codec == &kString) return FieldRoad::String;
  if (f.codec == &kBool) return FieldRoad::Bool;
  if (f.codec == &kU64) return FieldRoad::U64;
  if (f.codec == &kI64) return FieldRoad::I64;
  if (f.codec == &kU32) return FieldRoad::U32;
  if (f.codec == &kI32) return FieldRoad::I32;
  if (is_integer_codec(f.codec)) return FieldRoad::Integer;
  return FieldRoad::General;
}

bool has_flattened(const RecordDesc& desc) {
  for (const FieldDesc& f : desc.fields)
    if (f.flatten) return true;
  return false;
}

std::vector<std::string_view> field_keys(const RecordDesc& desc) {
  std::vector<std::string_view> keys;
  for (const FieldDesc& f : desc.fields)
    if (!f.flatten) keys.push_back(f.key);
  return keys;
}

// False when the next value is plainly not null (tested without a call).
bool may_be_null(Input& in) {
  switch (in.road()) {
    case Road::Text: {
      const auto kind = kind_at(text_reader(in));
      return !kind || *kind == Kind::Null;
    }
    case Road::Buffered: {
      const Content* node = static_cast<ContentInput&>(in).next_node();
      return node == nullptr || node->is_null();
    }
    case Road::Tree: break;
  }
  return true;
}

// A field whose absence or null takes its default: a null is read (or refused) here, any other
// value by the field's codec.
[[gnu::noinline]] Status read_defaulted_field(Input& in, const FieldDesc& f, void* dst) {
  if (may_be_null(in)) {
    auto kind = in.peek();
    if (!kind) return failure(kind);
    if (*kind == Kind::Null) {
      if (f.presence == Presence::DefaultedNullAbsent) return in.read_null();
      return std::unexpected(in.refuse(f.codec->expecting));
    }
  }
  return f.codec->read(*f.codec, in, dst);
}

Status read_field_by_presence(Input& in, const FieldDesc& f, void* dst) {
  if (f.presence == Presence::Defaulted || f.presence == Presence::DefaultedNullAbsent)
    return read_defaulted_field(in, f, dst);
  return f.codec->read(*f.codec, in, dst);
}

// An f64 field read from text, straight from the number when it is plain.
[[gnu::noinline]] Status read_f64_field_text(Input& in, const FieldDesc& f, void* dst) {
  if (text_reader(in).take_f64(static_cast<double*>(dst))) return ok();
  Status status;
  if (read_f64_in_place(text_reader(in), static_cast<double*>(dst), status)) return status;
  return read_field_by_presence(in, f, dst);
}

// Every nested record is read through here: the uncommon roads are out of line, so that the
// frame of a nesting level stays small.
Status read_field_value(Input& in, const FieldDesc& f, void* dst) {
  if (f.codec == &kF64 && in.road() == Road::Text) return read_f64_field_text(in, f, dst);
  return read_field_by_presence(in, f, dst);
}

Status read_flattened(Input& in, const FieldDesc& f, void* record) {
  return f.codec->read(*f.codec, in, f.at(record));
}

// Only the fields not seen are looked at: in most records that is none or a few.
Status check_required(const RecordDesc& desc, const SeenFields& seen) {
  const std::size_t count = desc.fields.size();
  for (std::size_t i = seen.next_unseen(0, count); i < count; i = seen.next_unseen(i + 1, count)) {
    const FieldDesc& f = desc.fields[i];
    if (!f.flatten && f.presence == Presence::Required) return std::unexpected(missing_field(f.key));
  }
  return ok();
}

[[gnu::cold, gnu::noinline]] Status refuse_unknown(const RecordDesc& desc, std::string_view name) {
  const auto keys = field_keys(desc);
  return std::unexpected(unknown_field(name, keys));
}

// A string read straight from the text as kString reads it; false when the next value is not
// plainly a string.
inline bool read_string_text(TextReader& reader, std::string& dst, Status& status) {
  if (std::string_view text; reader.take_string(text)) {
    dst.assign(text);
    return true;
  }
  if (!next_is(reader, Kind::String)) return false;
  auto text = reader.read_string();
  if (text) dst.assign(*text);
  else status = std::unexpected(std::move(text.error()));
  return true;
}

// A number as the field's integer codec of that road takes it.
Status number_to_field(const FieldDesc& f, FieldRoad road, const Number& n, void* dst) {
  switch (road) {
    case FieldRoad::U64: return number_to_integer(*f.codec, n, static_cast<std::uint64_t*>(dst));
    case FieldRoad::I64: return number_to_integer(*f.codec, n, static_cast<std::int64_t*>(dst));
    case FieldRoad::U32: return number_to_integer(*f.codec, n, static_cast<std::uint32_t*>(dst));
    case FieldRoad::I32: return number_to_integer(*f.codec, n, static_cast<std::int32_t*>(dst));
    default: break;
  }
  throw InternalFault("JSON record: not an integer field");
}

// An integer read straight from the text as the field's integer codec reads it.
inline bool read_integer_text(TextReader& reader, Input& in, const FieldDesc& f, FieldRoad road,
                              void* dst, Status& status) {
  if (Number n; reader.take_number(n)) {
    status = number_to_field(f, road, n, dst);
    return true;
  }
  if (!next_is(reader, Kind::Number)) return false;
  status = f.codec->read(*f.codec, in, dst);
  return true;
}

// A field's value read straight from the text when it is plainly of a kind the field's codec
// takes as is: f64, string, optional string, boolean, integer and f64 list fields need neither
// the presence rules (the value is not null) nor the general reading. False leaves the value to
// read_field_value, the reader unmoved.
inline bool read_scalar_text(TextReader& reader, Input& in, const FieldDesc& f, FieldRoad road,
                             void* dst, Status& status) {
  switch (road) {
    case FieldRoad::F64: return reader.take_f64(static_cast<double*>(dst));
    case FieldRoad::String: return read_string_text(reader, *static_cast<std::string*>(dst), status);
    case FieldRoad::OptionalString: {
      if (!next_is(reader, Kind::String)) return false;
      return read_string_text(reader, static_cast<std::optional<std::string>*>(dst)->emplace(), status);
    }
    case FieldRoad::Bool: {
      if (!next_is(reader, Kind::Bool)) return false;
      auto b = reader.read_bool();
      if (b) *static_cast<bool*>(dst) = *b;
      else status = std::unexpected(std::move(b.error()));
      return true;
    }
    case FieldRoad::U64:
    case FieldRoad::I64:
    case FieldRoad::U32:
    case FieldRoad::I32: return read_integer_text(reader, in, f, road, dst, status);
    case FieldRoad::Integer:
      if (!next_is(reader, Kind::Number)) return false;
      status = f.codec->read(*f.codec, in, dst);
      return true;
    case FieldRoad::F64List:
      if (!next_is(reader, Kind::Array)) return false;
      status = read_f64_vector(in, *static_cast<std::vector<double>*>(dst));
      return true;
    case FieldRoad::General: break;
  }
  return false;
}

// Members that follow the field order are matched in place: the next field, or the one after
// it when the next one (mostly an optional field left out) is missing.
inline std::size_t take_expected_key(TextReader& reader, std::span<const FieldDesc> fields,
                                     std::size_t likely) {
  if (likely < fields.size() && reader.take_key(fields[likely].key_pattern)) return likely;
  if (likely + 1 < fields.size() && reader.take_key(fields[likely + 1].key_pattern))
    return likely + 1;
  return kNotFound;
}

// The object form of a record without flattened members, read from text with the reader
// called directly; `plan`, when given, tells where each field lives and how it is read. Out of
// line, so that the frame of read_object_form, through which deep trees of the other roads
// recurse, does not grow with it.
[[gnu::noinline]] Status read_object_text(Input& in, const RecordDesc& desc, void* out,
                                          RecordPlan* plan) {
  TextReader& reader = text_reader(in);
  if (auto s = reader.begin_object(); !s) return s;
  const std::span<const FieldDesc> fields = desc.fields;
  SeenFields seen(fields.size());
  Status status;  // of the values read directly; stays ok until one fails
  std::size_t likely = 0;
  for (;;) {
    std::size_t index = take_expected_key(reader, fields, likely);
    if (index == kNotFound) {
      std::string_view name;
      const bool in_text = reader.take_plain_key(name);
      if (!in_text) {
        auto key = reader.next_key();
        if (!key) return failure(key);
        if (!*key) break;
        name = **key;
      }
      const bool known_unknown = plan != nullptr && plan->unknown_key.data() != nullptr &&
                                 same_key(name, plan->unknown_key);
      if (!known_unknown) {
        index = find_field(desc, name, likely);
        // The records of a list mostly share their unknown keys: the last one is remembered
        // while it stays a view of the text.
        if (index == kNotFound && plan != nullptr && in_text) plan->unknown_key = name;
      }
      if (index == kNotFound) {
        if (desc.deny_unknown) return refuse_unknown(desc, name);
        if (auto s = reader.skip(); !s) return s;
        continue;
      }
    }
    likely = index + 1;
    if (seen.test_and_set(index)) return std::unexpected(duplicate_field(fields[index].key));
    const FieldDesc& f = fields[index];
    void* dst = plan != nullptr ? static_cast<char*>(out) + plan->offsets[index] : f.at(out);
    const FieldRoad road = plan != nullptr ? plan->roads[index] : field_road(f);
    if (read_scalar_text(reader, in, f, road, dst, status)) {
      if (!status) return status;
      continue;
    }
    if (auto s = read_field_value(in, f, dst); !s) return s;
  }
  if (plan != nullptr && seen.saw_all(plan->required)) return ok();
  return check_required(desc, seen);
}

// A field's value taken straight from a buffered node of the kind the field's codec takes as
// is (an f64 list walked in place), as the codec would read it. False leaves the node to the
// codec.
inline bool read_scalar_node(ContentInput& in, const Content& node, const FieldDesc& f,
                             FieldRoad road, void* dst, Status& status) {
  switch (road) {
    case FieldRoad::F64:
      if (!node.is_number()) return false;
      *static_cast<double*>(dst) = node.as_number().as_f64();
      return true;
    case FieldRoad::String:
      if (!node.is_string()) return false;
      static_cast<std::string*>(dst)->assign(node.as_string());
      return true;
    case FieldRoad::OptionalString:
      if (!node.is_string()) return false;
      static_cast<std::optional<std::string>*>(dst)->emplace().assign(node.as_string());
      return true;
    case FieldRoad::Bool:
      if (!node.is_bool()) return false;
      *static_cast<bool*>(dst) = node.as_bool();
      return true;
    case FieldRoad::U64:
    case FieldRoad::I64:
    case FieldRoad::U32:
    case FieldRoad::I32:
      if (!node.is_number()) return false;
      status = number_to_field(f, road, node.as_number(), dst);
      return true;
    case FieldRoad::F64List:
      if (!node.is_array()) return false;
      in.present(node);
      status = read_f64_vector(in, *static_cast<std::vector<double>*>(dst));
      return true;
    case FieldRoad::Integer:
    case FieldRoad::General: break;
  }
  return false;
}

// The same for a buffered object walked in place: each member's value is handed to the
// field's codec as the next value to read, unless it is taken straight from the node.
Status read_object_buffered(ContentInput& in, const Content& node, const RecordDesc& desc,
                            void* out, const RecordPlan* plan) {
  in.pass();
  SeenFields seen(desc.fields.size());
  Status status;  // of the values taken directly; stays ok until one fails
  std::size_t likely = 0;
  for (const Entry& entry : node.as_object()) {
    const std::size_t index = find_field(desc, entry.key, likely);
    if (index == kNotFound) {
      if (desc.deny_unknown) return refuse_unknown(desc, entry.key);
      continue;
    }
    likely = index + 1;
    if (seen.test_and_set(index)) return std::unexpected(duplicate_field(entry.key));
    const FieldDesc& f = desc.fields[index];
    void* dst = plan != nullptr ? static_cast<char*>(out) + plan->offsets[index] : f.at(out);
    const FieldRoad road = plan != nullptr ? plan->roads[index] : field_road(f);
    if (read_scalar_node(in, entry.value, f, road, dst, status)) {
      if (!status) return status;
      continue;
    }
    in.present(entry.value);
    if (auto s = read_field_value(in, f, dst); !s) return s;
  }
  if (plan != nullptr && seen.saw_all(plan->required)) return ok();
  return check_required(desc, seen);
}

// The object form read member by member through the input, for value trees and for records
// with flattened members. Out of line, so that the frame of read_object_form, through which the
// other roads recurse, does not grow with it.
[[gnu::noinline]] Status read_object_members(Input& in, const RecordDesc& desc, void* out,
                                             bool flattens) {
  // Flattened members re-read this object, seeing only the keys that are not our own; on
  // text, the other entries are buffered as they pass.
  const Content* node_content = flattens ? in.current_content() : nullptr;
  const Value* node_value = flattens ? in.current_value() : nullptr;
  const bool set_aside = flattens && node_content == nullptr && node_value == nullptr;
  Arena aside_arena;  // declared first: the entries set aside borrow from it
  Entries aside;

  if (auto s = in.begin_object(); !s) return s;
  SeenFields seen(desc.fields.size());
  std::size_t likely = 0;
  for (;;) {
    auto key = in.next_key();
    if (!key) return failure(key);
    if (!*key) break;
    const std::string_view name = **key;
    const std::size_t index = find_field(desc, name, likely);
    if (index != kNotFound) {
      likely = index + 1;
      if (seen.test_and_set(index)) return std::unexpected(duplicate_field(name));
      if (auto s = read_field_value(in, desc.fields[index], desc.fields[index].at(out)); !s) return s;
      continue;
    }
    if (set_aside) {
      String kept = String::in_arena(aside_arena, name);  // the view dies with the next read
      auto value = in.take_content(aside_arena);
      if (!value) return failure(value);
      aside.push_back(Entry{std::move(kept), std::move(*value)});
      continue;
    }
    if (desc.deny_unknown && !flattens) return refuse_unknown(desc, name);
    if (auto s = in.skip(); !s) return s;
  }
  if (auto s = check_required(desc, seen); !s) return s;
  if (!flattens) return ok();

  const HiddenKeys own{desc.fields, {}};
  const Content rest = set_aside ? Content(std::move(aside)) : Content();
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

Status read_object_form(Input& in, const RecordDesc& desc, void* out) {
  const bool flattens = has_flattened(desc);
  if (!flattens) {
    if (in.road() == Road::Text) return read_object_text(in, desc, out, nullptr);
    if (const Content* node = next_node_of(in, Kind::Object))
      return read_object_buffered(static_cast<ContentInput&>(in), *node, desc, out, nullptr);
  }
  return read_object_members(in, desc, out, flattens);
}

// Out of line, so that the frame of read_record_by_kind, through which value trees recurse, does
// not grow with it.
[[gnu::noinline]] Status read_array_form(Input& in, const RecordDesc& desc,
                                         std::string_view expecting, void* out) {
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
    if (auto s = read_field_value(in, desc.fields[i], desc.fields[i].at(out)); !s) return s;
  }
  return in.end_positional(count);
}

// The form of a record whose next value is not plainly an object: an object of a value tree,
// the array form, or neither.
[[gnu::noinline]] Status read_record_by_kind(Input& in, const RecordDesc& desc,
                                             std::string_view expecting, void* out) {
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind == Kind::Object) return read_object_form(in, desc, out);
  if (*kind == Kind::Array && !desc.object_only && !has_flattened(desc))
    return read_array_form(in, desc, expecting, out);
  return std::unexpected(in.refuse(expecting));
}

}  // namespace

Status read_record_as(Input& in, const RecordDesc& desc, std::string_view expecting, void* out) {
  if ((in.road() == Road::Text && next_is(text_reader(in), Kind::Object)) ||
      next_node_of(in, Kind::Object) != nullptr)
    return read_object_form(in, desc, out);
  return read_record_by_kind(in, desc, expecting, out);
}

const RecordDesc* plain_record(const TypeCodec& codec) {
  if (codec.read != &read_record_erased) return nullptr;
  const auto* desc = static_cast<const RecordDesc*>(codec.detail);
  return has_flattened(*desc) ? nullptr : desc;
}

bool make_plan(const RecordDesc& desc, void* record, RecordPlan& plan) {
  if (desc.fields.size() > RecordPlan::kMostFields) return false;
  plan.required = 0;
  plan.unknown_key = {};
  for (std::size_t i = 0; i < desc.fields.size(); ++i) {
    const FieldDesc& f = desc.fields[i];
    plan.offsets[i] =
        static_cast<std::uint32_t>(static_cast<char*>(f.at(record)) - static_cast<char*>(record));
    plan.roads[i] = field_road(f);
    if (!f.flatten && f.presence == Presence::Required) plan.required |= std::uint64_t{1} << i;
  }
  return true;
}

Status read_record_object(Input& in, const RecordDesc& desc, void* out, RecordPlan* plan) {
  if (in.road() == Road::Text) return read_object_text(in, desc, out, plan);
  if (const Content* node = next_node_of(in, Kind::Object))
    return read_object_buffered(static_cast<ContentInput&>(in), *node, desc, out, plan);
  return read_object_form(in, desc, out);
}

// Inline: most fields of the model's records are optional and absent, so this runs for nearly
// every field written.
[[gnu::always_inline]] inline bool field_is_omitted(const FieldDesc& f, const void* src) {
  return f.on_write == OnWrite::OmitIfAbsent && f.codec->is_absent != nullptr &&
         f.codec->is_absent(src);
}

void write_fields(Emitter& out, const RecordDesc& desc, const void* record) {
  if (out.failed()) return;  // see write_record
  void* mutable_record = const_cast<void*>(record);  // `at` only computes an address
  for (const FieldDesc& f : desc.fields) {
    const void* src = f.at(mutable_record);
    if (f.flatten) {
      f.codec->write_members(*f.codec, out, src);
      continue;
    }
    if (field_is_omitted(f, src)) continue;
    out.key(f.key_pattern, f.key);
    // The most common fields, without the call.
    if (f.codec == &kF64)
      out.f64(*static_cast<const double*>(src));
    else if (f.codec == &kString)
      out.string(*static_cast<const std::string*>(src));
    else
      f.codec->write(*f.codec, out, src);
  }
}

void fields_to_value(const RecordDesc& desc, const void* record, Object& members) {
  void* mutable_record = const_cast<void*>(record);
  for (const FieldDesc& f : desc.fields) {
    const void* src = f.at(mutable_record);
    if (f.flatten) {
      f.codec->members_to_value(*f.codec, src, members);
      continue;
    }
    if (field_is_omitted(f, src)) continue;
    members.insert_or_assign(f.key, f.codec->to_value(*f.codec, src));
  }
}

// `"key":` as a field's key is written.
std::uint64_t key_length(const FieldDesc& f) {
  return f.key_pattern.usable() ? f.key_pattern.length : quoted_length(f.key) + 1;
}

// A flattened member's members as write_members writes them.
MembersLength flattened_length(const TypeCodec& codec, const void* src) {
  if (codec.members_length != nullptr) return codec.members_length(codec, src);
  Sink sink = Sink::counter();
  {
    Emitter out(sink);
    out.begin_object();
    codec.write_members(codec, out, src);
    out.end_object();
  }
  const std::uint64_t bytes = sink.count() - 2;  // the braces
  return {bytes, bytes > 0};
}

MembersLength fields_length(const RecordDesc& desc, const void* record) {
  void* mutable_record = const_cast<void*>(record);  // `at` only computes an address
  std::uint64_t bytes = 0;
  std::uint64_t parts = 0;  // members, or runs of flattened members, each after a comma but the first
  for (const FieldDesc& f : desc.fields) {
    const void* src = f.at(mutable_record);
    if (f.flatten) {
      const MembersLength members = flattened_length(*f.codec, src);
      if (!members.any) continue;
      bytes += members.bytes;
      ++parts;
      continue;
    }
    if (field_is_omitted(f, src)) continue;
    bytes += key_length(f) + value_length(*f.codec, src);
    ++parts;
  }
  return {bytes + (parts > 0 ? parts - 1 : 0), parts > 0};
}

Status take_node(Input& in, BufferedNode& out) {
  if (in.road() == Road::Buffered && (out.node = in.current_content()) != nullptr) return in.skip();
  auto c = in.take_content(out.arena);
  if (!c) return failure(c);
  out.owned = std::move(*c);
  out.node = &out.owned;
  return ok();
}

std::size_t find_name(std::span<const std::string_view> names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return i;
  return kNotFound;
}

}  // namespace engine

using engine::fields_to_value;
using engine::read_record_as;
using engine::write_fields;

Status read_record(Input& in, const RecordDesc& desc, void* out) {
  return read_record_as(in, desc, desc.expecting, out);
}

void write_record(Emitter& out, const RecordDesc& desc, const void* record) {
  // A limited sink that has failed ignores every later write: stop walking the record too, so
  // counting a model whose form repeats nested content stops soon after the limit.
  if (out.failed()) return;
  out.begin_object();
  write_fields(out, desc, record);
  out.end_object();
}

Value record_to_value(const RecordDesc& desc, const void* record) {
  Object members;
  members.reserve(desc.fields.size());  // once, rather than growing member by member
  fields_to_value(desc, record, members);
  return Value(std::move(members));
}

Status read_record_erased(const TypeCodec& self, Input& in, void* dst) {
  return read_record_as(in, *static_cast<const RecordDesc*>(self.detail), self.expecting, dst);
}
void write_record_erased(const TypeCodec& self, Emitter& out, const void* src) {
  write_record(out, *static_cast<const RecordDesc*>(self.detail), src);
}
Value record_to_value_erased(const TypeCodec& self, const void* src) {
  return record_to_value(*static_cast<const RecordDesc*>(self.detail), src);
}
std::uint64_t record_length_erased(const TypeCodec& self, const void* src) {
  return 2 + engine::fields_length(*static_cast<const RecordDesc*>(self.detail), src).bytes;
}
MembersLength record_members_length(const TypeCodec& self, const void* src) {
  return engine::fields_length(*static_cast<const RecordDesc*>(self.detail), src);
}
std::uint64_t value_length(const TypeCodec& codec, const void* src) {
  if (codec.length != nullptr) return codec.length(codec, src);
  Sink sink = Sink::counter();
  {
    Emitter out(sink);
    codec.write(codec, out, src);
  }
  return sink.count();
}
void write_record_members(const TypeCodec& self, Emitter& out, const void* src) {
  write_fields(out, *static_cast<const RecordDesc*>(self.detail), src);
}
void record_members_to_value(const TypeCodec& self, const void* src, Object& out) {
  fields_to_value(*static_cast<const RecordDesc*>(self.detail), src, out);
}
}  // namespace qo::json
