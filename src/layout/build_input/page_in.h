#pragma once
// The laid-out document as the display-list builder reads it: pages with their geometry,
// columns, note areas and placed fragments.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/build_input/fragment_in.h"
#include "layout/build_input/measured_block_in.h"

namespace qo::build_input {

struct SizeIn {
  double w = 0;
  double h = 0;
};

struct MarginsIn {
  double top = 0;
  double right = 0;
  double bottom = 0;
  double left = 0;
  std::optional<double> header;
  std::optional<double> footer;
};

// Relationship ids of the header and footer parts that serve a page.
struct PageHeaderFooterRefsIn {
  std::optional<std::string> header_default;
  std::optional<std::string> header_first;
  std::optional<std::string> header_even;
  std::optional<std::string> footer_default;
  std::optional<std::string> footer_first;
  std::optional<std::string> footer_even;
};

struct ColumnSpecIn {
  std::optional<double> width;
  std::optional<double> space;  // between this column and the next
};

// Neither `count` nor the list bounds the other; the consumers bound what they make of them.
struct ColumnLayoutIn {
  std::uint64_t count = 0;
  double gap = 0;
  std::optional<bool> equal_width;
  std::optional<bool> separator;
  std::vector<ColumnSpecIn> columns;
};

// One footnote or endnote (or an area's separator): its content blocks paired by index with
// their measures; the lists may differ in length.
struct NoteItemIn {
  std::optional<std::int64_t> id;
  std::vector<BlockIn> blocks;
  std::vector<MeasureIn> measures;
  std::optional<double> height;
  std::optional<std::int64_t> anchor_doc_start;
  std::optional<std::int64_t> anchor_doc_end;
  std::optional<std::string> display_label;
};

struct NoteAreaIn {
  std::optional<std::string> kind;
  std::optional<double> y;
  std::optional<double> height;
  std::optional<std::uint64_t> columns;
  std::optional<std::string> section_id;
  std::optional<NoteItemIn> separator;
  std::vector<NoteItemIn> notes;
};

struct PageIn {
  SizeIn size;
  MarginsIn margins;
  std::optional<std::uint64_t> number;
  std::optional<std::string> page_label;
  std::optional<std::string> section_id;
  std::optional<std::uint64_t> section_index;
  std::optional<std::uint64_t> section_page_index;
  std::optional<std::uint64_t> section_page_number;
  std::optional<PageHeaderFooterRefsIn> header_footer_refs;
  std::optional<bool> parity_filler;
  std::optional<std::string> background;
  std::optional<ColumnLayoutIn> columns;
  std::vector<NoteAreaIn> note_areas;
  std::vector<FragmentIn> fragments;  // in placement order
};

struct LayoutIn {
  std::vector<PageIn> pages;
};

}  // namespace qo::build_input
