#pragma once
// Blocks of memory that a thread keeps for the text its JSON writers build. A writer that will
// hand its text over only when done writes into the blocks and copies the whole text once into
// its string at the end, instead of growing the string by doubling: the string is then
// allocated once at its final size, and the blocks, kept from one write to the next, are
// memory already mapped, where fresh memory would first be faulted in and cleared page by page.
#include <cstddef>
#include <string>

namespace qo::json {

class OutputBlocks {
 public:
  // The blocks of this thread when no other writer of the thread holds them; null otherwise
  // (also while the thread exits). The holder writes into `window()` and gives them back with
  // move_to() or drop().
  static OutputBlocks* take() noexcept;
  // Frees the blocks this thread keeps when no writer holds them, for a caller ending a call that
  // should hold no memory afterwards.
  static void release_kept() noexcept;

  // Where writing starts: the first block, `end` set to its end.
  char* first(char*& end);
  // The text written in the current block ends at `written_end`; a window of at least `length`
  // bytes in the next block, `end` set to its end.
  char* next(char* written_end, std::size_t length, char*& end);
  // The bytes written into the blocks so far, the current block's ending at `written_end`.
  std::size_t written(const char* written_end) const;
  // Appends the text written (the current block's ends at `written_end`) to `out` and gives the
  // blocks back.
  void move_to(std::string& out, char* written_end);
  // Gives the blocks back, leaving the text written unused.
  void drop() noexcept;

 private:
  struct Block {
    char* data = nullptr;
    std::size_t size = 0;
    std::size_t used = 0;
  };
  // Blocks double in size from the first, so this many cover any text memory can hold.
  static constexpr std::size_t kMostBlocks = 48;

  OutputBlocks() = default;
  ~OutputBlocks();
  // Gives the blocks back, freeing those past `kept_bytes`.
  void give_back(std::size_t kept_bytes) noexcept;
  static OutputBlocks& of_thread() noexcept;

  Block blocks_[kMostBlocks];
  std::size_t current_ = 0;
  bool held_ = false;
  bool gone_ = false;  // the thread is exiting and has freed the blocks
};

}  // namespace qo::json
