#pragma once
// What an inline carries beside its text: formatting marks, the hyperlink that holds it and the
// tracked changes that cover it; and the break and note kinds that inlines and blocks share.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"

namespace qo::structured {

struct BoldMark {
  friend bool operator==(const BoldMark&, const BoldMark&) = default;
};
struct ItalicMark {
  friend bool operator==(const ItalicMark&, const ItalicMark&) = default;
};
// `style` is the underline style the run names ("single" when it names none); never null.
struct UnderlineMark {
  std::string style;
  friend bool operator==(const UnderlineMark&, const UnderlineMark&) = default;
};
struct StrikeMark {
  friend bool operator==(const StrikeMark&, const StrikeMark&) = default;
};
struct SubscriptMark {
  friend bool operator==(const SubscriptMark&, const SubscriptMark&) = default;
};
struct SuperscriptMark {
  friend bool operator==(const SuperscriptMark&, const SuperscriptMark&) = default;
};
struct HiddenMark {
  friend bool operator==(const HiddenMark&, const HiddenMark&) = default;
};

// One formatting property of a run.
struct FormattingMark {
  using Kind = std::variant<BoldMark, ItalicMark, UnderlineMark, StrikeMark, SubscriptMark,
                            SuperscriptMark, HiddenMark>;
  Kind kind;

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  static json::Result<FormattingMark> deserialize(const json::Content& value);
  // The value of an inline's "marks", which must be an array.
  static json::Result<std::vector<FormattingMark>> deserialize_list(const json::Content& value);

  friend bool operator==(const FormattingMark&, const FormattingMark&) = default;
};

// The hyperlink an inline belongs to; the export gives no link for an empty target.
struct Link {
  std::string href;
  std::optional<std::string> title;  // the tooltip

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  static json::Result<Link> deserialize(const json::Content& value);

  friend bool operator==(const Link&, const Link&) = default;
};

// moveFrom and moveTo are the two sides of a tracked move.
enum class RevisionKind : std::uint8_t { Insertion, Deletion, MoveFrom, MoveTo };

// One tracked change that covers an inline.
struct Revision {
  RevisionKind kind = RevisionKind::Insertion;
  std::optional<std::string> id;  // a numeric id as its decimal text
  std::optional<std::string> author;
  std::optional<std::string> date;  // as the document records it, never parsed

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  static json::Result<Revision> deserialize(const json::Content& value);

  friend bool operator==(const Revision&, const Revision&) = default;
};

enum class BreakKind : std::uint8_t { Line, Page, Column };
enum class NoteKind : std::uint8_t { Footnote, Endnote };

// Plain enumerations read from buffered content: "name", {"name": null} or {"name": {}}.
json::Result<BreakKind> read_break_kind(const json::Content& value);
json::Result<NoteKind> read_note_kind(const json::Content& value);

}  // namespace qo::structured
