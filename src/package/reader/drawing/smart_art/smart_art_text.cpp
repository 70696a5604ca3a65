/*
 * Turns a shape's text body into document paragraphs. Each p child goes through
 * smart_art_paragraph_block, which makes runs from its r, fld and br children and takes the
 * alignment from pPr. Run text comes from a bounded walk and run formatting from rPr. Input that
 * is absent or empty yields no paragraph rather than an error.
 */
#include "package/reader/drawing/smart_art/smart_art_text.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "package/reader/drawing/paint/drawingml_color.h"
#include "package/reader/drawing/smart_art/smart_art_boxes.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

constexpr std::size_t kMaxRunTextLevels = 33;
constexpr double kSmartArtTextNumberLimit = 1e12;

// Accepts a null element, so callers can pass the result of a child lookup straight in; a missing
// element and a missing attribute look the same.
std::optional<std::string_view> bare_attr(const xml::XmlElement* element, std::string_view name) {
  return element == nullptr ? std::nullopt : element->attr(std::nullopt, name);
}

std::optional<std::string_view> typeface_of(const xml::XmlElement& properties,
                                            std::string_view local) {
  return bare_attr(xml::find_child_by_local_name(properties, local), "typeface");
}

// The faces of the latin, ea and cs children; none when no child names one.
std::optional<model::FontFamily> font_family(const xml::XmlElement& properties) {
  const auto latin = typeface_of(properties, "latin");
  const auto east_asia = typeface_of(properties, "ea");
  const auto complex = typeface_of(properties, "cs");
  if (!latin && !east_asia && !complex) return std::nullopt;
  model::FontFamily family;
  // The latin face fills both the ascii and the h_ansi slot; a slot without a matching child stays
  // unset.
  if (latin) {
    family.ascii = std::string(*latin);
    family.h_ansi = std::string(*latin);
  }
  if (east_asia) family.east_asia = std::string(*east_asia);
  if (complex) family.cs = std::string(*complex);
  return family;
}

// The formatting of a run's rPr; an rPr that sets nothing gives none, while a solid fill without
// a readable colour still counts and gives an empty formatting.
std::optional<model::TextFormatting> run_formatting(const xml::XmlElement* properties) {
  if (properties == nullptr) return std::nullopt;
  model::TextFormatting formatting;
  // Tracks whether anything was set, so that "no formatting" can be told from an empty formatting
  // that a fill alone produced.
  bool counted = false;
  // Only the value "1" sets the flag; with another value or none the property stays unset and does
  // not count.
  if (bare_attr(properties, "b") == "1") formatting.bold = true, counted = true;
  if (bare_attr(properties, "i") == "1") formatting.italic = true, counted = true;
  // A size of 1800 is 18 points and is stored as 36. A value that does not parse or exceeds the
  // limit is ignored, and the other properties still apply.
  if (const auto size = bare_attr(properties, "sz")) {
    const auto hundredths = xml::parse_leading_int(*size);
    if (hundredths && std::fabs(*hundredths) <= kSmartArtTextNumberLimit) {
      formatting.font_size = *hundredths / 50.0;  // hundredths of a point to half-points
      counted = true;
    }
  }
  if (auto family = font_family(*properties)) {
    formatting.font_family = std::move(*family);
    counted = true;
  }
  if (const auto language = bare_attr(properties, "lang")) {
    formatting.language = model::RunLanguage{std::string(*language), std::nullopt, std::nullopt};
    counted = true;
  }
  if (const xml::XmlElement* fill = xml::find_child_by_qname(*properties, "a:solidFill")) {
    formatting.color = read_drawingml_color(fill->children);
    counted = true;
  }
  if (!counted) return std::nullopt;
  return formatting;
}

// Takes a node span instead of an element because the paragraph code is handed only the children
// of a p.
const xml::XmlElement* smart_art_text_first_child_named(std::span<const xml::XmlNode> children,
                                         std::string_view local) {
  for (const xml::XmlNode& node : children) {
    const xml::XmlElement* child = node.as_element();
    if (child != nullptr && xml::local_name(child->name) == local) return child;
  }
  return nullptr;
}

// A missing pPr or algn, or a value not listed here, gives "left". Comparing an empty optional
// with a string is simply false, so no null test is needed.
std::string_view paragraph_alignment(std::span<const xml::XmlNode> children) {
  const xml::XmlElement* properties = smart_art_text_first_child_named(children, "pPr");
  const auto align = bare_attr(properties, "algn");
  if (align == "r") return "right";
  if (align == "ctr") return "center";
  if (align == "just") return "both";
  return "left";
}

}  // namespace

std::vector<model::BlockContent> read_smart_art_text_body(const xml::XmlElement* text_body) {
  std::vector<model::BlockContent> paragraphs;
  if (text_body == nullptr) return paragraphs;
  for (const xml::XmlNode& node : text_body->children) {
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr || xml::local_name(child->name) != "p") continue;
    if (auto paragraph = smart_art_paragraph_block(child->children)) {
      paragraphs.push_back(std::move(*paragraph));
    }
  }
  return paragraphs;
}

std::optional<model::BlockContent> smart_art_paragraph_block(std::span<const xml::XmlNode> children) {
  std::vector<model::Run> runs;
  for (const xml::XmlNode& node : children) {
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    const std::string_view local = xml::local_name(child->name);
    if (local == "br") {
      // A break becomes a run of its own without formatting. It also counts as content, so a
      // paragraph holding nothing but a break is kept.
      runs.push_back(smart_art_run("\n", std::nullopt));
    } else if (local == "r" || local == "fld") {
      std::string text = collect_run_text(*child);
      // Skipping empty runs here lets the test below drop a paragraph that would show nothing.
      if (text.empty()) continue;
      runs.push_back(smart_art_run(std::move(text), run_formatting(xml::find_child_by_local_name(*child, "rPr"))));
    }
  }
  if (runs.empty()) return std::nullopt;
  return smart_art_paragraph(paragraph_alignment(children), std::move(runs));
}

// Uses its own stack instead of recursion, so nested input costs heap memory and not call depth.
std::string collect_run_text(const xml::XmlElement& run) {
  std::string text;
  // Elements still to visit with their level below the run, the next one last.
  std::vector<std::pair<const xml::XmlElement*, std::size_t>> pending;
  const auto push_children = [&pending](const xml::XmlElement& element, std::size_t level) {
    // Pushed in reverse because the stack is popped from the back: children A, B, C go in as C, B,
    // A and come out in document order.
    for (auto it = element.children.rbegin(); it != element.children.rend(); ++it) {
      if (const xml::XmlElement* child = it->as_element()) pending.emplace_back(child, level);
    }
  };
  push_children(run, 1);
  while (!pending.empty()) {
    // Copies the pair, since pop_back and the later pushes would invalidate a reference into the
    // vector.
    const auto [element, level] = pending.back();
    pending.pop_back();
    if (xml::local_name(element->name) == "t") {
      // The children of a t are not pushed, as append_all_text has already taken its content;
      // pushing them could add text twice.
      element->append_all_text(text);
    } else if (level < kMaxRunTextLevels) {
      push_children(*element, level + 1);
    }
  }
  return text;
}

}  // namespace qo::reader
