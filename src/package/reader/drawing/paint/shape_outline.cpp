/*
 * Reads a shape's line twice, with different matching and different fallbacks. read_shape_outline
 * accepts only a:-prefixed elements and takes the style reference only when there is no own line.
 * read_stroke_paint matches local names, merges the own line with the style reference and then
 * drops the result if is_worth_keeping finds nothing beyond the plain outline. The two share the
 * word tables and the small helpers, which are told through a ChildFinder how to look up children.
 */
#include "package/reader/drawing/paint/shape_outline.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "package/reader/drawing/support/drawing_descendant.h"
#include "package/reader/drawing/support/bounded_number.h"
#include "package/reader/drawing/paint/drawingml_color.h"
#include "package/reader/drawing/paint/fill_paint.h"
#include "package/reader/drawing/paint/line_ends.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using Vocabulary = std::span<const std::pair<std::string_view, std::string_view>>;

// In these tables the first word is the attribute value as written in the XML and the second is
// the word kept in the model.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kCaps = {{
    {"sq", "square"}, {"rnd", "round"}, {"flat", "flat"}}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kCompounds = {{
    {"sng", "single"}, {"dbl", "double"}, {"tri", "triple"}, {"thickThin", "thickThin"},
    {"thinThick", "thinThick"}}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kAlignments = {{
    {"ctr", "center"}, {"in", "inset"}}};

// A missing attribute and a word outside the vocabulary both give none, so callers can't tell them
// apart. The comparison is exact, including case.
std::optional<std::string> stored_word(const xml::XmlElement& line, std::string_view attribute,
                                       Vocabulary vocabulary) {
  const auto value = line.attr(std::nullopt, attribute);
  if (!value) return std::nullopt;
  for (const auto& [written, stored] : vocabulary) {
    if (*value == written) return std::string(stored);
  }
  return std::nullopt;
}

using ChildFinder = const xml::XmlElement* (*)(const xml::XmlElement&, std::string_view);

const xml::XmlElement* child_by_qname(const xml::XmlElement& parent, std::string_view local) {
  // The outline's lookups: the a: prefix written exactly.
  return xml::find_child_by_qname(parent, "a:" + std::string(local));
}

// Has the same signature as child_by_qname, so that line_join and dash_preset can serve both
// readings of the line.
const xml::XmlElement* child_by_local_name(const xml::XmlElement& parent, std::string_view local) {
  return xml::find_child_by_local_name(parent, local);
}

// bevel before round before miter, whatever the document order.
std::optional<std::string> line_join(const xml::XmlElement& line, ChildFinder find) {
  for (std::string_view join : {"bevel", "round", "miter"}) {
    if (find(line, join)) return std::string(join);
  }
  return std::nullopt;
}

// The preset name is passed on as written, without a check against a vocabulary as stored_word
// does.
std::optional<std::string> dash_preset(const xml::XmlElement& line, ChildFinder find) {
  const xml::XmlElement* dash = find(line, "prstDash");
  if (!dash) return std::nullopt;
  const auto value = dash->attr(std::nullopt, "val");
  if (!value) return std::nullopt;
  return std::string(*value);
}

// Expects a line already checked for a:noFill. Each part is read on its own, so a line with only a
// width gives an outline without colour, dash or ends.
model::ShapeOutline read_line_outline(const xml::XmlElement& line) {
  model::ShapeOutline outline;
  outline.width = bounded_number(&line, "w");
  if (const xml::XmlElement* solid = child_by_qname(line, "solidFill")) {
    outline.color = read_drawingml_color(solid->children);
  }
  outline.style = dash_preset(line, child_by_qname);
  outline.cap = stored_word(line, "cap", kCaps);
  outline.join = line_join(line, child_by_qname);
  if (const xml::XmlElement* head = child_by_qname(line, "headEnd")) {
    outline.head_end = read_line_end(*head);
  }
  if (const xml::XmlElement* tail = child_by_qname(line, "tailEnd")) {
    outline.tail_end = read_line_end(*tail);
  }
  return outline;
}

// Flattens the ds entries into one list of alternating dash and space lengths: two readable
// entries give four numbers in the order d, sp, d, sp. The list therefore has an even length.
std::optional<std::vector<double>> custom_dash(const xml::XmlElement& line) {
  const xml::XmlElement* list = xml::find_child_by_local_name(line, "custDash");
  if (!list) return std::nullopt;
  std::vector<double> lengths;
  for (const xml::XmlNode& node : list->children) {
    const xml::XmlElement* stop = node.as_element();
    if (!stop || xml::local_name(stop->name) != "ds") continue;
    const auto dash = bounded_number(stop, "d");
    const auto space = bounded_number(stop, "sp");
    // An entry lacking either number is dropped whole; adding only one would shift each later dash
    // into the place of a space.
    if (!dash || !space) continue;
    lengths.push_back(*dash);
    lengths.push_back(*space);
  }
  // An empty list becomes none, because is_worth_keeping takes the mere presence of a custom dash
  // as a reason to keep the stroke.
  if (lengths.empty()) return std::nullopt;
  return lengths;
}

// Fills in all but the paint and the theme index, which read_stroke_paint sets afterwards.
void read_line_stroke(const xml::XmlElement& line, model::ShapeStrokePaint& stroke) {
  stroke.custom_dash = custom_dash(line);
  stroke.compound = stored_word(line, "cmpd", kCompounds);
  stroke.alignment = stored_word(line, "algn", kAlignments);
  stroke.cap = stored_word(line, "cap", kCaps);
  stroke.width = bounded_number(&line, "w");
  stroke.dash = dash_preset(line, child_by_local_name);
  stroke.join = line_join(line, child_by_local_name);
  // The limit is read whichever join was chosen: with both bevel and miter present the join is
  // "bevel" and the limit is still stored.
  if (const xml::XmlElement* miter = xml::find_child_by_local_name(line, "miter")) {
    stroke.miter_limit = bounded_number(miter, "lim");
  }
  if (const xml::XmlElement* head = xml::find_child_by_local_name(line, "headEnd")) {
    stroke.head_end = read_stroke_end(*head);
  }
  if (const xml::XmlElement* tail = xml::find_child_by_local_name(line, "tailEnd")) {
    stroke.tail_end = read_stroke_end(*tail);
  }
}

// Width, cap, preset dash, join and line ends don't count here, since the simple outline carries
// them too. A solid line with a width and a preset dash is dropped; the same line with cmpd="dbl"
// is kept.
bool is_worth_keeping(const model::ShapeStrokePaint& stroke) {
  return stroke.custom_dash || stroke.compound || stroke.alignment || stroke.miter_limit ||
         stroke.theme_ref_index || (stroke.fill && stroke.fill->kind != "solid");
}

}  // namespace

