#pragma once
// A byte scan of a part's XML text that parses nothing: its start tags, and those whose local
// name is "sdt". Markup standing in comments or CDATA sections counts as well, so each count is
// at least what the part's element tree holds.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qo::source {

struct StartTagTally {
  std::uint64_t controls = 0;    // local name "sdt", in any namespace
  std::uint64_t start_tags = 0;  // empty-element tags included
};

// None when the text declares a document type, whose entities could stand for markup the
// bytes do not show.
std::optional<StartTagTally> tally_start_tags(std::string_view text);

}  // namespace qo::source
