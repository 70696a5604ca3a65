/*
 * Turns the element children of a blip into a list of effects that keeps their document order.
 * read_blip_effects walks and limits the children, and read_blip_effect maps each local name to an
 * effect kind, storing its numbers in the shared amount and threshold fields. Names that match no
 * known kind are kept as "unknown" with a shortened raw name.
 */
#include "package/reader/drawing/pictures/blip_effects.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/utf8.h"
#include "common/ascii.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using model::ImageEffect;

constexpr std::size_t kMaxRawNameCharacters = 64;

// Counts code points rather than bytes, so the cut doesn't split a multi-byte character. A shorter
// text is returned whole.
std::string first_characters(std::string_view text, std::size_t count) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < count && offset < text.size(); ++i) {
    next_utf8_code_point(text, offset);
  }
  return std::string(text.substr(0, offset));
}

ImageEffect effect_of_kind(std::string kind) {
  ImageEffect effect;
  effect.kind = std::move(kind);
  return effect;
}

ImageEffect read_blip_effect(const xml::XmlElement& child, std::string_view name) {
  if (name == "lum") {
    // One effect holds both values: bright="20000" contrast="-10000" gives amount 20000 and
    // threshold -10000.
    ImageEffect effect = effect_of_kind("brightnessContrast");
    effect.amount = child.attr_number(std::nullopt, "bright");
    effect.threshold = child.attr_number(std::nullopt, "contrast");
    return effect;
  }
  if (name == "blur") {
    ImageEffect effect = effect_of_kind("blur");
    effect.amount = child.attr_number(std::nullopt, "rad");
    return effect;
  }
  if (name == "satMod" || name == "satOff") {
    ImageEffect effect = effect_of_kind("saturation");
    effect.amount = child.attr_number(std::nullopt, "val");
    return effect;
  }
  if (name == "grayscl") return effect_of_kind("grayscale");
  if (name == "biLevel") {
    ImageEffect effect = effect_of_kind("biLevel");
    effect.threshold = child.attr_number(std::nullopt, "thresh");
    return effect;
  }
  if (name == "duotone" || name == "clrChange") {
    ImageEffect effect = effect_of_kind(name == "duotone" ? "duotone" : "colorChange");
    effect.raw_name = std::string(name);
    return effect;
  }
  // Catches the whole alpha family, whatever the case. The names above are compared in full, so
  // alphaBiLevel ends up here and not under biLevel.
  if (ascii_lower(name).find("alpha") != std::string::npos) {
    ImageEffect effect = effect_of_kind("alpha");
    effect.amount = child.attr_number(std::nullopt, "amt");
    return effect;
  }
  // Any other element counts as an effect too, so a blip whose only child is an extLst still gives
  // a list with one entry.
  ImageEffect effect = effect_of_kind("unknown");
  effect.raw_name = first_characters(name, kMaxRawNameCharacters);
  return effect;
}

}  // namespace

std::optional<model::ImageEffects> read_blip_effects(const xml::XmlElement* blip) {
  if (!blip) return std::nullopt;
  std::vector<ImageEffect> ordered;
  std::size_t examined = 0;
  for (const xml::XmlNode& node : blip->children) {
    const xml::XmlElement* child = node.as_element();
    if (!child) continue;
    // Only elements are counted, not text nodes, and a skipped alphaModFix uses up a place as
    // well. The loop stops on meeting element 257.
    if (examined++ == kMaxBlipEffectChildren) break;
    const std::string_view name = xml::local_name(child->name);
    if (name == "alphaModFix") continue;
    ordered.push_back(read_blip_effect(*child, name));
  }
  if (ordered.empty()) return std::nullopt;
  model::ImageEffects effects;
  effects.ordered = std::move(ordered);
  return effects;
}

}  // namespace qo::reader
