#include "package/reader/identity/text_id_state.h"

#include "common/sha256.h"
#include "package/reader/identity/determinism_seed.h"
#include "package/reader/content/paragraph_reader.h"

namespace qo::reader {

std::uint32_t& TextIdState::state() {
  if (!state_) {
    package_digest_ = sha256_hex(package_);
    // A digest is always 64 hexadecimal digits, which the seed parser accepts.
    state_ = parse_determinism_seed(*package_digest_).value_or(0);
  }
  return *state_;
}

std::string next_text_id(TextIdState& ids) { return next_text_id(ids.state()); }

}  // namespace qo::reader
