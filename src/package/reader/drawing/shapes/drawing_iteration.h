#pragma once
// Two steps the drawing readers drive: the stops of a DrawingML gradient (a:gsLst/a:gs) and one
// placeholder paragraph per paragraph of a shape's text body.
#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>

#include "common/json/value.h"
#include "model/block_content.h"
#include "xml/xml_names.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The unprefixed pos attribute of a gs, in thousandths of a percent, unscaled; 0 when missing.
double gradient_stop_position(const xml::XmlElement& gs);

// Steps over the gs children of an optional a:gsLst. `ReadColor` takes the children of a gs and
// returns an optional colour; a gs without a readable colour is skipped. No cap on the count.
template <typename ReadColor>
class GradientStops {
 public:
  GradientStops(const xml::XmlElement* gs_list, ReadColor read_color)
      : list_(gs_list), read_color_(std::move(read_color)) {}

  using Color =
      typename std::invoke_result_t<ReadColor&, std::span<const xml::XmlNode>>::value_type;

  std::optional<std::pair<Color, double>> next() {
    while (list_ && cursor_ < list_->children.size()) {
      const xml::XmlElement* gs = list_->children[cursor_++].as_element();
      if (!gs || xml::local_name(gs->name) != "gs") continue;
      auto color = read_color_(gs->children);
      if (!color) continue;
      return std::make_pair(std::move(*color), gradient_stop_position(*gs));
    }
    return std::nullopt;
  }

 private:
  const xml::XmlElement* list_;
  ReadColor read_color_;
  std::size_t cursor_ = 0;
};

template <typename ReadColor>
auto next_gradient_stop(GradientStops<ReadColor>& stops) {
  return stops.next();
}

// Steps over the element children with a given local name, yielding for each the same
// placeholder: an empty paragraph whose formatting is present and sets nothing.
class TextBodyParagraphs {
 public:
  TextBodyParagraphs(const xml::XmlElement& body, std::string local)
      : body_(body), local_(std::move(local)) {}
  std::optional<model::BlockContent> next();

 private:
  const xml::XmlElement& body_;
  std::string local_;
  std::size_t cursor_ = 0;
};

inline std::optional<model::BlockContent> next_text_body_paragraph(TextBodyParagraphs& paragraphs) {
  return paragraphs.next();
}

}  // namespace qo::reader
