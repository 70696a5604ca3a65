#include "package/reader/properties/table_property_parts.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/ascii.h"
#include "common/white_space.h"
#include "package/reader/properties/on_off_rules.h"
#include "package/reader/properties/paragraph_properties_reader.h"
#include "package/reader/properties/property_children.h"
#include "package/reader/properties/property_lookup.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Leading hexadecimal digits after an optional sign and "0x"; at most sixteen are read.
std::optional<std::uint64_t> leading_hex(std::string_view text) {
  text = trim_white_space(text);
  if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  std::uint64_t value = 0;
  std::size_t digits = 0;
  while (digits < text.size() && digits < 16 && is_hex_digit(text[digits])) {
    value = value * 16 + static_cast<std::uint64_t>(hex_digit_value(text[digits]));
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

void override_flag(std::optional<bool>& flag, const XmlElement& look, std::string_view name) {
  if (const auto value = look.attr("w", name)) flag = !is_off_value(*value);
}

constexpr ChildNames kTableBorderSideNames{"top",   "bottom", "left", "right", "insideH",
                                           "insideV", "start", "end",  "tl2br", "tr2bl"};
constexpr ChildNames kMarginSideNames{"top", "bottom", "left", "right", "start", "end"};

}  // namespace

std::optional<model::TableLook> read_table_look(const XmlElement* look) {
  if (!look) return std::nullopt;
  model::TableLook result;
  if (const auto value = w_attr_nonempty(look, "val")) {
    result.value = cut_to_scalars(*value, 8);
    if (const auto bits = leading_hex(*value)) {
      result.first_row = (*bits & 0x0020) != 0;
      result.last_row = (*bits & 0x0040) != 0;
      result.first_column = (*bits & 0x0080) != 0;
      result.last_column = (*bits & 0x0100) != 0;
      result.no_h_band = (*bits & 0x0200) != 0;
      result.no_v_band = (*bits & 0x0400) != 0;
    }
  }
  override_flag(result.first_row, *look, "firstRow");
  override_flag(result.last_row, *look, "lastRow");
  override_flag(result.first_column, *look, "firstColumn");
  override_flag(result.last_column, *look, "lastColumn");
  override_flag(result.no_h_band, *look, "noHBand");
  override_flag(result.no_v_band, *look, "noVBand");
  return result;
}

namespace {

using TableBorderSides = PropertyChildren<kTableBorderSideNames>;

// Whether the two elements carry the same attributes in the same order, names and values as
// written.
bool same_attributes(const XmlElement& a, const XmlElement& b) {
  if (a.attributes.size() != b.attributes.size()) return false;
  for (std::size_t i = 0; i < a.attributes.size(); ++i) {
    const std::string_view a_name = a.attributes[i].name, b_name = b.attributes[i].name;
    const std::string_view a_value = a.attributes[i].value, b_value = b.attributes[i].value;
    if (a_name.size() != b_name.size() || a_value.size() != b_value.size() ||
        !same_length_names(a_name, b_name) || !same_length_names(a_value, b_value)) {
      return false;
    }
  }
  return true;
}

// `borders` is fresh, so an absent side leaves its slot as it is. A border is read from its
// side's attributes alone, and the sides of one set are mostly written alike, so a side written
// as the one read before it takes a copy of that border instead of reading its attributes again.
void read_sides_into(const TableBorderSides& sides, model::Borders& borders) {
  const XmlElement* read_side_element = nullptr;
  const model::BorderSpec* read_border = nullptr;
  const auto read_side = [&](const XmlElement* side, model::OwnedOptional<model::BorderSpec>& slot) {
    if (side == nullptr) return;
    if (read_side_element != nullptr && same_attributes(*side, *read_side_element)) {
      slot.emplace(*read_border);
      return;
    }
    read_border_spec(side, slot);
    read_side_element = side;
    read_border = &*slot;
  };
  read_side(sides["top"], borders.top);
  read_side(sides["bottom"], borders.bottom);
  read_side(sides["left"], borders.left);
  read_side(sides["right"], borders.right);
  read_side(sides["insideH"], borders.inside_h);
  read_side(sides["insideV"], borders.inside_v);
  read_side(sides["start"], borders.start);
  read_side(sides["end"], borders.end);
  read_side(sides["tl2br"], borders.tl2br);
  read_side(sides["tr2bl"], borders.tr2bl);
}

}  // namespace

// A side element always gives a border, so the sides are unset exactly when none is present.
std::optional<model::Borders> read_table_border_sides(const XmlElement* element) {
  if (!element) return std::nullopt;
  const TableBorderSides sides(element);
  if (!sides.any()) return std::nullopt;
  // Built inside the result, which is returned by name, so the large record is never moved.
  std::optional<model::Borders> result(std::in_place);
  read_sides_into(sides, *result);
  return result;
}

void read_table_border_sides(const XmlElement* element, model::OwnedOptional<model::Borders>& box) {
  const TableBorderSides sides(element);
  if (!sides.any()) {
    box.reset();
    return;
  }
  read_sides_into(sides, box.emplace());
}

std::optional<model::CellMargins> read_margin_sides(
    const XmlElement* margins,
    std::optional<model::TableMeasurement> (*read_side)(const XmlElement*)) {
  if (!margins) return std::nullopt;
  const PropertyChildren<kMarginSideNames> sides(margins);
  model::CellMargins result;
  result.top = read_side(sides["top"]);
  result.bottom = read_side(sides["bottom"]);
  result.left = read_side(sides["left"]);
  result.right = read_side(sides["right"]);
  result.start = read_side(sides["start"]);
  result.end = read_side(sides["end"]);
  if (result == model::CellMargins{}) return std::nullopt;
  return result;
}

std::optional<double> val_number_in_range(const XmlElement* element, double low, double high,
                                          bool above_low) {
  const auto value = w_attr_number(element, "val");
  if (!value || *value > high) return std::nullopt;
  if (above_low ? *value <= low : *value < low) return std::nullopt;
  return value;
}

std::optional<model::TableMeasurement> read_row_height(const XmlElement* height) {
  const auto value = w_attr_number(height, "val");
  if (!value || *value <= 0) return std::nullopt;
  return model::TableMeasurement{*value, "dxa"};
}

std::optional<std::string> read_vertical_merge(const XmlElement* v_merge) {
  if (!v_merge) return std::nullopt;
  const auto value = v_merge->attr("w", "val");
  return std::string(value && *value == "restart" ? "restart" : "continue");
}

}  // namespace qo::reader
