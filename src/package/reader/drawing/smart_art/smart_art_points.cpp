/*
 * Gathers the visible texts of a data part in two nested walks. The outer walk finds pt elements
 * in document order, and for each one an inner walk joins the texts of its t elements. Both are
 * recursive and stop below 32 levels.
 */
#include "package/reader/drawing/smart_art/smart_art_points.h"

#include "common/white_space.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

constexpr std::size_t kMaxDepth = 32;
constexpr std::size_t kMaxPoints = 4096;

bool has_element_child(const xml::XmlElement& element) {
  for (const xml::XmlNode& child : element.children) {
    if (child.is_element()) return true;
  }
  return false;
}

void append_point_texts(const xml::XmlElement& element, std::size_t depth, std::string& out) {
  if (depth > kMaxDepth) return;
  // A t with element children is not read as text; the walk goes on into those children and its
  // own direct text is left out.
  if (xml::local_name(element.name) == "t" && !has_element_child(element)) {
    for (const xml::XmlNode& child : element.children) out += child.text();
    return;
  }
  for (const xml::XmlNode& child : element.children) {
    if (const xml::XmlElement* nested = child.as_element()) {
      append_point_texts(*nested, depth + 1, out);
    }
  }
}

void smart_art_points_collect_points(const xml::XmlElement& element, std::size_t depth,
                    std::vector<SmartArtPoint>& points) {
  // The count is tested on entry and each call adds at most one point, so the list never passes
  // kMaxPoints.
  if (depth > kMaxDepth || points.size() >= kMaxPoints) return;
  if (xml::local_name(element.name) == "pt") {
    const std::string text = collect_point_text(element);
    const std::string_view trimmed = trim_white_space(text);
    // A pt without a type attribute passes, since an empty optional differs from "doc".
    if (!trimmed.empty() && element.attr(std::nullopt, "type") != "doc") {
      const auto model_id = element.attr(std::nullopt, "modelId");
      // The fallback key is the size before the push, so the third stored point gets "2".
      points.push_back({model_id ? std::string(*model_id) : std::to_string(points.size()),
                        std::string(trimmed)});
    }
  }
  // Children are walked even under a pt that was stored or skipped, so a nested pt becomes a point
  // of its own.
  for (const xml::XmlNode& child : element.children) {
    if (const xml::XmlElement* nested = child.as_element()) {
      smart_art_points_collect_points(*nested, depth + 1, points);
    }
  }
}

}  // namespace

std::vector<SmartArtPoint> collect_smart_art_points(const xml::XmlElement& root) {
  std::vector<SmartArtPoint> points;
  smart_art_points_collect_points(root, 0, points);
  return points;
}

std::string collect_point_text(const xml::XmlElement& element) {
  std::string text;
  for (const xml::XmlNode& child : element.children) {
    if (const xml::XmlElement* nested = child.as_element()) append_point_texts(*nested, 1, text);
  }
  return text;
}

}  // namespace qo::reader
