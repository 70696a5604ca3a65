#pragma once
// The display list's record codecs, for the codecs and readers that hold these records.
#include <optional>
#include <vector>

#include "common/json/fwd.h"
#include "layout/display_list/display_list.h"
#include "layout/display_list/inline_sdt_widget_json.h"
#include "layout/display_list/primitive.h"

namespace qo::display {

extern const json::Codec<TableCellRef> kTableCellRefJson;
extern const json::Codec<TableMetadata> kTableMetadataJson;
extern const json::Codec<SdtAttrs> kSdtAttrsJson;
extern const json::Codec<RevisionKind> kRevisionKindJson;
extern const json::Codec<Revision> kRevisionJson;
extern const json::Codec<StructuralRevision> kStructuralRevisionJson;
extern const json::Codec<CommentMetadata> kCommentMetadataJson;
extern const json::Codec<ClipRect> kClipRectJson;
extern const json::Codec<ContentFrame> kContentFrameJson;
extern const json::Codec<ClipGroupMetadata> kClipGroupJson;
extern const json::Codec<FieldMetadata> kFieldMetadataJson;
extern const json::Codec<NoteRefMetadata> kNoteRefJson;
extern const json::Codec<LeaderGlyphMetadata> kLeaderGlyphJson;
extern const json::Codec<HighlightSliceMetadata> kHighlightSliceJson;
extern const json::Codec<ChartA11yAttrs> kChartA11yJson;
extern const json::Codec<BorderLineStyle> kBorderLineStyleJson;
extern const json::Codec<LineRole> kLineRoleJson;
extern const json::Codec<BorderOwner> kBorderOwnerJson;
extern const json::Codec<PrimitiveMetadata> kPrimitiveMetadataJson;
extern const json::Codec<PlacedGlyph> kPlacedGlyphJson;
extern const json::Codec<ShapePathCommand> kShapePathCommandJson;
extern const json::Codec<Primitive> kPrimitiveJson;
extern const json::Codec<std::vector<Primitive>> kPrimitiveListJson;
extern const json::Codec<PageBorderPrimitive> kPageBorderJson;
extern const json::Codec<HfRegion> kHfRegionJson;
extern const json::Codec<NoteRegion> kNoteRegionJson;
extern const json::Codec<DisplayList> kDisplayListJson;

}  // namespace qo::display

namespace qo::display {

// The metadata flattened into a primitive; on kinds that own `opacity` or `decorative` the
// metadata reads and writes the key no more (the kind writes it for both).
extern const json::Codec<Metadata> kMetadataJson;
extern const json::Codec<Metadata> kMetadataOwnOpacityJson;
extern const json::Codec<Metadata> kMetadataOwnDecorativeJson;
extern const json::Codec<Metadata> kMetadataOwnBothJson;

}  // namespace qo::display
