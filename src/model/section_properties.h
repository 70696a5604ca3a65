#pragma once
// Page setup and section-level settings of one section (w:sectPr). Every field is optional;
// measures are in twips and counts and tray codes are doubles like every number of the model.
#include <optional>
#include <string>
#include <vector>

#include "model/shared_handle.h"
#include "model/note_properties.h"
#include "model/section_column.h"
#include "model/section_page_parts.h"
#include "model/story_reference.h"

namespace qo::model {

struct SectionProperties {
  // Carried unchanged; distinct from the id of the Section record that holds these properties.
  std::optional<std::string> section_id;
  std::optional<double> page_width;
  std::optional<double> page_height;
  std::optional<std::string> orientation;
  std::optional<double> margin_top;
  std::optional<double> margin_bottom;
  std::optional<double> margin_left;
  std::optional<double> margin_right;
  std::optional<double> header_distance;
  std::optional<double> footer_distance;
  std::optional<double> gutter;
  std::optional<double> column_count;
  std::optional<double> column_space;
  std::optional<bool> equal_width;
  std::optional<bool> separator;
  std::optional<std::vector<Column>> columns;
  std::optional<double> footnote_columns;
  std::optional<std::string> section_start;
  std::optional<std::string> vertical_align;
  std::optional<bool> bidi;
  std::optional<std::vector<StoryReference>> header_references;
  std::optional<std::vector<StoryReference>> footer_references;
  std::optional<bool> title_pg;
  std::optional<bool> even_and_odd_headers;
  OwnedOptional<LineNumbering> line_numbers;
  OwnedOptional<PageNumberingProperties> page_numbering;
  OwnedOptional<PageBorders> page_borders;
  OwnedOptional<SectionBackground> background;
  OwnedOptional<NoteProperties> footnote_pr;
  OwnedOptional<NoteProperties> endnote_pr;
  OwnedOptional<DocumentGrid> doc_grid;
  std::optional<double> paper_src_first;
  std::optional<double> paper_src_other;

  bool operator==(const SectionProperties&) const = default;
};

}  // namespace qo::model
