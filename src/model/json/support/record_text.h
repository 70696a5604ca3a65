#pragma once
// Appends a record's compact JSON text to a caller's byte buffer (the text writers of the model
// add to an output that already holds text, rather than returning a new string).
#include <string>

#include "common/json/fwd.h"

namespace qo::model {

void append_record_text(std::string& out, const json::TypeCodec& codec, const void* record);

template <class T>
void append_record_text(std::string& out, const T& record, const json::Codec<T>& codec) {
  append_record_text(out, codec, &record);
}

}  // namespace qo::model
