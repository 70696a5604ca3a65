#pragma once
// A bump allocator for the nodes and text of a tree read in one go. Memory is taken in blocks
// that grow geometrically and is given back only when the arena goes, all at once; nothing in
// it is destroyed one by one, so only trivially destructible data or data whose owner never
// runs its destructor (tree nodes that borrow their storage) may live here. The largest block
// given back on a thread is kept for the next arena of that thread that needs one of about its
// size, unless the arena maps its blocks itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qo::json {

// Where an arena takes its blocks from.
enum class ArenaBlocks : std::uint8_t {
  // The heap, sharing the thread's kept block.
  Heap,
  // Pages mapped for the arena alone and unmapped when it goes: an arena filled a little at a
  // time among other allocations then gives its memory back to the system, where heap blocks
  // would leave holes that later allocations of other sizes cannot use.
  Mapped,
};

class Arena {
 public:
  // Frees the block this thread keeps for its next arena, for a caller ending a call that should
  // hold no memory afterwards.
  static void release_spare_block() noexcept;

  Arena() noexcept = default;
  // `first_block` sizes the first block, e.g. from the length of the text being read.
  explicit Arena(std::size_t first_block) noexcept : next_block_(first_block) {}
  // Blocks grow no larger than `largest_block`: an arena filled a little at a time among other
  // allocations then takes blocks the heap can place in memory it already has.
  Arena(std::size_t first_block, std::size_t largest_block, ArenaBlocks blocks = ArenaBlocks::Heap) noexcept
      : next_block_(first_block), largest_block_(largest_block), mapped_(blocks == ArenaBlocks::Mapped) {}
  Arena(Arena&& other) noexcept;
  Arena& operator=(Arena&& other) noexcept;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() { release(); }

  // `bytes` of uninitialised memory aligned to `align` (a power of two, at most 16).
  void* allocate(std::size_t bytes, std::size_t align = alignof(std::max_align_t)) {
    const std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(next_) + (align - 1)) & ~(align - 1);
    if (at + bytes <= reinterpret_cast<std::uintptr_t>(end_) && next_ != nullptr) {
      next_ = reinterpret_cast<char*>(at + bytes);
      return reinterpret_cast<void*>(at);
    }
    return allocate_in_new_block(bytes, align);
  }
  template <class T>
  T* allocate_array(std::size_t count) {
    return static_cast<T*>(allocate(count * sizeof(T), alignof(T)));
  }
  // A copy of `text` that lives as long as the arena (not terminated).
  const char* copy(std::string_view text);

  // Bytes held in blocks, for tests and measurements.
  std::size_t reserved_bytes() const noexcept;

 private:
  struct Block;
  void* allocate_in_new_block(std::size_t bytes, std::size_t align);
  void release() noexcept;

  char* next_ = nullptr;
  char* end_ = nullptr;
  Block* blocks_ = nullptr;
  std::size_t next_block_ = 0;
  std::size_t largest_block_ = std::size_t{64} << 20;
  bool mapped_ = false;
};

}  // namespace qo::json
