#pragma once
// The run properties with the 2010 text effects (glow, shadow, reflection, fill, outline) that
// every run-level caller reads, and the w14 colour, fill and gradient-stop helpers.
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "model/text_formatting.h"
#include "model/theme.h"
#include "xml/xml_node.h"

namespace qo::reader {

// read_run_properties plus `modernEffects`; a w:rPr with a w:shd child always gives a record.
std::optional<model::TextFormatting> read_w14_effects(const xml::XmlElement* rpr,
                                                      const model::Theme* theme);

// "#" and six digits from the first srgbClr or schemeClr child that gives a colour.
std::optional<std::string> read_w14_color(std::span<const xml::XmlNode> children,
                                          const model::Theme* theme);

// noFill anywhere wins, then solidFill, then gradFill; none otherwise.
std::optional<model::TextFill> read_text_fill(std::span<const xml::XmlNode> children,
                                              const model::Theme* theme);

// Steps over the gs children of a w14:gsLst, yielding at most 16 stops.
class W14GradientStops {
 public:
  W14GradientStops(const xml::XmlElement* gs_list, const model::Theme* theme)
      : list_(gs_list), theme_(theme) {}
  std::optional<model::TextGradientStop> next();

 private:
  const xml::XmlElement* list_;
  const model::Theme* theme_;
  std::size_t cursor_ = 0;
  std::size_t remaining_ = 16;
};

// Same as next() on the iterator, the name the drawing readers know it by.
inline std::optional<model::TextGradientStop> next_w14_gradient_stop(W14GradientStops& stops) {
  return stops.next();
}

}  // namespace qo::reader
