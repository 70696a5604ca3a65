#pragma once
// Content controls around rows of a table or around cells of a row. The document model keeps
// such rows and cells as plain rows and cells of their table (a control around exactly one cell
// excepted, which it holds as a block control in the cell), so these controls are known only
// from the package XML, placed by the rows and cells they wrap.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/structured/anchor.h"
#include "model/sdt_properties.h"
#include "xml/xml_node.h"

namespace qo::source {

struct TableControl {
  model::SdtProperties properties;
  structured::Anchor anchor;  // the w:sdt element in its part
  std::uint32_t row = 0;      // the first row wrapped, or the row whose cells are wrapped
  std::optional<std::uint32_t> first_cell;  // set for a control around cells of one row
  std::uint32_t count = 0;                  // the rows, or the cells, wrapped
  friend bool operator==(const TableControl&, const TableControl&) = default;
};

// The part and digest that anchors name.
struct AnchorPart {
  std::string part;
  std::string part_sha256;
};

// Appends the controls of the table element `table`, whose path in its part is `table_path`:
// rows and cells are counted as the table reader finds them (through w:customXml, w:smartTag
// and the other wrappers it reads in place, and through every w:sdt), and each control records
// the range it wraps. Controls around rows come first, then those around cells row by row, each
// kind in document order.
void find_table_controls(const xml::XmlElement& table, const std::vector<std::uint32_t>& table_path,
                         const AnchorPart& part, std::vector<TableControl>& out);

// True when a w:sdt may be one of those controls: its first w:sdtContent is missing or holds a
// w:tr or w:tc among the children the readers see. Cheap: looks at that content's children only.
bool may_wrap_rows_or_cells(const xml::XmlElement& sdt);

}  // namespace qo::source
