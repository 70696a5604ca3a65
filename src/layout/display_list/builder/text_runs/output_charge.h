#pragma once
// What the text painters charge the build's byte budget for each primitive they append: a fixed
// 256 bytes, the primitive's own texts, and the size of the metadata it carries (counted once
// per metadata template, then charged with every copy). Long comment lists, links or effect
// values copied into every piece of a long run would otherwise grow the display list without
// bound.
#include <cstdint>

#include "layout/display_list/builder/build_budget.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

inline constexpr std::uint64_t kPrimitiveBaseBytes = 256;

// Bytes of the metadata's texts, list entries and raw JSON values.
std::uint64_t metadataBytes(const display::PrimitiveMetadata& metadata);

// Bytes of the texts a primitive holds outside its metadata.
std::uint64_t primitiveTextBytes(const display::Primitive& primitive);

// Appends the primitive after charging 256 + its texts + `metadata_bytes`; once the budget is
// spent nothing is appended and the build fails with the budget's message.
void appendCharged(PrimitiveList& primitives, display::Primitive primitive, std::uint64_t metadata_bytes);

// The same, counting the primitive's own metadata.
void appendCharged(PrimitiveList& primitives, display::Primitive primitive);

}  // namespace qo::display_builder
