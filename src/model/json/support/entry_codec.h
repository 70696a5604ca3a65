/*
 * Reads and writes two shapes through a type-erased TypeCodec whose `detail` points to the
 * record's own codec: a keyed entry as a pair, and a record behind a shared pointer as the bare
 * record. The two factory functions fill in the function slots and store the address of the inner
 * codec, so that codec must outlive the one built from it. An entry is read in place, while a
 * shared record is read into a new object first.
 */
#pragma once
// Codecs for the package's keyed entries, written as two-element arrays [key, record], and for
// records held by shared reference. Include only from codec .cpp files.
#include <memory>
#include <string>

#include "common/json/codec_impl.h"

namespace qo::model {

// Entry is a struct with `key` (text) and `record`, whose codec is the `detail` of the codec.
template <class Entry>
struct EntryCodec {
  static constexpr std::string_view kExpecting = "a tuple of size 2";

  static json::Status read(const json::TypeCodec& self, json::Input& in, void* dst) {
    auto& entry = *static_cast<Entry*>(dst);
    // A failed peek passes on its own error; a readable value of another kind is refused with the
    // tuple text.
    if (auto kind = in.peek(); !kind || *kind != json::Kind::Array) {
      return kind ? std::unexpected(in.refuse(kExpecting)) : std::unexpected(kind.error());
    }
    if (auto begun = in.begin_array(); !begun) return begun;
    // The key is stored before the record is read, so a failure in the second element leaves the
    // entry partly filled.
    if (auto status = read_element(in, 0, json::kString, &entry.key); !status) return status;
    const auto& record = json::inner_codec(self);
    if (auto status = read_element(in, 1, record, &entry.record); !status) return status;
    return in.end_positional(2);
  }
  static void write(const json::TypeCodec& self, json::Emitter& out, const void* src) {
    const auto& entry = *static_cast<const Entry*>(src);
    out.begin_array();
    out.string(entry.key);
    json::inner_codec(self).write(json::inner_codec(self), out, &entry.record);
    out.end_array();
  }
  static json::Value to_value(const json::TypeCodec& self, const void* src) {
    const auto& entry = *static_cast<const Entry*>(src);
    json::Array pair;
    pair.emplace_back(entry.key);
    pair.push_back(json::inner_codec(self).to_value(json::inner_codec(self), &entry.record));
    return json::Value(std::move(pair));
  }

 private:
  static json::Status read_element(json::Input& in, std::size_t index,
                                   const json::TypeCodec& codec, void* dst) {
    auto more = in.next_element();
    if (!more) return std::unexpected(more.error());
    // An array that ends early reports how many elements it had: [] gives length 0 and ["a"] gives
    // length 1.
    if (!*more) return std::unexpected(in.stamp(json::invalid_length(index, kExpecting)));
    return codec.read(codec, in, dst);
  }
};

template <class Entry, class Record>
constexpr json::Codec<Entry> entry_codec(const json::Codec<Record>& record) {
  using C = EntryCodec<Entry>;
  return {json::TypeCodec{C::kExpecting, &C::read, &C::write, &C::to_value, nullptr, nullptr,
                          nullptr, &record}};
}

// A record held as std::shared_ptr<const T>, read into a fresh record and written through it.
template <class T>
struct SharedCodec {
  using Type = std::shared_ptr<const T>;
  static json::Status read(const json::TypeCodec& self, json::Input& in, void* dst) {
    auto record = std::make_shared<T>();
    // The destination is assigned only after a full read, so on failure it keeps the record it
    // held before.
    if (auto status = json::inner_codec(self).read(json::inner_codec(self), in, record.get());
        !status) {
      return status;
    }
    *static_cast<Type*>(dst) = std::move(record);
    return json::ok();
  }
  static void write(const json::TypeCodec& self, json::Emitter& out, const void* src) {
    const auto& record = *static_cast<const Type*>(src);
    // An empty pointer is written as null. The reader has no null case of its own: it hands null
    // to the record's codec like any other value.
    if (record) {
      json::inner_codec(self).write(json::inner_codec(self), out, record.get());
    } else {
      out.null();
    }
  }
  static json::Value to_value(const json::TypeCodec& self, const void* src) {
    const auto& record = *static_cast<const Type*>(src);
    return record ? json::inner_codec(self).to_value(json::inner_codec(self), record.get())
                  : json::Value();
  }
};

template <class T>
constexpr json::Codec<std::shared_ptr<const T>> shared_codec(const json::Codec<T>& record,
                                                             std::string_view expecting) {
  using C = SharedCodec<T>;
  return {json::TypeCodec{expecting, &C::read, &C::write, &C::to_value, nullptr, nullptr,
                          nullptr, &record}};
}

}  // namespace qo::model
