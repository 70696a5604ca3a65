#pragma once
// The attributes of a layout-input paragraph. Every member but `horizontal_rules` is optional
// and none defaults to anything but none: an absent `widow_control` is none, not true.
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "layout/input/horizontal_rule.h"
#include "layout/input/paragraph_borders.h"
#include "layout/input/paragraph_spacing.h"

namespace qo::layout {

struct ParagraphAttrs {
  std::vector<HorizontalRule> horizontal_rules;
  std::optional<std::string> alignment;
  std::optional<ParagraphSpacing> spacing;
  std::optional<SpacingExplicit> spacing_explicit;
  std::optional<ParagraphIndent> indent;
  std::optional<bool> keep_next;
  std::optional<bool> keep_lines;
  std::optional<bool> widow_control;
  std::optional<bool> page_break_before;
  std::optional<bool> page_break_before_run;
  std::optional<std::string> style_id;
  std::optional<std::string> effective_style_id;
  std::optional<bool> contextual_spacing;
  std::optional<bool> bidi;
  std::optional<ParagraphBorders> borders;
  std::optional<std::string> shading;
  std::optional<std::vector<TabStop>> tabs;  // a present empty list stays present
  std::optional<ListNumPr> num_pr;
  std::optional<std::string> list_marker;
  std::optional<bool> list_is_bullet;
  std::optional<bool> list_marker_hidden;
  std::optional<std::string> list_marker_font_family;
  std::optional<double> list_marker_font_size;
  std::optional<bool> list_marker_bold;
  std::optional<bool> list_marker_italic;
  std::optional<std::string> list_marker_color;
  std::optional<std::string> list_marker_suffix;
  std::optional<std::string> list_marker_revision;
  std::optional<double> default_tab_stop_twips;
  std::optional<double> default_font_size;
  std::optional<std::string> default_font_family;
  std::optional<bool> suppress_empty_paragraph_height;
  std::optional<bool> snap_to_grid;
  std::optional<bool> auto_space_de;
  std::optional<bool> auto_space_dn;
  std::optional<double> doc_grid_pitch_px;
  std::optional<json::Value> p_pr_ins;  // tracked insertion of the mark, kept as read
  std::optional<json::Value> p_pr_del;  // tracked deletion of the mark, kept as read

  bool operator==(const ParagraphAttrs&) const = default;
};

}  // namespace qo::layout
