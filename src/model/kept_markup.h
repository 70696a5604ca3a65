#pragma once
// The source markup of a record read from a document, kept so that saving an unedited record
// writes its element back byte for byte (a drawing's groups, effects and extensions included).
// It sits outside the record's value: equality ignores it, JSON never carries it, and it is only
// given out while the record still equals the snapshot taken with it, so any change to the
// record drops it.
#include <memory>
#include <string>
#include <utility>

namespace qo::model {

template <class Record>
class KeptMarkup {
 public:
  KeptMarkup() = default;
  static KeptMarkup keep(std::string markup, const Record& record) {
    KeptMarkup kept;
    kept.entry_ = std::make_shared<const Entry>(Entry{std::move(markup), record});
    return kept;
  }

  // The markup when `current` is still the record it was read as; null otherwise.
  const std::string* markup_for(const Record& current) const {
    if (!entry_ || !(entry_->snapshot == current)) return nullptr;
    return &entry_->markup;
  }
  bool empty() const { return entry_ == nullptr; }

  bool operator==(const KeptMarkup&) const { return true; }

 private:
  struct Entry {
    std::string markup;
    Record snapshot;
  };
  std::shared_ptr<const Entry> entry_;
};

}  // namespace qo::model
