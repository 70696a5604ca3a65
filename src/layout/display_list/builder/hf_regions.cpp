/*
 * Decides which header or footer variant a page gets and where its box stands. selectHfVariant
 * works out whether the page counts as a title page or an even page, tries the page's own
 * reference, then falls back to the variant types. buildHfRegion turns the chosen variant into a
 * rounded box and copies its id, by which the content painter later finds the blocks to draw.
 */
#include "layout/display_list/builder/hf_regions.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "layout/build_input/measure_in.h"
#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

using build_input::HfKind;
using build_input::HfVariantIn;
using build_input::HfVariantType;
using build_input::PageIn;

constexpr double kDefaultHfDistance = 48;
constexpr double kMinHfBoxHeight = 24;

bool listed(const std::vector<std::uint64_t>& sections, const std::optional<std::uint64_t>& section) {
  return section && std::find(sections.begin(), sections.end(), *section) != sections.end();
}

// Searches from the last variant to the first, over the variants of `kind` that serve the
// page's section.
template <typename Match>
const HfVariantIn* last_variant(const HeadersFootersIn& headers_footers, const PageIn& page, HfKind kind,
                                Match&& match) {
  const auto& variants = headers_footers.variants;
  for (auto it = variants.rbegin(); it != variants.rend(); ++it) {
    if (it->kind != kind) continue;
    // A variant without a section serves every page; one with a section is passed over when the
    // page names another section or none.
    if (it->section_index && (!page.section_index || *page.section_index != *it->section_index)) continue;
    if (match(*it)) return &*it;
  }
  return nullptr;
}

const HfVariantIn* of_type(const HeadersFootersIn& headers_footers, const PageIn& page, HfKind kind,
                           HfVariantType type) {
  return last_variant(headers_footers, page, kind, [type](const HfVariantIn& v) { return v.type == type; });
}

// A title page goes before an even page when both hold. The result refers into refs, which must
// outlive it.
const std::optional<std::string>& reference_of(const build_input::PageHeaderFooterRefsIn& refs, HfKind kind, bool first,
                                               bool even) {
  const bool header = kind == HfKind::Header;
  if (first) return header ? refs.header_first : refs.footer_first;
  if (even) return header ? refs.header_even : refs.footer_even;
  return header ? refs.header_default : refs.footer_default;
}

}  // namespace

// The last branch reads a height member, so a new measure kind without one fails to compile until
// it gets its own branch.
double measureHeight(const build_input::MeasureIn& measure) {
  using namespace build_input;
  return std::visit(
      [](const auto& m) -> double {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, ParagraphExtentIn> || std::is_same_v<M, TableExtentIn>)
          return m.total_height;
        else if constexpr (std::is_same_v<M, UnsupportedMeasureIn>)
          return 0.0;
        else
          return m.height;
      },
      measure);
}

const HfVariantIn* selectHfVariant(const HeadersFootersIn& headers_footers, const PageIn& page, HfKind kind,
                                   std::uint64_t page_number) {
  const bool first = page.section_page_index ? *page.section_page_index == 0 : page_number <= 1;
  // Being listed turns the setting on for a section; not being listed does not turn it off, but
  // leaves it to the document-wide flag. Even and odd headers below follow the same rule.
  const bool title_on = page.section_index && listed(headers_footers.title_page_sections, page.section_index)
                            ? true
                            : headers_footers.title_pg.value_or(false);
  const bool even_sections = page.section_index && listed(headers_footers.even_and_odd_sections, page.section_index)
                                 ? true
                                 : headers_footers.even_and_odd_headers.value_or(false);
  const bool even_on = even_sections && page_number % 2 == 0;
  const bool title_page = first && title_on;

  // A title page with references gets the variant its first-page reference names or nothing, so it
  // can stay blank on purpose. On other pages a missing or unmatched reference falls through to
  // the choice by type.
  if (page.header_footer_refs) {
    const auto& reference = reference_of(*page.header_footer_refs, kind, title_page, even_on);
    if (reference) {
      const auto* hit =
          last_variant(headers_footers, page, kind, [&](const HfVariantIn& v) { return v.r_id == *reference; });
      if (hit) return hit;
    }
    if (title_page) return nullptr;
  } else if (title_page) {
    return of_type(headers_footers, page, kind, HfVariantType::First);
  }
  // An even page without an Even variant takes the Default one.
  if (even_on) {
    if (const auto* even = of_type(headers_footers, page, kind, HfVariantType::Even)) return even;
  }
  return of_type(headers_footers, page, kind, HfVariantType::Default);
}

display::HfRegion buildHfRegion(const HfVariantIn& variant, HfKind kind, const HeadersFootersIn& headers_footers,
                                const PageIn& page, const PageContext&) {
  double content = 0;
  if (variant.flow_height) {
    content = *variant.flow_height;
  } else if (variant.height) {
    content = *variant.height;
  } else {
    for (const auto& measured : variant.measured) content += measureHeight(measured.measure);
  }
  const double visual_top = variant.visual_top.value_or(0);
  // A negative visual top means content reaching above the flow, so the box grows by that much; a
  // positive one does not shrink it. With content 40, visual top -10 and distance 48, the box is
  // 50 high and a header starts at 38. On a page 1056 high the footer starts at 958, its bottom
  // edge staying 48 above the page's end.
  const double box_height = std::max(content - std::min(visual_top, 0.0), kMinHfBoxHeight);

  display::HfRegion region;
  region.r_id = variant.r_id;
  double y = 0;
  if (kind == HfKind::Header) {
    region.kind = display::HfRegionKind::Header;
    const double distance =
        headers_footers.header_distance.value_or(page.margins.header.value_or(kDefaultHfDistance));
    y = distance + visual_top;
  } else {
    region.kind = display::HfRegionKind::Footer;
    const double distance =
        headers_footers.footer_distance.value_or(page.margins.footer.value_or(kDefaultHfDistance));
    y = page.size.h - distance - box_height;
  }
  // Rounding comes last, so a footer's y is worked out from the unrounded height.
  region.y = display::round_display_number(y);
  region.height = display::round_display_number(box_height);
  return region;
}

}  // namespace qo::display_builder
