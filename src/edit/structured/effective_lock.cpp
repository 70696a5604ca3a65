// The locks of content controls: what one lock value forbids, and what a control's lock and the
// locks of the controls around it forbid together.
#include <string_view>

#include "edit/structured/control_read.h"

namespace qo::structured {

EffectiveLock lock_flags(const std::optional<std::string>& lock) {
  if (!lock) return {false, false, true};
  const std::string_view name = *lock;
  if (name == "unlocked") return {false, false, true};
  if (name == "sdtLocked") return {false, true, true};
  if (name == "contentLocked") return {true, false, true};
  if (name == "sdtContentLocked") return {true, true, true};
  return {false, false, false};
}

EffectiveLock effective_lock(const std::optional<std::string>& own,
                             std::span<const std::optional<std::string>> enclosing) {
  EffectiveLock lock = lock_flags(own);
  for (const std::optional<std::string>& outer : enclosing) {
    // An enclosing content lock keeps the control from being edited and from being deleted;
    // an enclosing control lock guards only that control.
    const EffectiveLock flags = lock_flags(outer);
    lock.content = lock.content || flags.content;
    lock.control = lock.control || flags.content;
    lock.known = lock.known && flags.known;
  }
  return lock;
}

}  // namespace qo::structured
