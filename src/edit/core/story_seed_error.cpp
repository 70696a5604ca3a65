/*
 * Gives a seeding failure the message of whichever error caused it.
 */
#include "edit/core/story_seed_error.h"

namespace qo::edit {

std::string StorySeedError::message() const {
  return std::visit([](const auto& error) { return error.message(); }, cause);
}

}  // namespace qo::edit
