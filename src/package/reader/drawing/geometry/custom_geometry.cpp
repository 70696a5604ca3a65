/*
 * Converts custom geometry to path commands whose coordinates are fractions of each path's box.
 * The guide lists are compiled once, then evaluated for the size of each path in turn. A reader
 * walks the path's commands, resolves their coordinates through the guides and tracks the current
 * point, which arcs start from. The finished commands are divided by the path's width and height
 * and appended to the common output, so one command limit spans all paths.
 */
#include "package/reader/drawing/geometry/custom_geometry.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/json/number_text.h"
#include "common/white_space.h"
#include "package/reader/drawing/geometry/geometry_arc.h"
#include "package/reader/drawing/geometry/guide_program.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using drawingml::GeometryPath;
namespace path = drawingml::geometry_path;

using Point = std::pair<double, double>;

// Limit for coordinates after scaling, so it counts in box widths or heights: 10000 means ten
// thousand times the box.
constexpr double kMaxCoordinate = 10000.0;

const xml::XmlElement* first_child_named(const xml::XmlElement& element, std::string_view local) {
  for (const xml::XmlNode& child : element.children) {
    const xml::XmlElement* found = child.as_element();
    if (found && xml::local_name(found->name) == local) return found;
  }
  return nullptr;
}

// Guide values seen by one path: the evaluated lists, with w, r, hc and h, b, vc replaced by
// the path's own size where it gives one.
class PathGuides {
 public:
  // Keeps references to the slots and values, so it must not outlive their owner. Evaluating the
  // guides for another box changes what an existing object returns.
  PathGuides(const GuideSlots& slots, const SlotValues& values) : slots_(slots), values_(values) {}

  void set_width(double width) { width_ = width; }
  void set_height(double height) { height_ = height; }

  // Tries a literal first, then a name. With a path width of 200, "hc" gives 100 and "r" gives
  // 200, but "wd2" and guides computed from "w" still come from the evaluated lists. An unknown
  // name, or a guide that could not be evaluated, gives none.
  std::optional<double> resolve(std::optional<std::string_view> text) const {
    if (!text) return std::nullopt;
    if (const auto literal = guide_literal(*text)) return literal;
    const auto slot = slots_.find(*text);
    if (!slot) return std::nullopt;
    if (width_ && (*slot == kSlotW || *slot == kSlotR)) return *width_;
    if (width_ && *slot == kSlotHc) return *width_ * 0.5;
    if (height_ && (*slot == kSlotH || *slot == kSlotB)) return *height_;
    if (height_ && *slot == kSlotVc) return *height_ * 0.5;
    return values_.get(*slot);
  }

 private:
  const GuideSlots& slots_;
  const SlotValues& values_;
  std::optional<double> width_;
  std::optional<double> height_;
};

// Both coordinates must resolve; a point with only one of them is dropped instead of being filled
// with 0.
template <typename Resolve>
std::optional<Point> resolve_point(const xml::XmlElement& pt, const Resolve& resolve) {
  const auto x = resolve(pt.attr(std::nullopt, "x"));
  if (!x) return std::nullopt;
  const auto y = resolve(pt.attr(std::nullopt, "y"));
  if (!y) return std::nullopt;
  return Point{*x, *y};
}

// Points that do not resolve are left out and the later ones move up, so the callers must check
// the count before indexing.
template <typename Resolve>
std::vector<Point> collect_points(const xml::XmlElement& command, const Resolve& resolve) {
  std::vector<Point> points;
  for (const xml::XmlNode& child : command.children) {
    const xml::XmlElement* pt = child.as_element();
    if (!pt || xml::local_name(pt->name) != "pt") continue;
    if (const auto point = resolve_point(*pt, resolve)) points.push_back(*point);
  }
  return points;
}

// A path's w or h as a plain number; 1 when it is missing or unusable.
double numeric_extent(std::optional<std::string_view> text) {
  // A guide name is not a number and so gives 1 here. That is enough to evaluate the guides, after
  // which append_path can resolve the name itself.
  if (!text) return 1.0;
  const std::string_view trimmed = trim_white_space(*text);
  const auto number = json::parse_float_literal(trimmed);
  if (!number || !std::isfinite(*number) || std::fabs(*number) > 1000000000.0) return 1.0;
  return *number;
}

// Largest x (or y) over every point of the commands, control points included; 0 at least.
Point largest_coordinates(const GeometryPath& commands) {
  Point largest{0.0, 0.0};
  const auto take = [&](double x, double y) {
    largest.first = std::max(largest.first, x);
    largest.second = std::max(largest.second, y);
  };
  for (const auto& command : commands) {
    if (const auto* move = std::get_if<path::Move>(&command)) take(move->x, move->y);
    if (const auto* line = std::get_if<path::Line>(&command)) take(line->x, line->y);
    if (const auto* quad = std::get_if<path::Quad>(&command)) {
      take(quad->cpx, quad->cpy);
      take(quad->x, quad->y);
    }
    if (const auto* cubic = std::get_if<path::Cubic>(&command)) {
      take(cubic->cp1x, cubic->cp1y);
      take(cubic->cp2x, cubic->cp2y);
      take(cubic->x, cubic->y);
    }
  }
  return largest;
}

