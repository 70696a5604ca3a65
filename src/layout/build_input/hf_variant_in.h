#pragma once
// Header and footer variants as laid out for the display list. The same JSON entries are read
// twice: once for choosing and flowing a page's header and footer (HfVariantIn), once for
// painting the chosen variant's anchored objects (HfVariantContentIn).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/build_input/measured_block_in.h"

namespace qo::build_input {

enum class HfKind : std::uint8_t { Header, Footer };

// Which section reference a variant serves.
enum class HfVariantType : std::uint8_t { Default, First, Even };

// The width of one field's text on each page, keyed by the field run's `pm_start`.
struct FieldWidthsIn {
  std::int64_t pm_start = 0;
  double fallback_width = 0;
  std::vector<double> per_page;  // indexed by the page's position in the layout
};

struct HfFieldWidthContentIn {
  std::int64_t pm_start = 0;
  double fallback_width = 0;
  std::vector<double> per_page;
};

struct HfVariantIn {
  std::string r_id;
  HfKind kind = HfKind::Header;
  HfVariantType type = HfVariantType::Default;
  std::optional<std::uint64_t> section_index;  // none: any section
  std::vector<MeasuredBlockIn> measured;
  std::optional<double> height;
  std::optional<double> flow_height;
  std::optional<double> visual_top;
  std::vector<FieldWidthsIn> field_widths;
};

struct HfVariantContentIn {
  std::string r_id;
  HfKind kind = HfKind::Header;
  std::vector<MeasuredBlockIn> measured;
  std::optional<double> height;
  std::optional<double> flow_height;
  std::vector<HfFieldWidthContentIn> field_widths;
};

}  // namespace qo::build_input
