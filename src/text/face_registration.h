#pragma once
// Reading a font file into a face at registration: the checks in their order, the metrics and the
// table locations that later operations rely on.
#include <expected>
#include <memory>

#include "text/font_face.h"
#include "text/font_store_error.h"

namespace qo::text {

std::expected<std::unique_ptr<FontFace>, FontStoreError> read_face(FontBytes bytes);

}  // namespace qo::text
