/*
 * Appends a record's JSON to existing text through a type-erased codec; `record` must point to the
 * type that codec handles.
 */
#include "parse/model/record_text.h"

#include "common/json/codec.h"
#include "common/json/emit.h"

namespace qo::model {

void append_record_text(std::string& out, const json::TypeCodec& codec, const void* record) {
  json::Sink sink = json::Sink::text(out);
  json::Emitter emitter(sink);
  codec.write(codec, emitter, record);
}

}  // namespace qo::model
