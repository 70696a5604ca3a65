/*
 * Writes a picture or a shape as a w:drawing element. write_picture_drawing and
 * write_shape_drawing gather what both kinds share into FrameFacts, build the a:graphic part as
 * text, and pass the two to write_frame, which wraps them in wp:anchor or wp:inline. A shape's
 * text goes back through write_block_list with the same context, so blocks can nest and a failure
 * there ends the shape. XmlWriter is used in a fixed pattern: start an element, give its
 * attributes, then its children, then end it.
 */
#include "package/writer/serialize/drawing_writer.h"

#include <algorithm>
#include <cmath>

#include "model/block_content.h"
#include "package/writer/serialize/block_writer.h"
#include "xml/number_format.h"

namespace qo::writer {
namespace {

using xml::XmlWriter;
using xml::format_rounded_int;
using xml::format_xml_number;

// The a, pic and adec prefixes are declared on the elements that bring them in. The w, wp, wps and
// r prefixes are not declared here, so the part that takes in the drawing has to declare them.
constexpr std::string_view kDrawingMainNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kPictureNamespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view kShapeNamespace =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr std::string_view kDecorativeNamespace =
    "http://schemas.microsoft.com/office/drawing/2017/decorative";
constexpr std::string_view kDecorativeExtensionUri = "{C183D7F6-B498-43B3-948B-1728B52AA6E4}";

// An empty string counts as missing, so it lets the next fallback be tried instead of going out as
// an empty attribute.
bool filled(const std::optional<std::string>& text) { return text && !text->empty(); }

std::string rounded(std::optional<double> value) { return format_rounded_int(value); }

// What the frame writer needs of a picture or a shape.
struct FrameFacts {
  // Used on wp:docPr, and for a picture also on pic:cNvPr, so both carry one id.
  std::string id;
  std::string name;
  // The pointers here look into the model object, which has to outlive the facts. A null pointer
  // and an empty optional both mean the value is missing, hence the double dereference where they
  // are read.
  const std::optional<std::string>* description = nullptr;
  bool hidden = false;
  const std::optional<std::string>* title = nullptr;
  bool decorative = false;
  const drawingml::ImageWrap* wrap = nullptr;
  const std::optional<drawingml::ImagePosition>* position = nullptr;
  std::optional<double> relative_height;
  bool anchored = false;
  // Pictures may turn this and the next one to 0; shapes leave them at 1.
  std::string_view layout_in_cell = "1";
  std::string_view allow_overlap = "1";
  double width = 0;
  double height = 0;
  const std::optional<model::ImagePadding>* effect_extent = nullptr;
  // Adds the lock on the aspect ratio, which a shape's frame goes without.
  bool picture = false;
};

void write_simple_point(XmlWriter& writer, std::string_view name, double x, double y) {
  writer.start_element(name);
  writer.attribute("x", format_xml_number(x));
  writer.attribute("y", format_xml_number(y));
  writer.end_element();
}

// The kept polygon when it has at least three points; otherwise the fixed full square.
void write_wrap_polygon(XmlWriter& writer, const drawingml::ImageWrap& wrap) {
  writer.start_element("wp:wrapPolygon");
  writer.attribute("edited", "0");
  // Fewer than three points enclose no area. The first kept point becomes wp:start and the rest
  // wp:lineTo; they go out in stored order, with no closing point added.
  if (wrap.polygon && wrap.polygon->size() >= 3) {
    bool first = true;
    for (const drawingml::ImageWrapPoint& point : *wrap.polygon) {
      writer.start_element(first ? "wp:start" : "wp:lineTo");
      writer.attribute("x", rounded(point.x));
      writer.attribute("y", rounded(point.y));
      writer.end_element();
      first = false;
    }
  } else {
    // The fifth point repeats the first, so this outline is closed.
    write_simple_point(writer, "wp:start", 0, 0);
    write_simple_point(writer, "wp:lineTo", 0, 21600);
    write_simple_point(writer, "wp:lineTo", 21600, 21600);
    write_simple_point(writer, "wp:lineTo", 21600, 0);
    write_simple_point(writer, "wp:lineTo", 0, 0);
  }
  writer.end_element();
}

void write_position_axis(XmlWriter& writer, std::string_view name, const drawingml::PositionAxis& axis) {
  writer.start_element(name);
  writer.attribute("relativeFrom", axis.relative_to);
  // An axis takes an alignment or an offset, not both; a filled alignment wins and the offset is
  // then dropped.
  if (filled(axis.alignment)) {
    writer.start_element("wp:align");
    writer.text(*axis.alignment);
    writer.end_element();
  } else {
    writer.start_element("wp:posOffset");
    writer.text(rounded(axis.pos_offset));
    writer.end_element();
  }
  writer.end_element();
}

void write_distances(XmlWriter& writer, const drawingml::ImageWrap* wrap) {
  // Takes a pointer to a member so the null test for wrap stands in one place. Without a wrap the
  // four attributes are still written, from missing values.
  const auto distance = [wrap](auto member) { return wrap ? wrap->*member : std::nullopt; };
  writer.attribute("distT", rounded(distance(&drawingml::ImageWrap::dist_t)));
  writer.attribute("distB", rounded(distance(&drawingml::ImageWrap::dist_b)));
  writer.attribute("distL", rounded(distance(&drawingml::ImageWrap::dist_l)));
  writer.attribute("distR", rounded(distance(&drawingml::ImageWrap::dist_r)));
}

void write_doc_pr(XmlWriter& writer, const FrameFacts& facts) {
  writer.start_element("wp:docPr");
  writer.attribute("id", facts.id);
  writer.attribute("name", facts.name);
  if (facts.description && filled(*facts.description)) writer.attribute("descr", **facts.description);
  if (facts.hidden) writer.attribute("hidden", "1");
  if (facts.title && filled(*facts.title)) writer.attribute("title", **facts.title);
  // The extension list has to come after the attributes above, since a start tag is closed once a
  // child begins.
  if (facts.decorative) {
    writer.start_element("a:extLst");
    writer.attribute("xmlns:a", kDrawingMainNamespace);
    writer.start_element("a:ext");
    writer.attribute("uri", kDecorativeExtensionUri);
    writer.start_element("adec:decorative");
    writer.attribute("xmlns:adec", kDecorativeNamespace);
    writer.attribute("val", "1");
    writer.end_element();
    writer.end_element();
    writer.end_element();
  }
  writer.end_element();
}

// Writes the part that wp:anchor and wp:inline share. A shape still gets wp:cNvGraphicFramePr, but
// empty.
void write_frame_tail(XmlWriter& writer, const FrameFacts& facts, std::string_view graphic) {
  write_doc_pr(writer, facts);
  writer.start_element("wp:cNvGraphicFramePr");
  if (facts.picture) {
    writer.start_element("a:graphicFrameLocks");
    writer.attribute("xmlns:a", kDrawingMainNamespace);
    writer.attribute("noChangeAspect", "1");
    writer.end_element();
  }
  writer.end_element();
  // Already serialized, so it goes in as markup; writing it as text would escape its tags.
  writer.raw(graphic);
}

// Shapes do not set effect_extent, so the null case is theirs and leads to the default padding.
void write_effect_extent_of(XmlWriter& writer, const FrameFacts& facts) {
  write_effect_extent(writer, facts.effect_extent ? *facts.effect_extent : std::nullopt);
}

std::string write_frame(const FrameFacts& facts, std::string_view graphic) {
  XmlWriter writer = XmlWriter::with_capacity(graphic.size() + 1024);
  writer.start_element("w:drawing");
  const std::optional<drawingml::ImagePosition> no_position;
  const auto& position = facts.position ? *facts.position : no_position;
  if (facts.anchored) {
    writer.start_element("wp:anchor");
    write_distances(writer, facts.wrap);
    const bool simple = position && position->use_simple_pos.value_or(false);
    writer.attribute("simplePos", simple ? "1" : "0");
    writer.attribute("relativeHeight",
                     facts.relative_height ? rounded(facts.relative_height) : std::string("251658240"));
    // An explicit behind_doc decides, even when false; the wrap type is asked only when it is
    // unset. With behind_doc false and a wrap of type behind, 0 is written.
    const bool behind = position && position->behind_doc
                            ? *position->behind_doc
                            : (facts.wrap && facts.wrap->type == "behind");
    writer.attribute("behindDoc", behind ? "1" : "0");
    writer.attribute("locked", position && position->locked.value_or(false) ? "1" : "0");
    writer.attribute("layoutInCell", facts.layout_in_cell);
    writer.attribute("allowOverlap", facts.allow_overlap);
    // The schema requires wp:simplePos even while the simplePos flag is 0, so a missing point
    // still yields the element.
    const auto point = position && position->simple_pos ? *position->simple_pos : drawingml::OptionalPoint{};
    writer.start_element("wp:simplePos");
    writer.attribute("x", rounded(point.x));
    writer.attribute("y", rounded(point.y));
    writer.end_element();
    // From here the children follow the schema's sequence: position, extent, effect extent, wrap,
    // then the shared tail. Readers may reject the drawing if they are moved.
    write_anchor_position(writer, position);
    write_extent(writer, facts.width, facts.height);
    write_effect_extent_of(writer, facts);
    write_wrap(writer, facts.wrap);
  } else {
    // Inline drawings flow with the text, so position, wrap kind and the anchor flags have no
    // place here and are not written.
    writer.start_element("wp:inline");
    write_distances(writer, facts.wrap);
    write_extent(writer, facts.width, facts.height);
    write_effect_extent_of(writer, facts);
  }
  write_frame_tail(writer, facts, graphic);
  writer.end_element();
  writer.end_element();
  return std::move(writer).finish();
}

// Returns a view into the first string with content, so the strings passed must outlive it; an
// empty view means none had any.
std::string_view first_filled(std::initializer_list<const std::optional<std::string>*> texts) {
  for (const auto* text : texts) {
    if (filled(*text)) return **text;
  }
  return {};
}

std::string picture_graphic(const model::Image& image, const std::string& id) {
  XmlWriter writer = XmlWriter::with_capacity(1024);
  writer.start_element("a:graphic");
  writer.attribute("xmlns:a", kDrawingMainNamespace);
  writer.start_element("a:graphicData");
  writer.attribute("uri", kPictureNamespace);
  writer.start_element("pic:pic");
  writer.attribute("xmlns:pic", kPictureNamespace);
  writer.start_element("pic:nvPicPr");
  writer.start_element("pic:cNvPr");
  writer.attribute("id", id);
  // This name has its own fallback: without a filename, id 7 gives image7, while the frame's name
  // is chosen in write_picture_drawing.
  writer.attribute("name", filled(image.filename) ? *image.filename : "image" + id);
  writer.end_element();
  writer.start_element("pic:cNvPicPr");
  writer.end_element();
  writer.end_element();
  writer.start_element("pic:blipFill");
  writer.start_element("a:blip");
  // A picture without a relationship has no data to point at: no r:embed rather than a guess.
  if (!image.r_id.empty()) writer.attribute("r:embed", image.r_id);
  // Opacity is a fraction and amt is in thousandths of a percent: 0.5 becomes 50000. Negative
  // values are held at 0, and 1 or more writes no element, as the picture is then opaque.
  if (image.opacity && *image.opacity < 1) {
    writer.start_element("a:alphaModFix");
    writer.attribute("amt", rounded(std::max(0.0, *image.opacity) * 100000));
    writer.end_element();
  }
  writer.end_element();
  if (image.crop) {
    const model::ImageCrop& crop = *image.crop;
    // A zero side counts as unset, so a crop of all zeros writes no a:srcRect. Fractions scale to
    // 100000: 0.25 becomes 25000. Negative sides pass the test and are written.
    const auto side = [](const std::optional<double>& value) { return value && *value != 0; };
    if (side(crop.left) || side(crop.top) || side(crop.right) || side(crop.bottom)) {
      writer.start_element("a:srcRect");
      if (side(crop.left)) writer.attribute("l", rounded(*crop.left * 100000));
      if (side(crop.top)) writer.attribute("t", rounded(*crop.top * 100000));
      if (side(crop.right)) writer.attribute("r", rounded(*crop.right * 100000));
      if (side(crop.bottom)) writer.attribute("b", rounded(*crop.bottom * 100000));
      writer.end_element();
    }
  }
  writer.start_element("a:stretch");
  writer.start_element("a:fillRect");
  writer.end_element();
  writer.end_element();
  writer.end_element();
  writer.start_element("pic:spPr");
  write_xfrm(writer, image.transform, image.size.width, image.size.height);
  writer.start_element("a:prstGeom");
  writer.attribute("prst", image.shape_type ? std::string_view(*image.shape_type) : "rect");
  writer.start_element("a:avLst");
  writer.end_element();
  writer.end_element();
  if (image.outline) write_line_properties(writer, *image.outline);
  writer.end_element();
  writer.end_element();
  writer.end_element();
  writer.end_element();
  return std::move(writer).finish();
}

// An explicit text_box flag wins, even false over a shape_type of textBox.
bool is_text_box(const model::Shape& shape) {
  return shape.text_box ? *shape.text_box : shape.shape_type == "textBox";
}

void write_shape_fill(XmlWriter& writer, const std::optional<model::ShapeFillPaint>& paint) {
  // No paint at all means a:noFill, but a paint with no kind, an unknown kind, or a solid or
  // gradient lacking its colour or stops writes no element, which leaves the fill unstated.
  const std::string_view kind = paint && paint->kind ? std::string_view(*paint->kind) : "";
  if (!paint || kind == "none") {
    writer.start_element("a:noFill");
    writer.end_element();
  } else if (kind == "solid" && paint->color) {
    writer.start_element("a:solidFill");
    write_drawing_color(writer, *paint->color);
    writer.end_element();
  } else if (kind == "gradient" && paint->stops) {
    writer.start_element("a:gradFill");
    writer.start_element("a:gsLst");
    for (const model::PaintStop& stop : *paint->stops) {
      writer.start_element("a:gs");
      writer.attribute("pos", format_xml_number(stop.position.value_or(0)));
      if (stop.color) write_drawing_color(writer, *stop.color);
      writer.end_element();
    }
    writer.end_element();
    // The angle is scaled from degrees to 60000ths: 90 becomes 5400000. Other gradient types get
    // their stops alone.
    if (paint->gradient_type == "linear") {
      writer.start_element("a:lin");
      writer.attribute("ang", format_xml_number(paint->angle.value_or(0) * 60000));
      writer.attribute("scaled", "1");
      writer.end_element();
    }
    writer.end_element();
  }
}

// Needs shape.text_body, which the last line dereferences; shape_graphic gets here only when it is
// set. A known direction word decides; anything else falls through to the body's vertical flag,
// then horz.
std::string_view vertical_word(const model::Shape& shape) {
  const auto& properties = shape.text_body_properties;
  const std::string_view vertical =
      properties && properties->vertical ? std::string_view(*properties->vertical) : "";
  if (vertical == "vertical") return "vert";
  if (vertical == "horizontal") return "horz";
  if (vertical == "vertical270") return "vert270";
  if (vertical == "wordArtVertical") return "wordArtVert";
  if (vertical == "eastAsianVertical") return "eaVert";
  if (vertical == "mongolianVertical") return "mongolianVert";
  return shape.text_body->vertical.value_or(false) ? "vert" : "horz";
}

// An unknown word gives an empty view, and the caller then leaves the anchor attribute out.
std::string_view anchor_word(const std::optional<std::string>& anchor) {
  if (!anchor) return {};
  if (*anchor == "top") return "t";
  if (*anchor == "middle") return "ctr";
  if (*anchor == "bottom") return "b";
  if (*anchor == "justified") return "just";
  if (*anchor == "distributed") return "dist";
  return {};
}

void write_body_properties(XmlWriter& writer, const model::Shape& shape) {
  const model::ShapeTextBody& body = *shape.text_body;
  const auto& properties = shape.text_body_properties;
  writer.start_element("wps:bodyPr");
  // Degrees become 60000ths, so 45 gives 2700000. A missing rotation stays missing through the
  // scaling and rot is still written, unlike in write_xfrm.
  writer.attribute("rot", rounded(body.rotation ? std::optional(*body.rotation * 60000) : std::nullopt));
  writer.attribute("vert", vertical_word(shape));
  if (properties && filled(properties->wrap)) writer.attribute("wrap", *properties->wrap);
  if (const std::string_view anchor = anchor_word(body.anchor); !anchor.empty()) {
    writer.attribute("anchor", anchor);
  }
  if (body.anchor_center.value_or(false)) writer.attribute("anchorCtr", "1");
  if (body.margins) {
    // An inset that is left out falls back to the format's default, which is not zero.
    if (body.margins->left) writer.attribute("lIns", rounded(body.margins->left));
    if (body.margins->top) writer.attribute("tIns", rounded(body.margins->top));
    if (body.margins->right) writer.attribute("rIns", rounded(body.margins->right));
    if (body.margins->bottom) writer.attribute("bIns", rounded(body.margins->bottom));
  }
  const std::string_view fit = body.auto_fit ? std::string_view(*body.auto_fit) : "";
  if (fit == "shape") {
    writer.start_element("a:spAutoFit");
    writer.end_element();
  } else if (fit == "none") {
    writer.start_element("a:noAutofit");
    writer.end_element();
  } else if (fit == "normal") {
    writer.start_element("a:normAutofit");
    if (properties && properties->font_scale) writer.attribute("fontScale", rounded(properties->font_scale));
    if (properties && properties->line_spacing_reduction) {
      writer.attribute("lnSpcReduction", rounded(properties->line_spacing_reduction));
    }
    writer.end_element();
  }
  writer.end_element();
}

// The text box content: each kept block value read back as a block and written.
WriteResult text_box_content(const model::ShapeTextBody& body, SerializerContext& context) {
  std::string out = "<wps:txbx><w:txbxContent>";
  auto written = write_block_list(body.content, context);
  if (!written) return written;
  out += *written;
  out += "</w:txbxContent></wps:txbx>";
  return out;
}

WriteResult shape_graphic(const model::Shape& shape, SerializerContext& context) {
  XmlWriter writer = XmlWriter::with_capacity(1024);
  writer.start_element("a:graphic");
  writer.attribute("xmlns:a", kDrawingMainNamespace);
  writer.start_element("a:graphicData");
  writer.attribute("uri", kShapeNamespace);
  writer.start_element("wps:wsp");
  writer.start_element("wps:cNvSpPr");
  if (is_text_box(shape)) writer.attribute("txBox", "1");
  writer.end_element();
  writer.start_element("wps:spPr");
  write_xfrm(writer, shape.transform, shape.size.width, shape.size.height);
  writer.start_element("a:prstGeom");
  // textBox is the model's own word, not a preset geometry, so it is written as rect.
  writer.attribute("prst", shape.shape_type == "textBox" ? std::string_view("rect") : shape.shape_type);
  writer.start_element("a:avLst");
  writer.end_element();
  writer.end_element();
  write_shape_fill(writer, shape.fill_paint);
  if (shape.outline) write_line_properties(writer, *shape.outline);
  writer.end_element();
  if (shape.text_body) {
    // A text box gets its wps:txbx even with no blocks; another shape gets one only when it has
    // some. The schema puts it ahead of wps:bodyPr.
    if (is_text_box(shape) || !shape.text_body->content.empty()) {
      auto content = text_box_content(*shape.text_body, context);
      if (!content) return content;
      writer.raw(*content);
    }
    write_body_properties(writer, shape);
  }
  writer.end_element();
  writer.end_element();
  writer.end_element();
  return std::move(writer).finish();
}

}  // namespace

// Shared by pictures and shapes. Rotation becomes 60000ths of a degree, so 90 gives 5400000; a
// rotation of 0 and flips that are false or unset leave no attribute.
void write_xfrm(XmlWriter& writer, const std::optional<model::Transform2D>& transform, double width,
                double height) {
  writer.start_element("a:xfrm");
  if (transform) {
    if (transform->rotation && *transform->rotation != 0) {
      writer.attribute("rot", rounded(*transform->rotation * 60000));
    }
    if (transform->flip_h.value_or(false)) writer.attribute("flipH", "1");
    if (transform->flip_v.value_or(false)) writer.attribute("flipV", "1");
  }
  // The offset stays at 0,0 because the frame places the drawing; the size repeats the one in
  // wp:extent.
  write_simple_point(writer, "a:off", 0, 0);
  writer.start_element("a:ext");
  writer.attribute("cx", rounded(width));
  writer.attribute("cy", rounded(height));
  writer.end_element();
  writer.end_element();
}

void write_drawing_color(XmlWriter& writer, const model::ColorValue& colour) {
  if (filled(colour.rgb)) {
    std::string value = *colour.rgb;
    // a:srgbClr takes bare hex digits, so #FF0000 is written as FF0000. A filled rgb wins over a
    // theme colour.
    std::erase(value, '#');
    writer.start_element("a:srgbClr");
    writer.attribute("val", value);
    writer.end_element();
  } else if (filled(colour.theme_color)) {
    writer.start_element("a:schemeClr");
    writer.attribute("val", *colour.theme_color);
    // Tint is tried first, and shade is ignored when a tint is filled.
    if (filled(colour.theme_tint)) {
      writer.start_element("a:tint");
      writer.attribute("val", *colour.theme_tint);
      writer.end_element();
    } else if (filled(colour.theme_shade)) {
      writer.start_element("a:shade");
      writer.attribute("val", *colour.theme_shade);
      writer.end_element();
    }
    writer.end_element();
  }
}

void write_line_properties(XmlWriter& writer, const model::ShapeOutline& outline) {
  // A solid line is the default, so it neither writes a:prstDash nor counts as a reason to write
  // a:ln.
  const bool dashed = filled(outline.style) && *outline.style != "solid";
  // An outline with nothing set writes no a:ln at all, rather than an empty one.
  if (!outline.width && !outline.cap && !outline.color && !dashed && !outline.head_end &&
      !outline.tail_end) {
    return;
  }
  writer.start_element("a:ln");
  if (outline.width) writer.attribute("w", format_xml_number(*outline.width));
  if (filled(outline.cap)) writer.attribute("cap", *outline.cap);
  if (outline.color) {
    writer.start_element("a:solidFill");
    write_drawing_color(writer, *outline.color);
    writer.end_element();
  }
  if (dashed) {
    writer.start_element("a:prstDash");
    writer.attribute("val", *outline.style);
    writer.end_element();
  }
  // Head and tail ends share this; both come after fill and dash, as the schema's order asks.
  const auto line_end = [&writer](std::string_view name, const std::optional<model::LineEnd>& end) {
    if (!end) return;
    writer.start_element(name);
    writer.attribute("type", end->type);
    if (filled(end->width)) writer.attribute("w", *end->width);
    if (filled(end->length)) writer.attribute("len", *end->length);
    writer.end_element();
  };
  line_end("a:headEnd", outline.head_end);
  line_end("a:tailEnd", outline.tail_end);
  writer.end_element();
}

void write_extent(XmlWriter& writer, double width, double height) {
  writer.start_element("wp:extent");
  writer.attribute("cx", rounded(width));
  writer.attribute("cy", rounded(height));
  writer.end_element();
}

void write_anchor_position(XmlWriter& writer, const std::optional<drawingml::ImagePosition>& position) {
  if (position) {
    write_position_axis(writer, "wp:positionH", position->horizontal);
    write_position_axis(writer, "wp:positionV", position->vertical);
    return;
  }
  // wp:anchor needs both axes, so an unset position still yields them, measured from the column
  // and the paragraph.
  drawingml::PositionAxis horizontal;
  horizontal.relative_to = "column";
  drawingml::PositionAxis vertical;
  vertical.relative_to = "paragraph";
  write_position_axis(writer, "wp:positionH", horizontal);
  write_position_axis(writer, "wp:positionV", vertical);
}

// A null wrap, behind and any other word not named below end in wp:wrapNone; each branch leaves
// one element open for the shared end_element.
void write_wrap(XmlWriter& writer, const drawingml::ImageWrap* wrap) {
  const std::string_view type = wrap ? std::string_view(wrap->type) : "";
  const std::string_view wrap_text =
      wrap && filled(wrap->wrap_text) ? std::string_view(*wrap->wrap_text) : "bothSides";
  if (type == "square") {
    writer.start_element("wp:wrapSquare");
    writer.attribute("wrapText", wrap_text);
  } else if (type == "tight" || type == "through") {
    writer.start_element(type == "tight" ? "wp:wrapTight" : "wp:wrapThrough");
    writer.attribute("wrapText", wrap_text);
    // The dereference holds because a null wrap gives an empty type, which does not reach this
    // branch.
    write_wrap_polygon(writer, *wrap);
  } else if (type == "topAndBottom") {
    writer.start_element("wp:wrapTopAndBottom");
  } else {
    writer.start_element("wp:wrapNone");
  }
  writer.end_element();
}

void write_effect_extent(XmlWriter& writer, const std::optional<model::ImagePadding>& extent) {
  // A missing extent becomes a default ImagePadding, so wp:effectExtent is written either way.
  const model::ImagePadding padding = extent.value_or(model::ImagePadding{});
  writer.start_element("wp:effectExtent");
  writer.attribute("l", rounded(padding.left));
  writer.attribute("t", rounded(padding.top));
  writer.attribute("r", rounded(padding.right));
  writer.attribute("b", rounded(padding.bottom));
  writer.end_element();
}

std::string write_picture_drawing(const model::Image& image, SerializerContext& context) {
  FrameFacts facts;
  // The id is settled first because both the fallback name and the graphic use it. A filled id
  // from the model is kept; otherwise the context supplies one.
  facts.id = filled(image.id) ? *image.id : context.next_decimal_id();
  // Name, title, filename, in that order; with none filled, id 7 gives Picture 7.
  const std::string_view name = first_filled({&image.name, &image.title, &image.filename});
  facts.name = name.empty() ? "Picture " + facts.id : std::string(name);
  facts.description = &image.alt;
  facts.hidden = image.position && image.position->hidden.value_or(false);
  facts.title = &image.title;
  facts.decorative = image.decorative.value_or(false);
  facts.wrap = &image.wrap;
  facts.position = &image.position;
  facts.relative_height = image.position ? image.position->relative_height : std::nullopt;
  // Any type but inline floats, an empty one included.
  facts.anchored = image.wrap.type != "inline";
  // Unset counts as allowed; only an explicit false writes 0.
  facts.layout_in_cell = image.layout_in_cell == false ? "0" : "1";
  facts.allow_overlap = image.allow_overlap == false ? "0" : "1";
  facts.width = image.size.width;
  facts.height = image.size.height;
  facts.effect_extent = &image.effect_extent;
  facts.picture = true;
  return write_frame(facts, picture_graphic(image, facts.id));
}

WriteResult write_shape_drawing(const model::Shape& shape, SerializerContext& context) {
  FrameFacts facts;
  // Taken before shape_graphic runs, so the shape's id is drawn ahead of any needed inside its
  // text.
  facts.id = filled(shape.id) ? *shape.id : context.next_decimal_id();
  facts.name = filled(shape.name) ? *shape.name
                                  : std::string(is_text_box(shape) ? "TextBox " : "Shape ") + facts.id;
  facts.description = &shape.description;
  facts.hidden = shape.hidden.value_or(false);
  facts.title = &shape.title;
  facts.decorative = shape.decorative.value_or(false);
  facts.wrap = shape.wrap ? &*shape.wrap : nullptr;
  facts.position = &shape.position;
  facts.relative_height = shape.position ? shape.position->relative_height : std::nullopt;
  // A shape without a wrap is inline, and facts.wrap is then null.
  facts.anchored = shape.wrap && shape.wrap->type != "inline";
  facts.width = shape.size.width;
  facts.height = shape.size.height;
  // This is the step that can fail, through the blocks in the text body, so the frame is built
  // only afterwards.
  auto graphic = shape_graphic(shape, context);
  if (!graphic) return graphic;
  return write_frame(facts, *graphic);
}

}  // namespace qo::writer
