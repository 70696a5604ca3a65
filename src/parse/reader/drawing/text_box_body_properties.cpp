/*
 * Reads the attributes and the autofit and warp children of a body properties element, then
 * carries part of the result over to a ShapeTextBody. Words outside the accepted lists become
 * absent fields instead of errors. The reader gives nullopt when nothing was recognised, and
 * text_box_body accepts that and returns a default body, so the two can be chained without a check
 * between them.
 */
#include "parse/reader/drawing/text_box_body_properties.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "parse/reader/drawing/bounded_number.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using Words = std::pair<std::string_view, std::string_view>;

// Each pair is the source word and the model word. wordArtVert and wordArtVertRtl share one model
// word, so they cannot be told apart afterwards.
constexpr Words kVerticalWords[] = {
    {"horz", "horizontal"},         {"vert", "vertical"},
    {"vert270", "vertical270"},     {"eaVert", "eastAsianVertical"},
    {"mongolianVert", "mongolianVertical"}, {"wordArtVert", "wordArtVertical"},
    {"wordArtVertRtl", "wordArtVertical"},
};
constexpr Words kAnchorWords[] = {
    {"t", "top"}, {"ctr", "middle"}, {"b", "bottom"}, {"just", "justified"}, {"dist", "distributed"},
};

// The search is exact and case-sensitive. N is deduced from the table, so a new row needs no
// change here.
template <std::size_t N>
std::optional<std::string> mapped(const XmlElement& element, std::string_view attribute,
                                  const Words (&words)[N]) {
  const auto value = element.attr(std::nullopt, attribute);
  if (!value) return std::nullopt;
  for (const auto& [from, to] : words) {
    if (*value == from) return std::string(to);
  }
  return std::nullopt;
}

// Returns the accepted word unchanged, where mapped would translate it.
std::optional<std::string> one_of(const XmlElement& element, std::string_view attribute,
                                  std::initializer_list<std::string_view> allowed) {
  const auto value = element.attr(std::nullopt, attribute);
  if (!value) return std::nullopt;
  for (std::string_view word : allowed) {
    if (*value == word) return std::string(word);
  }
  return std::nullopt;
}

// Gives true or nothing, never false, so "0" reads the same as a missing attribute and does not by
// itself make the properties count as present.
std::optional<bool> true_when_one(const XmlElement& element, std::string_view attribute) {
  const auto value = element.attr(std::nullopt, attribute);
  if (value && *value == "1") return true;
  return std::nullopt;
}

std::optional<double> rotation(const XmlElement& element) {
  const auto text = element.attr(std::nullopt, "rot");
  if (!text) return std::nullopt;
  const auto value = xml::parse_leading_int(*text);
  if (!value) return std::nullopt;
  // The attribute counts 60000ths of a degree: "5400000" becomes 90. The limit below is applied to
  // the degrees, not to the raw number.
  const double degrees = *value / 60000.0;
  if (!std::isfinite(degrees) || std::fabs(degrees) > kMaxDrawingNumber) return std::nullopt;
  return degrees;
}

// With several autofit children noAutofit wins over normAutofit, and that over spAutoFit; with
// none of them auto_fit stays unset.
void read_autofit(const XmlElement& body_pr, model::ShapeTextBodyProperties& properties) {
  const XmlElement* none = xml::find_child_by_local_name(body_pr, "noAutofit");
  const XmlElement* normal = xml::find_child_by_local_name(body_pr, "normAutofit");
  const XmlElement* shape = xml::find_child_by_local_name(body_pr, "spAutoFit");
  if (none != nullptr) {
    properties.auto_fit = "none";
  } else if (normal != nullptr) {
    properties.auto_fit = "normal";
  } else if (shape != nullptr) {
    properties.auto_fit = "shape";
  }
  // Both values are looked up on normAutofit even when noAutofit has already decided auto_fit.
  properties.font_scale = bounded_number(normal, "fontScale");
  properties.line_spacing_reduction = bounded_number(normal, "lnSpcReduction");
}

void read_warp(const XmlElement& body_pr, model::ShapeTextBodyProperties& properties) {
  const XmlElement* warp = xml::find_child_by_local_name(body_pr, "prstTxWarp");
  if (warp == nullptr) return;
  // The preset name is kept as written, without a check against known names.
  if (auto preset = warp->attr(std::nullopt, "prst")) properties.preset_text_warp = std::string(*preset);
}

}  // namespace

std::optional<model::ShapeTextBodyProperties> read_text_box_body_properties(
    const XmlElement* body_pr) {
  if (body_pr == nullptr) return std::nullopt;
  model::ShapeTextBodyProperties properties;
  // Filled by position, so the order of these four calls has to match the field order of
  // RelativeRect.
  properties.margins = {bounded_number(body_pr, "lIns"), bounded_number(body_pr, "tIns"),
                        bounded_number(body_pr, "rIns"), bounded_number(body_pr, "bIns")};
  properties.vertical = mapped(*body_pr, "vert", kVerticalWords);
  properties.rotation = rotation(*body_pr);
  properties.upright = true_when_one(*body_pr, "upright");
  properties.anchor = mapped(*body_pr, "anchor", kAnchorWords);
  properties.anchor_center = true_when_one(*body_pr, "anchorCtr");
  properties.columns = bounded_number(body_pr, "numCol");
  properties.column_spacing = bounded_number(body_pr, "spcCol");
  properties.wrap = one_of(*body_pr, "wrap", {"square", "none"});
  properties.horizontal_overflow = one_of(*body_pr, "horzOverflow", {"overflow", "clip"});
  properties.vertical_overflow = one_of(*body_pr, "vertOverflow", {"overflow", "ellipsis", "clip"});
  properties.from_word_art = true_when_one(*body_pr, "fromWordArt");
  read_autofit(*body_pr, properties);
  read_warp(*body_pr, properties);
  // An element that set no field is treated like a missing one: wrap="tight" alone ends in
  // nullopt, whereas vert="horz" alone is kept as "horizontal".
  if (properties == model::ShapeTextBodyProperties{}) return std::nullopt;
  return properties;
}

model::ShapeTextBody text_box_body(const std::optional<model::ShapeTextBodyProperties>& properties) {
  model::ShapeTextBody body;
  if (!properties) return body;
  body.rotation = properties->rotation;
  body.anchor = properties->anchor;
  body.auto_fit = properties->auto_fit;
  body.anchor_center = properties->anchor_center;
  // Default margins are not copied, so the body's own margins field stays untouched.
  if (properties->margins != model::RelativeRect{}) body.margins = properties->margins;
  // The direction is reduced to a flag: "vertical270" and "eastAsianVertical" both set true, while
  // "horizontal" or no value leaves the field at its default.
  if (properties->vertical && *properties->vertical != "horizontal") body.vertical = true;
  return body;
}

}  // namespace qo::reader
