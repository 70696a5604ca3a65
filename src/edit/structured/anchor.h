#pragma once
// The place a record of a read view speaks about: a paragraph, a stretch of text, a table, a
// content control, an element of a package part, or no place together with the reason why.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"

namespace qo::structured {

class ByteLimitSink;

// The version of a paragraph's text in which offsets count.
enum class RangeView : std::uint8_t { Accepted, Original };

enum class UnlocatedReason : std::uint8_t {
  DuplicateParagraphId,
  StoryTooLarge,
  MissingStory,
  ProvenanceUnavailable,
};

// A position in a paragraph's text, in UTF-16 code units.
struct TextPosition {
  std::string para_id;
  std::uint32_t offset = 0;
  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// The units from `start` up to, not including, `end`.
struct TextRange {
  std::string story;
  TextPosition start;
  TextPosition end;
  RangeView view = RangeView::Accepted;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

struct ParagraphAnchor {
  std::string story;
  std::string para_id;
  friend bool operator==(const ParagraphAnchor&, const ParagraphAnchor&) = default;
};

// `table_index` counts the tables of the one block list that holds the table.
struct TableAnchor {
  std::string story;
  std::uint32_t table_index = 0;
  friend bool operator==(const TableAnchor&, const TableAnchor&) = default;
};

struct ControlAnchor {
  std::string story;
  std::string control_id;
  friend bool operator==(const ControlAnchor&, const ControlAnchor&) = default;
};

// An element of a package part: one index among the element children per level from the root.
struct SourcePartAnchor {
  std::string part;
  std::string part_sha256;
  std::vector<std::uint32_t> path;
  friend bool operator==(const SourcePartAnchor&, const SourcePartAnchor&) = default;
};

struct UnlocatedAnchor {
  std::string story;
  UnlocatedReason reason = UnlocatedReason::DuplicateParagraphId;
  friend bool operator==(const UnlocatedAnchor&, const UnlocatedAnchor&) = default;
};

struct Anchor {
  // In the order of the kinds' positions.
  using Place = std::variant<ParagraphAnchor, TextRange, TableAnchor, ControlAnchor,
                             SourcePartAnchor, UnlocatedAnchor>;
  Place place;

  // One compact object, "kind" first.
  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  json::Status json_len_limited(ByteLimitSink& sink) const;
  // From JSON text (the kind must be a name; errors carry the position) or from buffered
  // content (the kind may also be its position).
  static json::Result<Anchor> deserialize(std::string_view text);
  static json::Result<Anchor> deserialize(const json::Content& value);

  friend bool operator==(const Anchor&, const Anchor&) = default;
};

// A marker left in Markdown text, paired with the place it marks.
struct MarkdownAnchor {
  std::string marker;
  Anchor anchor;

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;

  friend bool operator==(const MarkdownAnchor&, const MarkdownAnchor&) = default;
};

}  // namespace qo::structured
