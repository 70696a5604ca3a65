/*
 * Turns a story's blocks into WordprocessingML text, appending to one growing string and recursing
 * through table cells and block content controls. append_block picks the writer by the kind of
 * block; append_block_list drives it in order and first works out, through field_end_marks, which
 * block has to carry the end mark of a field begun earlier. Those marks travel in the context's
 * owed_field_ends, filled just before a block is written and cleared just after. An error stops
 * the walk and leaves partial text in the string, so write_blocks and write_block_list drop it on
 * failure.
 */
#include "package/writer/serialize/block_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/raw_inline_xml.h"
#include "package/writer/serialize/inline_writer.h"
#include "package/writer/serialize/paragraph_writer.h"
#include "package/writer/serialize/sdt_properties_writer.h"
#include "package/writer/serialize/table_properties_writer.h"
#include "xml/fragment_validation.h"
#include "xml/number_format.h"

namespace qo::writer {
namespace {

// More columns than a table may have; a crafted span that reaches it writes no grid.
constexpr std::uint64_t kMaxGridColumns = 16384;
// Widths beyond any page; keeps the spread arithmetic exact.
constexpr double kMaxGridWidth = 9007199254740992.0;
constexpr std::int64_t kDefaultTableWidth = 9360;

// Sticks at the largest value instead of wrapping, so huge spans in a row cannot add up to a
// small, believable column count.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                           : a + b;
}

// floor(x + 0.5), at least 1, held below 2^53.
std::int64_t rounded_width(double value) {
  // The cap comes before the cast because converting a double outside the integer's range is
  // undefined. 0.3 rounds to 0 and is lifted to 1; 120.5 becomes 121.
  const double r = std::floor(std::min(value, kMaxGridWidth) + 0.5);
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(r));
}

bool usable_width(double value) { return std::isfinite(value) && value > 0; }

// The columns a cell takes up, at least 1, so spread can divide by it. A missing, negative or
// non-finite span counts as 1, and so does 0, which the last line lifts; 2.5 rounds to 3.
std::uint64_t cell_span(const model::TableCell& cell) {
  if (!cell.formatting || !cell.formatting->grid_span) return 1;
  const double span = *cell.formatting->grid_span;
  if (!std::isfinite(span) || span < 0) return 1;
  const double r = std::floor(std::min(span, 1e18) + 0.5);
  return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(r));
}

// Unlike cell_span this may give 0, since a row need not skip any grid columns: 0.4 rounds down to
// none.
std::uint64_t grid_count(const std::optional<double>& value) {
  if (!value || !std::isfinite(*value) || *value <= 0) return 0;
  return static_cast<std::uint64_t>(std::floor(std::min(*value, 1e18) + 0.5));
}

// The columns a row covers: its cells' spans plus the grid columns before and after it.
std::uint64_t row_columns(const model::TableRow& row) {
  std::uint64_t total = 0;
  for (const model::TableCell& cell : row.cells) total = saturating_add(total, cell_span(cell));
  if (row.formatting) {
    total = saturating_add(total, grid_count(row.formatting->grid_before));
    total = saturating_add(total, grid_count(row.formatting->grid_after));
  }
  return total;
}

// Splits total into whole widths, the first columns taking the remainder: 100 over 3 gives base 33
// and extra 1, so 34, 33, 33. With fewer units than columns the floor of 1 wins and the sum grows:
// 2 over 5 gives five ones. count must not be 0, as it divides.
void spread(std::int64_t total, std::uint64_t count, std::vector<std::int64_t>& out) {
  const auto n = static_cast<std::int64_t>(count);
  const std::int64_t base = total / n;
  const std::int64_t extra = total - base * n;
  for (std::int64_t i = 0; i < n; ++i) out.push_back(std::max<std::int64_t>(1, base + (i < extra ? 1 : 0)));
}

// A row's widths spread over its columns, when every cell has a usable width and the spans
// add up to the column count.
std::optional<std::vector<std::int64_t>> row_spread(const model::TableRow& row, std::uint64_t count) {
  // The cells are checked in full before any width is spread, so a row is used whole or not at
  // all. grid_before and grid_after are not in this sum: 2 single cells and one skipped column do
  // not match a count of 3.
  std::uint64_t columns = 0;
  for (const model::TableCell& cell : row.cells) {
    if (!cell.formatting || !cell.formatting->width || !usable_width(cell.formatting->width->value)) {
      return std::nullopt;
    }
    columns = saturating_add(columns, cell_span(cell));
  }
  // Matching count, which the caller holds to kMaxGridColumns, also bounds the reserve and the
  // spreading below.
  if (columns != count) return std::nullopt;
  std::vector<std::int64_t> widths;
  widths.reserve(count);
  for (const model::TableCell& cell : row.cells) {
    spread(rounded_width(cell.formatting->width->value), cell_span(cell), widths);
  }
  return widths;
}

