/*
 * Builds small blocks for tests, each wrapped in the shared handle that a block list holds. The
 * table and control builders take finished blocks, so nested stories are put together from the
 * inside out, and paragraph_of reads a paragraph back.
 */
#pragma once
// Small hand-made blocks for the reader's passes over stories.
#include <optional>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"

namespace qo::test {

inline model::BlockContent paragraph_block(std::optional<std::string> para_id = std::nullopt) {
  model::Paragraph paragraph;
  paragraph.para_id = std::move(para_id);
  return model::Shared<model::Paragraph>(std::move(paragraph));
}

inline model::BlockContent closing_paragraph(model::SectionProperties properties) {
  model::Paragraph paragraph;
  paragraph.section_properties = std::move(properties);
  return model::Shared<model::Paragraph>(std::move(paragraph));
}

// One row of one cell per block list.
inline model::BlockContent table_block(std::vector<std::vector<model::BlockContent>> cells) {
  // The outer list gives the cells and each inner list becomes one cell's content: two lists make
  // one row of two cells. An empty outer list still yields one row, with no cells.
  model::Table table;
  model::TableRow row;
  for (auto& content : cells) {
    model::TableCell cell;
    cell.content = std::move(content);
    row.cells.push_back(std::move(cell));
  }
  table.rows.push_back(std::move(row));
  return model::Shared<model::Table>(std::move(table));
}

inline model::BlockContent control_block(std::vector<model::BlockContent> content) {
  model::BlockSdt control;
  control.content = std::move(content);
  return model::Shared<model::BlockSdt>(std::move(control));
}

inline model::BlockContent raw_block() {
  return model::Shared<model::RawInlineXml>(model::RawInlineXml{"<x:y/>", std::nullopt});
}

inline const model::Paragraph& paragraph_of(const model::BlockContent& block) {
  // The block must hold a paragraph, as nothing checks for null here. The first dereference gives
  // the handle, the second its record; the reference lasts only as long as that record.
  return **block.get_if<model::Paragraph>();
}

}  // namespace qo::test
