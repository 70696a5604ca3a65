#pragma once
// What a primitive stands for beyond how it is painted: its ties to the document (positions,
// table cell, comments, revisions, links, content controls, clips) and the drawing properties
// producers carry through. Every field is optional; the default record is what a producer
// starts from. Its keys stand flattened in the primitive's own JSON object. Texts and nested
// records are held in OwnedBoxes: a primitive pays a pointer for each one it lacks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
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
  OwnedBox<std::string> block_key;
  std::optional<std::int64_t> fragment_doc_start;
  std::optional<std::int64_t> fragment_doc_end;
  OwnedBox<std::string> para_id;
  std::optional<std::uint64_t> from_line;
  std::optional<std::uint64_t> to_line;
  std::optional<std::uint64_t> line_index;
  OwnedBox<TableCellRef> cell;
  OwnedBox<std::vector<std::string>> comment_ids;  // an empty list is present
  OwnedBox<FieldMetadata> field;
  OwnedBox<NoteRefMetadata> note_ref;
  OwnedBox<Revision> revision;
  std::optional<bool> list_marker;
  std::optional<RevisionKind> list_marker_revision;
  OwnedBox<StructuralRevision> structural_revision;
  OwnedBox<std::string> href;
  OwnedBox<std::string> tooltip;
  OwnedBox<std::string> link_title;
  OwnedBox<std::string> link_target;
  std::optional<bool> link_history;
  OwnedBox<std::string> link_doc_location;
  OwnedBox<SdtAttrs> sdt;
  std::vector<SdtAttrs> sdt_path;
  OwnedBox<InlineSdtWidgetAttrs> inline_sdt_widget;
  OwnedBox<ChartA11yAttrs> chart;
  std::optional<std::uint64_t> logical_order;
  std::optional<std::uint8_t> bidi_level;
  OwnedBox<std::string> lang;
  std::optional<bool> decorative;
  OwnedBox<std::string> aria_label;
  OwnedBox<std::string> aria_description;
  std::optional<bool> hidden_object;
  OwnedBox<std::string> group_id;
  OwnedBox<CommentMetadata> comment;
  OwnedBox<ClipGroupMetadata> clip_group;
  OwnedBox<LeaderGlyphMetadata> leader_glyphs;
  OwnedBox<HighlightSliceMetadata> highlight_slice;
  std::optional<BorderLineStyle> style;
  std::optional<DisplayNumber> opacity;
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;
  OwnedBox<std::string> shape_type;
  OwnedBox<ContentFrame> content_frame;
  std::vector<json::Value> effects;  // raw values; a null element is kept
  OwnedBox<json::Value> border;
  OwnedBox<json::Value> fill_paint;
  OwnedBox<json::Value> stroke_paint;
  OwnedBox<json::Value> effect_extent;
  OwnedBox<json::Value> drawing_scene;
  OwnedBox<json::Value> text_body_properties;
  OwnedBox<std::string> fallback_font;
  OwnedBox<json::Value> modern_effects;
  OwnedBox<TableMetadata> table;
  std::optional<bool> inline_shape_atom;

  bool operator==(const PrimitiveMetadata&) const = default;
};

}  // namespace qo::display

namespace qo::display {

// The metadata every primitive holds; stored on the heap only when some key has a value.
using Metadata = Boxed<PrimitiveMetadata>;

}  // namespace qo::display
