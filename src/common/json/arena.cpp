#include "common/json/arena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace qo::json {

struct Arena::Block {
  Block* previous;
  std::size_t size;  // bytes usable after this header
};

namespace {

constexpr std::size_t kHeader = (sizeof(void*) * 2 + 15) & ~std::size_t{15};
constexpr std::size_t kSmallestBlock = 4096 - kHeader;
constexpr std::size_t kLargestGrowth = std::size_t{64} << 20;

// The largest block an arena of this thread gave back, kept for the next arena: reading trees
// one after another then reuses memory that is already mapped, where fresh memory would first
// be faulted in and cleared page by page (about a fifth of the time a large read takes). At
// most one block of at most kLargestGrowth bytes is kept; it is freed with the thread.
struct SpareBlock {
  void* memory = nullptr;
  std::size_t size = 0;  // usable bytes after the header
  SpareBlock() = default;
  SpareBlock(const SpareBlock&) = delete;
  SpareBlock& operator=(const SpareBlock&) = delete;
  // Leaves the spare inert: an arena released later in the thread's exit frees its blocks.
  ~SpareBlock() {
    std::free(memory);
    memory = nullptr;
    size = SIZE_MAX;
  }

  // The spare block when it has at least `size` bytes and at most four times as many (a small
  // arena does not hold on to a large block); nullptr otherwise.
  void* take(std::size_t wanted, std::size_t& got) noexcept {
    if (memory == nullptr || size < wanted || size / 4 > wanted) return nullptr;
    got = size;
    size = 0;
    return std::exchange(memory, nullptr);
  }
  void release() noexcept {
    std::free(memory);
    memory = nullptr;
    if (size != SIZE_MAX) size = 0;  // an inert spare stays inert
  }
  // Keeps `block` when it is the largest given back so far, else frees it.
  void give_back(void* block, std::size_t block_size) noexcept {
    if (block_size > size && block_size <= kLargestGrowth) {
      std::free(memory);
      memory = block;
      size = block_size;
    } else {
      std::free(block);
    }
  }
};

thread_local SpareBlock t_spare;

std::size_t page_size() noexcept { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

// The mapping that holds a block of `size` usable bytes: whole pages.
std::size_t mapped_length(std::size_t size) noexcept {
  return (kHeader + size + page_size() - 1) & ~(page_size() - 1);
}

void* map_block(std::size_t size) noexcept {
  void* memory = mmap(nullptr, mapped_length(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return memory == MAP_FAILED ? nullptr : memory;
}

}  // namespace

void Arena::release_spare_block() noexcept { t_spare.release(); }

Arena::Arena(Arena&& other) noexcept
    : next_(std::exchange(other.next_, nullptr)),
      end_(std::exchange(other.end_, nullptr)),
      blocks_(std::exchange(other.blocks_, nullptr)),
      next_block_(other.next_block_),
      largest_block_(other.largest_block_),
      mapped_(other.mapped_) {}

Arena& Arena::operator=(Arena&& other) noexcept {
  if (this != &other) {
    release();
    next_ = std::exchange(other.next_, nullptr);
    end_ = std::exchange(other.end_, nullptr);
    blocks_ = std::exchange(other.blocks_, nullptr);
    next_block_ = other.next_block_;
    largest_block_ = other.largest_block_;
    mapped_ = other.mapped_;
  }
  return *this;
}

void Arena::release() noexcept {
  while (blocks_ != nullptr) {
    Block* previous = blocks_->previous;
    if (mapped_)
      munmap(blocks_, mapped_length(blocks_->size));
    else
      t_spare.give_back(blocks_, blocks_->size);
    blocks_ = previous;
  }
  next_ = end_ = nullptr;
}

// Blocks double in size (from the hint or a page) up to a cap. A request larger than a quarter
// of the next block gets a block of its own behind the current one, so the current block keeps
// serving small requests and one long string wastes nothing.
void* Arena::allocate_in_new_block(std::size_t bytes, std::size_t align) {
  if (bytes > SIZE_MAX / 2) throw std::bad_alloc();
  const std::size_t wanted = bytes + align;
  const std::size_t normal = std::max(next_block_, kSmallestBlock);
  const bool own_block = blocks_ != nullptr && wanted > normal / 4;
  std::size_t size = own_block ? wanted : std::max(normal, wanted);
  void* memory = nullptr;
  if (mapped_) {
    size = mapped_length(size) - kHeader;  // the rest of the last page serves too
    memory = map_block(size);
  } else {
    // A kept block of about this size (perhaps larger) serves before fresh memory.
    memory = own_block ? nullptr : t_spare.take(size, size);
    if (memory == nullptr) memory = std::malloc(kHeader + size);
  }
  if (memory == nullptr) throw std::bad_alloc();
  auto* block = static_cast<Block*>(memory);
  block->size = size;
  char* start = static_cast<char*>(memory) + kHeader;
  if (own_block) {
    block->previous = blocks_->previous;
    blocks_->previous = block;
    const std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(start) + (align - 1)) & ~(align - 1);
    return reinterpret_cast<void*>(at);
  }
  block->previous = blocks_;
  blocks_ = block;
  next_ = start;
  end_ = start + size;
  next_block_ = std::max(normal, std::min(normal * 2, std::min(largest_block_, kLargestGrowth)));
  return allocate(bytes, align);
}

const char* Arena::copy(std::string_view text) {
  char* to = static_cast<char*>(allocate(text.size(), 1));
  if (!text.empty()) std::memcpy(to, text.data(), text.size());
  return to;
}

std::size_t Arena::reserved_bytes() const noexcept {
  std::size_t total = 0;
  for (const Block* block = blocks_; block != nullptr; block = block->previous) total += block->size;
  return total;
}

}  // namespace qo::json
