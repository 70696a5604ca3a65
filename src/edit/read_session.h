#pragma once
// Loads a source view into a fresh editing document for one export or content-control read:
// creates and writes the seeded stories, resolves the positions seeding recorded, watches later
// writes to comments, keeps the view's record in the document and matches the document's content
// controls with the package controls the view recorded.
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "edit/core/editing_doc.h"
#include "edit/core/story_seed_error.h"
#include "edit/crdt/any.h"
#include "edit/crdt/doc.h"
#include "edit/crdt/ids.h"
#include "edit/source/source_view.h"

namespace qo::edit {

// A content control of the document's stories as the control listing gives it, as far as the
// read session matches it.
struct ListedControl {
  std::string story;
  crdt::AnyMap attributes;
  std::optional<crdt::TypeIdentity> identity;  // the identity of the control's map
  std::optional<std::string> source_identity;
  bool raw_position = false;  // found only as package XML: no properties of its own to match
  bool shared_part = false;   // repeats controls already listed from the same part
};

// The key under which the read session watches the comments root.
inline constexpr const char* kCommentWritesObserverKey = "structured-export-comment-writes";

// Loads `seeded` into `document`, which must be fresh. Returns the font names of the view and of
// every seeded story, in byte order (with `FontNames::Skip`, the view's alone); fails with the
// first failure, leaving the document's source and package-identity slots
// as they were.
std::expected<std::vector<std::string>, StorySeedError> build_read_session(
    EditingDoc& document, source::SourceView seeded, std::shared_ptr<const PackageIdScan> package_scan = nullptr,
    seed::FontNames font_names = seed::FontNames::Collect);

// Records, under the set's lock, the comments and comment fields one transaction changed: a
// change of the comments map gives (comment id, none), one of a comment's own map (comment id,
// field). Deeper changes and text changes are not recorded.
void record_comment_writes(source::CommentWriteSet& set, const crdt::Txn& txn,
                           const std::vector<crdt::DeepEvent>& events);

// The content summary of each listed control whose group of the record's ambiguous control
// groups it joins matches that group position by position: equal lengths and equal, present
// source identities. Repeats, raw controls and controls without a source part join no group.
source::EmbedControlContent::Map match_listed_controls(std::span<const ListedControl> listed,
                                                       const source::SourceRecord& record);

}  // namespace qo::edit
