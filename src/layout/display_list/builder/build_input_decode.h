#pragma once
// Reads the build input envelope from a value tree: the blocks, options and pages, the header
// and footer input read twice (for choosing and for painting), the font chains and the
// comment data.
#include <expected>
#include <string>

#include "common/json/value.h"
#include "layout/display_list/builder/build_input_wire.h"

namespace qo::display_builder {

// Object or array form; unknown keys are ignored. The message has no position: it comes from a
// value tree, not from text.
std::expected<BuildInputWire, std::string> decodeBuildInput(const json::Value& root);

}  // namespace qo::display_builder
