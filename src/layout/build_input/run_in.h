#pragma once
// The runs of a paragraph as the display-list builder reads them: text, tab, field and line-break
// runs, image runs, and the formatting the text, tab and field runs carry in their own objects.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
#include "layout/display_list/sdt_metadata.h"

namespace qo::build_input {

using InlineSdtWidgetAttrs = display::InlineSdtWidgetAttrs;
using InlineSdtListItemAttrs = display::InlineSdtListItemAttrs;

// The link of a run; `href` is kept as given and sanitised by the painters.
struct HyperlinkIn {
  std::optional<std::string> href;
  std::optional<bool> no_default_style;
  std::optional<std::string> tooltip;
  std::optional<std::string> target;
  std::optional<bool> history;
  std::optional<std::string> doc_location;
};

// The leader drawn across a tab; `count` is stored only, never used to size anything here.
struct LeaderGlyphIn {
  std::optional<std::string> glyph;
  std::optional<std::uint64_t> count;
  std::optional<double> advance;
  std::optional<std::string> font;
  std::optional<double> font_size;
  std::optional<std::string> color;
};

struct RunLanguageIn {
  std::optional<std::string> latin;
  std::optional<std::string> east_asia;
  std::optional<std::string> bidi;
};

struct RunFormattingIn {
  std::optional<bool> bold;
  std::optional<bool> italic;
  OwnedBox<json::Value> underline;
  std::optional<bool> strike;
  std::optional<std::string> color;
  OwnedBox<std::string> highlight;
  std::optional<std::string> font_family;
  std::optional<double> font_size;  // points
  OwnedBox<double> letter_spacing;
  std::optional<bool> superscript;
  std::optional<bool> subscript;
  std::optional<bool> all_caps;
  std::optional<bool> small_caps;
  OwnedBox<double> position_px;
  OwnedBox<double> horizontal_scale;
  OwnedBox<double> kerning_min_pt;
  std::optional<bool> imprint;
  std::optional<bool> emboss;
  std::optional<bool> text_shadow;
  std::optional<bool> text_outline;
  OwnedBox<std::string> emphasis_mark;
  std::optional<bool> hidden;
  std::optional<bool> rtl;
  OwnedBox<std::string> text_effect;
  OwnedBox<json::Value> modern_effects;
  OwnedBox<std::int64_t> footnote_ref_id;
  OwnedBox<std::int64_t> endnote_ref_id;
  OwnedBox<std::vector<std::int64_t>> comment_ids;
  std::optional<bool> is_insertion;
  std::optional<bool> is_deletion;
  OwnedBox<std::string> change_author;
  OwnedBox<std::string> change_date;
  OwnedBox<std::int64_t> change_revision_id;
  // The larger nested records are held in allocations of their own (none when absent).
  OwnedBox<HyperlinkIn> hyperlink;
  OwnedBox<InlineSdtWidgetAttrs> inline_sdt_widget;
  OwnedBox<RunLanguageIn> language;
  std::optional<std::uint64_t> logical_order;
  std::optional<std::uint8_t> bidi_level;
};

struct TextRunIn {
  std::string text;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
  RunFormattingIn formatting;
};

struct TabRunIn {
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
  std::optional<double> width;
  OwnedBox<LeaderGlyphIn> leader_glyphs;
  RunFormattingIn formatting;
};

struct FieldRunIn {
  OwnedBox<std::string> field_type;  // "PAGE" and "NUMPAGES" are computed by the painter
  OwnedBox<std::string> raw_type;
  OwnedBox<std::string> instruction;
  OwnedBox<std::string> fallback;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
  RunFormattingIn formatting;
};

struct LineBreakRunIn {
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
};

// The bounding box of a rotated picture.
struct RotationBoundsIn {
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> offset_x;
  std::optional<double> offset_y;
};

struct AnchorAxisIn {
  std::optional<std::string> relative_to;
  std::optional<double> pos_offset;
  std::optional<std::string> align;
};

struct AnchorPosIn {
  std::optional<AnchorAxisIn> horizontal;
  std::optional<AnchorAxisIn> vertical;
  std::optional<std::uint64_t> relative_height;
};

struct ImageRunIn {
  std::string src;
  double width = 0;
  double height = 0;
  OwnedBox<std::string> alt;
  OwnedBox<std::string> shape_type;
  OwnedBox<std::string> transform;
  OwnedBox<std::string> wrap_type;
  OwnedBox<std::string> display_mode;
  OwnedBox<std::string> css_float;
  OwnedBox<AnchorPosIn> position;
  OwnedBox<double> crop_top;
  OwnedBox<double> crop_right;
  OwnedBox<double> crop_bottom;
  OwnedBox<double> crop_left;
  OwnedBox<double> opacity;
  OwnedBox<double> rotation_deg;
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;
  OwnedBox<RotationBoundsIn> rotation_bounds;
  std::vector<json::Value> effects;  // a null element is kept
  OwnedBox<json::Value> outline;
  std::optional<bool> decorative;
  OwnedBox<HyperlinkIn> hyperlink;
  OwnedBox<json::Value> inline_shape;  // a shape block, decoded by the painter
  std::optional<bool> is_insertion;
  std::optional<bool> is_deletion;
  OwnedBox<std::string> change_author;
  OwnedBox<std::string> change_date;
  OwnedBox<double> change_revision_id;
  OwnedBox<std::string> hlink_href;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
};

struct UnsupportedRunIn {};

using RunIn = std::variant<TextRunIn, TabRunIn, ImageRunIn, LineBreakRunIn, FieldRunIn, UnsupportedRunIn>;

}  // namespace qo::build_input
