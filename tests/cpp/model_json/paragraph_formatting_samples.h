#pragma once
// Generated paragraph formatting records for round-trip tests, built on the run formatting
// generator: every optional member is set or left absent at random, numbers finite.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/list_rendering.h"
#include "model/paragraph_property_change.h"
#include "model_json/run_formatting_samples.h"

namespace qo::model::samples {

class ParagraphGenerator {
 public:
  explicit ParagraphGenerator(std::uint32_t seed) : g_(seed) {}

  SpacingExplicit spacing_explicit() { return {g_.opt_flag(), g_.opt_flag()}; }
  NumberingProperties numbering() { return {g_.opt_number(), g_.opt_number()}; }
  ParagraphFrame frame() {
    return {g_.opt_number(), g_.opt_number(), g_.opt_text(), g_.opt_text(), g_.opt_number(),
            g_.opt_number(), g_.opt_text(),   g_.opt_text(), g_.opt_text()};
  }
  TabStop tab_stop() { return {g_.number(), g_.text(), g_.opt_text()}; }

  // Drawn as a colour record, whose modifiers a border's colour does not hold.
  BorderColor border_color() {
    const ColorValue c = g_.color();
    return {c.rgb, c.theme_color, c.theme_tint, c.theme_shade, c.auto_color};
  }
  BorderSpec border_spec() {
    return {g_.text(), g_.maybe<BorderColor>([&] { return border_color(); }), g_.opt_number(),
            g_.opt_number(), g_.opt_flag(), g_.opt_flag()};
  }
  std::optional<BorderSpec> side() { return g_.maybe<BorderSpec>([&] { return border_spec(); }); }
  Borders borders() {
    return {side(), side(), side(), side(), side(), side(), side(), side(), side(), side(), side(), side()};
  }

  ParagraphFormatting formatting() {
    ParagraphFormatting f;
    f.alignment = g_.opt_text();
    f.bidi = g_.opt_flag();
    f.space_before = g_.opt_number();
    f.space_after = g_.opt_number();
    f.space_before_lines = g_.opt_number();
    f.space_after_lines = g_.opt_number();
    f.line_spacing = g_.opt_number();
    f.line_spacing_rule = g_.opt_text();
    f.before_autospacing = g_.opt_flag();
    f.after_autospacing = g_.opt_flag();
    f.spacing_explicit = g_.maybe<SpacingExplicit>([&] { return spacing_explicit(); });
    f.indent_left = g_.opt_number();
    f.indent_right = g_.opt_number();
    f.indent_first_line = g_.opt_number();
    f.hanging_indent = g_.opt_flag();
    f.indent_left_chars = g_.opt_number();
    f.indent_right_chars = g_.opt_number();
    f.indent_first_line_chars = g_.opt_number();
    f.hanging_indent_chars = g_.opt_flag();
    f.borders = g_.maybe<Borders>([&] { return borders(); });
    f.shading = g_.maybe<ShadingProperties>([&] { return g_.shading(); });
    f.tabs = g_.maybe<std::vector<TabStop>>([&] { return list<TabStop>([&] { return tab_stop(); }); });
    f.keep_next = g_.opt_flag();
    f.keep_lines = g_.opt_flag();
    f.widow_control = g_.opt_flag();
    f.page_break_before = g_.opt_flag();
    f.contextual_spacing = g_.opt_flag();
    f.num_pr = g_.maybe<NumberingProperties>([&] { return numbering(); });
    f.num_pr_from_style = g_.maybe<NumberingProperties>([&] { return numbering(); });
    f.outline_level = g_.opt_number();
    f.style_id = g_.opt_text();
    f.frame = g_.maybe<ParagraphFrame>([&] { return frame(); });
    f.suppress_line_numbers = g_.opt_flag();
    f.suppress_auto_hyphens = g_.opt_flag();
    f.snap_to_grid = g_.opt_flag();
    f.auto_space_de = g_.opt_flag();
    f.auto_space_dn = g_.opt_flag();
    f.run_properties = g_.maybe<TextFormatting>([&] { return g_.formatting(); });
    return f;
  }

  ListRendering list_rendering() {
    ListRendering r;
    r.marker = g_.text();
    r.level = g_.number();
    r.num_id = g_.number();
    r.is_bullet = g_.coin();
    r.num_fmt = g_.text();
    r.marker_hidden = g_.opt_flag();
    r.marker_font_family = g_.opt_text();
    r.marker_font_size = g_.opt_number();
    r.marker_bold = g_.opt_flag();
    r.marker_italic = g_.opt_flag();
    r.marker_color = g_.maybe<ColorValue>([&] { return g_.color(); });
    r.marker_suffix = g_.opt_text();
    r.level_num_fmts = list<std::string>([&] { return g_.text(); });
    r.abstract_num_id = g_.opt_number();
    r.start_override = g_.opt_number();
    r.indent_left = g_.opt_number();
    r.indent_first_line = g_.opt_number();
    r.hanging_indent = g_.opt_flag();
    return r;
  }

  TrackedChangeInfo change_info() { return {g_.number(), g_.text(), g_.opt_text()}; }
  ParagraphPropertyChange property_change() {
    return {g_.text(), change_info(), g_.maybe<ParagraphFormatting>([&] { return formatting(); }),
            g_.maybe<ParagraphFormatting>([&] { return formatting(); })};
  }
  std::vector<ParagraphPropertyChange> property_changes() {
    return list<ParagraphPropertyChange>([&] { return property_change(); });
  }

 private:
  // Zero to three elements.
  template <class T, class Make>
  std::vector<T> list(Make make) {
    std::vector<T> out;
    const int count = (g_.coin() ? 1 : 0) + (g_.coin() ? 2 : 0);
    for (int i = 0; i < count; ++i) out.push_back(make());
    return out;
  }

  Generator g_;
};

}  // namespace qo::model::samples
