/*
 * Paints one table cell into the table's primitive list: background, revision marker, borders,
 * then content, and last a clip group over all of it. Content is first stacked, which gives each
 * block an offset and the whole a height for vertical alignment, and then painted block by block
 * through the shared painters, with each block's output trimmed to the visible band straight away.
 * A cell with vertical text is laid out in a local frame starting at (0, 0) and turned into place
 * afterwards. Positions in the primitive list mark what belongs to the cell, so nothing else may
 * append or remove entries while a cell is being painted.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "layout/display_list/builder/characters.h"
#include "layout/display_list/builder/clip_group.h"
#include "layout/display_list/color_text.h"
#include "layout/display_list/builder/fragment_dispatch.h"
#include "layout/display_list/builder/shape_paint.h"
#include "layout/display_list/builder/table/cell_clipping.h"
#include "layout/display_list/builder/table/cell_pictures.h"
#include "layout/display_list/builder/table/table_paint.h"
#include "layout/display_list/builder/text_runs/border_lines.h"
#include "layout/display_list/builder/text_runs/structural_revision.h"

namespace qo::display_builder {

namespace {

using build_input::BorderEdgeIn;
using build_input::MeasureIn;
using build_input::TableCellIn;
using display::round_display_number;

// Used only for a missing left or right padding; a missing top or bottom padding counts as 0.
constexpr double kDefaultSidePadding = 7;
constexpr double kMarkerHeight = 3;
// Stands in for the band of a vertical cell, whose local coordinates cannot be compared with page
// positions.
constexpr double kUnclippedBand = 1'000'000'000;
// Content must be smaller than the cell by more than this before vertical alignment moves it.
constexpr double kAlignTolerance = 0.5;
constexpr std::size_t kCellImageAltCharacters = 2048;

// The cell in page coordinates. `top` and `height` describe the whole cell and may reach outside
// `band`, the part of the page where it may show.
struct CellBox {
  double x = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  VisibleBand band;
};

// Padding as (top, left, bottom, right) of the frame the content is laid out in.
struct LocalPadding {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
};

// Any other direction, or none, gives 0, which the callers treat as upright.
double turn_angle(const TableCellIn& cell) {
  if (cell.text_direction == "btLr") return -90;
  if (cell.text_direction == "tbRl") return 90;
  return 0;
}

// Renames the page sides for the local frame. At -90 the local top is the page's left and the
// local left is the page's bottom, so page padding of top 1, right 2, bottom 3, left 4 becomes top
// 4, left 3, bottom 2, right 1. At 90 the local top is the page's right and the local left is the
// page's top. The defaults are applied before the swap, so they stay with the page's left and
// right sides.
LocalPadding local_padding(const TableCellIn& cell, double angle) {
  const auto* p = cell.padding ? &*cell.padding : nullptr;
  const double top = p && p->top ? *p->top : 0;
  const double right = p && p->right ? *p->right : kDefaultSidePadding;
  const double bottom = p && p->bottom ? *p->bottom : 0;
  const double left = p && p->left ? *p->left : kDefaultSidePadding;
  if (angle < 0) return {left, bottom, right, top};
  if (angle > 0) return {right, top, left, bottom};
  return {top, left, bottom, right};
}

// A border that is present but has no width counts as 1; "none" and "nil" take no room even when a
// width is given.
double inset_width(const std::optional<BorderEdgeIn>& edge) {
  if (!edge || edge->style == "none" || edge->style == "nil") return 0;
  return edge->width.value_or(1);
}

// Includes the gaps skipped to get past floats, so that the blocks below start under the last
// line.
double paragraph_height(const build_input::ParagraphExtentIn& measure) {
  double height = 0;
  for (const auto& line : measure.lines) height += line.float_skip_before.value_or(0) + line.line_height;
  return height;
}

// A nested table that floats against the text around it: it takes no room in the cell's flow.
bool floats_with_cell_text(const build_input::FloatingTablePosition* floating) {
  // Every test must pass, otherwise the table is stacked like any other block. A vertical offset
  // is required, finite and not negative, while a horizontal one may be missing; a named vertical
  // position also rules floating out.
  if (!floating || floating->vert_anchor != "text") return false;
  if (floating->horz_anchor && *floating->horz_anchor != "margin" && *floating->horz_anchor != "text") return false;
  if (floating->tblp_x && !std::isfinite(*floating->tblp_x)) return false;
  if (floating->tblp_x_spec && *floating->tblp_x_spec != "left" && *floating->tblp_x_spec != "center" &&
      *floating->tblp_x_spec != "right")
    return false;
  if (floating->tblp_y_spec) return false;
  return floating->tblp_y && std::isfinite(*floating->tblp_y) && *floating->tblp_y >= 0;
}

bool shape_takes_room(const build_input::ShapeBlockIn& shape) {
  static constexpr std::string_view kFlowWraps[] = {"tight", "square", "through", "topAndBottom"};
  // A shape without a position sits in the flow. A positioned one takes room only with one of the
  // listed wraps; with no wrap type it takes none.
  if (!shape.position) return true;
  return shape.wrap_type && std::ranges::find(kFlowWraps, *shape.wrap_type) != std::end(kFlowWraps);
}

// Shape and chart measures share one type, so the variant has to be read by index. `kind` must be
// one of those two, as anything other than the shape index is read as a chart.
const build_input::BoxExtentIn* box_measure(const MeasureIn& measure, std::size_t kind) {
  if (measure.index() != kind) return nullptr;
  return kind == build_input::kShapeMeasure ? &std::get<build_input::kShapeMeasure>(measure)
                                            : &std::get<build_input::kChartMeasure>(measure);
}

// Where each block starts below the content top (none: not painted), and the content's height.
struct CellStack {
  // Has one entry for each block of the cell, in the same order, so both can be walked with one
  // index.
  std::vector<std::optional<double>> offsets;
  double height = 0;
};

// `c` is the bottom of the flow so far and `pending` the space after the last paragraph, not yet
// added. Between paragraphs the larger of the two spacings applies: a first paragraph 20 high with
// 10 after, followed by one with 6 before, puts the second at 20 + max(6, 10) = 30. Blocks of
// other kinds that take room start after the full pending space and use it up.
CellStack stack_cell_blocks(const TableCellIn& cell, const std::vector<MeasureIn>& measures) {
  CellStack stack;
  double c = 0, pending = 0, float_bottom = 0;
  const auto flow = [&](double offset, double height) {
    c = offset + height;
    pending = 0;
    return offset;
  };
  for (std::size_t i = 0; i < cell.blocks.size(); ++i) {
    const MeasureIn* measure = i < measures.size() ? &measures[i] : nullptr;
    std::optional<double> offset;
    const auto& block = cell.blocks[i];
    // Without a measure the block gets an empty offset, which is still pushed below to keep the
    // indexes in step.
    if (!measure) {
    } else if (const auto* p = std::get_if<build_input::ParagraphBlockIn>(&block)) {
      if (const auto* m = std::get_if<build_input::ParagraphExtentIn>(measure)) {
        const auto* spacing = p->attrs && p->attrs->spacing ? &*p->attrs->spacing : nullptr;
        offset = c + std::max(spacing && spacing->before ? *spacing->before : 0, pending);
        c = *offset + paragraph_height(*m);
        pending = spacing && spacing->after ? *spacing->after : 0;
      }
    } else if (const auto* t = std::get_if<build_input::TableBlockIn>(&block)) {
      if (const auto* m = std::get_if<build_input::TableExtentIn>(measure)) {
        if (floats_with_cell_text(t->floating.get())) {
          // The table hangs its own offset below the flow. The flow moves on by the pending space
          // only, so later blocks may sit beside or under the table, while `float_bottom`
          // remembers how far down it reaches.
          offset = c + pending + *t->floating->tblp_y;
          c += pending;
          pending = 0;
          float_bottom = std::max(float_bottom, *offset + m->total_height);
        } else {
          offset = flow(c + pending, m->total_height);
        }
      }
    } else if (std::holds_alternative<build_input::ImageBlockIn>(block)) {
      if (const auto* m = std::get_if<build_input::ImageExtentIn>(measure)) offset = flow(c + pending, m->height);
    } else if (std::holds_alternative<build_input::TextBoxBlockIn>(block)) {
      if (const auto* m = std::get_if<build_input::TextBoxExtentIn>(measure)) offset = flow(c + pending, m->height);
    } else if (std::holds_alternative<build_input::ChartBlockIn>(block)) {
      if (const auto* m = box_measure(*measure, build_input::kChartMeasure)) offset = flow(c + pending, m->height);
    } else if (const auto* s = std::get_if<build_input::ShapeBlockIn>(&block)) {
      // A shape that takes no room sits at the flow's bottom and leaves the pending space for the
      // next block.
      if (const auto* m = box_measure(*measure, build_input::kShapeMeasure))
        offset = shape_takes_room(*s) ? flow(c + pending, m->height) : c;
    }
    stack.offsets.push_back(offset);
  }
  // Space after the last paragraph counts towards the height, and so does a floating table that
  // reaches below the text.
  stack.height = std::max(c + pending, float_bottom);
  return stack;
}

// Offset from the content's left edge. A floating position relative to text or margin comes first,
// then justification, then the indent. The floating cases may go negative, as with a table 120
// wide set right in 100, which gives -20, while justification stops at 0.
double nested_table_offset(const build_input::TableBlockIn& table, double available, double width) {
  if (const auto* f = table.floating.get();
      f && (!f->horz_anchor || *f->horz_anchor == "text" || *f->horz_anchor == "margin")) {
    if (f->tblp_x_spec == "left") return 0;
    if (f->tblp_x_spec == "right") return available - width;
    if (f->tblp_x_spec == "center") return (available - width) / 2;
    if (!f->tblp_x_spec && f->tblp_x && std::isfinite(*f->tblp_x)) return *f->tblp_x;
  }
  if (table.justification == "right") return std::max(0.0, available - width);
  if (table.justification == "center") return std::max(0.0, (available - width) / 2);
  double offset = std::max(0.0, table.indent.value_or(0));
  // A missing compatibility mode counts as an old one. Old tables shift left by their left cell
  // margin, so an indent of 0 with a margin of 7 gives -7.
  const bool modern = table.compatibility_mode && *table.compatibility_mode > 14;
  if (table.cell_margin_left && *table.cell_margin_left > 0 && std::isfinite(*table.cell_margin_left) && !modern)
    offset -= *table.cell_margin_left;
  return offset;
}

// `bottom_limit` is a page position, not a height. The rectangle is cut to the band here, and
// nothing is added when no height is left.
void push_cell_rect(TablePaint& table, const CellBox& box, double bottom_limit, std::string fill,
                    const display::TableCellRef& ref, std::optional<display::StructuralRevision> revision) {
  const double top = std::max(box.top, box.band.top);
  const double bottom = std::min(bottom_limit, box.band.bottom);
  if (bottom - top <= 0) return;
  display::RectPrimitive rect;
  rect.x = round_display_number(box.x);
  rect.y = round_display_number(top);
  rect.w = round_display_number(box.width);
  rect.h = round_display_number(bottom - top);
  rect.fill = std::move(fill);
  auto& metadata = rect.metadata.edit();
  setTableBlockId(metadata, table.fragment.block_id);
  metadata.cell = ref;
  metadata.structural_revision = std::move(revision);
  table.primitives.push_back(std::move(rect));
}

// An insertion's id takes precedence; the deletion is consulted when there is no insertion or the
// insertion has no id.
std::optional<std::int64_t> row_revision_id(const build_input::TableRowIn& row) {
  if (row.tracked_ins && row.tracked_ins->revision_id) return row.tracked_ins->revision_id;
  return row.tracked_del ? row.tracked_del->revision_id : std::nullopt;
}

// Draws a strip along the cell's top edge, coloured by the kind of change. A cell whose change
// carries the same id as its row's gets no strip of its own. The strip is cut to the band as well,
// so it vanishes once the cell's top lies 3 or more above the band.
void paint_marker(TablePaint& table, const CellBox& box, const GridSlot& slot, const display::TableCellRef& ref) {
  const auto& marker = table.cell_of(slot).tracked_marker;
  if (!marker || marker->info.revision_id == row_revision_id(table.block.rows[slot.row])) return;
  using Kind = build_input::CellMarkerKind;
  const std::string_view color = marker->kind == Kind::Ins   ? "#2e7d32"
                                 : marker->kind == Kind::Del ? "#c62828"
                                                             : "#5f6368";
  const auto kind = marker->kind == Kind::Ins   ? display::StructuralRevisionKind::Ins
                    : marker->kind == Kind::Del ? display::StructuralRevisionKind::Del
                                                : display::StructuralRevisionKind::Merge;
  push_cell_rect(table, box, box.top + kMarkerHeight, std::string(color), ref,
                 structuralRevisionMeta(marker->info, display::StructuralRevisionScope::Cell, kind, slot.row, slot.col));
}

// Right and bottom lines are drawn by each cell that has them, top and left ones only at the
// table's or fragment's outer edge as told by `first_row` and `on_left_edge`. The ownership flags
// set in `tableCellRef` use the same conditions, so change both together.
void paint_borders(TablePaint& table, const CellBox& box, const CellPaintEntry& entry, const GridSlot& slot,
                   const display::TableCellRef& ref) {
  const auto& borders = table.cell_of(slot).borders;
  if (!borders) return;
  const double left = box.x, right = box.x + box.width, top = box.top, bottom = box.top + box.height;
  if (borders->top && entry.first_row) cellBorderLine(table.primitives, box.band, ref, left, top, right, top, *borders->top);
  if (borders->right) cellBorderLine(table.primitives, box.band, ref, right, top, right, bottom, *borders->right);
  if (borders->bottom)
    cellBorderLine(table.primitives, box.band, ref, left, bottom, right, bottom, *borders->bottom);
  if (borders->left && table.on_left_edge(slot))
    cellBorderLine(table.primitives, box.band, ref, left, top, left, bottom, *borders->left);
}

// Where the blocks go, after padding, borders and alignment. For a vertical cell these values are
// in the local frame, not on the page.
struct CellContent {
  double x = 0;
  double y = 0;
  double width = 0;
  VisibleBand band;
  bool own_row = true;
};

void paint_cell_image(TablePaint& table, const build_input::ImageBlockIn& image,
                      const build_input::ImageExtentIn& measure, double x, double y, bool own_row) {
  const Painters& painters = *table.context.painters;
  display::ImagePrimitive primitive;
  primitive.x = round_display_number(x);
  primitive.y = round_display_number(y);
  primitive.w = round_display_number(measure.width);
  primitive.h = round_display_number(measure.height);
  primitive.rel_id = image.src;
  // An explicit angle wins, even when it is 0; the transform text is read only when there is none.
  const double rotation = image.rotation_deg ? *image.rotation_deg : painters.rotation_deg_from_transform(image.transform);
  if (rotation != 0) primitive.rotation_deg = round_display_number(rotation);
  if (image.opacity) primitive.opacity = round_display_number(*image.opacity);
  if (image.crop) primitive.crop = imageCrop(*image.crop);
  primitive.decorative = image.decorative.value_or(false);
  if (image.alt && !image.alt->empty())
    primitive.alt_text = std::string(firstCharacters(*image.alt, kCellImageAltCharacters));
  auto& metadata = primitive.metadata.edit();
  // Carries the image block's own id, not the table's. The cell reference is not set here;
  // `clipCellPrimitives` adds it after the block is painted.
  setTableBlockId(metadata, image.id);
  if (own_row) {
    metadata.doc_start = image.pm_start;
    metadata.doc_end = image.pm_end;
  }
  painters.apply_shape_metadata(metadata, image, x, y);
  table.primitives.push_back(std::move(primitive));
}

// Paints one block at (x, y); false when its measure does not fit it (nothing painted).
bool paint_cell_block(TablePaint& table, const build_input::BlockIn& block, const MeasureIn& measure,
                      const CellContent& content, double y, bool& is_table) {
  const Painters& painters = *table.context.painters;
  const double x = content.x;
  const bool own = content.own_row;
  if (const auto* p = std::get_if<build_input::ParagraphBlockIn>(&block)) {
    const auto* m = std::get_if<build_input::ParagraphExtentIn>(&measure);
    if (!m) return false;
    build_input::ParagraphFragmentIn fragment;
    fragment.block_id = p->id;
    fragment.x = x;
    fragment.y = y;
    fragment.width = content.width;
    fragment.height = paragraph_height(*m);
    // The fragment runs to the last line whatever the band shows; what falls outside is removed
    // afterwards by the caller.
    fragment.to_line = m->lines.size();
    // Document positions are given only when the cell is painted for its own row, so repeated or
    // continued copies do not claim the same positions again.
    if (own) {
      fragment.pm_start = p->pm_start;
      fragment.pm_end = p->pm_end;
    }
    painters.paint_paragraph_fragment(table.primitives, fragment, *p, *m, table.context, x, y, nullptr, nullptr, false);
  } else if (const auto* t = std::get_if<build_input::TableBlockIn>(&block)) {
    const auto* m = std::get_if<build_input::TableExtentIn>(&measure);
    if (!m) return false;
    double width = m->total_width;
    // Written as a negation so that NaN also falls back to the sum of the column widths.
    if (!(width > 0)) {
      width = 0;
      for (const double w : m->column_widths) width += w;
    }
    build_input::TableFragmentIn fragment;
    fragment.block_id = t->id;
    fragment.x = x + nested_table_offset(*t, content.width, width);
    fragment.y = y;
    fragment.width = width;
    fragment.height = m->total_height;
    fragment.row_end = t->rows.size();
    // Tells the caller to leave the cell references alone, since the nested table's cells set
    // their own.
    is_table = true;
    painters.paint_table_fragment(table.primitives, fragment, *t, *m, table.context);
  } else if (const auto* image = std::get_if<build_input::ImageBlockIn>(&block)) {
    const auto* m = std::get_if<build_input::ImageExtentIn>(&measure);
    if (!m) return false;
    paint_cell_image(table, *image, *m, x, y, own);
  } else if (const auto* box = std::get_if<build_input::TextBoxBlockIn>(&block)) {
    const auto* m = std::get_if<build_input::TextBoxExtentIn>(&measure);
    if (!m) return false;
    build_input::TextBoxFragmentIn fragment;
    fragment.block_id = box->id;
    fragment.x = x;
    fragment.y = y;
    fragment.width = std::max(0.0, m->width);
    fragment.height = m->height;
    if (box->display_mode == "float") fragment.is_floating = true;
    if (own) {
      fragment.pm_start = box->pm_start;
      fragment.pm_end = box->pm_end;
    }
    painters.paint_text_box(table.primitives, fragment, *box, m->inner_measures, table.context);
  } else if (const auto* shape = std::get_if<build_input::ShapeBlockIn>(&block)) {
    const auto* m = box_measure(measure, build_input::kShapeMeasure);
    if (!m) return false;
    build_input::ShapeFragmentIn fragment;
    fragment.block_id = shape->id;
    fragment.x = x;
    fragment.y = y;
    // The measured size is used when positive, otherwise the size stored in the block; width and
    // height are decided separately.
    fragment.width = m->width > 0 ? m->width : shape->width;
    fragment.height = m->height > 0 ? m->height : shape->height;
    if (own) {
      fragment.doc_start = shape->doc_start;
      fragment.doc_end = shape->doc_end;
      fragment.pm_start = shape->pm_start;
      fragment.pm_end = shape->pm_end;
    }
    paintShape(table.primitives, fragment, *shape, table.context);
  } else if (const auto* chart = std::get_if<build_input::ChartBlockIn>(&block)) {
    const auto* m = box_measure(measure, build_input::kChartMeasure);
    if (!m) return false;
    build_input::ChartFragmentIn fragment;
    fragment.block_id = chart->id;
    fragment.x = x;
    fragment.y = y;
    fragment.width = m->width > 0 ? m->width : chart->width;
    fragment.height = m->height > 0 ? m->height : chart->height;
    if (own) {
      fragment.pm_start = chart->pm_start;
      fragment.pm_end = chart->pm_end;
    }
    painters.paint_chart(table.primitives, fragment, *chart);
  } else {
    return false;
  }
  return true;
}

// Works in a frame whose inline direction follows the text: the page itself for upright cells, or
// one of cell height by cell width at (0, 0) for vertical ones. Everything up to the last step is
// the same for both.
void paint_content(TablePaint& table, const CellBox& box, const CellPaintEntry& entry, const GridSlot& slot,
                   const display::TableCellRef& ref, const build_input::TableCellExtentIn& measure) {
  const TableCellIn& cell = table.cell_of(slot);
  const double angle = turn_angle(cell);
  const bool upright = angle == 0;
  const double origin_x = upright ? box.x : 0, origin_y = upright ? box.top : 0;
  const double inline_size = upright ? box.width : box.height;
  const double block_size = upright ? box.height : box.width;
  const LocalPadding pad = local_padding(cell, angle);
  const auto* borders = cell.borders.get();
  const double left_border = borders && table.on_left_edge(slot) ? inset_width(borders->left) : 0;
  const double top_border = borders && slot.row == 0 ? inset_width(borders->top) : 0;
  const double bottom_border = borders ? inset_width(borders->bottom) : 0;

  const CellStack stack = stack_cell_blocks(cell, measure.blocks);
  double align = 0;
  // In a vertical cell the blocks pile up across the cell's width, so the need is worked out from
  // the stack rather than taken from the measured height.
  const double needed = upright ? measure.height : stack.height + pad.top + pad.bottom;
  if (needed < block_size - kAlignTolerance && (cell.vertical_align == "center" || cell.vertical_align == "bottom")) {
    // With a block size of 100, padding of 5 above and below, no borders and a stack of 40, 50 is
    // free: centred content moves down by 25 and bottom content by 50.
    const double free =
        std::max(0.0, block_size - (pad.top + top_border) - (pad.bottom + bottom_border) - stack.height);
    align = cell.vertical_align == "center" ? free / 2 : free;
  }

  CellContent content;
  content.x = origin_x + left_border + pad.left;
  content.y = origin_y + top_border + pad.top + align;
  content.width = std::max(0.0, inline_size - pad.left - pad.right);
  content.band = upright ? box.band : VisibleBand{-kUnclippedBand, kUnclippedBand};
  content.own_row = entry.own_row;

  // Fill, marker and borders are already in page coordinates, so turning must begin after them.
  const std::size_t content_start = table.primitives.size();
  CellPicturePass pictures{&table.fragment.block_id, &ref, entry.own_row, true};
  const CellContentBox picture_box{content.x, content.y, content.width};
  // Pictures behind the text go in before the blocks and the others after them, so that list order
  // gives the stacking.
  paintCellAnchoredObjects(table.primitives, cell.blocks, measure.blocks, picture_box, content.band, pictures);
  for (std::size_t i = 0; i < cell.blocks.size(); ++i) {
    // An offset is set only where a measure exists, which keeps the `measure.blocks[i]` lookup
    // below in range.
    if (!stack.offsets[i]) continue;
    const std::size_t before = table.primitives.size();
    bool is_table = false;
    if (!paint_cell_block(table, cell.blocks[i], measure.blocks[i], content, content.y + *stack.offsets[i], is_table))
      continue;
    // Trims only what this block added. A nested table passes no reference, because replacing it
    // would make its cells look like parts of the outer one.
    clipCellPrimitives(table.primitives, before, content.band.top, content.band.bottom, entry.own_row,
                       is_table ? std::nullopt : std::optional<display::TableCellRef>(ref));
  }
  pictures.behind_text = false;
  paintCellAnchoredObjects(table.primitives, cell.blocks, measure.blocks, picture_box, content.band, pictures);
  if (!upright) turnCellContent(table.primitives, content_start, TurnedCell{angle, box.x, box.top, box.width, box.height});
}

// Groups everything the cell drew except lines under its clip; content that already has a clip
// (a nested table's cell) keeps the overlap of both.
void apply_clip_group(TablePaint& table, std::size_t start, const CellBox& box, const GridSlot& slot) {
  // The clip is the part of the cell inside the band; its height becomes 0, never negative, when
  // the two do not meet.
  const double top = std::max(box.top, box.band.top);
  const double height = std::max(0.0, std::min(box.top + box.height, box.band.bottom) - top);
  applyClipGroup(table.primitives.from(start), ClipBox{box.x, top, box.width, height},
                 "clip-" + tableCellId(table.key, slot.row, slot.col), ClipLines::Skip);
}

// The first cell of a header row whose columns include `col`; cells of a row sit left to right.
const GridSlot* header_slot_at(const TablePaint& table, std::uint64_t header_row, std::uint64_t col) {
  const auto begin = table.slots.begin() + static_cast<std::ptrdiff_t>(table.row_first_slot[header_row]);
  const auto end = table.slots.begin() + static_cast<std::ptrdiff_t>(table.row_first_slot[header_row + 1]);
  // Finds the first slot that ends beyond `col`, then checks that it starts at or before it. With
  // slots covering columns 0-1 and 3, column 1 gives the first slot, while column 2 lands on the
  // slot at 3 and gives none. The addition saturates, so a huge span cannot wrap round and upset
  // the search.
  const auto it = std::partition_point(begin, end, [&](const GridSlot& s) { return saturatingAdd(s.col, s.col_span) <= col; });
  return it != end && it->col <= col ? &*it : nullptr;
}

}  // namespace

// Describes the cell for the primitives it produces: grid place, spans, header relations and the
// borders it draws. Flags are set only when true and otherwise keep their defaults.
display::TableCellRef tableCellRef(const TablePaint& table, const CellPaintEntry& entry) {
  const GridSlot& slot = table.slots[entry.slot];
  const TableCellIn& cell = table.cell_of(slot);
  display::TableCellRef ref;
  ref.row = slot.row;
  ref.col = slot.col;
  ref.row_span = slot.row_span;
  ref.col_span = slot.col_span;
  if (!entry.own_row) ref.continuation = true;
  ref.cell_id = tableCellId(table.key, slot.row, slot.col);
  // A row is a header through its place among the leading header rows or through its own flag.
  // Such cells get no `header_ids`.
  const bool header = slot.row < table.header_total || table.block.rows[slot.row].is_header.value_or(false);
  if (header) ref.is_header = true;
  // Header rows in a fragment carried over from an earlier one are repeats.
  if (table.fragment.carried_from_prev.value_or(false) && slot.row < table.header_count) ref.repeated_header = true;
  if (cell.no_wrap.value_or(false)) ref.no_wrap = true;
  if (!header) {
    // Limited to the rows that exist, because `header_slot_at` indexes the slot table by row. Each
    // header row adds at most one id, from the top down.
    const std::uint64_t header_rows = std::min<std::uint64_t>(table.header_total, table.block.rows.size());
    for (std::uint64_t r = 0; r < header_rows; ++r)
      if (const GridSlot* h = header_slot_at(table, r, slot.col)) ref.header_ids.push_back(tableCellId(table.key, r, h->col));
  }
  if (const auto* borders = cell.borders.get()) {
    if (entry.first_row && borders->top) ref.owns_top_border = true;
    if (borders->right) ref.owns_right_border = true;
    if (borders->bottom) ref.owns_bottom_border = true;
    if (table.on_left_edge(slot) && borders->left) ref.owns_left_border = true;
  }
  return ref;
}

// `entry.slot` must index `table.slots`. The steps append in painting order, and the clip group
// comes last because it covers everything from `start` on.
void paintTableCell(TablePaint& table, const CellPaintEntry& entry) {
  const GridSlot& slot = table.slots[entry.slot];
  const TableCellIn& cell = table.cell_of(slot);
  const CellBox box{table.fragment.x + slot.x, table.fragment.y + entry.y, slot.width, entry.height,
                    VisibleBand{table.body_top(slot.row), table.fragment_bottom}};
  const display::TableCellRef ref = tableCellRef(table, entry);
  const std::size_t start = table.primitives.size();
  // "auto" and colours that cannot be read leave the cell unfilled rather than failing the page.
  if (auto fill = cell.background ? display::document_color(*cell.background) : std::nullopt)
    push_cell_rect(table, box, box.top + box.height, *std::move(fill), ref, std::nullopt);
  paint_marker(table, box, slot, ref);
  paint_borders(table, box, entry, slot, ref);
  const auto& rows = table.measure.rows;
  // `slot.cell` counts cells within the row, unlike the grid column `slot.col`. A cell without a
  // measure still gets its fill, marker and borders, just no content.
  if (slot.row < rows.size() && slot.cell < rows[slot.row].cells.size())
    paint_content(table, box, entry, slot, ref, rows[slot.row].cells[slot.cell]);
  apply_clip_group(table, start, box, slot);
}

}  // namespace qo::display_builder
