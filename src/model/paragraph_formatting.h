#pragma once
// The properties of one paragraph (w:pPr) as the document states them. Every member is
// optional: absent means "not stated", and no reader fills in a default. The members that few
// paragraphs state are boxed, so that a paragraph without them stays small, and the switches are
// kept together at the end, where they pack without padding.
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
  std::optional<double> space_before;  // twips
  std::optional<double> space_after;   // twips
  OwnedOptional<double> space_before_lines;  // hundredths of a line
  OwnedOptional<double> space_after_lines;   // hundredths of a line
  std::optional<double> line_spacing;  // 240ths of a line for the "auto" rule, twips otherwise
  std::optional<std::string> line_spacing_rule;
  std::optional<double> indent_left;   // twips
  std::optional<double> indent_right;  // twips
  // A hanging indent is held negative, with hanging_indent set.
  std::optional<double> indent_first_line;
  OwnedOptional<double> indent_left_chars;   // hundredths of a character
  OwnedOptional<double> indent_right_chars;  // hundredths of a character
  OwnedOptional<double> indent_first_line_chars;
  OwnedOptional<Borders> borders;
  OwnedOptional<ShadingProperties> shading;
  OwnedOptional<std::vector<TabStop>> tabs;  // present and empty differs from absent
  std::optional<NumberingProperties> num_pr;
  // Set only on a paragraph whose numbering comes from its style; num_pr then holds a copy.
  OwnedOptional<NumberingProperties> num_pr_from_style;
  OwnedOptional<double> outline_level;
  std::optional<std::string> style_id;
  OwnedOptional<ParagraphFrame> frame;
  OwnedOptional<TextFormatting> run_properties;  // the paragraph mark's run properties
  std::optional<SpacingExplicit> spacing_explicit;
  std::optional<bool> bidi;
  std::optional<bool> before_autospacing;
  std::optional<bool> after_autospacing;
  std::optional<bool> hanging_indent;
  std::optional<bool> hanging_indent_chars;
  std::optional<bool> keep_next;
  std::optional<bool> keep_lines;
  std::optional<bool> widow_control;
  std::optional<bool> page_break_before;
  std::optional<bool> contextual_spacing;
  std::optional<bool> suppress_line_numbers;
  std::optional<bool> suppress_auto_hyphens;
  std::optional<bool> snap_to_grid;
  std::optional<bool> auto_space_de;
  std::optional<bool> auto_space_dn;

  bool operator==(const ParagraphFormatting&) const = default;
};

}  // namespace qo::model