// A value of 50 in an extent of 200 becomes 0.25. Overflow and not-a-number become 0, since clamp
// alone would let not-a-number through.
double scaled(double value, double extent) {
  const double quotient = value / extent;
  if (!std::isfinite(quotient)) return 0.0;
  return std::clamp(quotient, -kMaxCoordinate, kMaxCoordinate);
}

// Scales control points and end points alike. Arcs need no case of their own because they were
// already turned into cubic segments.
void normalise(GeometryPath& commands, double width, double height) {
  for (auto& command : commands) {
    std::visit(
        [&](auto& c) {
          using C = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<C, path::Quad>) {
            c.cpx = scaled(c.cpx, width);
            c.cpy = scaled(c.cpy, height);
          } else if constexpr (std::is_same_v<C, path::Cubic>) {
            c.cp1x = scaled(c.cp1x, width);
            c.cp1y = scaled(c.cp1y, height);
            c.cp2x = scaled(c.cp2x, width);
            c.cp2y = scaled(c.cp2y, height);
          }
          // The end point is scaled here once for moves, lines and both curve types; a close has
          // no coordinates.
          if constexpr (!std::is_same_v<C, path::Close>) {
            c.x = scaled(c.x, width);
            c.y = scaled(c.y, height);
          }
        },
        command);
  }
}

// Reads one path and is meant for a single use: read moves the collected commands out and does not
// reset the current point.
class PathReader {
 public:
  PathReader(const PathGuides& guides, std::size_t budget) : guides_(guides), budget_(budget) {}

  GeometryPath read(const xml::XmlElement& path_element) {
    const auto resolve = [this](std::optional<std::string_view> text) { return guides_.resolve(text); };
    for (const xml::XmlNode& child : path_element.children) {
      // Checked before each command, so the subtraction that gives an arc its remaining room
      // cannot wrap below zero.
      if (commands_.size() >= budget_) break;
      const xml::XmlElement* command = child.as_element();
      if (!command) continue;
      const std::string_view name = xml::local_name(command->name);
      if (name == "moveTo" || name == "lnTo") {
        read_move_or_line(*command, name == "moveTo", resolve);
      } else if (name == "arcTo") {
        read_arc(*command);
      } else if (name == "quadBezTo") {
        const std::vector<Point> points = collect_points(*command, resolve);
        // A curve with too few resolved points is skipped whole, and the current point stays where
        // it was. Points beyond those needed are ignored.
        if (points.size() < 2) continue;
        commands_.push_back(path::Quad{points[0].first, points[0].second, points[1].first, points[1].second});
        current_ = points[1];
      } else if (name == "cubicBezTo") {
        const std::vector<Point> points = collect_points(*command, resolve);
        if (points.size() < 3) continue;
        commands_.push_back(path::Cubic{points[0].first, points[0].second, points[1].first, points[1].second,
                                        points[2].first, points[2].second});
        current_ = points[2];
      } else if (name == "close") {
        commands_.push_back(path::Close{});
      }
    }
    return std::move(commands_);
  }

 private:
  template <typename Resolve>
  void read_move_or_line(const xml::XmlElement& command, bool move, const Resolve& resolve) {
    const xml::XmlElement* pt = first_child_named(command, "pt");
    if (!pt) return;
    // On failure nothing is appended and the current point is unchanged, so a following arc starts
    // from the last point that did resolve.
    const auto point = resolve_point(*pt, resolve);
    if (!point) return;
    if (move)
      commands_.push_back(path::Move{point->first, point->second});
    else
      commands_.push_back(path::Line{point->first, point->second});
    current_ = point;
  }

  void read_arc(const xml::XmlElement& command) {
    // An arc states only radii and angles; its start is the current point, so an arc before any
    // resolved point is ignored.
    if (!current_) return;
    const auto radius_x = guides_.resolve(command.attr(std::nullopt, "wR"));
    const auto radius_y = guides_.resolve(command.attr(std::nullopt, "hR"));
    const auto start = guides_.resolve(command.attr(std::nullopt, "stAng"));
    const auto sweep = guides_.resolve(command.attr(std::nullopt, "swAng"));
    if (!radius_x || !radius_y || !start || !sweep) return;
    // With a zero radius or sweep the arc is skipped, leaving no command and the current point
    // unmoved.
    if (*radius_x == 0.0 || *radius_y == 0.0 || *sweep == 0.0) return;
    const ArcSpec arc{current_->first, current_->second, *radius_x, *radius_y, *start, *sweep};
    // Only cubic segments are appended, so after a count above 0 the last command is certain to be
    // a cubic. Its end becomes the current point.
    if (append_arc_segments(arc, budget_ - commands_.size(), commands_) == 0) return;
    const auto& last = std::get<path::Cubic>(commands_.back());
    current_ = Point{last.x, last.y};
  }

