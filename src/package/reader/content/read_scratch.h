#pragma once
// Vectors the story readers borrow for the length of one paragraph or container and hand back,
// so that a part of many paragraphs allocates them a few times instead of once per paragraph.
// Reads nest (a link inside a paragraph, a table inside a cell), so every borrow takes a vector
// of its own; one open owns the pool and reads on one thread.
#include <utility>
#include <vector>

#include "package/reader/content/paragraph_content_reader.h"
#include "xml/xml_node.h"

namespace qo::reader {

template <class T>
class ScratchVectors {
 public:
  std::vector<T> take() {
    if (spare_.empty()) return {};
    std::vector<T> items = std::move(spare_.back());
    spare_.pop_back();
    return items;
  }
  void give_back(std::vector<T> items) {
    items.clear();
    spare_.push_back(std::move(items));
  }

 private:
  std::vector<std::vector<T>> spare_;
};

struct ReadScratch {
  ScratchVectors<const xml::XmlElement*> elements;
  ScratchVectors<RunPlacement> placements;
};

// An empty vector borrowed from `pool` and handed back, emptied, when the lease ends; without a
// pool, a vector of the lease's own.
template <class T>
class ScratchLease {
 public:
  explicit ScratchLease(ScratchVectors<T>* pool) : pool_(pool) {
    if (pool_ != nullptr) items_ = pool_->take();
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  ~ScratchLease() {
    if (pool_ != nullptr) pool_->give_back(std::move(items_));
  }

  std::vector<T>& items() { return items_; }

 private:
  ScratchVectors<T>* pool_;
  std::vector<T> items_;
};

}  // namespace qo::reader
