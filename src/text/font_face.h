#pragma once
// One registered face: its private copy of the font bytes, what registration read from them, the
// shaper's view of them and the memo of character lookups.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "text/character_map.h"

struct hb_font_t;

namespace qo::text {

// Vertical metrics and flags read at registration, held as native numbers.
struct FaceMetrics {
  std::int16_t ascender = 0;  // hhea
  std::int16_t descender = 0;
  std::int16_t line_gap = 0;
  std::int16_t typo_ascender = 0;  // OS/2
  std::int16_t typo_descender = 0;
  std::int16_t typo_line_gap = 0;
  std::uint16_t win_ascent = 0;
  std::uint16_t win_descent = 0;
  std::uint16_t selection_flags = 0;  // the ten low bits of fsSelection
  std::uint16_t os2_version = 0;
  std::uint32_t code_page_range_1 = 0;  // 0 for version 0 or a table shorter than 82 bytes
};

struct CachedGlyph {
  bool has_glyph = false;
  std::uint16_t glyph_id = 0;
};

struct FontFace {
  static constexpr std::size_t kCharacterCacheLimit = 8192;

  FontFace() = default;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace();

  // Never resized after registration: the shaper reads these bytes in place.
  std::vector<std::uint8_t> bytes;
  // Absent when the bytes carry no usable glyph count; shaping the face then fails.
  hb_font_t* shaper = nullptr;
  std::uint16_t units_per_em = 0;
  FaceMetrics metrics;
  // Multiplies every horizontal length and outline x coordinate of the face.
  float horizontal_scale = 1.0f;
  CharacterMap character_map;
  std::uint16_t glyph_count = 0;  // from `maxp`; 0 when absent
  bool has_outline_table = false;  // `glyf` with `loca`, `CFF ` or `CFF2`

  mutable std::unordered_map<std::uint32_t, CachedGlyph> character_cache;
  mutable std::uint64_t character_map_searches = 0;  // read by tests

  FontBytes data() const { return {bytes.data(), bytes.size()}; }
};

}  // namespace qo::text
