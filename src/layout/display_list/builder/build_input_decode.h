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

// decodeBuildInput in its two steps: the envelope with "headersFooters" still a value, then that
// value read into the header and footer records of `input` (null leaves them absent).
struct DecodedEnvelope {
  BuildInputWire wire;
  json::Value headers_footers;
};
std::expected<DecodedEnvelope, std::string> decodeEnvelope(const json::Value& root);
std::expected<void, std::string> decodeHeadersFooters(const json::Value& headers_footers, BuildInputWire& input);

}  // namespace qo::display_builder
