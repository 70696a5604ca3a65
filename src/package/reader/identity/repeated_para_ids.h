#pragma once
// Marking every paragraph whose w14:paraId repeats one seen earlier in the open's stories.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "model/block_content.h"
#include "model/header_footer.h"
#include "model/note.h"

namespace qo::reader {

using SeenParaIds = std::unordered_set<std::uint32_t>;

// Depth first through tables and block content controls; paragraph content is not entered. A
// shared paragraph (and the blocks above it) is copied only when it gets marked.
void mark_repeated_para_ids_in_blocks(std::vector<model::BlockContent>& blocks, SeenParaIds& seen);

// Walks the body, then headers, footers, footnotes, endnotes and the two separator lists.
void mark_repeated_para_ids(std::vector<model::BlockContent>& body,
                            std::optional<std::vector<model::HeaderFooterEntry>>& headers,
                            std::optional<std::vector<model::HeaderFooterEntry>>& footers,
                            std::optional<std::vector<model::Note>>& footnotes,
                            std::optional<std::vector<model::Note>>& endnotes,
                            std::optional<std::vector<model::Note>>& footnote_separators,
                            std::optional<std::vector<model::Note>>& endnote_separators);

}  // namespace qo::reader
