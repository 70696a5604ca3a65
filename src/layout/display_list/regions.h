#pragma once
// The areas of a page outside its body, each with primitives of its own: the header, the
// footer and the footnote and endnote areas.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/display_list/display_number.h"
#include "layout/display_list/primitive.h"

namespace qo::display {

enum class HfRegionKind : std::uint8_t { Header, Footer };

struct HfRegion {
  std::string r_id;  // the header or footer part shown
  HfRegionKind kind = HfRegionKind::Header;
  DisplayNumber y;
  DisplayNumber height;
  std::vector<Primitive> primitives;

  bool operator==(const HfRegion&) const = default;
};

// Ids are signed: the page builder copies them from the laid-out notes unchanged.
struct NoteRegionNote {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> anchor_doc_start;
  std::optional<std::int64_t> anchor_doc_end;
  std::optional<std::string> label;

  bool operator==(const NoteRegionNote&) const = default;
};

struct NoteRegion {
  std::optional<std::string> kind;  // free text; "endnote" takes pictures from the endnotes
  std::optional<std::string> section_id;
  std::optional<DisplayNumber> y;
  std::optional<DisplayNumber> height;
  std::optional<std::uint64_t> columns;
  std::vector<Primitive> separator_primitives;
  std::vector<Primitive> primitives;
  std::vector<std::int64_t> note_ids;
  std::vector<NoteRegionNote> notes;

  bool operator==(const NoteRegion&) const = default;
};

}  // namespace qo::display
