#pragma once
// Readers of a paragraph's runs and of the records hanging off them, on both roads: straight
// from the value tree and from buffered content a block union has set aside.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/run_in.h"

namespace qo::build_input {

extern const json::Codec<std::vector<RunIn>> kRunInListJson;
extern const json::Codec<std::optional<RotationBoundsIn>> kOptionalRotationBoundsInJson;
extern const json::Codec<OwnedBox<RotationBoundsIn>> kBoxedRotationBoundsInJson;
extern const json::Codec<std::optional<AnchorPosIn>> kOptionalAnchorPosInJson;
extern const json::Codec<OwnedBox<AnchorPosIn>> kBoxedAnchorPosInJson;
extern const json::Codec<std::optional<HyperlinkIn>> kOptionalHyperlinkInJson;

// A run's tag: a text (any text outside the five kinds gives 5, unsupported); anything else
// fails expecting "variant identifier", on both roads.
json::Result<std::size_t> read_run_kind_from_value(const json::Value& tag);
json::Result<std::size_t> read_run_kind_from_entries(const json::Content& tag);

// "text" 0, "tab" 1, "image" 2, "lineBreak" 3, "field" 4, any other text 5; shared with the
// layout input's runs.
std::size_t match_run_kind(std::string_view name);
// Key indexes in declaration order; any other key gives the field count.
std::size_t match_run_formatting_field(std::string_view key);
std::size_t match_image_run_field(std::string_view key);
std::size_t match_inline_sdt_widget_field(std::string_view key);

}  // namespace qo::build_input
