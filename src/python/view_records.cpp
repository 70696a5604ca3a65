/*
 * Builds the records behind the Python views from the document model: paragraphs, runs, tables,
 * sections, headers and footers. One recursive walk finds the paragraphs, and their plain texts
 * are written into a TextStore that travels with the records. Cell, row, table and section texts
 * are then joined from the texts below them. Records refer to each other and to the store by
 * pointer, span and string_view, so arrays are sized before they are filled, and records and store
 * have to stay together. Runs, styles and alignment are read from the model paragraph when asked
 * for.
 */
#include "python/view_records.h"

#include <algorithm>
#include <unordered_map>

#include "model/block_sdt.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_node.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "model/structured_field.h"
#include "model/table.h"
#include "package/reader/content/paragraph_plain_text.h"

namespace qo::python {
namespace {

// Tabs and breaks count only in runs that sit directly in the paragraph.
std::string run_text(const model::Run& run, bool direct) {
  // Text pieces count in every run; with direct false, whatever is not text is skipped.
  std::string text;
  for (const auto& item : run.content) {
    if (const auto* piece = std::get_if<model::run_content::Text>(&item)) {
      text += piece->text;
    } else if (!direct) {
      continue;
    } else if (std::holds_alternative<model::run_content::Tab>(item)) {
      text += '\t';
    } else if (const auto* brk = std::get_if<model::run_content::Break>(&item)) {
      // A page break becomes a form feed, and a break of any other type a line feed.
      text += brk->break_type == "page" ? '\f' : '\n';
    }
  }
  return text;
}

RunView run_view(const model::Run& run, bool direct) {
  RunView view;
  view.text = run_text(run, direct);
  // Without formatting the remaining fields keep their defaults.
  if (!run.formatting) return view;
  const auto& f = *run.formatting;
  view.bold = f.bold;
  view.italic = f.italic;
  if (f.underline) view.underline = f.underline->style;
  view.strike = f.strike;
  // The stored size is twice the one shown: 24 becomes 12.0.
  if (f.font_size) view.font_size = *f.font_size * 0.5;
  // The h_ansi name is used only when ascii is absent; with neither, the font family stays unset.
  if (f.font_family) view.font_family = f.font_family->ascii ? f.font_family->ascii : f.font_family->h_ansi;
  if (f.color) view.color = f.color->rgb;
  view.style_id = f.style_id;
  return view;
}

// A field's own result runs leave out the fields and links nested in its result, which hold
// their runs themselves; the result's items have them all, in order.
template <class Visit>
void for_each_field_result_run(const std::optional<model::StructuredFieldContent>& result,
                               const std::vector<model::Run>& own_runs, Visit& visit) {
  // Without inline nodes there is no ordered list of the result's items, so the field's own runs
  // are all there is to show.
  if (!result || !result->inline_nodes) {
    for (const auto& run : own_runs) visit(run, false);
    return;
  }
  for (const auto& node : *result->inline_nodes) {
    if (const auto* run = node.get_if<model::Run>()) {
      visit(*run, false);
    } else if (const auto* link = node.get_if<model::Hyperlink>()) {
      for (const auto& child : link->children) {
        if (const auto* nested = child.get_if<model::Run>()) visit(*nested, false);
      }
    } else if (const auto* simple = node.get_if<model::SimpleField>()) {
      // Each nested field makes its own choice between inline nodes and own runs, to whatever
      // depth fields are nested.
      for_each_field_result_run(simple->structured_result, simple->content, visit);
    } else if (const auto* complex = node.get_if<model::ComplexField>()) {
      for_each_field_result_run(complex->structured_result, complex->field_result, visit);
    }
  }
}

// Calls `visit(run, direct)` for each run the paragraph's views show, in order.
template <class Visit>
void for_each_view_run(const model::Paragraph& paragraph, Visit&& visit) {
  for (const auto& item : paragraph.content) {
    const auto* node = std::get_if<model::InlineNode>(&item);
    // Paragraph content that is not an inline node shows no runs.
    if (node == nullptr) continue;
    if (const auto* run = node->get_if<model::Run>()) {
      // The one place that passes direct as true; runs inside links and fields lose their tabs and
      // breaks.
      visit(*run, true);
    } else if (const auto* link = node->get_if<model::Hyperlink>()) {
      for (const auto& child : link->children) {
        if (const auto* nested = child.get_if<model::Run>()) visit(*nested, false);
      }
    } else if (const auto* simple = node->get_if<model::SimpleField>()) {
      for_each_field_result_run(simple->structured_result, simple->content, visit);
    } else if (const auto* complex = node->get_if<model::ComplexField>()) {
      for_each_field_result_run(complex->structured_result, complex->field_result, visit);
    }
  }
}

// The texts of `items`, the empty ones left out when `skip_empty`, joined by `separator`. A
// lone text is the joined text itself, so it is not stored again.
template <class Items>
std::string_view joined(const Items& items, char separator, bool skip_empty, TextStore& texts) {
  // This first pass measures, so that the store is asked once for the exact size.
  std::size_t size = 0;
  std::size_t count = 0;
  std::string_view lone;
  for (const auto& item : items) {
    if (skip_empty && item.text.empty()) continue;
    size += item.text.size();
    ++count;
    lone = item.text;
  }
  if (count == 0) return std::string_view("");
  // The result views the item's own text, which must therefore live as long as the joined text is
  // used.
  if (count == 1) return lone;
  // The texts "ab", "" and "cde" take 5 + 2 - 1 = 6 bytes when empty ones are skipped, and 5 + 3 -
  // 1 = 7 when they are kept.
  return texts.write(size + count - 1, [&](char* out) {
    bool first = true;
    for (const auto& item : items) {
      // Must skip exactly what the first pass skipped, or the copy would not match the size
      // reserved.
      if (skip_empty && item.text.empty()) continue;
      if (!first) *out++ = separator;
      out = std::ranges::copy(item.text, out).out;
      first = false;
    }
  });
}

// The non-empty texts joined by line breaks.
std::string_view paragraphs_text(std::span<const ParagraphView> paragraphs, TextStore& texts) {
  return joined(paragraphs, '\n', true, texts);
}

// Asks for the size first and then writes in place, which saves a temporary string. Both reader
// calls must get the same content, as the writer is given no bound.
ParagraphView view_of(const model::Shared<model::Paragraph>& handle, TextStore& texts) {
  const auto& content = handle->content;
  const std::string_view text = texts.write(reader::paragraph_plain_text_size(content), [&](char* out) {
    reader::write_paragraph_plain_text(content, out);
  });
  return ParagraphView{handle, text};
}

// Declared ahead because table_view calls paragraphs_in and append_views_in before they are
// defined.
std::size_t paragraphs_in(std::span<const model::BlockContent> blocks);
void append_views_in(std::span<const model::BlockContent> blocks, TextStore& texts,
                     std::vector<ParagraphView>& views);
std::vector<ParagraphView> views_in(std::span<const model::BlockContent> blocks, TextStore& texts);

// Calls `visit(handle)` for the shared handle of every paragraph `collect_paragraphs` would
// list, in the same order.
template <class Visit>
void for_each_paragraph_handle(std::span<const model::BlockContent> blocks, Visit& visit) {
  // Recurses through table cells, row by row, and through block controls, so paragraphs of nested
  // tables are visited too, at their place in the order.
  for (const auto& block : blocks) {
    if (const auto* paragraph = block.get_if<model::Paragraph>()) {
      visit(*paragraph);
    } else if (const auto* table = block.get_if<model::Table>()) {
      for (const auto& row : (*table)->rows) {
        for (const auto& cell : row.cells) for_each_paragraph_handle(cell.content, visit);
      }
    } else if (const auto* control = block.get_if<model::BlockSdt>()) {
      for_each_paragraph_handle((*control)->content, visit);
    }
  }
}

// The tables already made, by the model table they show.
using TableMemo = std::unordered_map<const model::Table*, const TableView*>;

// Declared ahead because it and tables_in call each other, once for each level of nesting.
const TableView& table_view(const model::Table& table, TableMemo& memo, TableViews& views);

// Returns pointers into views.records, so that container has to keep its elements in place while
// later tables are added.
std::vector<const TableView*> tables_in(std::span<const model::BlockContent> blocks, TableMemo& memo,
                                        TableViews& views) {
  std::vector<const model::Table*> tables;
  model::collect_tables(blocks, tables);
  std::vector<const TableView*> found;
  found.reserve(tables.size());
  for (const auto* table : tables) found.push_back(&table_view(*table, memo, views));
  return found;
}

const TableView& table_view(const model::Table& table, TableMemo& memo, TableViews& views) {
  // A table reached a second time, for instance from an enclosing list and from its cell, gets the
  // record already made.
  if (const auto found = memo.find(&table); found != memo.end()) return *found->second;
  TableView view;
  // Counted first, so that the arrays the rows and cells view never move while they fill.
  std::size_t cell_count = 0;
  std::size_t paragraph_count = 0;
  for (const auto& row : table.rows) {
    cell_count += row.cells.size();
    // Includes the paragraphs of nested tables, just as append_views_in below adds them, so the
    // reserved size matches what is filled in.
    for (const auto& cell : row.cells) paragraph_count += paragraphs_in(cell.content);
  }
  view.rows.reserve(table.rows.size());
  view.cells.reserve(cell_count);
  view.paragraphs.reserve(paragraph_count);
  for (const auto& row : table.rows) {
    const std::size_t first_cell = view.cells.size();
    for (const auto& cell : row.cells) {
      const std::size_t first_paragraph = view.paragraphs.size();
      append_views_in(cell.content, views.texts, view.paragraphs);
      CellView& cell_view = view.cells.emplace_back();
      // Runs from the first paragraph this cell added to the current end. If earlier cells added 2
      // paragraphs and this one adds 1, the span covers index 2 alone.
      cell_view.paragraphs = std::span<const ParagraphView>(view.paragraphs).subspan(first_paragraph);
      // Nested tables go into records of their own, so this table's arrays stay as they are.
      cell_view.tables = tables_in(cell.content, memo, views);
      // Since the paragraphs include those of nested tables, so does the cell's text.
      cell_view.text = paragraphs_text(cell_view.paragraphs, views.texts);
    }
    // Adds up over all tables made into these views, nested ones included; a table found in the
    // memo returns earlier and is not counted twice.
    views.cells += row.cells.size();
    RowView& row_view = view.rows.emplace_back();
    row_view.cells = std::span<const CellView>(view.cells).subspan(first_cell);
    // Empty cells are kept so that columns keep their position: "a", "" and "b" give two tabs
    // between a and b.
    row_view.text = joined(row_view.cells, '\t', false, views.texts);
  }
  // Only a row with no text at all is left out; a row of two empty cells has a tab as its text and
  // keeps its line.
  view.text = joined(view.rows, '\n', true, views.texts);
  view.column_widths = table.column_widths;
  // The move must hand the vectors' buffers over rather than copy them, since the spans set above
  // point into them.
  const TableView& made = views.records.emplace_back(std::move(view));
  // Entered once the record has its final address; the tables nested in it were entered before.
  memo.emplace(&table, &made);
  return made;
}

std::size_t paragraphs_in(std::span<const model::BlockContent> blocks) {
  std::size_t count = 0;
  auto count_one = [&count](const model::Shared<model::Paragraph>&) { ++count; };
  for_each_paragraph_handle(blocks, count_one);
  return count;
}

void append_views_in(std::span<const model::BlockContent> blocks, TextStore& texts,
                     std::vector<ParagraphView>& views) {
  auto view_one = [&](const model::Shared<model::Paragraph>& handle) { views.push_back(view_of(handle, texts)); };
  for_each_paragraph_handle(blocks, view_one);
}

std::vector<ParagraphView> views_in(std::span<const model::BlockContent> blocks, TextStore& texts) {
  std::vector<ParagraphView> views;
  // Sized by the same walk that fills it, so the vector is allocated once.
  views.reserve(paragraphs_in(blocks));
  append_views_in(blocks, texts, views);
  return views;
}

}  // namespace

std::string paragraph_text(const model::Paragraph& paragraph) {
  return reader::paragraph_plain_text(paragraph.content);
}

std::unique_ptr<ParagraphViews> paragraph_view(const model::Paragraph& paragraph) {
  auto views = std::make_unique<ParagraphViews>();
  // No block supplies a handle here, so one is made from the paragraph itself.
  views->paragraphs.push_back(view_of(model::Shared<model::Paragraph>(paragraph), views->texts));
  return views;
}

std::vector<RunView> paragraph_runs(const model::Paragraph& paragraph) {
  std::vector<RunView> runs;
  for_each_view_run(paragraph, [&](const model::Run& run, bool direct) {
    runs.push_back(run_view(run, direct));
  });
  return runs;
}

// Empty both when the paragraph has no formatting and when its formatting names no style.
std::optional<std::string> paragraph_style(const model::Paragraph& paragraph) {
  return paragraph.formatting ? paragraph.formatting->style_id : std::nullopt;
}

std::optional<std::string> paragraph_alignment(const model::Paragraph& paragraph) {
  return paragraph.formatting ? paragraph.formatting->alignment : std::nullopt;
}

std::unique_ptr<ParagraphViews> paragraph_views(std::span<const model::BlockContent> blocks) {
  auto views = std::make_unique<ParagraphViews>();
  views->paragraphs = views_in(blocks, views->texts);
  return views;
}

std::unique_ptr<TableViews> table_views(std::span<const model::BlockContent> blocks) {
  auto views = std::make_unique<TableViews>();
  // Keyed by the addresses of model tables, so it serves this one call and is dropped with it.
  TableMemo memo;
  views->tables = tables_in(blocks, memo, *views);
  return views;
}

SectionView section_view(const model::SectionRange& section,
                         std::span<const model::BlockContent> blocks) {
  const auto& p = section.properties;
  // The range's own id wins over the one in its properties. The last three fields start empty and
  // are filled below, paragraphs before the text joined from them.
  SectionView view{section.id ? section.id : p.section_id,
                   p.page_width, p.page_height, p.orientation, p.margin_top, p.margin_bottom,
                   p.margin_left, p.margin_right, {}, {}, {}};
  view.paragraphs = views_in(blocks, view.texts);
  view.text = paragraphs_text(view.paragraphs, view.texts);
  return view;
}

std::vector<HeaderFooterView> header_footer_views(
    const std::optional<std::vector<model::HeaderFooterEntry>>& entries) {
  std::vector<HeaderFooterView> views;
  // An absent list and an empty one both give no views.
  if (!entries) return views;
  for (const auto& entry : *entries) {
    HeaderFooterView view{entry.key, entry.record.hdr_ftr_type, {}, {}, {}};
    view.paragraphs = views_in(entry.record.content, view.texts);
    view.text = paragraphs_text(view.paragraphs, view.texts);
    // The text may point into the view's own store, so moving a view must leave the stored
    // characters where they are.
    views.push_back(std::move(view));
  }
  return views;
}

std::span<const model::Paragraph* const> body_paragraphs(const edit::Document& document) {
  return document.paragraphs().in_order();
}

// Joins the non-empty body paragraphs with line feeds, so "A", "" and "B" give "A\nB". It builds a
// plain string and needs no view records.
std::string document_text(const edit::Document& document) {
  const auto paragraphs = body_paragraphs(document);
  std::string out;
  for (const auto* paragraph : paragraphs) {
    auto text = paragraph_text(*paragraph);
    if (text.empty()) continue;
    // Only non-empty texts are ever appended, so an empty result means that no paragraph has come
    // before.
    if (!out.empty()) out += '\n';
    out += text;
  }
  return out;
}

}  // namespace qo::python
