#pragma once
// The memory a thread keeps from one JSON read or write to the next (the text writers' output
// blocks and the spare arena block) speeds up a call that reads or writes many trees. A call
// that should hold nothing once it returns, as an export, frees it on the way out.

namespace qo::json {

void release_thread_scratch() noexcept;

// Frees the thread's scratch memory when it goes out of scope.
class ThreadScratchRelease {
 public:
  ThreadScratchRelease() = default;
  ThreadScratchRelease(const ThreadScratchRelease&) = delete;
  ThreadScratchRelease& operator=(const ThreadScratchRelease&) = delete;
  ~ThreadScratchRelease() { release_thread_scratch(); }
};

}  // namespace qo::json
