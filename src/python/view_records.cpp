#include "python/view_records.h"

#include <unordered_map>

#include "model/block_sdt.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_node.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "model/structured_field.h"
#include "model/table.h"
#include "package/reader/paragraph_plain_text.h"

namespace qo::python {
namespace {

// Tabs and breaks count only in runs that sit directly in the paragraph.
std::string run_text(const model::Run& run, bool direct) {
  std::string text;
  for (const auto& item : run.content) {
    if (const auto* piece = std::get_if<model::run_content::Text>(&item)) {
      text += piece->text;
    } else if (!direct) {
      continue;
    } else if (std::holds_alternative<model::run_content::Tab>(item)) {
      text += '\t';
    } else if (const auto* brk = std::get_if<model::run_content::Break>(&item)) {
      text += brk->break_type == "page" ? '\f' : '\n';
    }
  }
  return text;
}

RunView run_view(const model::Run& run, bool direct) {
  RunView view;
  view.text = run_text(run, direct);
  if (!run.formatting) return view;
  const auto& f = *run.formatting;
  view.bold = f.bold;
  view.italic = f.italic;
  if (f.underline) view.underline = f.underline->style;
  view.strike = f.strike;
  if (f.font_size) view.font_size = *f.font_size * 0.5;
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
    if (node == nullptr) continue;
    if (const auto* run = node->get_if<model::Run>()) {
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

template <class Items, class Text>
std::string join_non_empty(const Items& items, Text text_of) {
  std::size_t size = 0;
  for (const auto& item : items) size += text_of(item).size() + 1;
  std::string out;
  out.reserve(size);
  bool first = true;
  for (const auto& item : items) {
    const std::string& text = text_of(item);
    if (text.empty()) continue;
    if (!first) out += '\n';
    out += text;
    first = false;
  }
  return out;
}

// The non-empty texts joined by line breaks, in one allocation.
std::string paragraphs_text(const std::vector<ParagraphView>& paragraphs) {
  std::size_t size = 0;
  for (const auto& view : paragraphs) {
    if (!view.text.empty()) size += view.text.size() + 1;
  }
  std::string out;
  out.reserve(size);
  for (const auto& view : paragraphs) {
    if (view.text.empty()) continue;
    if (!out.empty()) out += '\n';
    out += view.text;
  }
  return out;
}

// Calls `visit(handle)` for the shared handle of every paragraph `collect_paragraphs` would
// list, in the same order.
template <class Visit>
void for_each_paragraph_handle(std::span<const model::BlockContent> blocks, Visit& visit) {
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

const TableView& table_view(const model::Table& table, TableMemo& memo, TableViews& views);

std::vector<const TableView*> tables_in(std::span<const model::BlockContent> blocks, TableMemo& memo,
                                        TableViews& views) {
  std::vector<const model::Table*> tables;
  model::collect_tables(blocks, tables);
  std::vector<const TableView*> found;
  found.reserve(tables.size());
  for (const auto* table : tables) found.push_back(&table_view(*table, memo, views));
  return found;
}

// The cells' texts joined by tabs, in one allocation.
std::string row_text(const std::vector<CellView>& cells) {
  std::size_t size = 0;
  for (const auto& cell : cells) size += cell.text.size() + 1;
  std::string out;
  out.reserve(size);
  for (const auto& cell : cells) {
    if (&cell != &cells.front()) out += '\t';
    out += cell.text;
  }
  return out;
}

const TableView& table_view(const model::Table& table, TableMemo& memo, TableViews& views) {
  if (const auto found = memo.find(&table); found != memo.end()) return *found->second;
  TableView view;
  view.rows.reserve(table.rows.size());
  for (const auto& row : table.rows) {
    RowView row_view;
    row_view.cells.reserve(row.cells.size());
    for (const auto& cell : row.cells) {
      CellView cell_view;
      cell_view.paragraphs = paragraph_views(cell.content);
      cell_view.tables = tables_in(cell.content, memo, views);
      cell_view.text = paragraphs_text(cell_view.paragraphs);
      row_view.cells.push_back(std::move(cell_view));
    }
    views.cells += row_view.cells.size();
    row_view.text = row_text(row_view.cells);
    view.rows.push_back(std::move(row_view));
  }
  view.text = join_non_empty(view.rows, [](const RowView& r) -> const std::string& { return r.text; });
  view.column_widths = table.column_widths;
  const TableView& made = views.records.emplace_back(std::move(view));
  memo.emplace(&table, &made);
  return made;
}

}  // namespace

std::string paragraph_text(const model::Paragraph& paragraph) {
  return reader::paragraph_plain_text(paragraph.content);
}

ParagraphView paragraph_view(const model::Paragraph& paragraph) {
  return ParagraphView{model::Shared<model::Paragraph>(paragraph), paragraph_text(paragraph)};
}

std::vector<RunView> paragraph_runs(const model::Paragraph& paragraph) {
  std::vector<RunView> runs;
  for_each_view_run(paragraph, [&](const model::Run& run, bool direct) {
    runs.push_back(run_view(run, direct));
  });
  return runs;
}

std::optional<std::string> paragraph_style(const model::Paragraph& paragraph) {
  return paragraph.formatting ? paragraph.formatting->style_id : std::nullopt;
}

std::optional<std::string> paragraph_alignment(const model::Paragraph& paragraph) {
  return paragraph.formatting ? paragraph.formatting->alignment : std::nullopt;
}

std::vector<ParagraphView> paragraph_views(std::span<const model::BlockContent> blocks) {
  std::size_t count = 0;
  auto count_one = [&count](const model::Shared<model::Paragraph>&) { ++count; };
  for_each_paragraph_handle(blocks, count_one);
  std::vector<ParagraphView> views;
  views.reserve(count);
  auto view_one = [&views](const model::Shared<model::Paragraph>& handle) {
    views.push_back(ParagraphView{handle, paragraph_text(*handle)});
  };
  for_each_paragraph_handle(blocks, view_one);
  return views;
}

std::unique_ptr<TableViews> table_views(std::span<const model::BlockContent> blocks) {
  auto views = std::make_unique<TableViews>();
  TableMemo memo;
  views->tables = tables_in(blocks, memo, *views);
  return views;
}

SectionView section_view(const model::SectionRange& section,
                         std::span<const model::BlockContent> blocks) {
  const auto& p = section.properties;
  SectionView view{section.id ? section.id : p.section_id,
                   p.page_width, p.page_height, p.orientation, p.margin_top, p.margin_bottom,
                   p.margin_left, p.margin_right, paragraph_views(blocks), {}};
  view.text = paragraphs_text(view.paragraphs);
  return view;
}

std::vector<HeaderFooterView> header_footer_views(
    const std::optional<std::vector<model::HeaderFooterEntry>>& entries) {
  std::vector<HeaderFooterView> views;
  if (!entries) return views;
  for (const auto& entry : *entries) {
    HeaderFooterView view{entry.key, entry.record.hdr_ftr_type,
                          paragraph_views(entry.record.content), {}};
    view.text = paragraphs_text(view.paragraphs);
    views.push_back(std::move(view));
  }
  return views;
}

std::span<const model::Paragraph* const> body_paragraphs(const edit::Document& document) {
  return document.paragraphs().in_order();
}

std::string document_text(const edit::Document& document) {
  const auto paragraphs = body_paragraphs(document);
  std::string out;
  for (const auto* paragraph : paragraphs) {
    auto text = paragraph_text(*paragraph);
    if (text.empty()) continue;
    if (!out.empty()) out += '\n';
    out += text;
  }
  return out;
}

}  // namespace qo::python
