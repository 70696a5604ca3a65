/*
 * Evaluates the guides of a preset's avLst against a square box and returns the named results as
 * fractions. The whole list is evaluated first, then its elements are walked again to pick out
 * their names, because the table also holds the built-in names.
 */
#include "package/reader/drawing/geometry/preset_adjustments.h"

#include <cstddef>
#include <string>

#include "package/reader/drawing/geometry/guide_table.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

constexpr std::size_t kMaxAdjustmentGuides = 512;

bool is_guide(const xml::XmlNode& node) {
  const XmlElement* element = node.as_element();
  return element != nullptr && xml::local_name(element->name) == "gd";
}

bool has_guide(const XmlElement& av_lst) {
  for (const xml::XmlNode& node : av_lst.children) {
    if (is_guide(node)) return true;
  }
  return false;
}

}  // namespace

std::optional<drawingml::PresetAdjustments> read_preset_adjustments(const XmlElement& preset) {
  const XmlElement* av_lst = xml::find_child_by_local_name(preset, "avLst");
  if (av_lst == nullptr || !has_guide(*av_lst)) return std::nullopt;
  GuideTable table = build_guide_table(100000.0, 100000.0);
  evaluate_guide_list(preset.children, "avLst", table);
  drawingml::PresetAdjustments adjustments;
  std::size_t taken = 0;
  for (const xml::XmlNode& node : av_lst->children) {
    if (!is_guide(node)) continue;
    // The count includes guides without a name; the 513th gd finds 512 here and ends the walk.
    if (taken++ == kMaxAdjustmentGuides) break;
    const auto name = node.as_element()->attr(std::nullopt, "name");
    if (!name) continue;
    const auto value = table.find(*name);
    // A guide value of 50000 becomes 0.5.
    if (value != table.end()) adjustments.insert_or_assign(std::string(*name), value->second / 100000.0);
  }
  return adjustments;
}

}  // namespace qo::reader
