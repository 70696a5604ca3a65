#include "xml/xml_storage.h"

#include <algorithm>
#include <ostream>

#include "common/internal_fault.h"

namespace qo::xml {

namespace {

// Blocks grow geometrically up to this size; a larger single request gets a block of its own.
constexpr std::size_t kLargestGrownBlock = std::size_t{4} << 20;
constexpr std::size_t kSmallestBlock = 1024;

}  // namespace

XmlArena::XmlArena(std::size_t first_block_bytes)
    : next_block_bytes_(std::clamp(first_block_bytes, kSmallestBlock, kLargestGrownBlock)) {}

void* XmlArena::allocate_slow(std::size_t bytes, std::size_t alignment) {
  const std::size_t needed = bytes + alignment;
  // After a rewind, the blocks kept past the current one come first.
  while (current_ + 1 < blocks_.size()) {
    use_block(current_ + 1);
    if (blocks_[current_].size >= needed) return allocate(bytes, alignment);
  }
  const std::size_t size = std::max(next_block_bytes_, needed);
  blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), size});
  reserved_ += size;
  if (size == next_block_bytes_) next_block_bytes_ = std::min(2 * next_block_bytes_, kLargestGrownBlock);
  use_block(blocks_.size() - 1);
  return allocate(bytes, alignment);
}

void XmlArena::use_block(std::size_t index) noexcept {
  current_ = index;
  next_ = blocks_[index].bytes.get();
  end_ = next_ + blocks_[index].size;
}

// Under the address sanitizer, rewinding gives the blocks back instead, so that a view kept into
// what was given up reads freed memory and is reported.
#if defined(__SANITIZE_ADDRESS__)
#define QO_ARENA_FREES_ON_REWIND 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QO_ARENA_FREES_ON_REWIND 1
#endif
#endif

void XmlArena::rewind() noexcept {
#ifdef QO_ARENA_FREES_ON_REWIND
  blocks_.clear();
  current_ = 0;
  next_ = nullptr;
  end_ = nullptr;
#else
  if (!blocks_.empty()) use_block(0);
#endif
}

void XmlString::assign_owned(std::string_view text) {
  if (text.empty()) return;
  char* copy = new char[text.size()];
  std::char_traits<char>::copy(copy, text.data(), text.size());
  data_ = copy;
  size_ = static_cast<std::uint32_t>(text.size());
  owned_ = true;
}

std::ostream& operator<<(std::ostream& out, const XmlString& text) { return out << text.view(); }

void fail_read_only_list() {
  throw qo::InternalFault("a list of a parse tree was changed; copy the element first");
}

}  // namespace qo::xml
