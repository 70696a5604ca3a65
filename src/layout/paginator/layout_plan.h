#pragma once
// What pagination works out before placing anything: each section's geometry and start, the
// page-number restarts and the runs of keep-with-next paragraphs.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "layout/contract/layout_input.h"
#include "layout/paginator/paginator.h"

namespace qo::layout {

struct KeepGroup {
  std::vector<std::size_t> members;  // ascending block indices
  std::size_t next = 0;              // the block after the group, or the block count
  bool followed_by_content = false;  // that block is a paragraph, table or drawing object
};

struct LayoutPlan {
  std::vector<SectionGeometry> sections;  // one per section break, then the final section
  std::vector<std::size_t> section_break_indices;
  std::vector<std::optional<SectionBreakType>> section_start_types;
  std::vector<std::optional<SectionPageRestart>> section_page_restarts;
  std::map<std::size_t, KeepGroup> keep_groups;  // by first member
  std::set<std::size_t> keep_members;            // members that are not first
};

// Neighbouring blocks a and b: each side of a same-style pair that asks for contextual spacing
// loses its spacing toward the other (b only when it is a paragraph).
void contextual_spacing_pair(MeasuredBlock& a, MeasuredBlock& b);
void contextual_spacing_pair(LayoutBlock& a, LayoutBlock& b);
// Every neighbouring pair of a block list, then the cells of its tables, at any depth.
void collapse_paragraph_spacing(std::vector<LayoutBlock>& blocks);

// The section geometries, break indices and start types, keep groups and restarts.
LayoutPlan build_layout_plan(std::span<const MeasuredBlock> blocks, const LayoutOptions& options,
                             const Size& first_page_size, const PageMargins& first_margins,
                             const PageMargins& final_margins);

}  // namespace qo::layout
