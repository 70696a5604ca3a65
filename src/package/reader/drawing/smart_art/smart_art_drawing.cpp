/*
 * Turns one SmartArt diagram into a single group shape, trying two sources in turn. The ids on the
 * relIds element lead to the data and layout parts, and the data part's name leads to a drawing
 * part with ready shapes. When that gives no shape, the layout text picks a family and the data
 * part's texts are set in boxes. Success with an empty value means there is nothing to draw, while
 * an unexpected value is a parse error that ends the read. An optional memo in the context spares
 * repeated name searches and layout classification.
 */
#include "package/reader/drawing/smart_art/smart_art_drawing.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "package/reader/drawing/anchors/drawing_frame.h"
#include "package/reader/drawing/smart_art/smart_art_boxes.h"
#include "package/reader/drawing/smart_art/smart_art_layout.h"
#include "package/reader/drawing/smart_art/smart_art_part_path.h"
#include "package/reader/drawing/smart_art/smart_art_points.h"
#include "package/reader/drawing/smart_art/smart_art_shapes.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

using Error = package::DocxParseError;
using Answer = std::expected<std::optional<model::Shape>, Error>;

constexpr std::size_t kMaxExtentDepth = 33;
constexpr double kNumberLimit = 1e12;
constexpr double kMaxGap = 182880.0;  // 0.2 inch

// The view borrows the vector's buffer, so the bytes must outlive it.
std::string_view smart_art_drawing_as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The part path that the relIds attribute `local` names through the relationships.
std::optional<std::string> related_part_path(const xml::XmlElement& rel_ids,
                                             std::string_view local,
                                             const DrawingReadContext& context) {
  const auto id = rel_ids.attr("r", local);
  // A missing attribute, a missing relationship table and an unknown id all end as "no path", so
  // the caller needs no separate error handling for them.
  if (!id || context.relationships == nullptr) return std::nullopt;
  const model::Relationship* relationship = context.relationships->find(*id);
  if (relationship == nullptr) return std::nullopt;
  return resolve_smart_art_part_path(relationship->target);
}

// Depth-first in document order, so an extent nested in an earlier child wins over a later direct
// child. Started at depth 0, it reaches elements up to 33 levels below the start, which also
// bounds the recursion.
const xml::XmlElement* find_extent(const xml::XmlElement& element, std::size_t depth) {
  if (depth >= kMaxExtentDepth) return nullptr;
  for (const xml::XmlNode& child : element.children) {
    const xml::XmlElement* nested = child.as_element();
    if (nested == nullptr) continue;
    if (xml::local_name(nested->name) == "extent") return nested;
    if (const xml::XmlElement* found = find_extent(*nested, depth + 1)) return found;
  }
  return nullptr;
}

// Gives 0 for a missing extent, an absent value or a magnitude above the limit. NaN fails the
// comparison and becomes 0 too, so the box arithmetic starts from finite numbers. A negative
// length within the limit passes through.
double extent_length(const xml::XmlElement* extent, std::string_view name) {
  if (extent == nullptr) return 0.0;
  const auto value = extent->attr_number(std::nullopt, name);
  return value && std::fabs(*value) <= kNumberLimit ? *value : 0.0;
}

// "{folder}/drawing{n}.xml" beside "{folder}/data{n}.xml": first by exact name, then the first
// part in table order whose lower-cased name ends with "/drawing{n}.xml".
std::optional<std::string> find_drawing_part_name(std::string_view data_path,
                                                  const DiagramParts& parts) {
  const std::size_t slash = data_path.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string file = ascii_lower(data_path.substr(slash + 1));
  // The size test turns away "data.xml": its empty number would otherwise pass all_of, which is
  // true for an empty range.
  if (!file.starts_with("data") || !file.ends_with(".xml") || file.size() <= 8) {
    return std::nullopt;
  }
  // Drops four characters at each end: "data12.xml" has 10, so substr(4, 2) leaves "12".
  const std::string_view number = std::string_view(file).substr(4, file.size() - 8);
  if (!std::all_of(number.begin(), number.end(), is_ascii_digit)) {
    return std::nullopt;
  }
  // The leading slash ties the match to a whole file name, so "/olddrawing1.xml" does not pass for
  // "/drawing1.xml".
  const std::string suffix = "/drawing" + std::string(number) + ".xml";
  std::string exact = std::string(data_path.substr(0, slash)) + suffix;
  if (parts.find(exact) != nullptr) return exact;
  // This scan ignores the folder and letter case, so it can pick a part in another folder; that is
  // why the exact lookup goes first.
  for (const auto& [name, bytes] : parts.entries()) {
    if (ascii_lower(name).ends_with(suffix)) return name;
  }
  return std::nullopt;
}

