#include "parse/model/held_content.h"

namespace qo::model {

HeldContent::HeldContent(json::Input& in) : in_(in) {
  node_ = in.current_content();
  if (node_ != nullptr) return;
  auto taken = in.take_content();
  if (!taken) {
    error_ = std::move(taken.error());
    return;
  }
  buffered_ = std::move(*taken);
  node_ = &*buffered_;
}

json::Status HeldContent::finish() {
  if (buffered_) return {};  // taking the value already moved past it
  return in_.skip();
}

}  // namespace qo::model
