#pragma once
// The runs of a paragraph as the display-list builder reads them: text, tab, field and line-break
// runs, image runs, and the formatting the text, tab and field runs carry in their own objects.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/json/value.h"
#include "layout/display_list/sdt_metadata.h"
#include "layout/input/owned_box.h"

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
  std::optional<json::Value> underline;
  std::optional<bool> strike;
  std::optional<std::string> color;
  std::optional<std::string> highlight;
  std::optional<std::string> font_family;
  std::optional<double> font_size;  // points
  std::optional<double> letter_spacing;
  std::optional<bool> superscript;
  std::optional<bool> subscript;
  std::optional<bool> all_caps;
  std::optional<bool> small_caps;
  std::optional<double> position_px;
  std::optional<double> horizontal_scale;
  std::optional<double> kerning_min_pt;
  std::optional<bool> imprint;
  std::optional<bool> emboss;
  std::optional<bool> text_shadow;
  std::optional<bool> text_outline;
  std::optional<std::string> emphasis_mark;
  std::optional<bool> hidden;
  std::optional<bool> rtl;
  std::optional<std::string> text_effect;
  std::optional<json::Value> modern_effects;
  std::optional<std::int64_t> footnote_ref_id;
  std::optional<std::int64_t> endnote_ref_id;
  std::optional<std::vector<std::int64_t>> comment_ids;
  std::optional<bool> is_insertion;
  std::optional<bool> is_deletion;
  std::optional<std::string> change_author;
  std::optional<std::string> change_date;
  std::optional<std::int64_t> change_revision_id;
  // The larger nested records are held in allocations of their own (none when absent).
  layout::OwnedBox<HyperlinkIn> hyperlink;
  layout::OwnedBox<InlineSdtWidgetAttrs> inline_sdt_widget;
  layout::OwnedBox<RunLanguageIn> language;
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
  std::optional<LeaderGlyphIn> leader_glyphs;
  RunFormattingIn formatting;
};

struct FieldRunIn {
  std::optional<std::string> field_type;  // "PAGE" and "NUMPAGES" are computed by the painter
  std::optional<std::string> raw_type;
  std::optional<std::string> instruction;
  std::optional<std::string> fallback;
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
  std::optional<std::string> alt;
  std::optional<std::string> shape_type;
  std::optional<std::string> transform;
  std::optional<std::string> wrap_type;
  std::optional<std::string> display_mode;
  std::optional<std::string> css_float;
  layout::OwnedBox<AnchorPosIn> position;
  std::optional<double> crop_top;
  std::optional<double> crop_right;
  std::optional<double> crop_bottom;
  std::optional<double> crop_left;
  std::optional<double> opacity;
  std::optional<double> rotation_deg;
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;
  layout::OwnedBox<RotationBoundsIn> rotation_bounds;
  std::vector<json::Value> effects;  // a null element is kept
  std::optional<json::Value> outline;
  std::optional<bool> decorative;
  layout::OwnedBox<HyperlinkIn> hyperlink;
  std::optional<json::Value> inline_shape;  // a shape block, decoded by the painter
  std::optional<bool> is_insertion;
  std::optional<bool> is_deletion;
  std::optional<std::string> change_author;
  std::optional<std::string> change_date;
  std::optional<double> change_revision_id;
  std::optional<std::string> hlink_href;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
};

struct UnsupportedRunIn {};

using RunIn = std::variant<TextRunIn, TabRunIn, ImageRunIn, LineBreakRunIn, FieldRunIn, UnsupportedRunIn>;

}  // namespace qo::build_input
