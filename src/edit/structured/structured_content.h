#pragma once
// The whole result of a structured export: the version, the view and scope of its anchors, the
// story categories it covered, its stories with their blocks, its diagnostics, and whether it
// left content out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "edit/structured/anchor.h"
#include "edit/structured/block.h"
#include "edit/structured/diagnostic.h"

namespace qo::structured {

// The only version of the structured content this system writes and reads.
inline constexpr std::uint8_t kSchemaVersion = 1;

enum class RevisionView : std::uint8_t { Accepted, Original, Markup };
// Where a result's anchors are valid; every result of this system is scoped to its snapshot.
enum class AnchorScope : std::uint8_t { Session, Snapshot };
// A group of stories (the plural words).
enum class StoryCategory : std::uint8_t { Body, Headers, Footers, Footnotes, Endnotes, Comments };
// The sort of one story (the singular words).
enum class StoryKind : std::uint8_t { Body, Header, Footer, Footnote, Endnote, Comment };
// The type of the section reference naming a header or footer story.
enum class StoryUseVariant : std::uint8_t { Default, First, Even };

struct CommentMetadata {
  std::string id;
  std::optional<std::string> author;
  std::optional<std::string> date;  // as stored
  std::optional<std::string> parent_id;  // the comment this one replies to
  bool resolved = false;
  std::vector<Anchor> anchors;

  friend bool operator==(const CommentMetadata&, const CommentMetadata&) = default;
};

struct StoryUse {
  std::uint32_t section_index = 0;  // from 0 in document order
  StoryUseVariant variant = StoryUseVariant::Default;

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;

  friend bool operator==(const StoryUse&, const StoryUse&) = default;
};

// The optional members and lists start empty ({}), so initialisers may leave them out.
struct ExportStory {
  std::string story;  // "body", "hf:<key>", "fn:<id>", "en:<id>", "comment:<id>"
  StoryKind kind = StoryKind::Body;
  std::optional<std::string> part{};    // the package part holding the story
  std::optional<std::string> note_id{}; // footnote and endnote stories
  std::optional<CommentMetadata> comment{};  // comment stories
  std::vector<StoryUse> uses{};         // header and footer stories
  std::vector<Block> blocks{};

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;

  friend bool operator==(const ExportStory&, const ExportStory&) = default;
};

struct DocxStructuredContent {
  std::uint8_t schema_version = kSchemaVersion;
  RevisionView revision_view = RevisionView::Accepted;
  AnchorScope anchor_scope = AnchorScope::Snapshot;
  std::vector<StoryCategory> included_stories;
  bool include_formatting = true;
  std::vector<ExportStory> stories;
  std::vector<Diagnostic> diagnostics;
  bool truncated = false;

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  // From JSON text: any version but kSchemaVersion is refused as soon as it is read; only white
  // space may follow the value.
  static json::Result<DocxStructuredContent> deserialize(std::string_view text);

  friend bool operator==(const DocxStructuredContent&, const DocxStructuredContent&) = default;
};

}  // namespace qo::structured
