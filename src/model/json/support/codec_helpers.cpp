/*
 * Serves one-value kind tags from the EnumDesc in the codec's detail: reading only checks the
 * input against it, and both output forms give its first name.
 */
#include "model/json/support/codec_helpers.h"

namespace qo::model::codecs {

Status read_kind_tag(const TypeCodec& self, Input& in, void*) {
  auto read = json::read_enum(in, *static_cast<const json::EnumDesc*>(self.detail));
  if (!read) return fail(read.error());
  return {};
}

void write_kind_tag(const TypeCodec& self, Emitter& out, const void*) {
  out.string(static_cast<const json::EnumDesc*>(self.detail)->names[0]);
}

Value kind_tag_to_value(const TypeCodec& self, const void*) {
  return Value(static_cast<const json::EnumDesc*>(self.detail)->names[0]);
}

// The tag functions ignore this pointer, so the record's own address will do.
void* tag_at(void* record) { return record; }

}  // namespace qo::model::codecs
