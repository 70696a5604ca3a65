#include "model/json/support/record_text.h"

#include "common/json/codec.h"
#include "common/json/emit.h"

namespace qo::model {

void append_record_text(std::string& out, const json::TypeCodec& codec, const void* record) {
  json::Sink sink = json::Sink::text(out);
  // `out` is read only once the record is written, so the text may be held until then.
  json::Emitter emitter(sink, json::FloatStyle::Json, json::TextReading::WhenDone);
  codec.write(codec, emitter, record);
  emitter.finish();  // the copy into `out` happens here, not in the destructor
}

}  // namespace qo::model
