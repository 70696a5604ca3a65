#pragma once
// The snapshot records behind the read views: plain copies of what the model holds, built with
// the document borrowed and immutable afterwards, so Python objects may share them.
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "edit/document.h"
#include "model/block_content.h"
#include "model/block_walks.h"
#include "model/paragraph.h"
#include "model/shared_handle.h"
#include "python/text_store.h"

namespace qo::python {

struct RunView {
  std::string text;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<std::string> underline;
  std::optional<bool> strike;
  std::optional<double> font_size;  // points
  std::optional<std::string> font_family;
  std::optional<std::string> color;
  std::optional<std::string> style_id;
};

// A paragraph as the model held it when the view was made. The record is shared with the model,
// which copies a shared record before changing it, so the view never sees a later edit; its
// runs are worked out on each read rather than copied for every paragraph of a list.
struct ParagraphView {
  model::Shared<model::Paragraph> paragraph;
  // Built with the view, where the interpreter lock is not held, so reading it is a copy. Kept
  // in the text store of the record that holds the view, as are the texts below.
  std::string_view text;
};

// The paragraphs of one read and the store of their texts.
struct ParagraphViews {
  TextStore texts;
  std::vector<ParagraphView> paragraphs;
};

struct TableView;

struct CellView {
  std::span<const ParagraphView> paragraphs;  // in its table's record
  // The tables inside the cell, nested ones included; they belong to the same TableViews.
  std::vector<const TableView*> tables;
  std::string_view text;
};

struct RowView {
  std::span<const CellView> cells;  // in its table's record
  std::string_view text;
};

// A table's cells, row after row, and their paragraphs, cell after cell, are each held in one
// array that its rows and cells view, so a table's records take a few allocations however many
// cells it has. Moving keeps the arrays where they are; a copy would leave its views on the
// original, so there is none.
struct TableView {
  TableView() = default;
  TableView(TableView&&) = default;
  TableView& operator=(TableView&&) = default;
  TableView(const TableView&) = delete;
  TableView& operator=(const TableView&) = delete;

  std::vector<RowView> rows;
  std::vector<CellView> cells;
  std::vector<ParagraphView> paragraphs;
  std::optional<std::vector<double>> column_widths;
  std::string_view text;
};

// Every table of a read, nested ones included, held in one record that the views of the read
// share and that goes away as a whole. A nested table's record is made once and listed both in
// `tables` and inside its outer table's cells.
struct TableViews {
  TextStore texts;
  std::deque<TableView> records;  // a deque, so the addresses held in cells never move
  std::vector<const TableView*> tables;  // in document order
  std::size_t cells = 0;
};

struct SectionView {
  std::optional<std::string> id;
  std::optional<double> page_width;
  std::optional<double> page_height;
  std::optional<std::string> orientation;
  std::optional<double> margin_top;
  std::optional<double> margin_bottom;
  std::optional<double> margin_left;
  std::optional<double> margin_right;
  TextStore texts;
  std::vector<ParagraphView> paragraphs;
  std::string_view text;
};

struct HeaderFooterView {
  std::string rel_id;
  std::string kind;
  TextStore texts;
  std::vector<ParagraphView> paragraphs;
  std::string_view text;
};

// Plain text of a paragraph, as the reader defines it; equal to its runs' texts joined.
std::string paragraph_text(const model::Paragraph& paragraph);

// A view over a copy of `paragraph`, for a paragraph reached without its shared handle.
std::unique_ptr<ParagraphViews> paragraph_view(const model::Paragraph& paragraph);
std::vector<RunView> paragraph_runs(const model::Paragraph& paragraph);
std::optional<std::string> paragraph_style(const model::Paragraph& paragraph);
std::optional<std::string> paragraph_alignment(const model::Paragraph& paragraph);
std::unique_ptr<ParagraphViews> paragraph_views(std::span<const model::BlockContent> blocks);
// Every table of `blocks`, nested ones included.
std::unique_ptr<TableViews> table_views(std::span<const model::BlockContent> blocks);
// A section of the body: its properties and the blocks of its range.
SectionView section_view(const model::SectionRange& section,
                         std::span<const model::BlockContent> blocks);
std::vector<HeaderFooterView> header_footer_views(
    const std::optional<std::vector<model::HeaderFooterEntry>>& entries);

// The body's paragraphs in document order, from the document's index.
std::span<const model::Paragraph* const> body_paragraphs(const edit::Document& document);
std::string document_text(const edit::Document& document);

}  // namespace qo::python
