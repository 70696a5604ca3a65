#pragma once
// Tracked changes that touched what a primitive paints: a text revision, a structural one (a
// paragraph mark, table, row or cell) and the bare kind of a list marker's revision. These
// share nothing with the structured export's revision records.
#include <cstdint>
#include <optional>
#include <string>

namespace qo::display {

enum class RevisionKind : std::uint8_t { Ins, Del };
enum class StructuralRevisionKind : std::uint8_t { Ins, Del, Merge };
enum class StructuralRevisionScope : std::uint8_t { Pmark, Table, Row, Cell };

struct Revision {
  std::string author;
  std::string date;
  std::string revision_id;
  RevisionKind kind = RevisionKind::Ins;

  bool operator==(const Revision&) const = default;
};

struct StructuralRevision {
  StructuralRevisionScope scope = StructuralRevisionScope::Pmark;
  std::string author;
  std::optional<std::string> date;
  std::string revision_id;
  StructuralRevisionKind kind = StructuralRevisionKind::Ins;
  std::optional<std::uint64_t> row_index;
  std::optional<std::uint64_t> col_index;

  bool operator==(const StructuralRevision&) const = default;
};

}  // namespace qo::display