// A failed search is stored as well, so a diagram without a drawing part does not scan the table
// again. The key is the data path alone, so one memo must serve one set of diagram parts.
std::optional<std::string> drawing_part_name(const std::string& data_path,
                                             const DrawingReadContext& context) {
  if (context.memo == nullptr) return find_drawing_part_name(data_path, context.diagrams);
  auto& names = context.memo->drawing_part_names;
  const auto found = names.find(data_path);
  if (found != names.end()) return found->second;
  auto name = find_drawing_part_name(data_path, context.diagrams);
  names.emplace(data_path, name);
  return name;
}

// Memoised like the part name, with "no drawable family" stored as an empty value. On a hit the
// bytes are not looked at, so they must belong to `layout_path`.
std::optional<SmartArtLayoutFamily> layout_family(const std::string& layout_path,
                                                  const std::vector<std::uint8_t>& bytes,
                                                  const DrawingReadContext& context) {
  if (context.memo == nullptr) return classify_smart_art_layout(bytes);
  auto& families = context.memo->layout_families;
  const auto found = families.find(layout_path);
  if (found != families.end()) return found->second;
  const auto family = classify_smart_art_layout(bytes);
  families.emplace(layout_path, family);
  return family;
}

// The spTree of a drawing part: the root itself, else its first spTree child, else the root.
const xml::XmlElement& shape_tree(const xml::XmlElement& root) {
  if (xml::local_name(root.name) == "spTree") return root;
  const xml::XmlElement* tree = xml::find_child_by_local_name(root, "spTree");
  return tree != nullptr ? *tree : root;
}

// The shapes of the diagram's drawing part, grouped with the part's scene; none when the package
// has no drawing part for the diagram or the part draws no shape.
Answer from_drawing_part(const std::string& data_path, double cx, double cy,
                         const DrawingReadContext& context) {
  const std::optional<std::string> name = drawing_part_name(data_path, context);
  if (!name) return std::nullopt;
  const std::vector<std::uint8_t>* bytes = context.diagrams.find(*name);
  if (bytes == nullptr) return std::nullopt;
  auto nodes = xml::parse_part_xml(smart_art_drawing_as_text(*bytes), "SmartArt drawing", context.budget);
  // A drawing part that does not parse fails the whole read; it does not lead to the fallback
  // boxes.
  if (!nodes) return std::unexpected(std::move(nodes.error()));
  const xml::XmlElement* root = root_element(*nodes);
  if (root == nullptr) return std::nullopt;
  const xml::XmlElement& tree = shape_tree(*root);
  model::DrawingScene scene = build_drawing_scene(tree);
  // The index points at elements inside `nodes`, so `nodes` must stay alive until the shapes are
  // collected.
  const SmartArtShapeIndex index = index_smart_art_shapes(tree);
  // Collecting completes the scene's own nodes before copying them, so it must run before the
  // scene is moved into the group. Group children and scene then agree on text and connector
  // geometry.
  std::vector<model::Shape> shapes =
      collect_smart_art_shapes(scene.root ? &*scene.root : nullptr, index);
  if (shapes.empty()) return std::nullopt;
  return build_smart_art_group(cx, cy, std::move(shapes), std::move(scene));
}

// Points carry no parent links, so the first is taken as the top box and the others share one row
// below. `points` must not be empty, because points[0] is read unchecked. With cx and cy 1000 the
// top box is 380 wide at x 310, from y 80 to 300, and the row runs from y 580 to 800.
std::vector<model::Shape> hierarchy_boxes(std::span<const SmartArtPoint> points, double cx,
                                          double cy, double gap) {
  std::vector<model::Shape> boxes;
  const double top_width = 0.38 * cx;
  boxes.push_back(build_smart_art_text_shape(points[0].text, "roundRect", (cx - top_width) * 0.5,
                                             0.08 * cy, top_width, 0.22 * cy));
  const std::span<const SmartArtPoint> rest = points.subspan(1);
  // Returning here also keeps a count of zero out of the division below.
  if (rest.empty()) return boxes;
  const double count = static_cast<double>(rest.size());
  // There is a gap before, between and after the boxes, count + 1 in all: cx 1000, gap 40 and
  // three boxes give (1000 - 160) / 3 = 280. With many boxes the gaps alone can use up cx, and the
  // floor of 1 keeps the width positive.
  const double width = std::max((cx - (count + 1) * gap) / count, 1.0);
  for (model::Shape& box : build_smart_art_row(rest, 0, false, gap, width, 0.58 * cy, 0.22 * cy)) {
    boxes.push_back(std::move(box));
  }
  return boxes;
}

