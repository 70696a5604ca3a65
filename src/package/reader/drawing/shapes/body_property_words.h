#pragma once
// What the two readers of a bodyPr share: the words of its enumerated attributes as the model
// stores them, and the autofit and text-warp children. Flags, rotation and the record's presence
// follow each reader's own rules and stay with it.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "model/shape_text_body.h"
#include "xml/xml_node.h"

namespace qo::reader {

// `vert`: "horz" gives "horizontal", "eaVert" "eastAsianVertical" and so on; none otherwise.
std::optional<std::string> text_direction_word(const xml::XmlElement& body_pr);

// `anchor`: "t" gives "top", "ctr" "middle", "b" "bottom", "just" "justified", "dist"
// "distributed"; none otherwise.
std::optional<std::string> text_anchor_word(const xml::XmlElement& body_pr);

// The attribute's text when it is exactly one of `allowed`.
std::optional<std::string> allowed_word(const xml::XmlElement& element, std::string_view attribute,
                                        std::initializer_list<std::string_view> allowed);

// autoFit ("none" over "normal" over "shape", whatever the order), fontScale and
// lineSpacingReduction of the first normAutofit, and the first prstTxWarp's preset.
void read_autofit_and_warp(const xml::XmlElement& body_pr,
                           model::ShapeTextBodyProperties& properties);

// The text body that body properties give, with `content` left empty: rotation, anchor,
// anchorCenter and autoFit copied, margins when any inset is present, and `vertical` true for a
// text direction other than horizontal.
model::ShapeTextBody text_body_of(const std::optional<model::ShapeTextBodyProperties>& properties);

}  // namespace qo::reader
