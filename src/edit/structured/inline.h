#pragma once
// One item of paragraph content in the structured export: text with its marks, link and
// revisions, or a tab, break, note or comment reference, field, image, inline content control or
// an element the export does not represent. Inlines and blocks hold one another: a field's cached
// result holds inlines or blocks, a paragraph holds inlines.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/owned_box.h"
#include "edit/structured/anchor.h"
#include "edit/structured/control_metadata.h"
#include "edit/structured/inline_marks.h"

namespace qo::structured {

struct Block;
struct Inline;

// A field's last computed result: none, inline content or block content.
struct MissingResult {
  friend bool operator==(const MissingResult&, const MissingResult&) = default;
};
struct InlineResult {
  std::vector<Inline> inlines;
  friend bool operator==(const InlineResult&, const InlineResult&);
};
struct BlocksResult {
  std::vector<Block> blocks;
  friend bool operator==(const BlocksResult&, const BlocksResult&);
};

struct CachedResult {
  using Kind = std::variant<MissingResult, InlineResult, BlocksResult>;
  Kind kind;

  // The object written after "cachedResult": "kind" first, then its list.
  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  static json::Result<CachedResult> deserialize(const json::Content& value);

  friend bool operator==(const CachedResult&, const CachedResult&) = default;
};

struct TextInline {
  std::string text;
  friend bool operator==(const TextInline&, const TextInline&) = default;
};
struct TabInline {
  friend bool operator==(const TabInline&, const TabInline&) = default;
};
struct BreakInline {
  BreakKind break_type = BreakKind::Line;
  friend bool operator==(const BreakInline&, const BreakInline&) = default;
};
// `story` names the note's story ("fn:<id>", "en:<id>"), absent when the document lacks it.
struct NoteReferenceInline {
  NoteKind note_kind = NoteKind::Footnote;
  std::string note_id;
  std::optional<std::string> story;
  friend bool operator==(const NoteReferenceInline&, const NoteReferenceInline&) = default;
};
struct CommentReferenceInline {
  std::string comment_id;
  std::optional<std::string> story;
  friend bool operator==(const CommentReferenceInline&, const CommentReferenceInline&) = default;
};
// The result is boxed, and so are an image's texts: an inline is as large as its largest kind.
struct FieldInline {
  std::string field_type;
  std::string instruction;
  OwnedBox<CachedResult> cached_result;  // always present
  bool dirty = false;
  bool locked = false;
  friend bool operator==(const FieldInline&, const FieldInline&) = default;
};
// The image data itself is never part of an inline.
struct ImageInline {
  OwnedBox<std::string> alt_text;
  OwnedBox<std::string> relationship_id;
  OwnedBox<std::string> part;
  OwnedBox<std::string> external_target;
  friend bool operator==(const ImageInline&, const ImageInline&) = default;
};
// The metadata is boxed: most inlines are text, and an inline is as large as its largest kind.
struct ControlInline {
  OwnedBox<ControlMetadata> control;  // always present
  std::vector<Inline> inlines;
  friend bool operator==(const ControlInline&, const ControlInline&);
};
// `element` is the qualified name of a source element the export does not represent.
struct UnsupportedInline {
  std::string element;
  std::optional<std::string> alt_text;
  friend bool operator==(const UnsupportedInline&, const UnsupportedInline&) = default;
};

// The kind of an inline with its own keys, which stand in the inline's object beside the
// common ones.
struct InlineKind {
  // In the order of the kinds' positions.
  using Kind = std::variant<TextInline, TabInline, BreakInline, NoteReferenceInline,
                            CommentReferenceInline, FieldInline, ImageInline, ControlInline,
                            UnsupportedInline>;
  Kind kind;

  // Reads "kind" and the kind's keys from an inline's object; other keys are passed over.
  static json::Result<InlineKind> deserialize(const json::Content& value);

  friend bool operator==(const InlineKind&, const InlineKind&) = default;
};

struct Inline {
  std::string id;
  Anchor anchor;
  std::optional<std::vector<FormattingMark>> marks;  // absent when formatting was not asked for
  OwnedBox<Link> link;  // absent when the text is not linked; boxed, as few inlines are
  std::vector<Revision> revisions;
  InlineKind kind;

  // One compact object: the common keys, then "kind" and the kind's keys.
  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  static json::Result<Inline> deserialize(const json::Content& value);

  friend bool operator==(const Inline&, const Inline&) = default;
};

}  // namespace qo::structured
