#pragma once
// The options of a layout call: page geometry, columns, page gap, header and footer data,
// footnote reservations, how the last section starts, page-number restarts and per-section
// contracts. Every member is optional; defaults belong to the paginator.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "layout/input/page_geometry.h"

namespace qo::layout {

struct SectionPageRestart {
  std::uint64_t start = 0;  // the paginator uses its parity
  bool align_parity = false;  // begin the section on a page of that parity

  bool operator==(const SectionPageRestart&) const = default;
};

// What the caller states about one section; all but the columns is carried through unread.
struct SectionLayoutContract {
  std::optional<std::string> section_id;
  std::optional<json::Value> page_size;
  std::optional<json::Value> margins;
  std::optional<ColumnLayout> columns;
  std::optional<json::Value> header_footer_refs;
  std::optional<json::Value> page_numbering;
  std::optional<json::Value> page_borders;
  std::optional<json::Value> watermark;
  std::optional<json::Value> note_settings;

  bool operator==(const SectionLayoutContract&) const = default;
};

struct LayoutOptions {
  std::optional<std::uint32_t> contract_version;
  std::optional<Size> page_size;          // the paginator's default: 816 by 1056
  std::optional<PageMargins> margins;     // the paginator's default: 96 each
  std::optional<Size> final_page_size;    // the last section's
  std::optional<PageMargins> final_margins;
  std::optional<ColumnLayout> columns;    // the last section's
  std::optional<double> page_gap;
  std::optional<double> default_line_height;
  std::optional<json::Value> header_content_heights;
  std::optional<json::Value> footer_content_heights;
  std::optional<bool> title_page;
  std::optional<bool> even_and_odd_headers;
  // Keyed by the page's 1-based position in decimal ("1", "12"); other keys match no page.
  std::optional<std::map<std::string, double, std::less<>>> footnote_reserved_heights;
  std::optional<SectionBreakType> body_break_type;
  std::optional<std::vector<std::optional<SectionPageRestart>>> section_page_restarts;  // per section
  std::optional<std::vector<SectionLayoutContract>> sections;

  bool operator==(const LayoutOptions&) const = default;
};

}  // namespace qo::layout
