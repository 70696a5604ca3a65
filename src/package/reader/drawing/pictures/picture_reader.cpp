/*
 * Turns the first inline or anchored frame of a drawing into an Image record. The frame is located
 * first, then its docPr, placement and pic:pic parts are read separately and gathered in one
 * function. Every lookup goes through null-tolerant child paths, so an incomplete picture still
 * gives a record with fields absent. The blip's relationship id is settled before the image part
 * is resolved from it, and the size and transform before the rotated bounds.
 */
#include "package/reader/drawing/pictures/picture_reader.h"

#include <algorithm>
#include <utility>

#include "package/reader/drawing/pictures/blip_effects.h"
#include "package/reader/drawing/pictures/link_target_check.h"
#include "package/reader/drawing/pictures/picture_doc_pr.h"
#include "package/reader/drawing/pictures/picture_placement.h"
#include "package/reader/drawing/pictures/picture_transform.h"
#include "package/reader/drawing/paint/simple_outline.h"

namespace qo::reader {
namespace {

// Takes the first element with either name in document order, so later frames are ignored. Both
// the text-box test and the picture reader use it and therefore judge the same frame.
const xml::XmlElement* picture_reader_first_frame(std::span<const xml::XmlNode> nodes) {
  for (const xml::XmlNode& node : nodes) {
    const xml::XmlElement* element = node.as_element();
    if (element && (element->name == "wp:inline" || element->name == "wp:anchor")) return element;
  }
  return nullptr;
}

// Follows a chain of first children by qualified name; null as soon as a link is missing.
const xml::XmlElement* child_path(const xml::XmlElement* element,
                                  std::initializer_list<std::string_view> names) {
  // The null test runs before each step because the lookup dereferences the element. This also
  // lets callers pass a null start, as happens when a picture has no blipFill.
  for (std::string_view name : names) {
    if (!element) return nullptr;
    element = xml::find_child_by_qname(*element, name);
  }
  return element;
}

const xml::XmlElement* picture_of(const xml::XmlElement& frame) {
  return child_path(&frame, {"a:graphic", "a:graphicData", "pic:pic"});
}

// Sides are stored as fractions of 1, so l="25000" becomes 0.25. A side of 0 counts as absent, and
// a rectangle with no side left gives no crop at all, just like a missing a:srcRect.
std::optional<model::ImageCrop> read_crop(const xml::XmlElement* blip_fill) {
  const xml::XmlElement* source = child_path(blip_fill, {"a:srcRect"});
  if (!source) return std::nullopt;
  const auto side = [&](std::string_view name) -> std::optional<double> {
    const auto value = source->attr_number(std::nullopt, name);
    if (!value || *value == 0.0) return std::nullopt;
    return *value / 100000.0;
  };
  model::ImageCrop crop{side("l"), side("t"), side("r"), side("b")};
  if (!crop.left && !crop.top && !crop.right && !crop.bottom) return std::nullopt;
  return crop;
}

// "rect" is treated as the plain picture outline and reported as absent, so a value here means a
// shape other than the ordinary rectangle.
std::optional<std::string> read_shape_type(const xml::XmlElement* picture) {
  const xml::XmlElement* geometry = child_path(picture, {"pic:spPr", "a:prstGeom"});
  if (!geometry) return std::nullopt;
  const auto preset = geometry->attr(std::nullopt, "prst");
  if (!preset || preset->empty() || *preset == "rect") return std::nullopt;
  return std::string(*preset);
}

// Only an amount below 100 % makes the picture translucent.
std::optional<double> read_opacity(const xml::XmlElement* blip) {
  const xml::XmlElement* alpha = child_path(blip, {"a:alphaModFix"});
  if (!alpha) return std::nullopt;
  // An amt of 50000 gives 0.5, a negative one is clamped to 0, and 100000 or more, or no amt,
  // leaves the opacity absent.
  const auto amount = alpha->attr_number(std::nullopt, "amt");
  if (!amount || *amount >= 100000.0) return std::nullopt;
  return std::clamp(*amount / 100000.0, 0.0, 1.0);
}

// The flat href and the hyperlink record are filled together or not at all. A missing id, an
// unknown relationship, an empty target or a refused target leaves the picture without a link but
// otherwise intact.
void apply_hyperlink(const PictureDocPr& doc_pr, const RelationshipMap* relationships,
                     model::Image& image) {
  if (!doc_pr.hyperlink_id || !relationships) return;
  const model::Relationship* relationship = relationships->find(*doc_pr.hyperlink_id);
  if (!relationship || relationship->target.empty()) return;
  if (!is_allowed_link_target(relationship->target)) return;
  image.hlink_href = relationship->target;
  model::ImageHyperlink& link = image.hyperlink.emplace();
  link.href = relationship->target;
  link.tooltip = doc_pr.tooltip;
  link.target = doc_pr.target_frame;
  link.history = doc_pr.history;
}

void apply_resolved_image(const std::string& relationship_id, const RelationshipMap* relationships,
                          const ImagePartTable& images, model::Image& image) {
  // An id that does not resolve leaves the source, MIME type and filename untouched, while the
  // image keeps the relationship id it was created with.
  const auto resolved = resolve_image_relationship(relationship_id, relationships, images);
  if (!resolved) return;
  image.src = resolved->src();
  image.mime_type = resolved->mime_type;
  image.filename = resolved->filename;
}

}  // namespace

model::Image new_inline_image(std::string relationship_id) {
  return model::image_from_relationship(std::move(relationship_id));
}

// A missing frame needs no test of its own, because child_path passes the null through and the
// result is false.
bool has_text_box(std::span<const xml::XmlNode> nodes) {
  const xml::XmlElement* frame = picture_reader_first_frame(nodes);
  const xml::XmlElement* shape = child_path(frame, {"a:graphic", "a:graphicData", "wps:wsp"});
  return shape && xml::find_child_by_qname(*shape, "wps:txbx");
}

std::string read_blip_relationship_id(const xml::XmlElement* blip) {
  if (!blip) return {};
  if (const auto embedded = blip->attr("r", "embed")) return std::string(*embedded);
  if (const auto linked = blip->attr("r", "link")) return std::string(*linked);
  return {};
}

std::optional<model::Image> read_picture(std::span<const xml::XmlNode> drawing_children,
                                         const RelationshipMap* relationships,
                                         const ImagePartTable& images) {
  // A text box also sits in a wp:inline or wp:anchor, so it has to be turned away before the frame
  // is taken for a picture.
  if (has_text_box(drawing_children)) return std::nullopt;
  const xml::XmlElement* frame = picture_reader_first_frame(drawing_children);
  if (!frame) return std::nullopt;

  const PictureDocPr doc_pr = read_picture_doc_pr(xml::find_child_by_qname(*frame, "wp:docPr"));
  // The placement depends on the docPr's hidden flag, so the docPr is read first.
  PicturePlacement placement = read_picture_placement(*frame, doc_pr.hidden);
  const xml::XmlElement* picture = picture_of(*frame);
  const xml::XmlElement* blip_fill = child_path(picture, {"pic:blipFill"});
  const xml::XmlElement* blip = child_path(blip_fill, {"a:blip"});

  // Without a blip the id is an empty string, and the record is still built.
  model::Image image = new_inline_image(read_blip_relationship_id(blip));
  image.id = doc_pr.id;
  image.name = doc_pr.name;
  image.title = doc_pr.title;
  image.alt = doc_pr.descr;
  // Set only when true, so the field stays as the default picture has it instead of becoming an
  // explicit false.
  if (doc_pr.decorative) image.decorative = true;
  apply_resolved_image(image.r_id, relationships, images, image);
  image.size = placement.size;
  // The same extent fills two fields; this copy must come before the move on the next line, which
  // empties the source.
  image.padding = placement.effect_extent;
  image.effect_extent = std::move(placement.effect_extent);
  image.wrap = std::move(placement.wrap);
  image.position = std::move(placement.position);
  image.layout_in_cell = placement.layout_in_cell;
  image.allow_overlap = placement.allow_overlap;
  image.transform = read_picture_transform(child_path(picture, {"pic:spPr", "a:xfrm"}));
  image.crop = read_crop(blip_fill);
  image.shape_type = read_shape_type(picture);
  image.opacity = read_opacity(blip);
  image.effects = read_blip_effects(blip);
  // The guard covers only a missing pic:pic; a picture without pic:spPr still reaches the outline
  // reader with a null element.
  if (picture) image.outline = read_simple_outline(child_path(picture, {"pic:spPr"}));
  // Needs the transform and size assigned above; moved earlier, it would work from the default
  // picture's values.
  image.rotation_bounds = rotation_bounds(image.transform, image.size);
  apply_hyperlink(doc_pr, relationships, image);
  return image;
}

}  // namespace qo::reader
