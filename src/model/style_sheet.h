#pragma once
// The styles part: document defaults, latent-style defaults and the style definitions.
#include <optional>
#include <string>
#include <vector>

#include "model/paragraph_formatting.h"
#include "model/row_cell_formatting.h"
#include "model/shared_handle.h"
#include "model/table_formatting.h"
#include "model/text_formatting.h"

namespace qo::model {

// Run properties come before paragraph properties here, unlike in StyleDefinition.
struct DocDefaults {
  std::optional<TextFormatting> r_pr;
  std::optional<ParagraphFormatting> p_pr;

  friend bool operator==(const DocDefaults&, const DocDefaults&) = default;
};

// The defaults of the latent-styles element; its exceptions are not kept.
struct LatentStyles {
  bool def_locked_state = false;
  std::optional<double> def_ui_priority;
  bool def_semi_hidden = false;
  bool def_unhide_when_used = false;
  bool def_q_format = false;
  std::optional<double> count;

  friend bool operator==(const LatentStyles&, const LatentStyles&) = default;
};

// One conditional region of a table style (first row, banded column, ...).
struct TableStyleConditionalProperties {
  std::string type;
  // Shared: the conditional formats of a style sheet mostly state their paragraph, run, table
  // and cell properties alike, in a few ways, and few state paragraph or table properties.
  SharedOptional<ParagraphFormatting> p_pr;
  SharedOptional<TextFormatting> r_pr;
  SharedOptional<TableFormatting> tbl_pr;
  OwnedOptional<TableRowFormatting> tr_pr;
  SharedOptional<TableCellFormatting> tc_pr;

  friend bool operator==(const TableStyleConditionalProperties&,
                         const TableStyleConditionalProperties&) = default;
};

struct StyleDefinition {
  std::string style_id;
  std::string type;
  std::optional<std::string> name;
  std::optional<std::string> based_on;
  std::optional<std::string> next;
  std::optional<std::string> link;
  std::optional<double> ui_priority;
  std::optional<bool> hidden;
  std::optional<bool> semi_hidden;
  std::optional<bool> unhide_when_used;
  std::optional<bool> q_format;
  std::optional<bool> is_default;  // JSON "default"
  std::optional<bool> personal;
  // Shared: a style that states no paragraph or run properties of its own holds its parent's,
  // and styles that state them alike, over parents that add nothing to them, hold one record.
  SharedOptional<ParagraphFormatting> p_pr;
  SharedOptional<TextFormatting> r_pr;
  // Only table styles hold these, so they are boxed: the other styles pay a pointer for each.
  OwnedOptional<TableFormatting> tbl_pr;
  OwnedOptional<TableRowFormatting> tr_pr;
  // Shared with the cell properties of conditional formats and other styles written alike.
  SharedOptional<TableCellFormatting> tc_pr;
  // Boxed as well, as only table styles have conditional formats.
  OwnedOptional<std::vector<TableStyleConditionalProperties>> tbl_style_pr;

  friend bool operator==(const StyleDefinition&, const StyleDefinition&) = default;
};

struct StyleSheet {
  std::optional<DocDefaults> doc_defaults;
  std::optional<LatentStyles> latent_styles;
  std::vector<StyleDefinition> styles;

  friend bool operator==(const StyleSheet&, const StyleSheet&) = default;
};

}  // namespace qo::model
