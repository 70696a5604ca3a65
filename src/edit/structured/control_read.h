#pragma once
// The result of a content-control read (one snapshot per listed control) and the query that
// picks controls, with the rules a read applies: which controls a query matches and what the
// locks of a control and of the controls around it forbid.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "edit/structured/anchor.h"
#include "edit/structured/control_metadata.h"
#include "edit/structured/diagnostic.h"
#include "edit/structured/structured_content.h"

namespace qo::json {
class TextReader;
}

namespace qo::structured {

class ByteLimitSink;

// Whether the control holds whole blocks or sits inside a paragraph.
enum class ControlPlacement : std::uint8_t { Block, Inline };

// Why a snapshot gives no text value.
enum class ControlValueReason : std::uint8_t {
  NonTextContent,
  TrackedRevisions,
  ProvenanceUnavailable,
  UnsupportedStory,
};

struct TextControlValue {
  std::string text;
  friend bool operator==(const TextControlValue&, const TextControlValue&) = default;
};
struct UnavailableControlValue {
  ControlValueReason reason = ControlValueReason::NonTextContent;
  friend bool operator==(const UnavailableControlValue&, const UnavailableControlValue&) = default;
};
struct ControlValue {
  using Kind = std::variant<TextControlValue, UnavailableControlValue>;
  Kind kind;
  friend bool operator==(const ControlValue&, const ControlValue&) = default;
};

// What a control's own lock and the locks of the controls enclosing it forbid. `known` is false
// once any of those locks is a text outside the four lock names.
struct EffectiveLock {
  bool content = false;  // the content may not be edited
  bool control = false;  // the control may not be deleted
  bool known = true;
  friend bool operator==(const EffectiveLock&, const EffectiveLock&) = default;
};

// The flags of one lock value, names compared byte for byte.
EffectiveLock lock_flags(const std::optional<std::string>& lock);
// A control's lock under the locks of the controls that enclose it (in any order): an
// enclosing content lock forbids editing and deleting; an enclosing "sdtLocked" does not reach in.
EffectiveLock effective_lock(const std::optional<std::string>& own,
                             std::span<const std::optional<std::string>> enclosing);

struct ControlSnapshot {
  ControlMetadata metadata;  // its eight keys open the snapshot's object
  ControlPlacement placement = ControlPlacement::Block;
  Anchor anchor;
  std::optional<std::string> parent_control_id;  // the innermost enclosing control
  ControlValue value;
  std::optional<bool> multi_line;  // plain-text controls only
  EffectiveLock effective_lock;

  void serialize(json::Emitter& out) const;
  json::Status json_len_limited(ByteLimitSink& sink) const;

  friend bool operator==(const ControlSnapshot&, const ControlSnapshot&) = default;
};

struct ContentControlRead {
  std::uint8_t schema_version = kSchemaVersion;
  AnchorScope anchor_scope = AnchorScope::Snapshot;
  std::vector<StoryCategory> included_stories;
  std::vector<ControlSnapshot> controls;  // in document order
  bool complete = true;  // false when controls of the covered stories could not be listed
  std::vector<Diagnostic> diagnostics;

  void serialize(json::Emitter& out) const;
  // The whole read counted on one sink; "limit" once the count passes the sink's limit.
  json::Status json_len_limited(ByteLimitSink& sink) const;

  friend bool operator==(const ContentControlRead&, const ContentControlRead&) = default;
};

struct IdQuery {
  std::string control_id;
  friend bool operator==(const IdQuery&, const IdQuery&) = default;
};
struct TagQuery {
  std::string tag;
  friend bool operator==(const TagQuery&, const TagQuery&) = default;
};
struct OoxmlIdQuery {
  std::string ooxml_id;
  friend bool operator==(const OoxmlIdQuery&, const OoxmlIdQuery&) = default;
};
struct AliasQuery {
  std::string alias;
  friend bool operator==(const AliasQuery&, const AliasQuery&) = default;
};

// Picks the controls whose named field equals a text byte for byte.
struct ContentControlQuery {
  using Kind = std::variant<IdQuery, TagQuery, OoxmlIdQuery, AliasQuery>;
  Kind kind;

  // True when the control's field is present and equal to the query's text; an empty text
  // matches only a present empty field.
  bool matches(const ControlMetadata& control) const;

  // Reads one query from the reader's text and leaves the reader after it: the caller checks
  // what follows. Failures of the value's form and of its "kind" carry the position; failures
  // of the kind's own key carry none.
  static json::Result<ContentControlQuery> deserialize(json::TextReader& reader);

  friend bool operator==(const ContentControlQuery&, const ContentControlQuery&) = default;
};

}  // namespace qo::structured
