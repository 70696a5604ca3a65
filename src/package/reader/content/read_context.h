#pragma once
// What every story reader receives for one part: the open's shared tables and state, and the
// name and relationships of the part being read. It owns nothing; the open owns every piece.
#include <cstdint>
#include <string>
#include <vector>

#include "model/style_sheet.h"
#include "model/theme.h"
#include "package/reader/chart/chart_parts.h"
#include "package/reader/parts/image_parts.h"
#include "package/reader/properties/markup_pool.h"
#include "package/reader/numbering/numbering_lookup.h"
#include "package/reader/parts/part_index.h"
#include "package/reader/parts/relationship_map.h"
#include "package/reader/styles/style_loader.h"
#include "package/reader/identity/text_id_state.h"
#include "package/parse_budget.h"

namespace qo::reader {

struct DrawingReadMemo;
class ListRenderingPool;
struct ReadScratch;

// What the stories' readers met that a pass over every story afterwards has to look at; a pass
// over what holds none of it would change nothing.
struct StoryMarks {
  bool comment_ranges = false;  // a comment range mark, which may name no loaded comment
  bool paragraph_ids = false;   // a paragraph id, which may repeat one read before
};

struct ReadContext {
  const ImagePartTable& media;
  std::vector<std::string>& media_warnings;  // the drawing reader appends here
  const ChartPartMap& charts;
  const DiagramParts& diagrams;
  std::vector<std::string>& diagram_warnings;
  package::ParseBudget& budget;
  // One generator state per open, advanced by every story in reading order.
  TextIdState& text_id_state;
  std::string part_name;
  const RelationshipMap& relationships;
  const model::Theme& theme;
  const StyleLookup& styles;
  const model::DocDefaults* document_defaults;  // null without a styles part or defaults
  // The numbering record with its lookups; read-only for every story.
  const NumberingLookup& numbering;
  // Per-open results the drawing readers reuse across references; null reads without reuse.
  DrawingReadMemo* drawing_memo = nullptr;
  // The open's list renderings, shared by equal paragraphs; null gives each its own record.
  ListRenderingPool* list_renderings = nullptr;
  // The open's paragraph, run and cell properties, shared by paragraphs, runs and cells whose
  // w:pPr, w:rPr or w:tcPr is written alike; null reads every one. Set only beside the open's own
  // numbering and list renderings.
  ParagraphPropertiesPool* paragraph_properties = nullptr;
  RunPropertiesPool* run_properties = nullptr;
  CellPropertiesPool* cell_properties = nullptr;
  // Vectors the readers borrow and hand back; null gives every borrow a vector of its own.
  ReadScratch* scratch = nullptr;
  // Set while a block whose subtree holds no w:fldChar is read, so the containers nested in it
  // skip their own field scans; a scoped flag of the walk, not document state.
  mutable bool field_chars_ruled_out = false;
  // The open's record of what the stories hold; null records nothing, for reads that are no story.
  StoryMarks* marks = nullptr;

  // Notes a comment range mark or a paragraph id in the open's record.
  void met_comment_range() const {
    if (marks != nullptr) marks->comment_ranges = true;
  }
  void met_paragraph_id() const {
    if (marks != nullptr) marks->paragraph_ids = true;
  }

  // The same shared state for another part.
  ReadContext for_part(std::string name, const RelationshipMap& part_relationships) const {
    ReadContext part{media,         media_warnings,        charts, diagrams, diagram_warnings,
                     budget,        text_id_state,         std::move(name), part_relationships,
                     theme,         styles,                document_defaults, numbering,
                     drawing_memo,  list_renderings,       paragraph_properties, run_properties,
                     cell_properties, scratch};
    part.marks = marks;
    return part;
  }
};

}  // namespace qo::reader
