/*
 * Reads a w:tbl into a table record, filling rows and cells where they finally live. read_table
 * reads the table's own attributes, then each w:tr; read_row_child picks the cells out of a row,
 * also from inside content controls, and read_cell gets a cell's blocks from read_block_content,
 * through which nested tables are reached. Tables, rows, cells and the blocks added here are
 * counted against the context's shared parse budget, and the first error ends the read and drops
 * the table built so far. Once the last row is in, rows with a lone cell are widened to the grid.
 */
#include "package/reader/content/table_reader.h"

#include <algorithm>

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "package/reader/content/block_reader.h"
#include "package/reader/content/element_searches.h"
#include "package/reader/properties/revision_readers.h"
#include "package/reader/properties/sdt_properties_reader.h"
#include "package/reader/properties/table_properties_reader.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using Error = package::DocxParseError;

// A w:gridCol without a readable width is kept as 0, so the number of widths stays the number of
// grid columns, which widen_single_cell_rows relies on. A grid without any positive width yields
// none: 0, 0 is dropped, while 0, 2400 is kept whole.
std::optional<std::vector<double>> read_column_widths(const XmlElement& table) {
  const XmlElement* grid = xml::find_child(table, "w", "tblGrid");
  if (grid == nullptr) return std::nullopt;
  std::vector<double> widths;
  bool any_positive = false;
  for (const xml::XmlNode& node : grid->children) {
    const XmlElement* col = node.as_element();
    if (col == nullptr || !xml::qname_matches(col->name, "w", "gridCol")) continue;
    widths.push_back(col->attr_number("w", "w").value_or(0.0));
    any_positive = any_positive || widths.back() > 0;
  }
  if (!any_positive) return std::nullopt;
  return widths;
}

// Sums the grid columns the row's cells take, a cell without a span counting as one: spans of 2
// and none give 3. Columns skipped before or after the cells are not counted.
double row_span(const model::TableRow& row) {
  double span = 0;
  for (const model::TableCell& cell : row.cells) {
    span += (cell.formatting && cell.formatting->grid_span) ? *cell.formatting->grid_span : 1.0;
  }
  return span;
}

// A lone cell in a row spans the grid left between the row's skipped columns.
void widen_single_cell_rows(model::Table& table) {
  // The grid is the larger of the column count and the widest row, so a table without usable
  // widths still gets one: rows of one and three plain cells give a grid of 3.
  double grid = table.column_widths ? static_cast<double>(table.column_widths->size()) : 0.0;
  for (const model::TableRow& row : table.rows) grid = std::max(grid, row_span(row));
  if (grid <= 1) return;
  for (model::TableRow& row : table.rows) {
    if (row.cells.size() != 1) continue;
    model::TableCell& cell = row.cells.front();
    // In a grid of 4 with one column skipped before the cell and none after, the span is 4 - 1 =
    // 3. A result of 1 or less needs no span and leaves the cell untouched.
    double span = grid;
    if (row.formatting) {
      span -= row.formatting->grid_before.value_or(0.0) + row.formatting->grid_after.value_or(0.0);
    }
    if (span <= 1) continue;
    if (!cell.formatting) cell.formatting.emplace();
    // A span or vertical merge given by the document wins over the computed one.
    if (cell.formatting->grid_span || cell.formatting->v_merge) continue;
    // The formatting may be shared with other cells through the pool, so this cell takes its own
    // copy first; writing to the shared record would widen those cells as well.
    cell.formatting.unshare().grid_span = span;
  }
}

// Reads each w:`change_name` child of the properties in order, handing `current` to the reader
// beside it, so the current formatting must be read before this is called. Changes the reader
// gives up on are skipped, and a list left empty becomes none.
template <class Change, class Holder, class Reader>
std::optional<std::vector<Change>> read_changes(const XmlElement* properties,
                                                std::string_view change_name,
                                                const Holder& current, Reader read_change) {
  if (properties == nullptr) return std::nullopt;
  std::vector<Change> changes;
  for (const xml::XmlNode& node : properties->children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr || !xml::qname_matches(child->name, "w", change_name)) continue;
    if (auto change = read_change(*child, current)) changes.push_back(std::move(*change));
  }
  if (changes.empty()) return std::nullopt;
  return changes;
}

// Lets through the two values "rest" and "cont"; a missing attribute or another value gives none.
std::optional<std::string> merge_value(const XmlElement& merge, std::string_view attribute) {
  const auto value = merge.attr("w", attribute);
  if (value && (*value == "rest" || *value == "cont")) return std::string(*value);
  return std::nullopt;
}

