#pragma once
// Who made an edit, and the transaction origin that carries it into an editing document.
#include <cstdint>
#include <string>
#include <vector>

namespace qo::edit {

enum class EditOrigin : std::uint8_t { Local, Agent, Remote, System };

// Who made an edit, when, from where, and whether it is recorded as a tracked revision.
struct EditStamp {
  std::string author;
  std::string timestamp;
  EditOrigin origin = EditOrigin::Local;
  bool tracked = false;
};

// Every editing document writes as client 1.
inline constexpr std::uint64_t kEditingClientId = 1;

// Local writes: the client id as eight big-endian bytes.
std::vector<std::uint8_t> local_origin();

// Local gives `local_origin`; the others the bytes of "agent", "remote" or "system".
std::vector<std::uint8_t> origin_bytes(EditOrigin origin);

}  // namespace qo::edit
