#pragma once
// The two walks that define a story's paragraphs and tables for every reader of the model:
// document order, into table cells at any depth and into block content controls, never into raw
// XML blocks; a table comes before the tables nested in it. Nesting is bounded by the readers'
// depth ceiling, so the walks recurse.
#include <cstdint>
#include <span>
#include <vector>

#include "model/block_content.h"
#include "model/parsed_docx.h"

namespace qo::model {

struct Paragraph;
struct Table;

void collect_paragraphs(std::span<const BlockContent> blocks, std::vector<const Paragraph*>& out);
void collect_tables(std::span<const BlockContent> blocks, std::vector<const Table*>& out);

struct StructureCounts {
  std::uint64_t body_paragraphs = 0;
  std::uint64_t body_tables = 0;
  std::uint64_t sections = 0;
  std::uint64_t headers = 0;
  std::uint64_t footers = 0;
  std::uint64_t footnotes = 0;
  std::uint64_t endnotes = 0;
};

StructureCounts count_structure(const ParsedDocx& document);

}  // namespace qo::model
