/*
 * Writes border lines as XML elements, and the conditional-format mask of rows and cells.
 * write_table_borders reports which sides the model holds to the shared group writer, which calls
 * back with a side index; the callback casts it to BorderSide, fetches that side with border_at
 * and hands it to write_border. This relies on the enum's numbers agreeing with the group writer's
 * indexes. write_cnf_style stands apart and returns its element as text.
 */
#include "package/writer/serialize/border_writer.h"

#include "xml/number_format.h"
#include "package/writer/serialize/table_shapes.h"

namespace qo::writer {
namespace {

// An empty string counts as unset, so no attribute goes out with an empty value.
bool border_writer_present(const std::optional<std::string>& text) { return text && !text->empty(); }

void write_border_colour(xml::XmlWriter& writer, const model::BorderColor& colour) {
  // auto_color beats rgb, as both share w:color. The theme attributes go out beside either one,
  // not instead of it.
  if (colour.auto_color == true) {
    writer.attribute("w:color", "auto");
  } else if (border_writer_present(colour.rgb)) {
    writer.attribute("w:color", *colour.rgb);
  }
  if (border_writer_present(colour.theme_color)) writer.attribute("w:themeColor", *colour.theme_color);
  if (border_writer_present(colour.theme_tint)) writer.attribute("w:themeTint", *colour.theme_tint);
  if (border_writer_present(colour.theme_shade)) writer.attribute("w:themeShade", *colour.theme_shade);
}

// Returns a reference into borders, possibly to an unset side; a caller must know the side is
// present before dereferencing it.
const model::OwnedOptional<model::BorderSpec>& border_at(const model::Borders& borders, BorderSide side) {
  switch (side) {
    case BorderSide::Top: return borders.top;
    case BorderSide::Bottom: return borders.bottom;
    case BorderSide::Left: return borders.left;
    case BorderSide::Right: return borders.right;
    case BorderSide::InsideH: return borders.inside_h;
    case BorderSide::InsideV: return borders.inside_v;
    case BorderSide::Between: return borders.between;
    case BorderSide::Bar: return borders.bar;
    case BorderSide::Start: return borders.start;
    case BorderSide::End: return borders.end;
    case BorderSide::Tl2br: return borders.tl2br;
    case BorderSide::Tr2bl: return borders.tr2bl;
  }
  // Reached only by a value outside the enumerators, as a cast from an index could give.
  return borders.top;
}

}  // namespace

// The names are literals, so the returned view stays valid.
std::string_view border_element_name(BorderSide side) {
  switch (side) {
    case BorderSide::Top: return "w:top";
    case BorderSide::Bottom: return "w:bottom";
    case BorderSide::Left: return "w:left";
    case BorderSide::Right: return "w:right";
    case BorderSide::InsideH: return "w:insideH";
    case BorderSide::InsideV: return "w:insideV";
    case BorderSide::Between: return "w:between";
    case BorderSide::Bar: return "w:bar";
    case BorderSide::Start: return "w:start";
    case BorderSide::End: return "w:end";
    case BorderSide::Tl2br: return "w:tl2br";
    case BorderSide::Tr2bl: return "w:tr2bl";
  }
  return "w:top";
}

void write_border(xml::XmlWriter& writer, const model::BorderSpec& border, BorderSide side) {
  writer.start_element(border_element_name(side));
  writer.attribute("w:val", border.style);
  if (border.style != "nil" && border.style != "none") {
    if (border.size) writer.attribute("w:sz", xml::format_rounded_int(border.size));
    if (border.space) writer.attribute("w:space", xml::format_rounded_int(border.space));
    if (border.color) write_border_colour(writer, *border.color);
    // Unset and false are alike here: both leave the attribute out.
    if (border.shadow == true) writer.attribute("w:shadow", "true");
    if (border.frame == true) writer.attribute("w:frame", "true");
  }
  writer.end_element();
}

void write_table_borders(xml::XmlWriter& writer, const std::optional<model::Borders>& borders,
                         std::string_view group_name) {
  if (!borders) return;
  // The between and bar sides are not reported, so a table or cell group does not ask for them
  // even when the model holds them.
  writer::BorderSides sides;
  sides.top = borders->top.has_value();
  sides.bottom = borders->bottom.has_value();
  sides.left = borders->left.has_value();
  sides.right = borders->right.has_value();
  sides.inside_h = borders->inside_h.has_value();
  sides.inside_v = borders->inside_v.has_value();
  sides.start = borders->start.has_value();
  sides.end = borders->end.has_value();
  sides.tl2br = borders->tl2br.has_value();
  sides.tr2bl = borders->tr2bl.has_value();
  writer::write_border_group(writer, sides, group_name, [&](xml::XmlWriter& out, int index) {
    // The callback is meant for sides flagged above, which is what makes the dereference valid.
    const auto side = static_cast<BorderSide>(index);
    write_border(out, *border_at(*borders, side), side);
  });
}

std::string write_cnf_style(const std::optional<model::ConditionalFormatStyle>& flags) {
  if (!flags) return {};
  // The standard's mask order: rows, columns, vertical bands, horizontal bands, corner cells.
  const std::optional<bool> mask[12] = {
      flags->first_row,   flags->last_row,    flags->first_column, flags->last_column,
      flags->odd_v_band,  flags->even_v_band, flags->odd_h_band,   flags->even_h_band,
      flags->nw_cell,     flags->ne_cell,     flags->sw_cell,      flags->se_cell,
  };
  std::string bits;
  bool any = false;
  for (const std::optional<bool>& flag : mask) {
    // A flag counts when it is set to true; unset gives 0. With first_row and odd_h_band alone the
    // text is 100000100000, ones at digits 1 and 7.
    const bool set = flag == true;
    bits += set ? '1' : '0';
    any = any || set;
  }
  if (!any) return {};
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(48);
  writer.start_element("w:cnfStyle");
  writer.attribute("w:val", bits);
  writer.end_element();
  return std::move(writer).finish();
}

}  // namespace qo::writer
