#pragma once
// Keys that a primitive kind owns and that the metadata also has (`opacity`, `decorative`).
// Reading gives the key to the kind; writing writes it once, in the kind's place, for both:
// the kind's value, else the metadata's (`decorative` true when either is). Include from codec
// .cpp files only.
#include <string_view>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "layout/display_list/codec_fields.h"

namespace qo::display {

template <class R>
void* whole_record(void* record) {
  return record;
}

template <class R>
struct SharedOpacity {
  static const R& record(const void* src) { return *static_cast<const R*>(src); }
  static const DisplayNumber& value(const R& r) { return r.opacity ? *r.opacity : *r.metadata->opacity; }
  static json::Status read(const json::TypeCodec&, json::Input& in, void* dst) {
    return kOptionalNumber.read(kOptionalNumber, in, &static_cast<R*>(dst)->opacity);
  }
  static void write(const json::TypeCodec&, json::Emitter& out, const void* src) { out.number(value(record(src))); }
  static json::Value to_value(const json::TypeCodec&, const void* src) {
    return json::kDisplayNumber.to_value(json::kDisplayNumber, &value(record(src)));
  }
  static bool is_absent(const void* src) { return !record(src).opacity && !record(src).metadata->opacity; }
  static constexpr json::TypeCodec kCodec{"a JSON number", &read, &write, &to_value, &is_absent};
};

template <class R>
struct SharedDecorative {
  static const R& record(const void* src) { return *static_cast<const R*>(src); }
  static json::Status read(const json::TypeCodec&, json::Input& in, void* dst) {
    return json::kBool.read(json::kBool, in, &static_cast<R*>(dst)->decorative);
  }
  static void write(const json::TypeCodec&, json::Emitter& out, const void*) { out.boolean(true); }
  static json::Value to_value(const json::TypeCodec&, const void*) { return json::Value(true); }
  static bool is_absent(const void* src) {
    return !record(src).decorative && !record(src).metadata->decorative.value_or(false);
  }
  static constexpr json::TypeCodec kCodec{"a boolean", &read, &write, &to_value, &is_absent};
};

// The kind's optional `opacity`: missing or null is none.
template <class R>
constexpr json::FieldDesc shared_opacity_field() {
  return json::FieldDesc{"opacity", &SharedOpacity<R>::kCodec, &whole_record<R>, json::Presence::Optional,
                         json::OnWrite::OmitIfAbsent, true, false, json::KeyPattern::of("opacity")};
}

// The kind's `decorative`: missing is false, null is refused.
template <class R>
constexpr json::FieldDesc shared_decorative_field() {
  return json::FieldDesc{"decorative", &SharedDecorative<R>::kCodec, &whole_record<R>, json::Presence::Defaulted,
                         json::OnWrite::OmitIfAbsent, true, false, json::KeyPattern::of("decorative")};
}

}  // namespace qo::display
