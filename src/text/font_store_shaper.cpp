// Shaping one text with a face's shaper view and converting the result to the requested size.
#include <hb.h>

#include <algorithm>

#include "common/utf8.h"
#include "text/font_store.h"

namespace qo::text {
namespace {

// The first character whose script is not Common, Inherited or Unknown decides the script; the
// shaper's own guess is not used, since it also fills an unset language from the process locale.
hb_script_t script_of(std::string_view text) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::size_t offset = 0;
  while (offset < text.size()) {
    // The loop depends on this call moving offset forward, also when it returns a negative value
    // and the character is skipped.
    const std::int32_t ch = next_utf8_code_point(text, offset);
    if (ch < 0) continue;
    const hb_script_t script = hb_unicode_script(unicode, static_cast<hb_codepoint_t>(ch));
    const bool shared = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED;
    // In "12 abc" the digits and the space are Common, so the "a" decides and the script is Latin.
    if (!shared && script != HB_SCRIPT_UNKNOWN) return script;
  }
  // Empty text, or text such as "123" with no deciding character, leaves the buffer's script
  // unset.
  return HB_SCRIPT_INVALID;
}

std::vector<hb_feature_t> shaper_features(std::span<const FontFeature> features) {
  std::vector<hb_feature_t> converted;
  converted.reserve(features.size());
  for (const FontFeature& feature : features) {
    const auto& t = feature.tag;
    // The global start and end apply each feature to the whole text.
    converted.push_back({HB_TAG(t[0], t[1], t[2], t[3]), feature.value, HB_FEATURE_GLOBAL_START,
                         HB_FEATURE_GLOBAL_END});
  }
  return converted;
}

// Frees the buffer on every way out of shape_uncached, including an exception while the glyph
// vector grows.
struct BufferOwner {
  hb_buffer_t* buffer = hb_buffer_create();
  ~BufferOwner() { hb_buffer_destroy(buffer); }
};

}  // namespace

std::expected<std::vector<ShapedGlyph>, FontStoreError> FontStore::shape_uncached(
    FontId font, std::string_view text, float size, std::span<const FontFeature> features,
    TextDirection direction, std::optional<std::string_view> language) const {
  const FontFace* found = face(font);
  if (!found) return std::unexpected(FontStoreError::unknown_font_id());
  // The shaper is null when registration found a glyph count of 0.
  if (!found->shaper) {
    return std::unexpected(FontStoreError::font_parse("text shaper rejected the font bytes"));
  }
  // Counted after both checks, so a request refused above does not show up as a shaper call.
  ++shaper_calls_;
  const BufferOwner owner;
  hb_buffer_t* buffer = owner.buffer;
  const int length = static_cast<int>(text.size());
  // Clusters are the byte offsets of the characters in the whole text.
  hb_buffer_add_utf8(buffer, text.data(), length, 0, length);
  hb_buffer_set_direction(buffer, direction == TextDirection::RightToLeft ? HB_DIRECTION_RTL
                                                                          : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, script_of(text));
  // Cleared first, so a call that hands over no language does not report the one from an earlier
  // call.
  last_language_.reset();
  // An empty or overlong language is treated as none, and the text is still shaped.
  if (language && !language->empty() && language->size() <= kMaxLanguageBytes) {
    hb_buffer_set_language(buffer, hb_language_from_string(language->data(),
                                                           static_cast<int>(language->size())));
    last_language_ = std::string(*language);
  }
  const std::vector<hb_feature_t> hb_features = shaper_features(features);
  hb_shape(found->shaper, buffer, hb_features.data(), static_cast<unsigned>(hb_features.size()));

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // Positions arrive in font units, because the shaper's scale is units_per_em. With 2048 units
  // per em and size 12, an advance of 1024 becomes 6.
  const float scale = size / static_cast<float>(found->units_per_em);
  const float x_scale = found->horizontal_scale;
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, HarfBuzz's codepoint field holds the glyph id, no longer the character. The
    // horizontal scale applies to x values only.
    glyphs.push_back({infos[i].codepoint, infos[i].cluster,
                      static_cast<float>(positions[i].x_advance) * scale * x_scale,
                      static_cast<float>(positions[i].x_offset) * scale * x_scale,
                      static_cast<float>(positions[i].y_offset) * scale});
  }
  // Visual order for right-to-left text has falling clusters. Only a result whose first cluster is
  // below its last is turned round: 0, 2, 4 becomes 4, 2, 0, while 4, 2, 0 stays.
  if (direction == TextDirection::RightToLeft && !glyphs.empty() &&
      glyphs.front().cluster < glyphs.back().cluster) {
    std::reverse(glyphs.begin(), glyphs.end());
  }
  return glyphs;
}

}  // namespace qo::text
