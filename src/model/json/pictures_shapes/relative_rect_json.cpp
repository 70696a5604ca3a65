/*
 * Maps the edges of a RelativeRect to JSON through one field table, from which the codec that fill
 * paints embed is built.
 */
#include "model/json/pictures_shapes/relative_rect_json.h"

#include <optional>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/support/member_json.h"

namespace qo::model {
namespace {

constinit const json::Codec<std::optional<double>> kRelativeRectOptionalNumber = json::optional_of(json::kF64);

// An absent edge stays distinct from an edge of 0. In the array form, [1,2,3,4] gives left 1, top
// 2, right 3 and bottom 4.
constexpr json::FieldDesc kRelativeRectFields[] = {
    optional_field<&RelativeRect::left>("left", kRelativeRectOptionalNumber),
    optional_field<&RelativeRect::top>("top", kRelativeRectOptionalNumber),
    optional_field<&RelativeRect::right>("right", kRelativeRectOptionalNumber),
    optional_field<&RelativeRect::bottom>("bottom", kRelativeRectOptionalNumber),
};
constexpr json::RecordDesc kRelativeRectDesc{"struct RelativeRect", kRelativeRectFields};

}  // namespace

constinit const json::Codec<RelativeRect> kRelativeRectJson = json::record_codec<RelativeRect>(kRelativeRectDesc);

}  // namespace qo::model
