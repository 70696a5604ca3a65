/*
 * Builds the text of a header or footer part: the root element with its namespace declarations,
 * then an optional watermark paragraph, then the record's blocks. The body is written before the
 * root, so a block that fails to write ends the work before any part text is assembled. A
 * watermark is a VML shape in a paragraph of its own, made from a shapetype and a shape that
 * refers to it; the text and picture forms share the paragraph's opening and closing.
 */
#include "package/writer/header_footer_part.h"

#include <algorithm>
#include <array>

#include "package/writer/main_part.h"
#include "package/writer/serialize/block_writer.h"
#include "xml/number_format.h"
#include "xml/xml_writer.h"

namespace qo::writer {
namespace {

using xml::XmlWriter;

// An inch is 914400 EMU and 72 points, so 914400 / 72 = 12700.
constexpr double kEmuPerPoint = 12700;
constexpr std::string_view kPositionTail =
    ";mso-position-horizontal:center;mso-position-horizontal-relative:margin;"
    "mso-position-vertical:center;mso-position-vertical-relative:margin";

// The same set that JavaScript's trim removes: U+FEFF counts as white space, while U+0085 does
// not.
bool trimmed_character(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The code points of valid UTF-8 text; a stray byte counts as one.
std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // A sequence cut short by the end of the text is taken byte by byte, so the loop below never
    // reads past it.
    if (length == 1 || at + length > text.size()) {
      out.push_back(byte);
      ++at;
      continue;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. For E2 82 AC, c goes 0x2, 0x82, 0x20AC.
    char32_t c = byte & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    out.push_back(c);
    at += length;
  }
  return out;
}

// UTF-16 length of the text without its framing white space; at least 1.
std::size_t trimmed_utf16_length(std::string_view text) {
  const std::vector<char32_t> points = code_points(text);
  std::size_t first = 0;
  std::size_t last = points.size();
  while (first < last && trimmed_character(points[first])) ++first;
  while (last > first && trimmed_character(points[last - 1])) --last;
  std::size_t units = 0;
  // Code points above U+FFFF take a surrogate pair in UTF-16, hence two units.
  for (std::size_t i = first; i < last; ++i) units += points[i] > 0xFFFF ? 2 : 1;
  return std::max<std::size_t>(units, 1);
}

// Attributes come out in the order listed; an empty list gives a bare element.
void empty_element(XmlWriter& writer, std::string_view name,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> attributes) {
  writer.start_element(name);
  for (const auto& [key, value] : attributes) writer.attribute(key, value);
  writer.end_element();
}

void formulas(XmlWriter& writer, std::initializer_list<std::string_view> equations) {
  writer.start_element("v:formulas");
  for (const std::string_view equation : equations) empty_element(writer, "v:f", {{"eqn", equation}});
  writer.end_element();
}

// Leaves w:p, w:r and w:pict open for the shape; close_watermark must follow once everything
// opened in between is ended.
void open_watermark(XmlWriter& writer) {
  writer.start_element("w:p");
  writer.start_element("w:r");
  writer.start_element("w:rPr");
  empty_element(writer, "w:noProof", {});
  writer.end_element();
  writer.start_element("w:pict");
}

void close_watermark(XmlWriter& writer) {
  writer.end_element();
  writer.end_element();
  writer.end_element();
}

std::string text_watermark(const model::watermark::Text& mark) {
  XmlWriter writer = XmlWriter::with_capacity(1600);
  // 26 points for each UTF-16 unit, held between 120 and 468: "DRAFT" gives 5 * 26 = 130 wide and
  // 65 high, four units or fewer give 120, and 18 or more give 468.
  const double width = static_cast<double>(std::clamp<std::size_t>(trimmed_utf16_length(mark.text) * 26, 120, 468));
  const double height = width * 0.5;
  open_watermark(writer);
  writer.start_element("v:shapetype");
  writer.attribute("id", "_x0000_t136");
  writer.attribute("coordsize", "21600,21600");
  writer.attribute("o:spt", "136");
  writer.attribute("adj", "10800");
  writer.attribute("path", "m@7,l@8,m@5,21600l@6,21600e");
  // "@n" names the result of the n-th formula, counted from 0, so the order is part of the
  // meaning. With "adj" at 10800, @0 is 0, @5 and @7 are 0, and @6 and @8 are 21600: the path
  // becomes two level lines, at the top and bottom of the box, between which the text is drawn.
  formulas(writer, {"sum #0 0 10800", "prod #0 2 1", "sum 21600 0 @1", "sum 0 0 @2", "sum 21600 0 @3",
                    "if @0 @3 0", "if @0 21600 @1", "if @0 0 @2", "if @0 @4 21600", "mid @5 @6", "mid @8 @5",
                    "mid @7 @8", "mid @6 @7", "sum @6 0 @5"});
  empty_element(writer, "v:path",
                {{"textpathok", "t"},
                 {"o:connecttype", "custom"},
                 {"o:connectlocs", "@9,0;@10,10800;@9,21600;@11,10800"},
                 {"o:connectangles", "270,180,90,0"}});
  empty_element(writer, "v:textpath", {{"on", "t"}, {"fitshape", "t"}});
  writer.start_element("v:handles");
  empty_element(writer, "v:h", {{"position", "#0,bottomRight"}, {"xrange", "6629,14971"}});
  writer.end_element();
  empty_element(writer, "o:lock", {{"v:ext", "edit"}, {"text", "t"}, {"shapetype", "t"}});
  writer.end_element();
  std::string style = "position:absolute;margin-left:0;margin-top:0;width:" + xml::format_xml_number(width) +
                      "pt;height:" + xml::format_xml_number(height) + "pt";
  // Any other layout value leaves the text level.
  if (mark.layout == "diagonal") style += ";rotation:315";
  // A negative z-index puts the shape behind the body text.
  style += ";z-index:-251658240";
  style += kPositionTail;
  writer.start_element("v:shape");
  writer.attribute("id", "PowerPlusWaterMarkObject1");
  writer.attribute("o:spid", "_x0000_s2049");
  // Must match the shapetype's id above, or the shape loses its path and text settings.
  writer.attribute("type", "#_x0000_t136");
  writer.attribute("style", style);
  writer.attribute("o:allowincell", "f");
  writer.attribute("fillcolor", mark.color);
  writer.attribute("stroked", "f");
  if (mark.semitransparent) empty_element(writer, "v:fill", {{"opacity", ".5"}});
  // An unset size is written as 1pt; "fitshape" stretches the text to the shape, so the box
  // computed above decides how large it looks.
  const std::string path_style = "font-family:\"" + mark.font + "\";font-size:" +
                                 xml::format_xml_number(mark.font_size.value_or(1)) + "pt";
  empty_element(writer, "v:textpath", {{"style", path_style}, {"string", mark.text}});
  writer.end_element();
  close_watermark(writer);
  return std::move(writer).finish();
}

std::string picture_watermark(const model::watermark::Picture& mark) {
  // Without a relationship id the image data would have nothing to point to, so the result is
  // empty and the part gets no watermark paragraph.
  if (!mark.rel_id || mark.rel_id->empty()) return {};
  XmlWriter writer = XmlWriter::with_capacity(1400);
  // A scale of 0 counts as unset and means full size, which keeps the shape from collapsing to
  // nothing.
  const double factor = mark.scale == 0 ? 1 : mark.scale;
  const double unscaled_width = mark.width_emu ? *mark.width_emu / kEmuPerPoint : 311.4;
  // A missing height takes the width, giving a square: a width of 2540000 EMU alone is 200 by 200
  // points, and a scale of 0.5 makes it 100 by 100.
  const double unscaled_height = mark.height_emu ? *mark.height_emu / kEmuPerPoint : unscaled_width;
  open_watermark(writer);
  writer.start_element("v:shapetype");
  writer.attribute("id", "_x0000_t75");
  writer.attribute("coordsize", "21600,21600");
  writer.attribute("o:spt", "75");
  writer.attribute("o:preferrelative", "t");
  writer.attribute("path", "m@4@5l@4@11@9@11@9@5xe");
  writer.attribute("filled", "f");
  writer.attribute("stroked", "f");
  empty_element(writer, "v:stroke", {{"joinstyle", "miter"}});
  // The path above reads results 4, 5, 9 and 11 by position, so adding or moving a formula means
  // renumbering both the path and the later formulas.
  formulas(writer, {"if lineDrawn pixelLineWidth 0", "sum @0 1 0", "sum 0 0 @1", "prod @2 1 2",
                    "prod @3 21600 pixelWidth", "prod @3 21600 pixelHeight", "sum @0 0 1", "prod @6 1 2",
                    "prod @7 21600 pixelWidth", "sum @8 21600 0", "prod @7 21600 pixelHeight", "sum @10 21600 0"});
  empty_element(writer, "v:path", {{"o:extrusionok", "f"}, {"gradientshapeok", "t"}, {"o:connecttype", "rect"}});
  empty_element(writer, "o:lock", {{"v:ext", "edit"}, {"aspectratio", "t"}});
  writer.end_element();
  std::string style = "position:absolute;margin-left:0;margin-top:0;width:" +
                      xml::format_xml_number(factor * unscaled_width) + "pt;height:" +
                      xml::format_xml_number(factor * unscaled_height) + "pt;z-index:-251657216";
  style += kPositionTail;
  writer.start_element("v:shape");
  writer.attribute("id", "WordPictureWatermark1");
  writer.attribute("o:spid", "_x0000_s2050");
  writer.attribute("type", "#_x0000_t75");
  writer.attribute("style", style);
  writer.attribute("o:allowincell", "f");
  writer.start_element("v:imagedata");
  writer.attribute("r:id", *mark.rel_id);
  writer.attribute("o:title", "watermark");
  // Both attributes go together; without washout the picture keeps its own tones.
  if (mark.washout) {
    writer.attribute("gain", "19661f");
    writer.attribute("blacklevel", "22938f");
  }
  writer.end_element();
  writer.end_element();
  close_watermark(writer);
  return std::move(writer).finish();
}

}  // namespace

std::string write_watermark_paragraph(const model::Watermark& watermark) {
  if (const auto* text = std::get_if<model::watermark::Text>(&watermark)) return text_watermark(*text);
  return picture_watermark(std::get<model::watermark::Picture>(watermark));
}

WriteResult write_header_footer_part(const model::HeaderFooter& record, bool header, SerializerContext& context) {
  std::string body;
  if (record.watermark) body = write_watermark_paragraph(*record.watermark);
  // Held in a named local so that it lives through the block writing below; as a temporary it
  // would end with this statement.
  const RootW14Binding w14(context, rebinds_w14(record.custom_root_bindings));
  auto written = write_block_list(record.content, context);
  // The block writer's error is passed on unchanged, and any watermark text already built is
  // dropped.
  if (!written) return written;
  body += *written;
  // A header or footer needs at least one block. This also covers a picture watermark that gave no
  // text in a record whose blocks wrote none.
  if (body.empty()) body = "<w:p><w:pPr/></w:p>";
  const std::string_view root = header ? "w:hdr" : "w:ftr";
  std::string out;
  // The extra room is for the declaration and root tags; a longer root only costs a reallocation.
  out.reserve(body.size() + 2048);
  out += kXmlDeclaration;
  out += '\n';
  out += '<';
  out += root;
  out += ' ';
  out += root_namespace_declarations(record.custom_root_bindings);
  out += write_root_bindings(record.custom_root_bindings);
  const bool ignorable = has_ignorable_list(record.custom_root_bindings);
  if (ignorable) out += merged_ignorable_attribute(record.custom_root_bindings);
  out += '>';
  out += body;
  out += "</";
  out += root;
  out += '>';
  return out;
}

}  // namespace qo::writer
