#pragma once
// The per-document borrow rule: many shared borrowers at once, or one exclusive borrower. A
// conflicting request is refused at once with the conflict's text instead of waiting.
#include <cstdint>
#include <string_view>

namespace qo::edit {

class BorrowCounter {
 public:
  static constexpr std::string_view kMutablyBorrowed = "Already mutably borrowed";
  static constexpr std::string_view kBorrowed = "Already borrowed";

  // Empty text on success, else the refusal.
  std::string_view acquire_shared() {
    if (state_ < 0) return kMutablyBorrowed;
    ++state_;
    return {};
  }
  void release_shared() { --state_; }

  std::string_view acquire_exclusive() {
    if (state_ != 0) return kBorrowed;
    state_ = -1;
    return {};
  }
  void release_exclusive() { state_ = 0; }

  bool is_free() const { return state_ == 0; }

 private:
  std::int64_t state_ = 0;  // positive: shared borrowers; -1: one exclusive borrower
};

// Holds a borrow for one scope; `refusal()` is empty when the borrow was granted.
template <bool Exclusive>
class Borrow {
 public:
  explicit Borrow(BorrowCounter& counter)
      : counter_(counter),
        refusal_(Exclusive ? counter.acquire_exclusive() : counter.acquire_shared()) {}
  Borrow(const Borrow&) = delete;
  Borrow& operator=(const Borrow&) = delete;
  ~Borrow() {
    if (!refusal_.empty()) return;
    if constexpr (Exclusive) {
      counter_.release_exclusive();
    } else {
      counter_.release_shared();
    }
  }
  std::string_view refusal() const { return refusal_; }

 private:
  BorrowCounter& counter_;
  std::string_view refusal_;
};

using SharedBorrow = Borrow<false>;
using ExclusiveBorrow = Borrow<true>;

}  // namespace qo::edit
