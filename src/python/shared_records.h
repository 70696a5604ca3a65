#pragma once
// The records of one read, shared by the Python views made of them and freed as a whole when the
// last of those views goes away.
#include <cstddef>
#include <memory>

#include "python/interpreter_lock.h"

namespace qo::python {

// Records of fewer paragraphs or cells than this are freed under the interpreter lock: taking
// the lock back, which can mean waiting for another thread, would cost more than freeing them.
inline constexpr std::size_t kUnlockedFreeMinimum = 1024;

// Views live and die under the interpreter lock, so the last one frees the records with the lock
// held; a large record lets other threads run meanwhile, as it holds nothing Python owns.
template <class Records>
struct FreeRecords {
  std::size_t count;
  void operator()(const Records* records) const {
    if (count < kUnlockedFreeMinimum) {
      delete records;
      return;
    }
    InterpreterLockRelease unlocked;
    delete records;
  }
};

// Shares `records`, which hold `count` paragraphs or cells; call with the interpreter lock held.
template <class Records>
std::shared_ptr<const Records> shared_records(std::unique_ptr<Records> records, std::size_t count) {
  return std::shared_ptr<const Records>(records.release(), FreeRecords<Records>{count});
}

}  // namespace qo::python
