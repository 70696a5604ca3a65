#pragma once
// The kind of a field, named by the leading keyword of its instruction.
#include <string>
#include <string_view>

namespace qo::reader {

// The upper-cased leading keyword (an ASCII letter, then letters and digits) when it is one of
// the known field types, after leading white space and one backslash; "UNKNOWN" otherwise.
std::string classify_field_instruction(std::string_view instruction);

}  // namespace qo::reader
