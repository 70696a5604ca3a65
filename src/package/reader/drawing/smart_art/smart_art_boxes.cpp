/*
 * Assembles SmartArt drawings from plain values, from the inside out: text becomes a run, the run
 * a centred paragraph, the paragraph the body of a filled box, and boxes a row or the children of
 * a group. Arguments taken by value are moved into the result, so the functions share no state.
 */
#include "package/reader/drawing/smart_art/smart_art_boxes.h"

#include <utility>

#include "model/paragraph.h"

namespace qo::reader {
namespace {

model::ColorValue theme_color(std::string name) {
  model::ColorValue color;
  color.theme_color = std::move(name);
  return color;
}

}  // namespace

model::Run smart_art_run(std::string text, std::optional<model::TextFormatting> formatting) {
  model::Run run;
  run.content.emplace_back(model::run_content::Text{std::move(text), std::nullopt});
  if (formatting) run.formatting = std::move(*formatting);
  return run;
}

// Takes the runs by value and moves them out one by one, keeping their order. `formatting` starts
// empty and is engaged by emplace before the alignment is set.
model::BlockContent smart_art_paragraph(std::string_view alignment, std::vector<model::Run> runs) {
  model::Paragraph paragraph;
  paragraph.formatting.emplace().alignment = std::string(alignment);
  paragraph.content.reserve(runs.size());
  for (model::Run& run : runs) paragraph.content.emplace_back(model::InlineNode(std::move(run)));
  return model::BlockContent(model::Shared<model::Paragraph>::make(std::move(paragraph)));
}

model::Shape build_smart_art_text_shape(std::string text, std::string preset, double x, double y,
                                        double width, double height) {
  model::Shape shape;
  shape.shape_type = std::move(preset);
  shape.offset = model::ShapeOffset{x, y};
  shape.size = {width, height};
  shape.fill = model::ShapeFill{"solid", theme_color("accent1"), std::nullopt};
  // The outline must be engaged before its width and colour are written through it.
  shape.outline = model::ShapeOutline{};
  shape.outline->width = 9525.0;
  shape.outline->color = theme_color("dk1");
  model::ShapeTextBody body;
  std::vector<model::Run> runs;
  runs.push_back(smart_art_run(std::move(text), std::nullopt));
  body.content.push_back(smart_art_paragraph("center", std::move(runs)));
  shape.text_body = std::move(body);
  return shape;
}

// `start` is the column of the first box, so a row can begin further right; `y`, `width` and
// `height` are the same for all its boxes. No points give an empty row.
std::vector<model::Shape> build_smart_art_row(std::span<const SmartArtPoint> points,
                                              std::size_t start, bool chevron, double gap,
                                              double width, double y, double height) {
  std::vector<model::Shape> boxes;
  boxes.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // One gap precedes the first column and one separates neighbours: with gap 10, width 100 and
    // start 2, the first box sits at 110 * 2 + 10 = 230 and the next at 340.
    const double x = (gap + width) * static_cast<double>(start + i) + gap;
    boxes.push_back(build_smart_art_text_shape(points[i].text, chevron ? "chevron" : "roundRect",
                                               x, y, width, height));
  }
  return boxes;
}

model::Shape build_smart_art_group(double width, double height, std::vector<model::Shape> shapes,
                                   std::optional<model::DrawingScene> scene) {
  model::Shape group;
  group.size = {width, height};
  // Fill "none" and a zero-width outline are set explicitly, which differs from leaving the two
  // fields absent.
  group.fill = model::ShapeFill{"none", std::nullopt, std::nullopt};
  group.outline = model::ShapeOutline{};
  group.outline->width = 0.0;
  group.children = std::move(shapes);
  if (scene) group.scene = model::Owned(std::move(*scene));
  return group;
}

}  // namespace qo::reader
