/*
 * Prepares the blocks for pagination in two independent ways. The spacing functions change
 * paragraph records in place, comparing neighbours by style key and descending into table cells.
 * build_layout_plan just reads the blocks: one pass collects section geometry at the section
 * breaks, another the runs of keep-with-next paragraphs. The plan refers to blocks by index, so it
 * holds as long as the block list keeps its order and length.
 */
#include "layout/paginator/layout_plan.h"

#include <string_view>

#include "layout/paginator/paragraph_measures.h"

namespace qo::layout {

namespace {

// A paragraph's style key: its effective style, else its style, else empty.
std::string_view style_key(const ParagraphBlock& paragraph) {
  if (!paragraph.attrs) return {};
  const ParagraphAttrs& attrs = *paragraph.attrs;
  if (attrs.effective_style_id && !attrs.effective_style_id->empty()) return *attrs.effective_style_id;
  if (attrs.style_id && !attrs.style_id->empty()) return *attrs.style_id;
  return {};
}

// The spacing record of a paragraph that asks for contextual spacing, if it has one.
ParagraphSpacing* contextual_spacing(ParagraphBlock& paragraph) {
  if (!paragraph.attrs || !paragraph.attrs->contextual_spacing.value_or(false)) return nullptr;
  return paragraph.attrs->spacing ? &*paragraph.attrs->spacing : nullptr;
}

// The paragraph a non-floating table starts with: first row, first cell, first block.
const ParagraphBlock* first_cell_paragraph(const TableBlock& table) {
  if (table.floating || table.rows.empty() || table.rows.front().cells.empty()) return nullptr;
  const auto& blocks = table.rows.front().cells.front().blocks;
  return blocks.empty() ? nullptr : std::get_if<ParagraphBlock>(&blocks.front());
}

bool is_content_block(const LayoutBlock& block) {
  return std::holds_alternative<ParagraphBlock>(block) || std::holds_alternative<TableBlock>(block) ||
         std::holds_alternative<ImageBlock>(block) || std::holds_alternative<ShapeBlock>(block) ||
         std::holds_alternative<ChartBlock>(block) || std::holds_alternative<TextBoxBlock>(block);
}

bool keeps_with_next(const LayoutBlock& block) {
  const auto* paragraph = std::get_if<ParagraphBlock>(&block);
  return paragraph && paragraph->attrs && paragraph->attrs->keep_next.value_or(false);
}

}  // namespace

void contextual_spacing_pair(LayoutBlock& a, LayoutBlock& b) {
  auto* first = std::get_if<ParagraphBlock>(&a);
  if (!first) return;
  auto* second = std::get_if<ParagraphBlock>(&b);
  const ParagraphBlock* key_of_second = second;
  if (!second) {
    const auto* table = std::get_if<TableBlock>(&b);
    // Before a table only an empty paragraph takes part. It is compared with the paragraph that
    // opens the table, whose own spacing stays as it is.
    if (!table || !is_empty_paragraph(*first)) return;
    key_of_second = first_cell_paragraph(*table);
    if (!key_of_second) return;
  }
  // Two paragraphs without a style both have an empty key and so match. Each side is then cleared
  // by its own setting: if only the first asks for it, its after becomes 0 and the second keeps
  // its before.
  if (style_key(*first) != style_key(*key_of_second)) return;
  if (ParagraphSpacing* spacing = contextual_spacing(*first)) spacing->after = 0;
  if (second)
    if (ParagraphSpacing* spacing = contextual_spacing(*second)) spacing->before = 0;
}

void contextual_spacing_pair(MeasuredBlock& a, MeasuredBlock& b) { contextual_spacing_pair(a.block, b.block); }

void collapse_paragraph_spacing(std::vector<LayoutBlock>& blocks) {
  // The pairs overlap, so a paragraph between two others of its style can lose both its before and
  // its after.
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) contextual_spacing_pair(blocks[i], blocks[i + 1]);
  for (LayoutBlock& block : blocks)
    if (auto* table = std::get_if<TableBlock>(&block))
      for (TableRow& row : table->rows)
        for (TableCell& cell : row.cells) collapse_paragraph_spacing(cell.blocks);
}

LayoutPlan build_layout_plan(std::span<const MeasuredBlock> blocks, const LayoutOptions& options,
                             const Size& first_page_size, const PageMargins& first_margins,
                             const PageMargins& final_margins) {
  LayoutPlan plan;
  Size page_size = first_page_size;
  PageMargins margins = first_margins;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto* section_break = std::get_if<SectionBreakBlock>(&blocks[i].block);
    if (!section_break) continue;
    // Size and margins carry over from break to break, columns do not: if the first break sets
    // 1056 by 816 and the second sets no size, both sections get 1056 by 816.
    if (section_break->page_size) page_size = *section_break->page_size;
    if (section_break->margins) margins = *section_break->margins;
    plan.sections.push_back(SectionGeometry{margins, section_break->columns, page_size});
    plan.section_break_indices.push_back(i);
    plan.section_start_types.push_back(section_break->type);
  }
  // The last section has no break of its own and falls back to the first page size, not to the
  // size carried through the loop. With it, sections and section_start_types are one longer than
  // section_break_indices.
  plan.sections.push_back(
      SectionGeometry{final_margins, options.columns, options.final_page_size.value_or(first_page_size)});
  plan.section_start_types.push_back(options.body_break_type);

  for (std::size_t i = 0; i < blocks.size();) {
    if (!keeps_with_next(blocks[i].block)) {
      ++i;
      continue;
    }
    // With keep-with-next on blocks 2, 3 and 4 but not 5, the group under key 2 has members 2, 3
    // and 4 and next 5, while keep_members gets 3 and 4. The scan resumes at 5, so groups do not
    // overlap.
    std::size_t j = i + 1;
    while (j < blocks.size() && keeps_with_next(blocks[j].block)) ++j;
    KeepGroup group;
    for (std::size_t k = i; k < j; ++k) group.members.push_back(k);
    group.next = j;
    // False when the group ends the document or stands before something like a section break.
    group.followed_by_content = j < blocks.size() && is_content_block(blocks[j].block);
    for (std::size_t k = i + 1; k < j; ++k) plan.keep_members.insert(k);
    plan.keep_groups.emplace(i, std::move(group));
    i = j;
  }

  if (options.section_page_restarts) plan.section_page_restarts = *options.section_page_restarts;
  return plan;
}

}  // namespace qo::layout