// Raw XML kept in the model goes out as it stands, so it is first checked against the expected
// prefix and local name; a failure becomes the caller's error.
WriteResult validated_copy(std::string_view fragment, std::string_view prefix, std::string_view local) {
  if (auto checked = xml::validate_raw_fragment(fragment, prefix, local); !checked) {
    return std::unexpected(std::move(checked.error()));
  }
  return std::string(fragment);
}


// The block a field that runs on over `count` blocks after block `start` ends in. Raw XML blocks
// stand between the blocks a reader counts, so they are passed over; none when the list ends
// first (the field then stays open to the end of the story, as it was read).
std::optional<std::size_t> field_end_block(std::span<const model::BlockContent> blocks, std::size_t start,
                                           std::size_t count) {
  // count must be at least 1, or the decrement wraps. With a paragraph, a raw block, a table and a
  // paragraph, start 0 and count 2, the raw block is skipped, the table leaves 1 and the last
  // paragraph, index 3, is the answer.
  for (std::size_t at = start + 1; at < blocks.size(); ++at) {
    if (blocks[at].get_if<model::RawInlineXml>() != nullptr) continue;
    if (--count == 0) return at;
  }
  return std::nullopt;
}

bool properties_worth_writing(const model::SdtProperties& p) {
  return p.sdt_type != "richText" || p.id || p.alias || p.tag || p.lock || p.placeholder ||
         p.showing_placeholder.has_value();
}

AppendResult write_block_sdt(std::string& out, const model::BlockSdt& control, SerializerContext& context) {
  out += "<w:sdt>";
  const model::SdtProperties& p = control.properties;
  // Kept raw properties win over the modelled ones; writing both would give the control two
  // w:sdtPr elements.
  if (p.raw_properties_xml) {
    auto kept = validated_copy(*p.raw_properties_xml, "w", "sdtPr");
    if (!kept) return std::unexpected(std::move(kept.error()));
    out += *kept;
  } else if (properties_worth_writing(p)) {
    out += write_sdt_properties(p);
  }
  if (p.raw_end_properties_xml) {
    auto kept = validated_copy(*p.raw_end_properties_xml, "w", "sdtEndPr");
    if (!kept) return std::unexpected(std::move(kept.error()));
    out += *kept;
  }
  if (control.content.empty()) {
    out += "<w:sdtContent/>";
  } else {
    out += "<w:sdtContent>";
    if (auto done = append_block_list(out, control.content, context); !done) return done;
    out += "</w:sdtContent>";
  }
  out += "</w:sdt>";
  return {};
}

template <class Change>
std::span<const Change> changes_of(const std::optional<std::vector<Change>>& changes) {
  return changes ? std::span<const Change>(*changes) : std::span<const Change>();
}

AppendResult write_table(std::string& out, const model::Table& table, SerializerContext& context) {
  out += "<w:tbl>";
  std::string properties =
      write_tbl_pr(table.formatting ? &*table.formatting : nullptr, changes_of(table.property_changes));
  const std::vector<std::int64_t> grid = table_grid_widths(table);
  // The schema wants w:tblPr ahead of w:tblGrid, so an empty one stands in when a grid follows.
  if (properties.empty() && !grid.empty()) properties = "<w:tblPr/>";
  out += properties;
  if (!grid.empty()) {
    out += "<w:tblGrid>";
    for (const std::int64_t width : grid) {
      out += "<w:gridCol w:w=\"";
      out += std::to_string(width);
      out += "\"/>";
    }
    out += "</w:tblGrid>";
  }
  for (const model::TableRow& row : table.rows) {
    out += "<w:tr>";
    out += write_tr_pr(row.formatting ? &*row.formatting : nullptr, changes_of(row.property_changes),
                       row.structural_change ? &*row.structural_change : nullptr);
    for (const model::TableCell& cell : row.cells) {
      out += "<w:tc>";
      out += write_tc_pr(cell.formatting ? &*cell.formatting : nullptr, changes_of(cell.property_changes),
                         cell.structural_change ? &*cell.structural_change : nullptr);
      if (cell.content.empty()) {
        // An end mark owed to this table still needs a paragraph to stand in.
        const std::string ends = write_owed_field_ends(context);
        out += ends.empty() ? "<w:p/>" : "<w:p>" + ends + "</w:p>";
      } else if (auto done = append_block_list(out, cell.content, context); !done) {
        return done;
      }
      out += "</w:tc>";
    }
    out += "</w:tr>";
  }
  out += "</w:tbl>";
  return {};
}

}  // namespace

