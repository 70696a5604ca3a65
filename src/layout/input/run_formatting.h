#pragma once
// The character formatting that text, tab and field runs carry at their own top level. Every
// member is optional and none has a default; nothing here ties one member to another. The
// members most runs lack are held in OwnedBoxes, so a run pays a pointer for each.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
#include "layout/input/run_link_records.h"
#include "layout/input/run_slots.h"

namespace qo::layout {

struct RunFormatting {
  std::optional<bool> bold;
  std::optional<bool> italic;
  OwnedBox<UnderlineSpec> underline;
  std::optional<bool> strike;
  std::optional<std::string> color;
  OwnedBox<std::string> highlight;
  std::optional<std::string> font_family;
  OwnedBox<RunFontSlots> font_slots;
  std::optional<double> font_size;     // points
  OwnedBox<double> font_size_cs;  // points, complex-script text
  std::optional<bool> bold_cs;
  std::optional<bool> italic_cs;
  std::optional<bool> complex_script;
  OwnedBox<RunLanguageSlots> language;
  std::optional<double> letter_spacing;  // pixels
  std::optional<bool> superscript;
  std::optional<bool> subscript;
  std::optional<bool> all_caps;
  std::optional<bool> small_caps;
  OwnedBox<double> position_px;  // a positive value raises the text
  OwnedBox<double> horizontal_scale;  // percent
  OwnedBox<double> kerning_min_pt;
  std::optional<bool> imprint;
  std::optional<bool> emboss;
  std::optional<bool> text_shadow;
  std::optional<bool> text_outline;
  OwnedBox<std::string> emphasis_mark;
  std::optional<bool> hidden;
  std::optional<bool> rtl;
  std::optional<bool> snap_to_grid;
  OwnedBox<std::string> text_effect;
  OwnedBox<json::Value> modern_effects;  // carried through unread
  OwnedBox<HyperlinkInfo> hyperlink;
  OwnedBox<double> footnote_ref_id;
  OwnedBox<double> endnote_ref_id;
  OwnedBox<std::vector<double>> comment_ids;
  std::optional<bool> is_insertion;
  std::optional<bool> is_deletion;
  OwnedBox<std::string> change_author;
  OwnedBox<std::string> change_date;
  OwnedBox<double> change_revision_id;
  std::optional<std::uint64_t> logical_order;
  std::optional<std::uint8_t> bidi_level;

  bool operator==(const RunFormatting&) const = default;
};

}  // namespace qo::layout
