#pragma once
// The one exception type of the engine: misuse of an internal primitive that only a programming
// fault can cause. Engine errors are values; this is never used for bad input.
#include <stdexcept>
#include <string>

namespace qo {

class InternalFault : public std::logic_error {
 public:
  explicit InternalFault(const std::string& message) : std::logic_error(message) {}
};

}  // namespace qo
