#pragma once
// Which comments, and which of their fields, were written in an editing document after its read
// session loaded it, so readers take those values from the document instead of the package.
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace qo::source {

class CommentWriteSet {
 public:
  // A pair without a field says the comment's entry itself was added, replaced or removed.
  using Entry = std::pair<std::string, std::optional<std::string>>;

  void insert(std::string comment_id, std::optional<std::string> field) {
    std::lock_guard lock(mutex_);
    entries_.emplace(std::move(comment_id), std::move(field));
  }
  bool contains(std::string_view comment_id, std::optional<std::string_view> field) const {
    std::lock_guard lock(mutex_);
    return entries_.contains(Entry(std::string(comment_id), field ? std::optional<std::string>(*field) : std::nullopt));
  }
  // True when the comment's entry or this field of it was written.
  bool written(std::string_view comment_id, std::string_view field) const {
    return contains(comment_id, std::nullopt) || contains(comment_id, field);
  }
  std::set<Entry> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  // Runs `record` with the set under its lock, so one transaction's entries enter together.
  template <class F>
  void record(F&& record) {
    std::lock_guard lock(mutex_);
    record(entries_);
  }

 private:
  mutable std::mutex mutex_;
  std::set<Entry> entries_;
};

}  // namespace qo::source
