#pragma once
// JSON form of break blocks. Their value form is written with the block's `kind`, by the
// layout block writers.
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/input/break_blocks.h"

namespace qo::layout {

// Bodies of the "sectionBreak", "pageBreak" and "columnBreak" kinds.
extern const json::RecordDesc kSectionBreakBlockRecord;
extern const json::RecordDesc kPageBreakBlockRecord;
extern const json::RecordDesc kColumnBreakBlockRecord;

extern const json::Codec<SectionBreakBlock> kSectionBreakBlockJson;
extern const json::Codec<PageBreakBlock> kPageBreakBlockJson;
extern const json::Codec<ColumnBreakBlock> kColumnBreakBlockJson;

// The block's members other than `kind`, or an array of all its values.
json::Result<SectionBreakBlock> read_section_break_block(const json::Content& content);
json::Result<PageBreakBlock> read_page_break_block(const json::Content& content);
json::Result<ColumnBreakBlock> read_column_break_block(const json::Content& content);

}  // namespace qo::layout
