#pragma once
// The CSS font shorthand of text primitives ("italic 700 14.666667px Calibri, sans-serif"): style
// words, a numeric weight, a size in pixels and the first family; and the page's cache of
// parsed strings.
#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "raster/numbers.h"

namespace qo::raster {

struct ParsedCssFont {
  std::string family;
  float size = 0;  // pixels, finite and positive
  bool bold = false;
  bool italic = false;
  bool small_caps = false;
  std::string chain_key;
};

std::expected<ParsedCssFont, RasterError> parse_css_font(std::string_view text);

// One page's parsed font strings: at most 256 entries and 65536 key bytes; strings beyond that
// are parsed at every use. Failed parses are not kept.
class CssFontCache {
 public:
  static constexpr std::size_t kMaxEntries = 256;
  static constexpr std::uint64_t kMaxKeyBytes = 65536;

  std::expected<std::shared_ptr<const ParsedCssFont>, RasterError> resolve(std::string_view text);
  std::size_t size() const { return entries_.size(); }
  std::uint64_t key_bytes() const { return key_bytes_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, std::shared_ptr<const ParsedCssFont>, KeyHash, std::equal_to<>> entries_;
  std::uint64_t key_bytes_ = 0;
};

inline std::expected<std::shared_ptr<const ParsedCssFont>, RasterError> resolve_css_font(CssFontCache& cache,
                                                                                         std::string_view text) {
  return cache.resolve(text);
}

}  // namespace qo::raster
