#pragma once
// The paragraph ids a source package already uses, so ids drawn in an editing document that
// carries the package collide with none of them.
#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "package/reader/para_id.h"

namespace qo::edit {

struct PackageIdScan {
  reader::ParaIdSet used_para_ids;
};

// Reads the package under the default parse limits and gathers every paraId and paraIdParent
// value of its XML parts. Fails with the display text of the reader's error.
std::expected<PackageIdScan, std::string> scan_paragraph_identities(
    std::span<const std::uint8_t> package);

}  // namespace qo::edit
