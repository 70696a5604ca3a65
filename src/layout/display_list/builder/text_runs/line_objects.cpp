/*
 * Paints the parts of a line that are not ordinary text: tab leaders and underlines, list markers,
 * horizontal rules and inline images or shapes. Each painter works out its geometry from the pen
 * and baseline it is handed, attaches document positions or block identity, and appends to the
 * shared primitive list. Leader stops are collected and sorted from the paragraph attributes
 * first, and the tab painter then searches them. The image painter also returns how far the pen
 * moves; the others leave that to the caller.
 */
#include "layout/display_list/builder/text_runs/line_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "common/json/number_text.h"
#include "layout/build_input/drawing_block_in_json.h"
#include "layout/display_list/builder/characters.h"
#include "layout/display_list/color_text.h"
#include "layout/display_list/builder/shape_paint.h"
#include "layout/display_list/builder/text_runs/line_segments.h"
#include "layout/display_list/builder/text_runs/link_drawing_metadata.h"
#include "layout/display_list/builder/text_runs/output_charge.h"
#include "layout/display_list/builder/text_runs/run_paint.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"
#include "layout/display_list/builder/text_runs/run_underline.h"

namespace qo::display_builder {

namespace {

using display::round_display_number;

// These two limits bound the text a single tab can produce, whatever count or glyph length the
// input gives.
constexpr std::uint64_t kMaxLeaderGlyphs = 10000;
constexpr std::uint64_t kLeaderTextBytes = 1048576;
constexpr std::size_t kAltTextLimit = 2048;
constexpr double kRuleInset = 0.5333333333333333;

double whole(double value) { return json::round_half_away(value); }

// Reaches the metadata of whichever primitive is held. Every alternative of the variant must offer
// `metadata.edit()`, or this does not compile.
display::PrimitiveMetadata& object_metadata(display::Primitive& primitive) {
  return std::visit([](auto& p) -> display::PrimitiveMetadata& { return p.metadata.edit(); }, primitive);
}

display::DecorationPrimitive leader_bar(double x, double y, double w, double h, std::string color) {
  display::DecorationPrimitive bar;
  bar.deco = display::DecorationKind::Underline;
  bar.x = round_display_number(x);
  bar.y = round_display_number(y);
  bar.w = round_display_number(w);
  bar.h = round_display_number(h);
  bar.color = std::move(color);
  return bar;
}

// The measured leader: the glyph repeated across the tab, when the record allows it.
bool paint_leader_glyphs(PrimitiveList& primitives, const build_input::TabRunIn& tab, double w, const TabPaint& at) {
  const build_input::LeaderGlyphIn* glyphs = tab.leader_glyphs ? &*tab.leader_glyphs : nullptr;
  // Requires a finite advance above 0, as it is the divisor for the count below.
  if (!glyphs || !glyphs->glyph || glyphs->glyph->empty() || !glyphs->advance || !std::isfinite(*glyphs->advance) ||
      !(*glyphs->advance > 0))
    return false;
  const std::string& glyph = *glyphs->glyph;
  // A recorded count is used as it stands; otherwise as many whole glyphs as fit, but at least
  // one. A tab 50 wide with advance 4 gets 12, one 3 wide still gets 1.
  const std::uint64_t count =
      glyphs->count ? *glyphs->count : std::max<std::uint64_t>(1, json::trunc_sat_u64(std::floor(w / *glyphs->advance)));
  // At least 1, so a glyph longer than the byte limit is still drawn once.
  const std::uint64_t by_bytes = std::max<std::uint64_t>(1, kLeaderTextBytes / glyph.size());
  const std::uint64_t repeats = std::min({count, kMaxLeaderGlyphs, by_bytes});

  // Works on a copy, so the leader's font and colour do not leak into the tab's own formatting,
  // which also styles its underline.
  build_input::RunFormattingIn formatting = tab.formatting;
  if (glyphs->font) formatting.font_family = glyphs->font;
  if (glyphs->color) formatting.color = glyphs->color;
  display::TextRunPrimitive text;
  text.text.reserve(glyph.size() * repeats);
  for (std::uint64_t i = 0; i < repeats; ++i) text.text += glyph;
  text.x = round_display_number(at.pen);
  text.baseline_y = round_display_number(at.baseline);
  text.width = round_display_number(w);
  text.font = cssFontShorthand(formatting);
  text.color = runTextColor(formatting);
  if (tab.formatting.horizontal_scale &&
      std::abs(*tab.formatting.horizontal_scale - 100) > std::numeric_limits<double>::epsilon())
    text.horizontal_scale = round_display_number(*tab.formatting.horizontal_scale);
  text.rtl = tab.formatting.rtl;

  display::PrimitiveMetadata& m = text.metadata.edit();
  m.doc_start = tab.pm_start;
  m.doc_end = tab.pm_end;
  setBlockIdentity(m, at.block_id);
  display::LeaderGlyphMetadata leader;
  // Capped by the glyph limit but not by the byte limit, so it can exceed the repeats in the text:
  // a glyph of 200 bytes with count 8000 is drawn 5242 times and recorded as 8000.
  leader.count = std::min(count, kMaxLeaderGlyphs);
  leader.x = round_display_number(at.pen);
  leader.baseline_y = round_display_number(at.baseline);
  leader.advance = round_display_number(*glyphs->advance);
  leader.width = round_display_number(w);
  // Points to pixels at 96 per inch: 12 becomes 16.
  if (glyphs->font_size) leader.size = round_display_number(*glyphs->font_size * 96 / 72);
  leader.glyph = glyph;
  leader.font = glyphs->font;
  leader.color = text.color;
  leader.rtl = tab.formatting.rtl;
  m.leader_glyphs = std::move(leader);
  appendCharged(primitives, std::move(text));
  return true;
}

}  // namespace

std::vector<LeaderStop> leaderStops(const build_input::ParaAttrsIn* attrs) {
  std::vector<LeaderStop> stops;
  if (!attrs || !attrs->tabs) return stops;
  for (const build_input::TabStopIn& stop : *attrs->tabs) {
    // Stops without a visible leader are left out altogether, so a search can pass over a plain
    // stop and find the leader of a later one.
    if (stop.val == "clear" || !stop.pos || !stop.leader || *stop.leader == "none") continue;
    // Twips to pixels: 720 becomes 48. The leader is a pointer into `attrs`, which must outlive
    // the returned stops.
    stops.push_back(LeaderStop{*stop.pos / 15, &*stop.leader});
  }
  // The search in paintTabSegment needs rising positions; the stable sort keeps stops at equal
  // positions in document order, so the first one listed wins.
  std::ranges::stable_sort(stops, {}, &LeaderStop::position);
  return stops;
}

void paintTabSegment(PrimitiveList& primitives, const LineSegment& segment, const TabPaint& at,
                     std::span<const LeaderStop> stops) {
  const build_input::TabRunIn& tab = *segment.tab;
  const build_input::RunFormattingIn& f = tab.formatting;
  const double w = segment.width;
  // Also rejects NaN, so neither leader nor underline is drawn for a tab without a usable width.
  if (!(w > 0)) return;
  const double size = effectiveFontSizePx(f);
  // A sixteenth of the font size in whole pixels, never below 1: size 16 gives 1, size 40 gives
  // 2.5 and so 3.
  const double thickness = std::max(1.0, whole(size * 0.0625));

  display::PrimitiveMetadata marks;
  marks.doc_start = tab.pm_start;
  marks.doc_end = tab.pm_end;
  // The segment's own order takes precedence over the one in the run's formatting.
  marks.logical_order = segment.logical_order ? segment.logical_order : f.logical_order;
  marks.bidi_level = f.bidi_level;
  setBlockIdentity(marks, at.block_id);

  // A record that names a glyph replaces the stop's leader even when its other values keep
  // paint_leader_glyphs from drawing; the two are never combined.
  const bool measured_leader = tab.leader_glyphs && tab.leader_glyphs->glyph;
  if (measured_leader) {
    paint_leader_glyphs(primitives, tab, w, at);
  } else {
    // Finds the first stop beyond the pen, measured from the fragment's left edge. The half pixel
    // skips a stop the pen already stands on: at pen 148 in a fragment at 100 the threshold is
    // 48.5, so a stop at 48 is passed and one at 96 is taken.
    const double threshold = (at.pen - at.fragment_x) + 0.5;
    const auto stop = std::ranges::partition_point(stops, [&](const LeaderStop& s) { return !(s.position > threshold); });
    if (stop != stops.end()) {
      const std::string& leader = *stop->leader;
      std::optional<display::DecorationPrimitive> bar;
      // Hyphens and dots sit above the baseline, heavy and underscore lines below it: 4 up and 3
      // down at size 16.
      const double above = at.baseline - whole(size * 0.25);
      const double below = at.baseline + whole(size * 0.1875);
      if (leader == "hyphen") {
        bar = leader_bar(at.pen, above, w, thickness, runTextColor(f));
        bar->dashed = true;
      } else if (leader == "dot" || leader == "middleDot") {
        bar = leader_bar(at.pen, above, w, thickness, runTextColor(f));
        bar->dotted = true;
      } else if (leader == "heavy") {
        bar = leader_bar(at.pen, below, w, std::max(2.0, thickness), runTextColor(f));
      } else if (leader == "underscore") {
        bar = leader_bar(at.pen, below, w, thickness, runTextColor(f));
      }
      // An unknown leader name leaves `bar` empty and draws nothing.
      if (bar) {
        bar->metadata = marks;
        appendCharged(primitives, std::move(*bar));
      }
    }
  }

  if (!f.underline) return;
  const auto style = underlineStyleName(*f.underline);
  // A words-only underline skips gaps between words, and a tab is such a gap. An underline without
  // a style name is still drawn.
  if (style && (*style == "words" || *style == "none")) return;
  // y grows downwards, so a positive position raises the line. Superscript lifts it further and
  // subscript lowers it: 8 up or 4 down at size 20.
  double y = at.baseline - f.position_px.value_or(0);
  if (f.superscript.value_or(false)) y -= 0.4 * size;
  if (f.subscript.value_or(false)) y += 0.2 * size;
  if (auto underline = runUnderlineDecoration(f, marks, at.pen, y, w)) appendCharged(primitives, std::move(*underline));
}

const std::string* visibleListMarker(const build_input::ParaAttrsIn* attrs) {
  // Absent attributes, an absent or empty marker and a hidden one all give null. Otherwise the
  // pointer refers to the string inside `attrs` and lives as long as it does.
  if (!attrs || !attrs->list_marker || attrs->list_marker->empty() || attrs->list_marker_hidden.value_or(false))
    return nullptr;
  return &*attrs->list_marker;
}

void paintListMarker(PrimitiveList& primitives, const build_input::ParaAttrsIn& attrs, double pen_start,
                     double content, double baseline, bool right_to_left, double hanging,
                     const json::Value* block_id) {
  const std::string* marker = visibleListMarker(&attrs);
  if (!marker) return;
  // The marker's own size comes first, then the paragraph's default; the pixel default applies
  // only when both are absent.
  const std::optional<double> size_pt = attrs.list_marker_font_size ? attrs.list_marker_font_size
                                                                    : attrs.default_font_size;
  const double fs = size_pt ? *size_pt * 96 / 72 : kDefaultFontSizePx;
  // The marker box is at least one font size wide, so a small or missing hanging indent still
  // leaves room before the text.
  const double mw = std::max(fs, hanging);
  build_input::RunFormattingIn formatting;
  formatting.bold = attrs.list_marker_bold;
  formatting.italic = attrs.list_marker_italic;
  formatting.font_family = attrs.list_marker_font_family ? attrs.list_marker_font_family : attrs.default_font_family;
  formatting.font_size = size_pt;

  display::TextRunPrimitive text;
  text.text = *marker;
  // The box ends where the text starts: pen 100 with hanging 24 and size 16 puts it at 76. Right
  // to left it begins at the far end of the content instead.
  text.x = round_display_number(right_to_left ? pen_start + content : pen_start - mw);
  text.baseline_y = round_display_number(baseline);
  text.width = round_display_number(mw);
  text.font = cssFontShorthand(formatting);
  // A tracked insertion or deletion overrides the marker's own colour; without one, a colour that
  // cannot be resolved falls back to black.
  if (attrs.list_marker_revision == build_input::ListMarkerRevisionIn::Ins)
    text.color = "#2e7d32";
  else if (attrs.list_marker_revision == build_input::ListMarkerRevisionIn::Del)
    text.color = "#c62828";
  else
    text.color = display::document_color(attrs.list_marker_color.value_or("auto")).value_or("#000000");
  if (right_to_left) text.rtl = true;
  display::PrimitiveMetadata& m = text.metadata.edit();
  m.list_marker = true;
  if (attrs.list_marker_revision)
    m.list_marker_revision = *attrs.list_marker_revision == build_input::ListMarkerRevisionIn::Ins
                                 ? display::RevisionKind::Ins
                                 : display::RevisionKind::Del;
  setBlockIdentity(m, block_id);
  appendCharged(primitives, std::move(text));
}

void paintHorizontalRule(PrimitiveList& primitives, const build_input::HorizontalRule& rule, double pen,
                         double baseline, double width, const json::Value* block_id) {
  display::PrimitiveMetadata m;
  m.doc_start = json::trunc_sat_i64(rule.pm_start);
  m.doc_end = json::trunc_sat_i64(rule.pm_end);
  setBlockIdentity(m, block_id);
  // Stops at 0 so that a rule thinner than the inset does not get a negative height.
  const double box_height = std::max(0.0, rule.height - kRuleInset);
  // An unshaded rule is one filled box resting on the baseline. The shaded form below is a black
  // outline that ignores the rule's colour, starts 1 to the right and hangs from the full height,
  // so its bottom stays above the baseline by the inset.
  if (rule.no_shade) {
    display::RectPrimitive rect;
    rect.x = round_display_number(pen);
    rect.y = round_display_number(baseline - box_height);
    rect.w = round_display_number(width);
    rect.h = round_display_number(box_height);
    rect.fill = display::document_color(rule.color).value_or("#000000");
    rect.metadata = m;
    appendCharged(primitives, std::move(rect));
    return;
  }
  const double left = pen + 1;
  const double right = pen + 1 + width;
  const double top = baseline - rule.height;
  const double bottom = top + box_height;
  // Each side is appended as a primitive of its own with a copy of the same metadata.
  const auto edge = [&](double x1, double y1, double x2, double y2) {
    display::LinePrimitive line;
    line.x1 = round_display_number(x1);
    line.y1 = round_display_number(y1);
    line.x2 = round_display_number(x2);
    line.y2 = round_display_number(y2);
    line.stroke_width = round_display_number(1);
    line.color = "#000000";
    line.metadata = m;
    appendCharged(primitives, std::move(line));
  };
  edge(left, top, right, top);
  edge(left, bottom, right, bottom);
  edge(left, top, left, bottom);
  edge(right, top, right, bottom);
}

double paintInlineImage(PrimitiveList& primitives, const LineSegment& segment, const ImagePaint& at,
                        const PageContext& context) {
  const build_input::ImageRunIn& image = *segment.image;
  const double dw = imageDrawnWidth(image);
  const double dh = imageDrawnHeight(image);
  // An image alone on its line is centred in the line's height: 20 high in a line of 40 starts 10
  // below the top, and one taller than the line starts at the top. Beside other pieces, its bottom
  // edge stands on the baseline.
  const double y = segment.only_piece ? at.line_top + std::max(0.0, (at.line_height - dh) * 0.5) : at.baseline - dh;
  // Block and top-and-bottom images are drawn at the pen but do not move it.
  const bool flows = image.display_mode != "block" && image.wrap_type != "topAndBottom";
  const double advance = flows ? dw : 0;

  if (image.inline_shape) {
    // A shape that cannot be read falls through and is drawn as a plain picture.
    if (auto shape = build_input::read_shape_block_in(*image.inline_shape)) {
      build_input::ShapeFragmentIn fragment;
      fragment.block_id = shape->id;
      fragment.x = at.pen;
      fragment.y = y;
      fragment.width = dw;
      fragment.height = dh;
      fragment.doc_start = segment.doc_start;
      fragment.doc_end = segment.doc_end;
      fragment.pm_start = segment.doc_start;
      fragment.pm_end = segment.doc_end;
      // The decoded shape lives only for this call: its paragraphs are not kept in the build's cache.
      PageContext inner = context;
      inner.paragraph_text = nullptr;
      // Marks where the shape's output begins, so that the loop below touches only what paintShape
      // appends and not earlier primitives of the page.
      const std::size_t first = primitives.size();
      paintShape(primitives, fragment, *shape, inner);
      const bool insertion = image.is_insertion.value_or(false);
      const bool revised = insertion || image.is_deletion.value_or(false);
      for (display::Primitive& drawn : primitives.from(first)) {
        if (std::holds_alternative<display::LinePrimitive>(drawn)) continue;
        display::PrimitiveMetadata& m = object_metadata(drawn);
        m.inline_shape_atom = true;
        applyHyperlinkMetadata(m, image.hyperlink.get(), image.hlink_href);
        // Fills only what is absent: text inside the shape may have its own order and level, which
        // must win over those of the surrounding line.
        if (!m.logical_order) m.logical_order = segment.logical_order;
        if (!m.bidi_level) m.bidi_level = segment.level;
        // When both flags are set, the insertion wins, because only that flag is passed on.
        if (revised)
          m.revision = revisionMetadata(insertion, image.change_author, image.change_date,
                                        revisionIdText(image.change_revision_id));
      }
      return advance;
    }
  }

  display::ImagePrimitive picture;
  picture.rel_id = image.src;
  picture.x = round_display_number(at.pen);
  picture.y = round_display_number(y);
  picture.w = round_display_number(dw);
  picture.h = round_display_number(dh);
  // An angle that is not a number is not 0, so it is written, as a display number: 0.
  const double rotation = image.rotation_deg ? *image.rotation_deg : rotationDegFromTransform(image.transform);
  if (rotation != 0) picture.rotation_deg = round_display_number(rotation);
  if (image.opacity) picture.opacity = round_display_number(*image.opacity);
  const double crop_top = image.crop_top.value_or(0), crop_right = image.crop_right.value_or(0);
  const double crop_bottom = image.crop_bottom.value_or(0), crop_left = image.crop_left.value_or(0);
  // One cropped side is enough to write all four; with none, the crop stays absent instead of
  // being four zeros.
  if (crop_top != 0 || crop_right != 0 || crop_bottom != 0 || crop_left != 0)
    picture.crop = display::Crop{round_display_number(crop_top), round_display_number(crop_right),
                                 round_display_number(crop_bottom), round_display_number(crop_left)};
  picture.decorative = image.decorative.value_or(false);
  if (image.alt && !image.alt->empty()) picture.alt_text = std::string(firstCharacters(*image.alt, kAltTextLimit));
  display::PrimitiveMetadata& m = picture.metadata.edit();
  m.doc_start = segment.doc_start;
  m.doc_end = segment.doc_end;
  m.logical_order = segment.logical_order;
  setBlockIdentity(m, at.block_id);
  // Takes the unrounded pen and y, not the rounded display numbers stored in the picture.
  applyDrawingMetadata(m, image, at.pen, y);
  appendCharged(primitives, std::move(picture));
  return advance;
}

}  // namespace qo::display_builder