std::optional<model::TableStructuralChangeInfo> structural(const XmlElement* element,
                                                           const char* type) {
  if (element == nullptr) return std::nullopt;
  return model::TableStructuralChangeInfo{type, read_tracked_change_info(*element), std::nullopt,
                                          std::nullopt};
}

// A cell carries at most one structural change, so the order of the tests decides: an insertion
// hides a deletion, and either hides a merge.
std::optional<model::TableStructuralChangeInfo> cell_change(const XmlElement* tc_pr) {
  if (tc_pr == nullptr) return std::nullopt;
  if (auto change = structural(xml::find_child(*tc_pr, "w", "cellIns"), "tableCellInsertion")) {
    return change;
  }
  if (auto change = structural(xml::find_child(*tc_pr, "w", "cellDel"), "tableCellDeletion")) {
    return change;
  }
  const XmlElement* merge = xml::find_child(*tc_pr, "w", "cellMerge");
  auto change = structural(merge, "tableCellMerge");
  // A change exists here just when `merge` is not null, which makes the dereferences below valid.
  if (change) {
    change->v_merge = merge_value(*merge, "vMerge");
    change->v_merge_orig = merge_value(*merge, "vMergeOrig");
  }
  return change;
}

// The records of a table are filled where they finally live, and what is read around the
// nested content is read in functions of their own: a level of nested tables then keeps only a
// few pointers on the stack, and the nesting the limits admit fits a small thread's stack.

[[gnu::noinline]] void read_cell_formatting(const XmlElement* tc_pr, CellPropertiesPool* pool,
                                            model::TableCell& cell) {
  // Without a pool, or without a w:tcPr to look up, the properties are read directly. On a miss,
  // the digest from the lookup is passed back to remember, together with the formatting just read.
  if (pool == nullptr || tc_pr == nullptr) {
    cell.formatting = read_cell_properties(tc_pr);
  } else if (const auto lookup = pool->find(*tc_pr); lookup.record != nullptr) {
    cell.formatting = *lookup.record;
  } else {
    cell.formatting = read_cell_properties(tc_pr);
    pool->remember(*tc_pr, lookup.digest, cell.formatting);
  }
}

// Runs after read_cell_formatting, since the property changes are read against the cell's current
// formatting.
[[gnu::noinline]] void read_cell_changes(const XmlElement* tc_pr, model::TableCell& cell) {
  cell.property_changes = read_changes<model::TableCellPropertyChange>(
      tc_pr, "tcPrChange", cell.formatting, read_tc_pr_change);
  cell.structural_change = cell_change(tc_pr);
}

[[gnu::noinline]] void read_row_attributes(const XmlElement& tr, model::TableRow& row) {
  const XmlElement* tr_pr = xml::find_child(tr, "w", "trPr");
  // The formatting comes before the property changes, which take it as their current state. When a
  // row is marked both inserted and deleted, the insertion is the one kept.
  row.formatting = read_row_properties(tr_pr);
  row.property_changes = read_changes<model::TableRowPropertyChange>(tr_pr, "trPrChange",
                                                                     row.formatting, read_tr_pr_change);
  if (tr_pr != nullptr) {
    row.structural_change = structural(xml::find_child(*tr_pr, "w", "ins"), "tableRowInsertion");
    if (!row.structural_change) {
      row.structural_change = structural(xml::find_child(*tr_pr, "w", "del"), "tableRowDeletion");
    }
  }
}

[[gnu::noinline]] void read_table_attributes(const XmlElement& tbl, model::Table& table) {
  const XmlElement* tbl_pr = xml::find_child(tbl, "w", "tblPr");
  table.formatting = read_table_properties(tbl_pr);
  table.property_changes = read_tbl_pr_changes(tbl_pr, table.formatting);
  table.column_widths = read_column_widths(tbl);
}

package::ParseResult read_cell(const ReadContext& context, const XmlElement& tc, std::uint64_t depth,
                               bool in_header_footer, model::TableCell& cell) {
  package::ParseBudget& budget = context.budget;
  if (auto counted = budget.count_table_cell(context.part_name); !counted) return counted;
  const XmlElement* tc_pr = xml::find_child(tc, "w", "tcPr");
  read_cell_formatting(tc_pr, context.cell_properties, cell);
  // Checked before descending, so the recursion stops at the limit: with a nestingDepth of 3, a
  // cell at depth 2 has its content read at 3, and a cell at depth 3 is refused.
  if (depth + 1 > budget.limits.nestingDepth) {
    return std::unexpected(package::resource_limit_error("nestingDepth", context.part_name));
  }
  auto content = read_block_content(context, tc, depth + 1, in_header_footer);
  if (!content) return std::unexpected(std::move(content.error()));
  cell.content = std::move(*content);
  // A cell never ends up without content: an empty one gets an empty paragraph, which is charged
  // to the budget both as a block and as a paragraph.
  if (cell.content.empty()) {
    if (auto counted = budget.count_block(context.part_name); !counted) return counted;
    if (auto counted = budget.count_paragraph(context.part_name); !counted) return counted;
    cell.content.emplace_back(model::Shared<model::Paragraph>::make());
  }
  read_cell_changes(tc_pr, cell);
  return {};
}

