/*
 * Flattens nested blocks into lists of pointers to paragraphs or tables, and builds a document's
 * structure counts from those lists. The walks append to out without clearing it, and the pointers
 * are valid only while the blocks' records live.
 */
#include "model/block_walks.h"

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"

namespace qo::model {

void collect_paragraphs(std::span<const BlockContent> blocks, std::vector<const Paragraph*>& out) {
  for (const auto& block : blocks) {
    // A raw XML block matches no branch and is skipped.
    if (const auto* paragraph = block.get_if<Paragraph>()) {
      out.push_back(&paragraph->get());
    } else if (const auto* table = block.get_if<Table>()) {
      for (const auto& row : (*table)->rows) {
        for (const auto& cell : row.cells) collect_paragraphs(cell.content, out);
      }
    } else if (const auto* control = block.get_if<BlockSdt>()) {
      collect_paragraphs((*control)->content, out);
    }
  }
}

void collect_tables(std::span<const BlockContent> blocks, std::vector<const Table*>& out) {
  for (const auto& block : blocks) {
    if (const auto* table = block.get_if<Table>()) {
      // Added before its cells are walked, which puts an outer table ahead of its nested ones.
      out.push_back(&table->get());
      for (const auto& row : (*table)->rows) {
        for (const auto& cell : row.cells) collect_tables(cell.content, out);
      }
    } else if (const auto* control = block.get_if<BlockSdt>()) {
      collect_tables((*control)->content, out);
    }
  }
}

StructureCounts count_structure(const ParsedDocx& document) {
  const auto& package = document.package;
  const auto& body = package.document;
  std::vector<const Paragraph*> paragraphs;
  std::vector<const Table*> tables;
  collect_paragraphs(body.content, paragraphs);
  collect_tables(body.content, tables);
  // An absent list counts as 0.
  const auto length = [](const auto& list) -> std::uint64_t { return list ? list->size() : 0; };
  // Values are matched to fields by position and share one type, so a swapped pair would still
  // compile.
  return {paragraphs.size(),
          tables.size(),
          length(body.sections),
          length(package.header_entries),
          length(package.footer_entries),
          length(package.footnotes),
          length(package.endnotes)};
}

}  // namespace qo::model
