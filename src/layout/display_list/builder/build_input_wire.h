#pragma once
// The decoded build input the page builder walks: the measured blocks, the options, the laid-out
// pages, the header and footer input read twice (for choosing and for painting), the font
// chains and the comment data.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "layout/build_input/comment_in.h"
#include "layout/build_input/hf_variant_in.h"
#include "layout/build_input/measured_block_in.h"
#include "layout/build_input/page_in.h"
#include "layout/build_input/watermark_in.h"

namespace qo::display_builder {

struct HeadersFootersIn {
  std::optional<bool> title_pg;
  std::optional<bool> even_and_odd_headers;
  std::vector<std::uint64_t> title_page_sections;
  std::vector<std::uint64_t> even_and_odd_sections;
  std::optional<double> header_distance;
  std::optional<double> footer_distance;
  std::optional<build_input::WatermarkIn> watermark;
  std::vector<build_input::HfVariantIn> variants;
};

struct HeadersFootersContentIn {
  std::optional<double> header_distance;
  std::optional<double> footer_distance;
  std::vector<build_input::HfVariantContentIn> variants;
};

struct BuildInputWire {
  std::optional<std::uint32_t> contract_version;
  std::vector<build_input::MeasuredBlockIn> measured;
  json::Value options;  // the layout options, read by the builder as render options
  build_input::LayoutIn layout;
  std::optional<HeadersFootersIn> headers_footers;  // present together with the content reading
  std::optional<HeadersFootersContentIn> headers_footers_content;
  std::map<std::string, std::vector<std::uint32_t>, std::less<>> font_chains;
  std::vector<std::int64_t> resolved_comment_ids;
  std::vector<build_input::CommentAuthorIn> comment_authors;
  std::vector<build_input::CommentThreadIn> comment_threads;
};

}  // namespace qo::display_builder