  const PathGuides& guides_;
  std::size_t budget_;
  GeometryPath commands_;
  std::optional<Point> current_;
};

// Evaluates both guide lists for one box size, and again only when the size changes.
class GeometryGuides {
 public:
  // Relies on the member order: slots_ must be built before the two lists, because compiling them
  // adds names to it. The readers are indexed only after both lists are compiled, when the number
  // of slots is final.
  explicit GeometryGuides(const xml::XmlElement& custom_geometry)
      : avs_(compile_guide_list(custom_geometry.children, "avLst", slots_)),
        gds_(compile_guide_list(custom_geometry.children, "gdLst", slots_)) {
    index_guide_readers(avs_, slots_.size());
    index_guide_readers(gds_, slots_.size());
  }

  // Sizes that are not above 0 are replaced by 1. Paths of equal size in a row reuse the values,
  // since only the last box is remembered.
  PathGuides for_box(double width, double height) {
    const Point box{width > 0.0 ? width : 1.0, height > 0.0 ? height : 1.0};
    if (box_ != box) {
      box_ = box;
      // Clears the values of the previous box first, so a guide that fails for this size does not
      // keep its old result.
      values_.reset(slots_.size());
      const auto builtins = builtin_guide_values(box.first, box.second);
      for (int slot = 0; slot < kBuiltinGuideCount; ++slot) values_.set(slot, builtins[static_cast<std::size_t>(slot)]);
      // The order matters: guides in gdLst can read results of avLst, while an avLst guide that
      // needs a name defined only in gdLst stays without a value.
      run_guide_list(avs_, values_);
      run_guide_list(gds_, values_);
    }
    return PathGuides(slots_, values_);
  }

 private:
  GuideSlots slots_;
  CompiledGuideList avs_;
  CompiledGuideList gds_;
  SlotValues values_;
  std::optional<Point> box_;
};

// Finds the path's size in two steps. The guides are first evaluated with the plain numbers, or 1,
// and then w and h are resolved against them, which also allows guide names. A size above 0 then
// overrides the built-in names for this path's points.
void append_path(const xml::XmlElement& path_element, GeometryGuides& geometry_guides, GeometryPath& out) {
  PathGuides guides = geometry_guides.for_box(numeric_extent(path_element.attr(std::nullopt, "w")),
                                              numeric_extent(path_element.attr(std::nullopt, "h")));
  // The path's own size counts when it resolves (a number or a guide name) to more than 0.
  const double width = guides.resolve(path_element.attr(std::nullopt, "w")).value_or(0.0);
  if (width > 0.0) guides.set_width(width);
  const double height = guides.resolve(path_element.attr(std::nullopt, "h")).value_or(0.0);
  if (height > 0.0) guides.set_height(height);
  // The caller stops once the output is full, so the remaining budget is at least 1.
  GeometryPath commands = PathReader(guides, kMaxGeometryCommands - out.size()).read(path_element);
  const Point largest = largest_coordinates(commands);
  // Without a usable width the largest x serves as the box: with points at 100 and 400 they become
  // 0.25 and 1. The final 1 avoids dividing by zero when no x is positive.
  const double box_width = width > 0.0 ? width : (largest.first > 0.0 ? largest.first : 1.0);
  const double box_height = height > 0.0 ? height : (largest.second > 0.0 ? largest.second : 1.0);
  normalise(commands, box_width, box_height);
  out.insert(out.end(), commands.begin(), commands.end());
}

}  // namespace

std::optional<GeometryPath> read_custom_geometry(const xml::XmlElement& custom_geometry) {
  const xml::XmlElement* path_list = first_child_named(custom_geometry, "pathLst");
  if (!path_list) return std::nullopt;
  GeometryGuides guides(custom_geometry);
  GeometryPath out;
  std::size_t examined = 0;
  for (const xml::XmlNode& child : path_list->children) {
    const xml::XmlElement* path_element = child.as_element();
    if (!path_element || xml::local_name(path_element->name) != "path") continue;
    // Paths are counted apart from commands, so a long list of empty paths also comes to an end.
    if (out.size() >= kMaxGeometryCommands || examined == kMaxGeometryPaths) break;
    ++examined;
    append_path(*path_element, guides, out);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace qo::reader
