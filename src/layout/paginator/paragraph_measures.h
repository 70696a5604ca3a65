#pragma once
// What pagination reads of a paragraph and its measure, shared by the block loop, paragraph
// placement and column balancing.
#include "layout/contract/typeset_row.h"
#include "layout/input/paragraph_block.h"

namespace qo::layout {

// The vertical extent of a row: the space skipped above it and its height.
inline double row_height(const TypesetRow& row) { return row.float_skip_before.value_or(0) + row.line_height; }

// No runs, or one text run with empty text.
inline bool is_empty_paragraph(const ParagraphBlock& paragraph) {
  if (paragraph.runs.empty()) return true;
  if (paragraph.runs.size() != 1) return false;
  const auto* text = std::get_if<TextRun>(&paragraph.runs.front());
  return text != nullptr && text->text.empty();
}

// An empty paragraph has none unless it was stated on the paragraph itself.
inline double spacing_before(const ParagraphBlock& paragraph) {
  if (!paragraph.attrs || !paragraph.attrs->spacing) return 0;
  if (is_empty_paragraph(paragraph) &&
      !(paragraph.attrs->spacing_explicit && paragraph.attrs->spacing_explicit->before.value_or(false)))
    return 0;
  return paragraph.attrs->spacing->before.value_or(0);
}

inline double spacing_after(const ParagraphBlock& paragraph) {
  if (!paragraph.attrs || !paragraph.attrs->spacing) return 0;
  return paragraph.attrs->spacing->after.value_or(0);
}

inline bool widow_control(const ParagraphBlock& paragraph) {
  return !paragraph.attrs || paragraph.attrs->widow_control.value_or(true);
}

inline bool keep_lines(const ParagraphBlock& paragraph) {
  return paragraph.attrs && paragraph.attrs->keep_lines.value_or(false);
}

}  // namespace qo::layout
