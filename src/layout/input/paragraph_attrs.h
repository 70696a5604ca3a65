#pragma once
// The attributes of a layout-input paragraph. Every member but `horizontal_rules` is optional
// and none defaults to anything but none: an absent `widow_control` is none, not true. Texts,
// nested records and the rarer numbers are held in OwnedBoxes.
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
#include "layout/input/horizontal_rule.h"
#include "layout/input/paragraph_borders.h"
#include "layout/input/paragraph_spacing.h"

namespace qo::layout {

struct ParagraphAttrs {
  std::vector<HorizontalRule> horizontal_rules;
  OwnedBox<std::string> alignment;
  OwnedBox<ParagraphSpacing> spacing;
  std::optional<SpacingExplicit> spacing_explicit;
  OwnedBox<ParagraphIndent> indent;
  std::optional<bool> keep_next;
  std::optional<bool> keep_lines;
  std::optional<bool> widow_control;
  std::optional<bool> page_break_before;
  std::optional<bool> page_break_before_run;
  OwnedBox<std::string> style_id;
  OwnedBox<std::string> effective_style_id;
  std::optional<bool> contextual_spacing;
  std::optional<bool> bidi;
  OwnedBox<ParagraphBorders> borders;
  OwnedBox<std::string> shading;
  OwnedBox<std::vector<TabStop>> tabs;  // a present empty list stays present
  OwnedBox<ListNumPr> num_pr;
  OwnedBox<std::string> list_marker;
  std::optional<bool> list_is_bullet;
  std::optional<bool> list_marker_hidden;
  OwnedBox<std::string> list_marker_font_family;
  OwnedBox<double> list_marker_font_size;
  std::optional<bool> list_marker_bold;
  std::optional<bool> list_marker_italic;
  OwnedBox<std::string> list_marker_color;
  OwnedBox<std::string> list_marker_suffix;
  OwnedBox<std::string> list_marker_revision;
  OwnedBox<double> default_tab_stop_twips;
  OwnedBox<double> default_font_size;
  OwnedBox<std::string> default_font_family;
  std::optional<bool> suppress_empty_paragraph_height;
  std::optional<bool> snap_to_grid;
  std::optional<bool> auto_space_de;
  std::optional<bool> auto_space_dn;
  OwnedBox<double> doc_grid_pitch_px;
  OwnedBox<json::Value> p_pr_ins;  // tracked insertion of the mark, kept as read
  OwnedBox<json::Value> p_pr_del;  // tracked deletion of the mark, kept as read

  bool operator==(const ParagraphAttrs&) const = default;
};

}  // namespace qo::layout
