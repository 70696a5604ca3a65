#pragma once
// The character formatting that text, tab and field runs carry at their own top level. Every
// member is optional and none has a default; nothing here ties one member to another.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "layout/input/run_link_records.h"
#include "layout/input/run_slots.h"

namespace qo::layout {

struct RunFormatting {
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<UnderlineSpec> underline;
  std::optional<bool> strike;
  std::optional<std::string> color;
  std::optional<std::string> highlight;
  std::optional<std::string> font_family;
  std::optional<RunFontSlots> font_slots;
  std::optional<double> font_size;     // points
  std::optional<double> font_size_cs;  // points, complex-script text
  std::optional<bool> bold_cs;
  std::optional<bool> italic_cs;
  std::optional<bool> complex_script;
  std::optional<RunLanguageSlots> language;
  std::optional<double> letter_spacing;  // pixels
  std::optional<bool> superscript;
  std::optional<bool> subscript;
  std::optional<bool> all_caps;
  std::optional<bool> small_caps;
  std::optional<double> position_px;       // a positive value raises the text
  std::optional<double> horizontal_scale;  // percent
  std::optional<double> kerning_min_pt;
  std::optional<bool> imprint;
  std::optional<bool> emboss;
  std::optional<bool> text_shadow;
  std::optional<bool> text_outline;
  std::optional<std::string> emphasis_mark;
  std::optional<bool> hidden;
  std::optional<bool> rtl;
  std::optional<bool> snap_to_grid;
  std::optional<std::string> text_effect;
  std::optional<json::Value> modern_effects;  // carried through unread
  std::optional<HyperlinkInfo> hyperlink;
  std::optional<double> footnote_ref_id;
  std::optional<double> endnote_ref_id;
  std::optional<std::vector<double>> comment_ids;
  std::optional<bool> is_insertion;
  std::optional<bool> is_deletion;
  std::optional<std::string> change_author;
  std::optional<std::string> change_date;
  std::optional<double> change_revision_id;
  std::optional<std::uint64_t> logical_order;
  std::optional<std::uint8_t> bidi_level;

  bool operator==(const RunFormatting&) const = default;
};

}  // namespace qo::layout