// Needs at least one point, since the count is a divisor. The row is centred vertically: cy 1000
// gives a height of 450 at y 275.
std::vector<model::Shape> row_boxes(std::span<const SmartArtPoint> points, double cx, double cy,
                                    double gap, bool chevron) {
  const double count = static_cast<double>(points.size());
  const double width = std::max((cx - (count + 1) * gap) / count, 1.0);
  const double height = std::max(0.45 * cy, 1.0);
  // For cy below 1 the floored height is larger than the frame, and the clamp stops y from going
  // negative.
  const double y = std::max((cy - height) * 0.5, 0.0);
  return build_smart_art_row(points, 0, chevron, gap, width, y, height);
}

// Adds to the caller's warnings even though the context is const, and reports success without a
// shape, so reading goes on.
Answer skipped(const DrawingReadContext& context, std::string_view warning) {
  context.warnings.emplace_back(warning);
  return std::nullopt;
}

// Boxes laid out from the data part's texts after the layout part's family.
Answer fallback(const std::optional<std::string>& data_path,
                const std::optional<std::string>& layout_path, double cx, double cy,
                const DrawingReadContext& context) {
  const std::vector<std::uint8_t>* data = data_path ? context.diagrams.find(*data_path) : nullptr;
  // Data is checked before layout, so a diagram lacking both gets one warning, the one about data.
  if (data == nullptr) return skipped(context, kSmartArtNoDataWarning);
  const std::vector<std::uint8_t>* layout =
      layout_path ? context.diagrams.find(*layout_path) : nullptr;
  if (layout == nullptr) return skipped(context, kSmartArtLayoutWarning);
  // A non-null `layout` implies that `layout_path` holds a value. Classifying before the data is
  // parsed spares an unsupported diagram that work and any parse error from it.
  const auto family = layout_family(*layout_path, *layout, context);
  if (!family) return skipped(context, kSmartArtLayoutWarning);

  auto nodes = xml::parse_part_xml(smart_art_drawing_as_text(*data), "SmartArt data", context.budget);
  if (!nodes) return std::unexpected(std::move(nodes.error()));
  const xml::XmlElement* root = root_element(*nodes);
  // From here on an empty result adds no warning: the parts were found, but they hold nothing to
  // show.
  if (root == nullptr) return std::nullopt;
  const std::vector<SmartArtPoint> points = collect_smart_art_points(*root);
  if (points.empty()) return std::nullopt;

  // The cap takes over at cx 4572000, where 4 percent is exactly 182880; beyond that the extra
  // width goes to the boxes.
  const double gap = std::min(0.04 * cx, kMaxGap);
  std::vector<model::Shape> boxes =
      *family == SmartArtLayoutFamily::Hierarchy
          ? hierarchy_boxes(points, cx, cy, gap)
          : row_boxes(points, cx, cy, gap, *family == SmartArtLayoutFamily::Process);
  if (boxes.empty()) return std::nullopt;
  return build_smart_art_group(cx, cy, std::move(boxes), std::nullopt);
}

}  // namespace

Answer read_smart_art_drawing(const xml::XmlElement& drawing, const xml::XmlElement& rel_ids,
                              const DrawingReadContext& context) {
  const std::optional<std::string> data_path = related_part_path(rel_ids, "dm", context);
  const std::optional<std::string> layout_path = related_part_path(rel_ids, "lo", context);
  const xml::XmlElement* extent = find_extent(drawing, 0);
  const double cx = extent_length(extent, "cx");
  const double cy = extent_length(extent, "cy");
  if (data_path) {
    auto drawn = from_drawing_part(*data_path, cx, cy, context);
    // Stops on an error or a finished shape; only success without a shape goes on to the fallback.
    if (!drawn || *drawn) return drawn;
  }
  return fallback(data_path, layout_path, cx, cy, context);
}

}  // namespace qo::reader
