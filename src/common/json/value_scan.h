#pragma once
// A checking pass over one JSON value that builds nothing, for skipping. Internal to
// src/common/json.

namespace qo::json::scan {

// Passes over white space and one whole value from p, accepting only what the text reader's
// skip accepts: the position just after the value, or nullptr when skipping would fail (or the
// value is nested deeper than the pass keeps track of, or holds a number it leaves to the
// reader). On nullptr the caller skips the slow way, which gives the exact error.
const char* pass_value(const char* p, const char* end);

}  // namespace qo::json::scan