// Tries the kept column widths, then one row's cell widths, then an even split of the table's
// width.
std::vector<std::int64_t> table_grid_widths(const model::Table& table) {
  std::vector<std::int64_t> widths;
  if (table.column_widths) {
    for (const double width : *table.column_widths) {
      // Unusable entries are left out, so 100, 0, 200 gives two columns; if none is usable the
      // list's length still serves as the column count below.
      if (usable_width(width)) widths.push_back(rounded_width(width));
    }
    if (!widths.empty()) return widths;
  }
  std::uint64_t count = 0;
  if (table.column_widths && !table.column_widths->empty()) {
    count = table.column_widths->size();
  } else {
    for (const model::TableRow& row : table.rows) count = std::max(count, row_columns(row));
  }
  if (count == 0 || count > kMaxGridColumns) return widths;
  std::optional<std::vector<std::int64_t>> chosen;
  std::size_t chosen_cells = 0;
  for (const model::TableRow& row : table.rows) {
    // The fitting row with the most cells wins, and a tie keeps the earlier one: of rows with 2, 3
    // and 3 cells the second is chosen.
    if (chosen && row.cells.size() <= chosen_cells) continue;
    if (auto candidate = row_spread(row, count)) {
      chosen = std::move(candidate);
      chosen_cells = row.cells.size();
    }
  }
  if (chosen) return std::move(*chosen);
  std::int64_t total = kDefaultTableWidth;
  // Only a dxa width is taken, since that is the unit of w:gridCol. Without one, 4 columns share
  // the default as 2340 each.
  if (table.formatting && table.formatting->width && table.formatting->width->type == "dxa" &&
      usable_width(table.formatting->width->value)) {
    total = rounded_width(table.formatting->width->value);
  }
  spread(total, count, widths);
  return widths;
}

// Looks at fields placed directly in the paragraphs of this list; a table or control in it gets
// its own pass when its content reaches append_block_list.
std::vector<FieldEndMark> field_end_marks(std::span<const model::BlockContent> blocks) {
  std::vector<FieldEndMark> marks;
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    const auto* paragraph = blocks[at].get_if<model::Paragraph>();
    if (paragraph == nullptr) continue;
    for (const model::ParagraphContent& item : paragraph->get().content) {
      const auto* node = std::get_if<model::InlineNode>(&item);
      const model::ComplexField* field = node ? node->get_if<model::ComplexField>() : nullptr;
      // A zero count means the field owes no mark to a later block; skipping it also keeps
      // field_end_block's countdown from wrapping.
      const std::size_t count = field ? spanned_block_count(*field) : 0;
      if (count == 0) continue;
      if (const auto end = field_end_block(blocks, at, count)) {
        marks.push_back({*end, field_mark_properties(*field)});
      }
    }
  }
  // Fields that close in one block close innermost first, which is the reverse of their order
  // of beginning.
  std::ranges::stable_sort(marks, [](const FieldEndMark& a, const FieldEndMark& b) { return a.block > b.block; });
  // The stable descending order reversed gives ascending blocks with later fields first. Fields A
  // ending in block 3, C in 2 and B in 3, begun in that order, sort to A, B, C and reverse to C,
  // B, A.
  std::ranges::reverse(marks);
  return marks;
}

AppendResult append_block_list(std::string& out, std::span<const model::BlockContent> blocks,
                               SerializerContext& context) {
  const std::vector<FieldEndMark> marks = field_end_marks(blocks);
  std::size_t next_mark = 0;
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    // Noted before the loop below moves the cursor past this block's marks. Marks handed down from
    // an enclosing block are not cleared here when this block owes none of its own.
    const bool owes = next_mark < marks.size() && marks[next_mark].block == at;
    for (; next_mark < marks.size() && marks[next_mark].block == at; ++next_mark) {
      context.owed_field_ends.push_back(marks[next_mark].properties);
    }
    // The result is held until the owed marks are cleared, so an error return does not leave them
    // in the context for a later write.
    auto done = append_block(out, blocks[at], context);
    // A block with no paragraph to hold its marks (an empty content control) drops them.
    if (owes) context.owed_field_ends.clear();
    if (!done) return done;
  }
  return {};
}

WriteResult write_block_list(std::span<const model::BlockContent> blocks, SerializerContext& context) {
  std::string out;
  if (auto done = append_block_list(out, blocks, context); !done) return std::unexpected(std::move(done.error()));
  return out;
}

// A block of a kind not listed here adds nothing and counts as success.
AppendResult append_block(std::string& out, const model::BlockContent& block, SerializerContext& context) {
  if (const auto* paragraph = block.get_if<model::Paragraph>()) return append_paragraph(out, paragraph->get(), context);
  if (const auto* table = block.get_if<model::Table>()) return write_table(out, table->get(), context);
  if (const auto* control = block.get_if<model::BlockSdt>()) return write_block_sdt(out, control->get(), context);
  if (const auto* raw = block.get_if<model::RawInlineXml>()) {
    const std::string& xml = raw->get().xml;
    if (auto checked = xml::validate_replayed_fragment(xml); !checked) {
      return std::unexpected(std::move(checked.error()));
    }
    out += xml;
  }
  return {};
}

WriteResult write_blocks(const model::BlockContent& block, SerializerContext& context) {
  std::string out;
  if (auto done = append_block(out, block, context); !done) return std::unexpected(std::move(done.error()));
  return out;
}

}  // namespace qo::writer
