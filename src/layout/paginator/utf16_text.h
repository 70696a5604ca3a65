#pragma once
// Cutting run text by UTF-16 positions, the unit in which measured lines name their ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qo::layout {

// The characters of `text` that lie wholly inside [start, end), `offset` being the running
// UTF-16 position of the text's start; `offset` is moved past the whole text. A character that
// straddles either end is dropped.
std::string substring_by_utf16_range(std::string_view text, std::uint64_t& offset, std::uint64_t start,
                                     std::uint64_t end);

// UTF-16 positions of one text, indexed once so that cutting the text into many pieces costs
// time in proportion to the pieces.
class Utf16Index {
 public:
  explicit Utf16Index(std::string_view text);

  std::uint64_t length() const { return length_; }
  // The code units [lo, hi) as UTF-8; half of a surrogate pair becomes U+FFFD.
  std::string cut(std::uint64_t lo, std::uint64_t hi) const;

 private:
  struct Checkpoint {
    std::size_t byte;     // start of the character holding the unit
    std::uint64_t unit;   // UTF-16 position of that character
  };
  static constexpr std::uint64_t kStride = 64;

  std::string_view text_;
  std::uint64_t length_ = 0;
  std::vector<Checkpoint> checkpoints_;  // one per kStride units
};

}  // namespace qo::layout
