#pragma once
// The properties of one paragraph (w:pPr) as the document states them. Every member is
// optional: absent means "not stated", and no reader fills in a default. The large members that
// few paragraphs state are boxed, so that a paragraph without them stays small.
#include <optional>
#include <string>
#include <vector>

#include "model/borders.h"
#include "model/numbering_properties.h"
#include "model/paragraph_frame.h"
#include "model/shading.h"
#include "model/shared_handle.h"
#include "model/spacing_explicit.h"
#include "model/tab_stop.h"
#include "model/text_formatting.h"

namespace qo::model {

struct ParagraphFormatting {
  std::optional<std::string> alignment;
  std::optional<bool> bidi;
  std::optional<double> space_before;  // twips
  std::optional<double> space_after;   // twips
  std::optional<double> space_before_lines;  // hundredths of a line
  std::optional<double> space_after_lines;   // hundredths of a line
  std::optional<double> line_spacing;  // 240ths of a line for the "auto" rule, twips otherwise
  std::optional<std::string> line_spacing_rule;
  std::optional<bool> before_autospacing;
  std::optional<bool> after_autospacing;
  std::optional<SpacingExplicit> spacing_explicit;
  std::optional<double> indent_left;   // twips
  std::optional<double> indent_right;  // twips
  // A hanging indent is held negative, with hanging_indent set.
  std::optional<double> indent_first_line;
  std::optional<bool> hanging_indent;
  std::optional<double> indent_left_chars;   // hundredths of a character
  std::optional<double> indent_right_chars;  // hundredths of a character
  std::optional<double> indent_first_line_chars;
  std::optional<bool> hanging_indent_chars;
  OwnedOptional<Borders> borders;
  OwnedOptional<ShadingProperties> shading;
  std::optional<std::vector<TabStop>> tabs;  // present and empty differs from absent
  std::optional<bool> keep_next;
  std::optional<bool> keep_lines;
  std::optional<bool> widow_control;
  std::optional<bool> page_break_before;
  std::optional<bool> contextual_spacing;
  std::optional<NumberingProperties> num_pr;
  // Set only on a paragraph whose numbering comes from its style; num_pr then holds a copy.
  std::optional<NumberingProperties> num_pr_from_style;
  std::optional<double> outline_level;
  std::optional<std::string> style_id;
  OwnedOptional<ParagraphFrame> frame;
  std::optional<bool> suppress_line_numbers;
  std::optional<bool> suppress_auto_hyphens;
  std::optional<bool> snap_to_grid;
  std::optional<bool> auto_space_de;
  std::optional<bool> auto_space_dn;
  OwnedOptional<TextFormatting> run_properties;  // the paragraph mark's run properties

  bool operator==(const ParagraphFormatting&) const = default;
};

}  // namespace qo::model
