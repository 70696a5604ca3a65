#pragma once
// Pagination: measured blocks and options become the pages of the layout result. It works on
// plain records, takes no lock and changes paragraph spacing inside the blocks in place
// (contextual spacing), which later encodings of the blocks see.
#include <vector>

#include "layout/contract/layout_input.h"
#include "layout/contract/layout_result.h"
#include "layout/paginator/layout_failure.h"

namespace qo::layout {

LayoutOutcome<LayoutResult> layout_document(std::vector<MeasuredBlock>& blocks, const LayoutOptions& options);

}  // namespace qo::layout
