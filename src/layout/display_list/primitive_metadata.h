#pragma once
// What a primitive stands for beyond how it is painted: its ties to the document (positions,
// table cell, comments, revisions, links, content controls, clips) and the drawing properties
// producers carry through. Every field is optional; the default record is what a producer
// starts from. Its keys stand flattened in the primitive's own JSON object.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "layout/display_list/annotation_metadata.h"
#include "layout/display_list/border_line_style.h"
#include "layout/display_list/boxed.h"
#include "layout/display_list/clip_metadata.h"
#include "layout/display_list/comment_metadata.h"
#include "layout/display_list/display_number.h"
#include "layout/display_list/revision_metadata.h"
#include "layout/display_list/sdt_metadata.h"
#include "layout/display_list/table_metadata.h"

namespace qo::display {

struct PrimitiveMetadata {
  std::optional<std::int64_t> doc_start;
  std::optional<std::int64_t> doc_end;
  std::optional<DisplayNumber> block_id;
  std::optional<std::string> block_key;
  std::optional<std::int64_t> fragment_doc_start;
  std::optional<std::int64_t> fragment_doc_end;
  std::optional<std::string> para_id;
  std::optional<std::uint64_t> from_line;
  std::optional<std::uint64_t> to_line;
  std::optional<std::uint64_t> line_index;
  std::optional<TableCellRef> cell;
  std::optional<std::vector<std::string>> comment_ids;  // an empty list is present
  std::optional<FieldMetadata> field;
  std::optional<NoteRefMetadata> note_ref;
  std::optional<Revision> revision;
  std::optional<bool> list_marker;
  std::optional<RevisionKind> list_marker_revision;
  std::optional<StructuralRevision> structural_revision;
  std::optional<std::string> href;
  std::optional<std::string> tooltip;
  std::optional<std::string> link_title;
  std::optional<std::string> link_target;
  std::optional<bool> link_history;
  std::optional<std::string> link_doc_location;
  std::optional<SdtAttrs> sdt;
  std::vector<SdtAttrs> sdt_path;
  std::optional<InlineSdtWidgetAttrs> inline_sdt_widget;
  std::optional<ChartA11yAttrs> chart;
  std::optional<std::uint64_t> logical_order;
  std::optional<std::uint8_t> bidi_level;
  std::optional<std::string> lang;
  std::optional<bool> decorative;
  std::optional<std::string> aria_label;
  std::optional<std::string> aria_description;
  std::optional<bool> hidden_object;
  std::optional<std::string> group_id;
  std::optional<CommentMetadata> comment;
  std::optional<ClipGroupMetadata> clip_group;
  std::optional<LeaderGlyphMetadata> leader_glyphs;
  std::optional<HighlightSliceMetadata> highlight_slice;
  std::optional<BorderLineStyle> style;
  std::optional<DisplayNumber> opacity;
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;
  std::optional<std::string> shape_type;
  std::optional<ContentFrame> content_frame;
  std::vector<json::Value> effects;  // raw values; a null element is kept
  std::optional<json::Value> border;
  std::optional<json::Value> fill_paint;
  std::optional<json::Value> stroke_paint;
  std::optional<json::Value> effect_extent;
  std::optional<json::Value> drawing_scene;
  std::optional<json::Value> text_body_properties;
  std::optional<std::string> fallback_font;
  std::optional<json::Value> modern_effects;
  std::optional<TableMetadata> table;
  std::optional<bool> inline_shape_atom;

  bool operator==(const PrimitiveMetadata&) const = default;
};

}  // namespace qo::display

namespace qo::display {

// The metadata every primitive holds; stored on the heap only when some key has a value.
using Metadata = Boxed<PrimitiveMetadata>;

}  // namespace qo::display
