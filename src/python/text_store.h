#pragma once
// Storage for the texts of one read's view records: each text is written once into the blocks
// of an arena that all go away with the store, so a read's many small texts cost a few
// allocations rather than one each.
#include <cstddef>
#include <string_view>

#include "common/json/arena.h"

namespace qo::python {

class TextStore {
 public:
  // Blocks stay below the size the allocator serves from fresh mappings, so the memory of one
  // read's texts is reused by the next.
  TextStore() : arena_(1024, 64 * 1024) {}

  // A text of `size` bytes that `write(out)` writes at `out`. Texts start on word boundaries:
  // the interpreter makes a str of ASCII text a word at a time only from an aligned start, and
  // it does so under the interpreter lock.
  template <class Write>
  std::string_view write(std::size_t size, Write&& write) {
    if (size == 0) return std::string_view("");
    char* out = static_cast<char*>(arena_.allocate(size, alignof(std::size_t)));
    write(out);
    return {out, size};
  }

 private:
  json::Arena arena_;
};

}  // namespace qo::python
