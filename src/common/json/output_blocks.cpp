#include "common/json/output_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace qo::json {

namespace {

// Block i holds kFirstBlock << i bytes (more when one piece of text needs it). A small write
// stays in the first block; the blocks a thread keeps total at most kKeptBytes, enough for
// documents of some ten megabytes.
constexpr std::size_t kFirstBlock = std::size_t{16} << 10;
constexpr std::size_t kKeptBytes = std::size_t{32} << 20;

}  // namespace

OutputBlocks& OutputBlocks::of_thread() noexcept {
  static thread_local OutputBlocks blocks;
  return blocks;
}

OutputBlocks* OutputBlocks::take() noexcept {
  OutputBlocks& blocks = of_thread();
  if (blocks.held_ || blocks.gone_) return nullptr;
  blocks.held_ = true;
  return &blocks;
}

void OutputBlocks::release_kept() noexcept {
  OutputBlocks& blocks = of_thread();
  if (!blocks.held_ && !blocks.gone_) blocks.give_back(0);
}

// Leaves the blocks inert: a writer running later in the thread's exit writes straight into
// its string.
OutputBlocks::~OutputBlocks() {
  for (Block& block : blocks_) std::free(block.data);
  for (Block& block : blocks_) block = Block{};
  gone_ = true;
}

char* OutputBlocks::first(char*& end) {
  current_ = 0;
  return next(nullptr, 0, end);
}

char* OutputBlocks::next(char* written_end, std::size_t length, char*& end) {
  const std::size_t at = written_end == nullptr ? current_ : current_ + 1;
  if (at == kMostBlocks) throw std::bad_alloc();
  Block& block = blocks_[at];
  if (block.size < length || block.data == nullptr) {
    const std::size_t standard = at < 40 ? kFirstBlock << at : SIZE_MAX;
    const std::size_t size = std::max(standard, length);
    std::free(block.data);
    block = Block{};
    block.data = static_cast<char*>(std::malloc(size));
    if (block.data == nullptr) throw std::bad_alloc();
    block.size = size;
  }
  // Only once the block is there: a failed write leaves the text written so far as it was.
  if (written_end != nullptr)
    blocks_[current_].used = static_cast<std::size_t>(written_end - blocks_[current_].data);
  current_ = at;
  block.used = 0;
  end = block.data + block.size;
  return block.data;
}

std::size_t OutputBlocks::written(const char* written_end) const {
  std::size_t total = static_cast<std::size_t>(written_end - blocks_[current_].data);
  for (std::size_t i = 0; i < current_; ++i) total += blocks_[i].used;
  return total;
}

void OutputBlocks::move_to(std::string& out, char* written_end) {
  blocks_[current_].used = static_cast<std::size_t>(written_end - blocks_[current_].data);
  struct GiveBack {
    OutputBlocks& blocks;
    ~GiveBack() { blocks.give_back(kKeptBytes); }
  } give_back_when_done{*this};
  std::size_t total = 0;
  for (std::size_t i = 0; i <= current_; ++i) total += blocks_[i].used;
  out.reserve(out.size() + total);
  for (std::size_t i = 0; i <= current_; ++i) out.append(blocks_[i].data, blocks_[i].used);
}

void OutputBlocks::drop() noexcept { give_back(kKeptBytes); }

void OutputBlocks::give_back(std::size_t kept_bytes) noexcept {
  std::size_t kept = 0;
  for (Block& block : blocks_) {
    if (block.data == nullptr) continue;
    kept += block.size;
    if (kept > kept_bytes) {
      std::free(block.data);
      block = Block{};
    }
  }
  current_ = 0;
  held_ = false;
}

}  // namespace qo::json
