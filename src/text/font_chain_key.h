#pragma once
// The key under which a build's font chains are stored and looked up: the family lower-cased,
// then the bold and italic flags. The page builder, the rasterizer and font registration all
// form it here, so a chain registered under one key is found by every reader.
#include <string>
#include <string_view>

namespace qo::text {

// "family|bold|italic" with the family under the full Unicode lower-case mapping of the root
// locale (multi-character mappings and final sigma, no language rules), spaces kept, and the
// flags written "true" or "false". The family is not trimmed.
std::string font_chain_key(std::string_view family, bool bold, bool italic);

}  // namespace qo::text
