#pragma once
// The tail of a text held through a shared handle, from a given offset on: a media part's Base64
// text is the tail of its data URL, so the part holds that text once instead of twice. Built from
// a plain text, it holds that text whole.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "model/shared_handle.h"

namespace qo::model {

class SharedTextTail {
 public:
  SharedTextTail() = default;
  SharedTextTail(std::string text) : text_(std::move(text)) {}
  SharedTextTail(const char* text) : text_(std::string(text)) {}
  // The text of `whole` from `start` on (all of it when `start` is past its end: nothing).
  SharedTextTail(Shared<std::string> whole, std::size_t start)
      : text_(std::move(whole)), start_(std::min(start, text_->size())) {}

  std::string_view view() const noexcept { return std::string_view(*text_).substr(start_); }
  std::size_t size() const noexcept { return text_->size() - start_; }
  bool empty() const noexcept { return size() == 0; }

  friend bool operator==(const SharedTextTail& a, const SharedTextTail& b) {
    return a.view() == b.view();
  }

 private:
  Shared<std::string> text_;
  std::size_t start_ = 0;
};

}  // namespace qo::model
