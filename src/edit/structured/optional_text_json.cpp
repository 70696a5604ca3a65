// The codec of the schema's optional texts, shared by every record that holds one.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "edit/structured/codecs.h"

namespace qo::structured {

constinit const json::Codec<std::optional<std::string>> kOptionalStringJson =
    json::optional_of(json::kString);

}  // namespace qo::structured
