/*
 * Turns the origin of an edit into the bytes that tag a write transaction, as `insert_stories`
 * does with the local form.
 */
#include "edit/core/edit_origin.h"

#include <string_view>

namespace qo::edit {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view word) { return {word.begin(), word.end()}; }

}  // namespace

std::vector<std::uint8_t> local_origin() {
  std::vector<std::uint8_t> bytes(8);
  // The shift falls from 56 to 0, so client 1 gives seven zero bytes, then 1.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(kEditingClientId >> (56 - 8 * i));
  return bytes;
}

std::vector<std::uint8_t> origin_bytes(EditOrigin origin) {
  switch (origin) {
    // Leaves the switch for the shared return below.
    case EditOrigin::Local: break;
    case EditOrigin::Agent: return bytes_of("agent");
    case EditOrigin::Remote: return bytes_of("remote");
    case EditOrigin::System: return bytes_of("system");
  }
  return local_origin();
}

}  // namespace qo::edit
