#pragma once
// What the paragraph painter works out once per paragraph of a build and reuses for each of its
// fragments: the paragraph's direction, and for each run a UTF-16 index (one checkpoint per 64
// code units) from which line slices are cut without scanning the run from its start.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "layout/build_input/paragraph_block_in.h"

namespace qo::display_builder {

class Utf16Checkpoints {
 public:
  explicit Utf16Checkpoints(std::string_view text);

  std::uint64_t length() const { return length_; }
  // The characters whose UTF-16 span lies wholly inside [start, end), in order; a character
  // that straddles either bound is left out.
  std::string slice(std::uint64_t start, std::uint64_t end) const;

 private:
  struct Checkpoint {
    std::size_t byte = 0;   // start of the first character at or after the stride's unit
    std::uint64_t unit = 0; // that character's UTF-16 position
  };
  static constexpr std::uint64_t kStride = 64;

  std::string_view text_;
  std::uint64_t length_ = 0;
  std::vector<Checkpoint> checkpoints_;
};

// By the paragraph's `bidi` when it is given, true or false; without it right to left by the
// first strong character from its first right-to-left text run on (right to left when none
// follows).
bool paragraphRunsRightToLeft(const build_input::ParagraphBlockIn& block);

class ParagraphTextCache {
 public:
  struct Paragraph {
    bool right_to_left = false;
    std::vector<std::unique_ptr<Utf16Checkpoints>> runs;  // made on first use
  };

  // The entry of a paragraph of the build input (its address stays valid for the build).
  Paragraph& paragraph(const build_input::ParagraphBlockIn& block);
  // Drops the entry of a paragraph whose last line is painted; should the paragraph be painted
  // again, its entry is made anew.
  void release(const build_input::ParagraphBlockIn& block) { paragraphs_.erase(&block); }
  // The index of one of the paragraph's text runs.
  static const Utf16Checkpoints& run_text(Paragraph& paragraph, std::size_t run, std::string_view text);

 private:
  std::unordered_map<const build_input::ParagraphBlockIn*, Paragraph> paragraphs_;
};

}  // namespace qo::display_builder
