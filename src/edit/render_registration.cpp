/*
 * Checks fonts and images handed in by a caller and puts them into the document's two registries.
 * Both paths test size and count caps and the name before they touch a registry, and report a
 * refusal as RegistryLimit, InvalidFont or InvalidImage. An image's scope is first parsed into an
 * ImageScope, which together with the relationship id makes the key it is stored under. No lock is
 * taken here, so the caller must hold the document exclusively.
 */
#include "edit/render_registration.h"

#include <string>
#include <vector>

#include "common/ascii.h"
#include "common/clipped_input.h"
#include "common/white_space.h"
#include "raster/image/image_registry.h"
#include "raster/text/font_registry.h"

namespace qo::edit {
namespace {

EngineError registry_limit(std::string message) {
  return EngineError{engine_error::RegistryLimit{std::move(message)}};
}

// Matches on the lowercased name, so "Body" and "BODY" both give the default scope, and an error
// quotes the lowercased form. Footnotes and endnotes share the NoteArea kind and differ only in
// the last flag.
std::expected<raster::ImageScope, EngineError> image_scope_of(std::string_view scope,
                                                              std::optional<std::string_view> part) {
  const std::string name = ascii_lower(scope);
  if (name == "body") return raster::ImageScope{};
  if (name == "footnotes" || name == "endnotes") {
    return raster::ImageScope{raster::ImageScope::Kind::NoteArea, {}, name == "endnotes"};
  }
  if (name == "header_footer") {
    if (!part) {
      return std::unexpected(EngineError{engine_error::InvalidImage{
          "the header_footer scope needs the part's relationship id"}});
    }
    return raster::ImageScope{raster::ImageScope::Kind::HeaderFooter, std::string(*part), false};
  }
  return std::unexpected(EngineError{engine_error::InvalidImage{
      "scope must be body, header_footer, footnotes, or endnotes, not " + clipped_input(name)}});
}

}  // namespace

std::expected<std::uint32_t, EngineError> register_font(RenderingResources& resources, std::string_view family,
                                                        std::span<const std::uint8_t> data, bool bold, bool italic) {
  if (data.size() > kMaxRegisteredFontBytes) {
    return std::unexpected(registry_limit("font exceeds " + std::to_string(kMaxRegisteredFontBytes) + " bytes"));
  }
  raster::FontRegistry& fonts = *resources.fonts;
  // Tested before the new face is added: with 255 faces present one more is accepted, with 256 it
  // is refused.
  if (fonts.store().face_count() >= kMaxRegisteredFontFaces) {
    return std::unexpected(registry_limit("more than " + std::to_string(kMaxRegisteredFontFaces) + " font faces"));
  }
  const std::string_view trimmed = trim_white_space(family);
  if (trimmed.empty()) return std::unexpected(EngineError{engine_error::InvalidFont{"font family is empty"}});
  auto font = fonts.register_face(trimmed, bold, italic, data);
  if (!font) return std::unexpected(EngineError{engine_error::InvalidFont{font.error().message()}});
  return *font;
}

std::expected<void, EngineError> register_image(RenderingResources& resources, std::string_view rel_id,
                                                std::span<const std::uint8_t> data, std::string_view scope,
                                                std::optional<std::string_view> part) {
  // Resolved before the other checks, so an unknown scope is the error reported even when the data
  // is too large as well.
  auto image_scope = image_scope_of(scope, part);
  if (!image_scope) return std::unexpected(std::move(image_scope.error()));
  if (data.size() > kMaxRegisteredImageBytes) {
    return std::unexpected(registry_limit("image exceeds " + std::to_string(kMaxRegisteredImageBytes) + " bytes"));
  }
  if (rel_id.empty()) {
    return std::unexpected(EngineError{engine_error::InvalidImage{"image relationship id is empty"}});
  }
  std::string key = raster::image_registry_key(*image_scope, rel_id);
  raster::ImageRegistry& images = *resources.images;
  // Only a new key counts against the cap, since replacing the bytes of an existing one leaves the
  // registry's size unchanged.
  if (!images.contains(key) && images.size() >= kMaxRegisteredImages) {
    return std::unexpected(registry_limit("more than " + std::to_string(kMaxRegisteredImages) + " images"));
  }
  // The bytes are copied, so the caller's buffer need not outlive the call.
  images.insert_or_replace(std::move(key), std::vector<std::uint8_t>(data.begin(), data.end()));
  return {};
}

}  // namespace qo::edit