// An own a:ln settles the matter: even when it has no colour or holds a:noFill, the style
// reference isn't consulted.
std::optional<model::ShapeOutline> read_shape_outline(const xml::XmlElement* shape_properties,
                                                      const xml::XmlElement* style) {
  if (const xml::XmlElement* line =
          shape_properties ? xml::find_child_by_qname(*shape_properties, "a:ln") : nullptr) {
    if (xml::find_child_by_qname(*line, "a:noFill")) return std::nullopt;
    return read_line_outline(*line);
  }
  const xml::XmlElement* reference = style ? xml::find_child_by_qname(*style, "a:lnRef") : nullptr;
  // Index "0" stands for no themed line. A reference without an index goes on and still needs a
  // readable colour.
  if (!reference || reference->attr(std::nullopt, "idx") == "0") return std::nullopt;
  auto color = read_drawingml_color(reference->children);
  if (!color) return std::nullopt;
  model::ShapeOutline outline;
  // Line widths are in EMU, 12700 to the point, so this is 0.75 pt.
  outline.width = 9525.0;
  outline.color = std::move(color);
  return outline;
}

std::optional<model::ShapeStrokePaint> read_stroke_paint(const xml::XmlElement* shape_properties,
                                                         const xml::XmlElement* style) {
  const xml::XmlElement* line =
      shape_properties ? xml::find_child_by_local_name(*shape_properties, "ln") : nullptr;
  const xml::XmlElement* reference = find_drawing_descendant(style, "lnRef");
  if (!line && !reference) return std::nullopt;
  // An explicit noFill on the shape's own line also switches off the style's line, so this test
  // must come before the reference is used.
  if (line && xml::find_child_by_local_name(*line, "noFill")) return std::nullopt;

  model::ShapeStrokePaint stroke;
  std::optional<model::ShapeFillPaint> own_paint;
  if (line) {
    read_line_stroke(*line, stroke);
    own_paint = read_fill_paint(line, nullptr);
  }
  std::optional<model::ShapeFillPaint> theme_paint;
  if (reference) {
    // The index is stored even when the line has its own paint, and it alone makes the stroke
    // worth keeping: a solid own line beside a reference with a readable index is returned.
    stroke.theme_ref_index = bounded_number(reference, "idx");
    model::ShapeFillPaint& paint = theme_paint.emplace();
    paint.kind = "theme";
    paint.color = read_drawingml_color(reference->children);
    paint.theme_ref_index = stroke.theme_ref_index;
  }
  // The line's own paint wins; the theme colour is only a fallback. With neither, the fill stays
  // empty.
  stroke.fill = own_paint ? std::move(own_paint) : std::move(theme_paint);
  if (!is_worth_keeping(stroke)) return std::nullopt;
  return stroke;
}

}  // namespace qo::reader
