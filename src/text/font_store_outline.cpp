// Glyph outlines drawn by the shaper's font reader into a recording pen.
#include <hb.h>

#include "text/font_store.h"
#include "text/outline_recorder.h"

namespace qo::text {
namespace {

OutlineRecorder& pen_of(void* data) { return *static_cast<OutlineRecorder*>(data); }

void move_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
  pen_of(data).move_to(x, y);
}

void line_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
  pen_of(data).line_to(x, y);
}

void quadratic_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float cx, float cy, float x,
                  float y, void*) {
  pen_of(data).quad_to(cx, cy, x, y);
}

void cubic_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float c1x, float c1y, float c2x,
              float c2y, float x, float y, void*) {
  pen_of(data).cubic_to(c1x, c1y, c2x, c2y, x, y);
}

void close_path(hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*) { pen_of(data).close(); }

hb_draw_funcs_t* recording_funcs() {
  static hb_draw_funcs_t* const funcs = [] {
    hb_draw_funcs_t* made = hb_draw_funcs_create();
    hb_draw_funcs_set_move_to_func(made, move_to, nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(made, line_to, nullptr, nullptr);
    hb_draw_funcs_set_quadratic_to_func(made, quadratic_to, nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(made, cubic_to, nullptr, nullptr);
    hb_draw_funcs_set_close_path_func(made, close_path, nullptr, nullptr);
    hb_draw_funcs_make_immutable(made);
    return made;
  }();
  return funcs;
}

}  // namespace

std::expected<std::vector<OutlineCommand>, FontStoreError> FontStore::glyph_outline(
    FontId font, std::uint16_t glyph) const {
  const FontFace* found = face(font);
  if (!found) return std::unexpected(FontStoreError::unknown_font_id());
  // The glyph count comes from `maxp`; a face without it has no shaper view and no glyphs.
  if (glyph >= found->glyph_count || !found->has_outline_table || !found->shaper) {
    return std::unexpected(FontStoreError::glyph_out_of_range(glyph));
  }
  // The reader reports no drawing failure: a damaged glyph gives what it could draw.
  OutlineRecorder pen(found->horizontal_scale);
  hb_font_get_glyph_shape(found->shaper, glyph, recording_funcs(), &pen);
  if (pen.overflowed()) {
    return std::unexpected(FontStoreError::glyph_outline("outline exceeds 100000 commands"));
  }
  return std::move(pen.commands());
}

}  // namespace qo::text
