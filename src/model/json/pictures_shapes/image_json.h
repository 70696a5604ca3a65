#pragma once
// JSON form of a picture: an object of its 27 fields (type, rId, size and wrap required) or an
// array holding all 27 in declaration order. Read only from buffered content, because both of
// its holders (run content, fill paint) are read from there.
#include <string>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "model/image.h"

namespace qo::model {

extern const json::Codec<Image> kImageJson;

json::Result<Image> read_image_from_content(const json::Content& content);
json::Value image_to_value(const Image& image);
// Appends the compact text of the picture.
void write_image_json(const Image& image, std::string& out);

}  // namespace qo::model
