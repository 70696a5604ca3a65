#include "package/reader/drawing/shapes/text_box_reader.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "model/block_content.h"
#include "model/run.h"
#include "package/reader/content/block_reader.h"
#include "package/reader/content/container_paths.h"
#include "package/reader/drawing/anchors/anchor_placement.h"
#include "package/reader/drawing/shapes/body_property_words.h"
#include "package/reader/drawing/support/bounded_number.h"
#include "package/reader/drawing/anchors/drawing_frame.h"
#include "package/reader/drawing/paint/shape_fill.h"
#include "package/reader/drawing/paint/simple_outline.h"
#include "package/reader/drawing/shapes/text_box_body_properties.h"
#include "package/reader/drawing/shapes/text_box_frame.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using Blocks = std::vector<model::BlockContent>;

std::uint64_t saturating_next(std::uint64_t depth) {
  return depth == std::numeric_limits<std::uint64_t>::max() ? depth : depth + 1;
}

std::optional<std::string> attribute_text(const XmlElement* element, std::string_view name) {
  if (element == nullptr) return std::nullopt;
  const auto value = element->attr(std::nullopt, name);
  if (!value) return std::nullopt;
  return std::string(*value);
}

// The w:txbxContent of the first wps:wsp below the drawing, read as blocks; none gives no blocks.
std::expected<Blocks, package::DocxParseError> read_content(const ReadContext& context,
                                                            const XmlElement& drawing,
                                                            std::uint64_t depth) {
  const XmlElement* shape = find_wps_shape(drawing, 0);
  const XmlElement* box = shape ? xml::find_child_by_qname(*shape, "wps:txbx") : nullptr;
  const XmlElement* content = box ? xml::find_child_by_qname(*box, "w:txbxContent") : nullptr;
  if (content == nullptr) return Blocks{};
  return read_block_content(context, *content, saturating_next(depth), false);
}

// The shape built from the frame itself, when the frame reader gives none.
model::Shape frame_shape(const TextBoxFrame& found) {
  model::Shape shape;
  shape.shape_type = "textBox";
  const XmlElement* extent = xml::find_child_by_qname(*found.frame, "wp:extent");
  shape.size = {bounded_number(extent, "cx").value_or(0.0),
                bounded_number(extent, "cy").value_or(0.0)};
  const XmlElement* doc_pr = xml::find_child_by_qname(*found.frame, "wp:docPr");
  shape.id = attribute_text(doc_pr, "id");
  shape.name = attribute_text(doc_pr, "name");
  if (found.frame->name == "wp:anchor") {
    shape.position = read_anchor_position(*found.frame);
    shape.wrap = read_anchor_wrap(*found.frame);
  }
  const XmlElement* properties = xml::find_child_by_qname(*found.shape, "wps:spPr");
  shape.fill = read_shape_fill(properties);
  shape.outline = read_simple_outline(properties);
  return shape;
}

model::Run* run_at(model::Paragraph& paragraph, std::size_t index) {
  auto* node = std::get_if<model::InlineNode>(&paragraph.content[index]);
  return node == nullptr ? nullptr : node->get_if<model::Run>();
}

// The run at `index`, or the last run when `index` is past the content; null when that item is
// no run or the paragraph holds none.
model::Run* attachment_run(model::Paragraph& paragraph, std::size_t index) {
  if (index < paragraph.content.size()) return run_at(paragraph, index);
  for (std::size_t i = paragraph.content.size(); i > 0; --i) {
    if (model::Run* run = run_at(paragraph, i - 1)) return run;
  }
  return nullptr;
}

// Builds the shape and appends it. Kept out of line so the large shape record never sits in the
// frame that recursion into nested text boxes passes through.
[[gnu::noinline]] void attach_text_box(model::Paragraph& paragraph, std::size_t run_index,
                                       const XmlElement& drawing, const TextBoxFrame& found,
                                       Blocks blocks) {
  const XmlElement* body_pr = xml::find_child_by_qname(*found.shape, "wps:bodyPr");
  const auto properties = read_text_box_body_properties(body_pr);
  auto framed = read_drawing_frame(drawing.children);
  model::Shape shape = framed ? std::move(*framed) : frame_shape(found);
  model::ShapeTextBody body = text_body_of(properties);
  body.content = std::move(blocks);
  shape.text_body = std::move(body);
  if (!shape.text_body_properties) shape.text_body_properties = properties;

  model::Run* run = attachment_run(paragraph, run_index);
  if (run == nullptr) return;
  // The drawing's markup is kept beside the shape, so an unedited save writes it back whole.
  auto kept = model::KeptMarkup<model::Shape>::keep(drawing.to_xml_string(), shape);
  run->content.emplace_back(model::run_content::Shape{model::Owned<model::Shape>(std::move(shape)), std::move(kept)});
}

}  // namespace

std::expected<void, package::DocxParseError> read_text_box(const ReadContext& context,
                                                           model::Paragraph& paragraph,
                                                           const XmlElement& drawing,
                                                           std::size_t run_index,
                                                           std::uint64_t depth) {
  const auto found = find_text_box_frame(drawing.children);
  if (!found) return {};
  auto blocks = read_content(context, drawing, depth);
  if (!blocks) return std::unexpected(std::move(blocks.error()));
  attach_text_box(paragraph, run_index, drawing, *found, std::move(*blocks));
  return {};
}

}  // namespace qo::reader
