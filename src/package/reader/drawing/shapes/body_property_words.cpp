/*
 * Translates the enumerated attributes of a bodyPr into the model's words and condenses the
 * resulting properties into a text body. Translation is by exact match against small tables, and
 * an unknown word is reported as absent, the same as a missing attribute. The autofit and warp
 * step writes into a properties record supplied by the caller, and text_body_of later reads such a
 * record.
 */
#include "package/reader/drawing/shapes/body_property_words.h"

#include <span>
#include <utility>

#include "package/reader/drawing/support/bounded_number.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using Word = std::pair<std::string_view, std::string_view>;

// Two source words share "wordArtVertical", so the right-to-left variant cannot be told apart once
// translated.
constexpr Word kTextDirections[] = {
    {"horz", "horizontal"},
    {"vert", "vertical"},
    {"vert270", "vertical270"},
    {"eaVert", "eastAsianVertical"},
    {"mongolianVert", "mongolianVertical"},
    {"wordArtVert", "wordArtVertical"},
    {"wordArtVertRtl", "wordArtVertical"},
};
constexpr Word kTextAnchors[] = {
    {"t", "top"}, {"ctr", "middle"}, {"b", "bottom"}, {"just", "justified"}, {"dist", "distributed"},
};

// The match is case-sensitive and on the whole value: "ctr" becomes "middle", while "CTR" gives
// nothing.
std::optional<std::string> translated(const XmlElement& element, std::string_view attribute,
                                      std::span<const Word> words) {
  const auto value = element.attr(std::nullopt, attribute);
  if (!value) return std::nullopt;
  for (const auto& [from, to] : words) {
    if (*value == from) return std::string(to);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> text_direction_word(const XmlElement& body_pr) {
  return translated(body_pr, "vert", kTextDirections);
}

std::optional<std::string> text_anchor_word(const XmlElement& body_pr) {
  return translated(body_pr, "anchor", kTextAnchors);
}

std::optional<std::string> allowed_word(const XmlElement& element, std::string_view attribute,
                                        std::initializer_list<std::string_view> allowed) {
  const auto value = element.attr(std::nullopt, attribute);
  if (!value) return std::nullopt;
  for (std::string_view word : allowed) {
    if (*value == word) return std::string(word);
  }
  return std::nullopt;
}

void read_autofit_and_warp(const XmlElement& body_pr, model::ShapeTextBodyProperties& properties) {
  const XmlElement* normal = xml::find_child_by_local_name(body_pr, "normAutofit");
  // The order of tests sets the precedence when several autofit children are present. With none of
  // them, auto_fit keeps the value the caller passed in.
  if (xml::find_child_by_local_name(body_pr, "noAutofit") != nullptr) {
    properties.auto_fit = "none";
  } else if (normal != nullptr) {
    properties.auto_fit = "normal";
  } else if (xml::find_child_by_local_name(body_pr, "spAutoFit") != nullptr) {
    properties.auto_fit = "shape";
  }
  // Both values are assigned whichever autofit word was chosen, so a normAutofit beside a
  // noAutofit still supplies its scale, and earlier values in the record are overwritten.
  properties.font_scale = bounded_number(normal, "fontScale");
  properties.line_spacing_reduction = bounded_number(normal, "lnSpcReduction");
  if (const XmlElement* warp = xml::find_child_by_local_name(body_pr, "prstTxWarp")) {
    if (auto preset = warp->attr(std::nullopt, "prst")) properties.preset_text_warp = std::string(*preset);
  }
}

model::ShapeTextBody text_body_of(const std::optional<model::ShapeTextBodyProperties>& properties) {
  model::ShapeTextBody body;
  if (!properties) return body;
  body.rotation = properties->rotation;
  body.anchor = properties->anchor;
  body.auto_fit = properties->auto_fit;
  body.anchor_center = properties->anchor_center;
  // Margins equal to a default RelativeRect carry no inset, so they are left absent instead of
  // stored as an empty record.
  if (properties->margins != model::RelativeRect{}) body.margins = properties->margins;
  // Any direction but "horizontal" sets the flag, for example "vertical270". Otherwise it stays
  // unset and is not written as false.
  if (properties->vertical && *properties->vertical != "horizontal") body.vertical = true;
  return body;
}

}  // namespace qo::reader
