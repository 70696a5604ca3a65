// Damaged fonts: seeded mutations of a built TrueType font and of a CFF font, aimed at the table
// directory and at the tables that registration, character lookup, shaping and outlines read.
// Every call must give a value or an error.
#include <gtest/gtest.h>

#include <random>

#include "text/font_store.h"
#include "text/test_fonts.h"

namespace qo::text {
namespace {

using namespace testing;

constexpr int kMutantsPerFont = 2000;

struct Region {
  std::uint32_t offset;
  std::uint32_t length;
};

std::vector<Region> target_regions(const Bytes& font, const std::vector<std::string_view>& tags) {
  const std::uint32_t table_count = (std::uint32_t{font[4]} << 8) | font[5];
  std::vector<Region> regions{{0, 12 + 16 * table_count}};
  for (const std::string_view tag : tags) {
    const auto [offset, length] = table_location(font, tag);
    regions.push_back({offset, length});
  }
  return regions;
}

void write32(Bytes& font, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4 && at + i < font.size(); ++i) {
    font[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  }
}

// One to four damages inside the chosen regions: random bytes, extreme words, zeroed stretches.
Bytes mutant(const Bytes& font, const std::vector<Region>& regions, std::mt19937& random) {
  Bytes damaged = font;
  const int damages = 1 + static_cast<int>(random() % 4);
  for (int d = 0; d < damages; ++d) {
    const Region& region = regions[random() % regions.size()];
    const std::size_t at = region.offset + random() % std::max<std::uint32_t>(region.length, 1);
    if (at >= damaged.size()) continue;
    switch (random() % 5) {
      case 0: damaged[at] = static_cast<std::uint8_t>(random()); break;
      case 1: write32(damaged, at & ~std::size_t{1}, 0xFFFFFFFF); break;
      case 2: write32(damaged, at & ~std::size_t{1}, 0x7FFFFFFF + (random() % 3)); break;
      case 3:  // an offset or length near the file's size
        write32(damaged, at & ~std::size_t{1},
                static_cast<std::uint32_t>(random() % (2 * font.size())));
        break;
      case 4:
        for (std::size_t i = at; i < std::min(damaged.size(), at + 1 + random() % 64); ++i) {
          damaged[i] = 0;
        }
        break;
    }
  }
  return damaged;
}

// True when the mutant registered, so that the other operations ran on it.
bool exercise(const Bytes& bytes) {
  FontStore store;
  const auto id = store.register_face(bytes);
  if (!id) {
    EXPECT_FALSE(id.error().message().empty());
    return false;
  }
  const FontId chain[] = {*id, *id + 1};
  for (const char32_t ch : {U'A', U'g', char32_t{0xF041}, char32_t{0x1F600}}) {
    store.resolve_char_face(chain, ch);
  }
  for (const auto direction : {TextDirection::LeftToRight, TextDirection::RightToLeft}) {
    const auto shaped = store.shape(*id, "Ag", 16.0f, {}, direction, {});
    if (!shaped) {
      EXPECT_EQ(shaped.error().kind, FontStoreError::Kind::FontParse);
    }
  }
  for (std::uint16_t glyph = 0; glyph <= 5; ++glyph) {
    const auto outline = store.glyph_outline(*id, glyph);
    if (outline) {
      EXPECT_LE(outline->size(), 100000u);
    }
  }
  return true;
}

// Mutates `font` many times; most mutants must still register, or the later calls go untested.
void exercise_mutants(const Bytes& font, const std::vector<Region>& regions, unsigned seed) {
  std::mt19937 random(seed);
  int registered = 0;
  for (int i = 0; i < kMutantsPerFont; ++i) registered += exercise(mutant(font, regions, random));
  EXPECT_GT(registered, kMutantsPerFont / 2);
}

TEST(FontMutation, BuiltTrueTypeFont) {
  const Bytes font = basic_font();
  const auto regions = target_regions(font, {"head", "maxp", "cmap", "loca", "glyf", "hhea"});
  exercise_mutants(font, regions, 57);
}

TEST(FontMutation, CffFont) {
  const Bytes font = read_file(kCantarell);
  const auto regions = target_regions(font, {"head", "maxp", "cmap", "CFF "});
  exercise_mutants(font, regions, 2026);
}

TEST(FontMutation, TruncatedFonts) {
  const Bytes font = basic_font();
  for (std::size_t length = 0; length < font.size(); length += 7) {
    exercise(Bytes(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(length)));
  }
}

}  // namespace
}  // namespace qo::text
