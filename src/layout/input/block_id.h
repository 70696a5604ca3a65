#pragma once
// The id of a layout block, table row or table cell: a JSON number (held as a double) or a
// JSON string, written back as the same kind.
#include <string>
#include <variant>

namespace qo::layout {

using BlockId = std::variant<double, std::string>;

}  // namespace qo::layout
