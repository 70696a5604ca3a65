/*
 * Declares the constant codec objects through which the codec files reach one another. A field
 * table needs no more than a codec's address, so it can name one that is defined later in the same
 * file or in another file, and records that contain each other can be described without a cycle in
 * their definitions. A file that defines one of these objects must include this header first,
 * because a const object at namespace scope is otherwise local to its file. The type declared here
 * must match the definition.
 */
#pragma once
// The codec objects of the schema's records, for the codecs of the records that hold them.
// Include only from codec .cpp files; everyone else uses the records' own serialize, count and
// deserialize functions.
#include <optional>
#include <string>
#include <vector>

#include "common/json/fwd.h"
#include "edit/structured/anchor.h"
#include "edit/structured/block.h"
#include "edit/structured/control_metadata.h"
#include "edit/structured/control_read.h"
#include "edit/structured/diagnostic.h"
#include "edit/structured/heading_info.h"
#include "edit/structured/inline_marks.h"
#include "edit/structured/list_info.h"
#include "edit/structured/structured_content.h"

namespace qo::structured {

// optional_of(kString): null and a missing key read as absent, absent is written as null.
extern const json::Codec<std::optional<std::string>> kOptionalStringJson;

extern const json::Codec<RangeView> kRangeViewJson;
extern const json::Codec<UnlocatedReason> kUnlocatedReasonJson;
extern const json::Codec<TextPosition> kTextPositionJson;
extern const json::Codec<Anchor> kAnchorJson;
extern const json::Codec<MarkdownAnchor> kMarkdownAnchorJson;

extern const json::Codec<OutlineSource> kOutlineSourceJson;
extern const json::Codec<HeadingInfo> kHeadingInfoJson;

extern const json::Codec<FormattingMark> kFormattingMarkJson;
// Array codecs are declared beside their element's codec. This one is wrapped as an optional for
// the marks of an Inline.
extern const json::Codec<std::vector<FormattingMark>> kFormattingMarkListJson;
extern const json::Codec<Link> kLinkJson;
extern const json::Codec<RevisionKind> kRevisionKindJson;
extern const json::Codec<Revision> kRevisionJson;
extern const json::Codec<std::vector<Revision>> kRevisionListJson;
extern const json::Codec<BreakKind> kBreakKindJson;
extern const json::Codec<NoteKind> kNoteKindJson;

extern const json::Codec<DiagnosticCode> kDiagnosticCodeJson;
extern const json::Codec<Severity> kSeverityJson;
extern const json::Codec<Diagnostic> kDiagnosticJson;
extern const json::Codec<std::vector<Diagnostic>> kDiagnosticListJson;

extern const json::Codec<ListMarkerSuffix> kListMarkerSuffixJson;
extern const json::Codec<ListInfo> kListInfoJson;

// Describes the bare metadata; content_tree_json.cpp wraps it in a box for inline controls and
// control blocks alike.
extern const json::Codec<ControlMetadata> kControlMetadataJson;

// This group is recursive: an inline can hold a field, the field a cached result, and that result
// a list of blocks whose paragraphs hold inlines again.
extern const json::Codec<Inline> kInlineJson;
extern const json::Codec<std::vector<Inline>> kInlineListJson;
// Flattened into the object of an Inline. The matching codec for BlockKind is not declared here,
// as it is private to content_tree_json.cpp.
extern const json::Codec<InlineKind> kInlineKindJson;
extern const json::Codec<CachedResult> kCachedResultJson;
extern const json::Codec<Block> kBlockJson;
extern const json::Codec<std::vector<Block>> kBlockListJson;
extern const json::Codec<TableData> kTableDataJson;
extern const json::Codec<TableRow> kTableRowJson;
extern const json::Codec<TableCell> kTableCellJson;
extern const json::Codec<ParagraphData> kParagraphDataJson;

extern const json::Codec<AnchorScope> kAnchorScopeJson;
extern const json::Codec<StoryCategory> kStoryCategoryJson;
extern const json::Codec<std::vector<StoryCategory>> kStoryCategoryListJson;

extern const json::Codec<ControlValue> kControlValueJson;
extern const json::Codec<EffectiveLock> kEffectiveLockJson;

}  // namespace qo::structured