// A control around a cell is kept as a block control holding the cell's blocks, so it is listed
// with the cell as its content; its content was read one level deeper, as a control's is.
[[gnu::noinline]] package::ParseResult wrap_cell_in_control(const ReadContext& context, const XmlElement& sdt,
                                                          model::TableCell& cell) {
  if (auto counted = context.budget.count_block(context.part_name); !counted) return counted;
  model::Shared<model::BlockSdt> handle;
  model::BlockSdt& control = handle.unshare();
  control.properties = read_sdt_properties(xml::find_child(sdt, "w", "sdtPr"),
                                           xml::find_child(sdt, "w", "sdtEndPr"), &context.theme);
  control.content = std::move(cell.content);
  // A moved-from vector has no promised contents, so it is cleared before the control goes in as
  // the cell's single block.
  cell.content.clear();
  cell.content.emplace_back(std::move(handle));
  return {};
}

package::ParseResult read_row_child(const ReadContext& context, const XmlElement& child,
                                    std::uint64_t depth, bool in_header_footer, model::TableRow& row) {
  // Cells and controls are told by local name, whatever their prefix; other children of the row
  // are skipped without an error.
  const std::string_view local = xml::local_name(child.name);
  // The new cell is appended first and filled through the reference. That holds because nothing
  // else is appended to this row until read_cell returns; another append could move the cells and
  // leave the reference dangling.
  if (local == "tc") return read_cell(context, child, depth, in_header_footer, row.cells.emplace_back());
  if (local != "sdt") return {};
  // A control around a single cell survives as a block control inside that cell. At row depth 0 a
  // plain cell's content is read at depth 1 and such a wrapped cell's at 2, which leaves room for
  // the added level.
  if (const XmlElement* cell = single_wrapped_cell(child)) {
    model::TableCell& read = row.cells.emplace_back();
    if (auto done = read_cell(context, *cell, depth + 1, in_header_footer, read); !done) return done;
    return wrap_cell_in_control(context, child, read);
  }
  // For other controls, the cells found in the w:sdtContent join the row directly, at the depth of
  // plain cells, and the control itself is not kept.
  const XmlElement* content = xml::find_child(child, "w", "sdtContent");
  if (content == nullptr) return {};
  for (const XmlElement* inner : collect_block_children(*content, true)) {
    if (xml::local_name(inner->name) != "tc") continue;
    if (auto read = read_cell(context, *inner, depth, in_header_footer, row.cells.emplace_back()); !read) {
      return read;
    }
  }
  return {};
}

// Cells are read one level deeper than `depth`, and the cell a content control wraps one more.
package::ParseResult read_table_row(const ReadContext& context, const XmlElement& tr,
                                    std::uint64_t depth, bool in_header_footer, model::TableRow& row) {
  read_row_attributes(tr, row);
  for (const XmlElement* child : collect_block_children(tr, false)) {
    if (auto read = read_row_child(context, *child, depth, in_header_footer, row); !read) return read;
  }
  return {};
}

}  // namespace

std::expected<model::Shared<model::Table>, Error> read_table(const ReadContext& context,
                                                             const XmlElement& tbl,
                                                             std::uint64_t depth,
                                                             bool in_header_footer) {
  package::ParseBudget& budget = context.budget;
  // Counted before the table is allocated, so a table over the budget costs no further work.
  if (auto counted = budget.count_table(context.part_name); !counted) {
    return std::unexpected(std::move(counted.error()));
  }
  model::Shared<model::Table> handle;
  model::Table& table = handle.unshare();
  read_table_attributes(tbl, table);
  for (const XmlElement* child : collect_block_children(tbl, true)) {
    if (!xml::qname_matches(child->name, "w", "tr")) continue;
    if (auto counted = budget.count_table_row(context.part_name); !counted) {
      return std::unexpected(std::move(counted.error()));
    }
    if (auto read = read_table_row(context, *child, depth, in_header_footer, table.rows.emplace_back());
        !read) {
      return std::unexpected(std::move(read.error()));
    }
  }
  // Must follow the loop: the grid depends on the widest row, which is known only when all rows
  // are read.
  widen_single_cell_rows(table);
  return handle;
}

}  // namespace qo::reader
