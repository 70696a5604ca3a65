#pragma once
// Distinct ids for the body's paragraphs. Opening gives every paragraph that repeats an earlier
// paragraph's id a fresh one and remembers both per paragraph ordinal; copies of the model that
// leave the document get the original ids back.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "package/reader/parts/package_entry.h"

namespace qo::edit {

struct RestampEntry {
  std::string fresh_id;
  std::string original_id;

  friend bool operator==(const RestampEntry&, const RestampEntry&) = default;
};

// Paragraph ordinal (document order over the body, raw XML blocks skipped) to its two ids.
using RestampMap = std::map<std::uint64_t, RestampEntry>;

void collect_paragraph_identities(std::vector<model::BlockContent>& body,
                                  std::span<const reader::PackageEntry> entries, RestampMap& map);

// `counter` is the ordinal of the first paragraph of `body`; callers start it at 0.
void restamp_paragraph_ids(std::vector<model::BlockContent>& body, std::uint64_t& counter,
                           const RestampMap& map);

}  // namespace qo::edit
