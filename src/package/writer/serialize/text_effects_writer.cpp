/*
 * Turns the set parts of a run's text effects into w14 elements on a streaming XmlWriter. The
 * entry point at the end hands each effect that is present to its own helper, which opens an
 * element, writes its attributes, then its children, and closes it. Lengths, angles and fractions
 * are scaled to integers on the way, and colours share one helper. The writer holds the open
 * elements, so every start needs its matching end, and attributes must come before child elements.
 */
#include "package/writer/serialize/text_effects_writer.h"

#include <optional>
#include <string>
#include <string_view>

#include "xml/number_format.h"

namespace qo::writer {
namespace {

// An inch is 914400 EMU or 96 pixels, and 914400 / 96 = 9525, so a radius of 2 pixels is written
// as 19050.
constexpr double kEmuPerPixel = 9525;
// A direction of 45 degrees is written as 2700000.
constexpr double kAngleUnitsPerDegree = 60000;
// Opacities and gradient positions are fractions of one: 0.5 is written as 50000.
constexpr double kFractionUnits = 100000;

// An unset value writes no attribute, while an explicit 0 is written, so the two stay distinct in
// the output.
void scaled_attribute(xml::XmlWriter& writer, std::string_view name,
                      const std::optional<double>& value, double scale) {
  if (value) writer.attribute(name, xml::format_rounded_int(*value * scale));
}

// The colour text as written by the reader, "#" and six digits; the attribute takes the digits.
void write_colour(xml::XmlWriter& writer, const std::optional<std::string>& colour) {
  // Without a colour the parent element simply gets no colour child.
  if (!colour) return;
  std::string_view digits = *colour;
  if (digits.starts_with('#')) digits.remove_prefix(1);
  writer.start_element("w14:srgbClr");
  writer.attribute("w14:val", digits);
  writer.end_element();
}

void write_glow(xml::XmlWriter& writer, const model::TextGlow& glow) {
  writer.start_element("w14:glow");
  scaled_attribute(writer, "w14:rad", glow.radius, kEmuPerPixel);
  write_colour(writer, glow.color);
  writer.end_element();
}

void write_shadow(xml::XmlWriter& writer, const model::TextShadow& shadow) {
  writer.start_element("w14:shadow");
  scaled_attribute(writer, "w14:blurRad", shadow.blur_radius, kEmuPerPixel);
  scaled_attribute(writer, "w14:dist", shadow.distance, kEmuPerPixel);
  scaled_attribute(writer, "w14:dir", shadow.direction, kAngleUnitsPerDegree);
  write_colour(writer, shadow.color);
  writer.end_element();
}

void write_reflection(xml::XmlWriter& writer, const model::TextReflection& reflection) {
  writer.start_element("w14:reflection");
  scaled_attribute(writer, "w14:blurRad", reflection.blur_radius, kEmuPerPixel);
  scaled_attribute(writer, "w14:stA", reflection.start_opacity, kFractionUnits);
  scaled_attribute(writer, "w14:endA", reflection.end_opacity, kFractionUnits);
  scaled_attribute(writer, "w14:dist", reflection.distance, kEmuPerPixel);
  scaled_attribute(writer, "w14:dir", reflection.direction, kAngleUnitsPerDegree);
  writer.end_element();
}

void write_solid_fill(xml::XmlWriter& writer, const std::optional<std::string>& colour) {
  writer.start_element("w14:solidFill");
  write_colour(writer, colour);
  writer.end_element();
}

void write_outline(xml::XmlWriter& writer, const model::TextOutline& outline) {
  writer.start_element("w14:textOutline");
  scaled_attribute(writer, "w14:w", outline.width, kEmuPerPixel);
  // No-fill wins when a colour is set as well. With neither, the outline gets no fill child and
  // keeps only its width and dash.
  if (outline.no_fill == true) {
    writer.start_element("w14:noFill");
    writer.end_element();
  } else if (outline.color) {
    write_solid_fill(writer, outline.color);
  }
  // The dash follows the fill because the schema fixes the order of these children.
  if (outline.dash) {
    writer.start_element("w14:prstDash");
    writer.attribute("w14:val", *outline.dash);
    writer.end_element();
  }
  writer.end_element();
}

void write_gradient(xml::XmlWriter& writer, const model::TextFill& fill) {
  writer.start_element("w14:gradFill");
  // The stop list is written even when there are no stops, and is then empty.
  writer.start_element("w14:gsLst");
  if (fill.stops) {
    for (const model::TextGradientStop& stop : *fill.stops) {
      writer.start_element("w14:gs");
      // Unlike the scaled attributes, the position is written for every stop: 0.25 gives 25000,
      // and an unset one is left to the formatter.
      writer.attribute("w14:pos",
                       xml::format_rounded_int(stop.position ? std::optional(*stop.position *
                                                                             kFractionUnits)
                                                             : std::nullopt));
      write_colour(writer, stop.color);
      writer.end_element();
    }
  }
  writer.end_element();
  if (fill.angle) {
    writer.start_element("w14:lin");
    scaled_attribute(writer, "w14:ang", fill.angle, kAngleUnitsPerDegree);
    writer.attribute("w14:scaled", "0");
    writer.end_element();
  }
  writer.end_element();
}

void write_fill(xml::XmlWriter& writer, const model::TextFill& fill) {
  const std::string_view kind = fill.kind ? std::string_view(*fill.kind) : std::string_view();
  // Tested before anything is opened, so an unset or unknown kind leaves no empty textFill behind.
  // It also means that the last branch below can only be a gradient.
  if (kind != "none" && kind != "solid" && kind != "gradient") return;
  writer.start_element("w14:textFill");
  if (kind == "none") {
    writer.start_element("w14:noFill");
    writer.end_element();
  } else if (kind == "solid") {
    write_solid_fill(writer, fill.color);
  } else {
    write_gradient(writer, fill);
  }
  writer.end_element();
}

}  // namespace

void write_text_effects(xml::XmlWriter& writer, const model::TextModernEffects& effects) {
  if (effects.glow) write_glow(writer, *effects.glow);
  if (effects.shadow) write_shadow(writer, *effects.shadow);
  if (effects.reflection) write_reflection(writer, *effects.reflection);
  if (effects.text_outline) write_outline(writer, *effects.text_outline);
  if (effects.text_fill) write_fill(writer, *effects.text_fill);
}

}  // namespace qo::writer
