#include "edit/paragraph_identity.h"

#include <cstdio>
#include <optional>

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"
#include "package/reader/para_id.h"

namespace qo::edit {
namespace {

std::string hex_id(std::uint32_t id) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", id);
  return text;
}

// Visits every paragraph handle in identity-walk order, unsharing tables and content controls on
// the way; `visit` gets the handle and its ordinal. Nesting is bounded by the readers' ceiling.
template <class Visit>
void walk(std::vector<model::BlockContent>& blocks, std::uint64_t& counter, Visit& visit) {
  for (auto& block : blocks) {
    if (auto* paragraph = block.get_if<model::Paragraph>()) {
      visit(*paragraph, counter++);
    } else if (auto* table = block.unshare_if<model::Table>()) {
      for (auto& row : table->rows) {
        for (auto& cell : row.cells) walk(cell.content, counter, visit);
      }
    } else if (auto* control = block.unshare_if<model::BlockSdt>()) {
      walk(control->content, counter, visit);
    }
  }
}

}  // namespace

void collect_paragraph_identities(std::vector<model::BlockContent>& body,
                                  std::span<const reader::PackageEntry> entries, RestampMap& map) {
  std::optional<reader::ParaIdSet> used;  // built at the first marked paragraph only
  auto visit = [&](model::Shared<model::Paragraph>& handle, std::uint64_t ordinal) {
    if (handle->repeated_para_id != true) return;
    if (!used) used = reader::collect_used_para_ids(entries);
    const auto fresh = reader::allocate_para_id("body#" + std::to_string(ordinal), *used);
    if (!fresh) return;
    used->insert(*fresh);
    auto& paragraph = handle.unshare();
    auto original = std::exchange(paragraph.para_id, hex_id(*fresh));
    if (original) map.insert_or_assign(ordinal, RestampEntry{*paragraph.para_id, std::move(*original)});
    paragraph.repeated_para_id.reset();
  };
  std::uint64_t counter = 0;
  walk(body, counter, visit);
}

void restamp_paragraph_ids(std::vector<model::BlockContent>& body, std::uint64_t& counter,
                           const RestampMap& map) {
  auto visit = [&](model::Shared<model::Paragraph>& handle, std::uint64_t ordinal) {
    const auto found = map.find(ordinal);
    if (found == map.end() || handle->para_id != found->second.fresh_id) return;
    auto& paragraph = handle.unshare();
    paragraph.para_id = found->second.original_id;
    paragraph.repeated_para_id = true;
  };
  walk(body, counter, visit);
}

}  // namespace qo::edit
