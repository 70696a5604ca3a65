#pragma once
// Registering the fonts and pictures a document's renders draw with: the size and count caps,
// the family and scope rules, and the keys renders look them up by. A failed registration
// changes nothing.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>

#include "edit/engine_error.h"
#include "edit/rendering_resources.h"

namespace qo::edit {

inline constexpr std::uint64_t kMaxRegisteredFontBytes = 33554432;
inline constexpr std::uint64_t kMaxRegisteredFontFaces = 256;
inline constexpr std::uint64_t kMaxRegisteredImageBytes = 33554432;
inline constexpr std::uint64_t kMaxRegisteredImages = 256;

// The new face's id, its position in the store; the face joins the chain of the trimmed family
// with the two flags.
std::expected<std::uint32_t, EngineError> register_font(RenderingResources& resources, std::string_view family,
                                                        std::span<const std::uint8_t> data, bool bold, bool italic);

// `scope` is body, header_footer, footnotes or endnotes in any ASCII letter case; header_footer
// needs `part`, the relationship id of the header or footer part. An existing key gets the new
// bytes, even when the registry is full.
std::expected<void, EngineError> register_image(RenderingResources& resources, std::string_view rel_id,
                                                std::span<const std::uint8_t> data, std::string_view scope,
                                                std::optional<std::string_view> part);

}  // namespace qo::edit
