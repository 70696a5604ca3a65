#pragma once
// Reads the build input envelope from a value tree: the blocks, options and pages, the header
// and footer input read twice (for choosing and for painting), the font chains and the
// comment data.
#include <expected>

#include "common/json/error.h"
#include "common/json/value.h"
#include "layout/display_list/builder/build_input_wire.h"

namespace qo::display_builder {

// Object or array form; unknown keys are ignored. The error has no position: it comes from a value
// tree, not from text.
json::Result<BuildInputWire> decodeBuildInput(const json::Value& root);

// decodeBuildInput in its two steps: the envelope with "headersFooters" still a value, then that
// value read into the header and footer records of `input` (null leaves them absent).
struct DecodedEnvelope {
  BuildInputWire wire;
  json::Value headers_footers;
};
json::Result<DecodedEnvelope> decodeEnvelope(const json::Value& root);
json::Status decodeHeadersFooters(const json::Value& headers_footers, BuildInputWire& input);

}  // namespace qo::display_builder
