/*
 * Repaints a header or footer region from its measured blocks. paintHeaderFooterContent picks the
 * content variant, works out the top of the flow and feeds the blocks in order to HfFlow, which
 * carries a running offset and the last paragraph's spacing after. Blocks in the flow move the
 * offset on, while floating ones leave it alone. Each block paints into one of three lists, joined
 * at the end as behind, flow, front, so the list decides the stacking before block order does.
 */
#include "layout/display_list/builder/hf_content.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <variant>

#include "layout/build_input/block_in.h"
#include "layout/build_input/measure_in.h"
#include "layout/display_list/builder/anchored_images.h"
#include "layout/display_list/builder/field_width_table.h"
#include "layout/display_list/builder/fragment_dispatch.h"
#include "layout/display_list/builder/hf_regions.h"
#include "layout/display_list/builder/shape_paint.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"

namespace qo::display_builder {

namespace {

// Must equal the default in hf_regions.cpp, or the content and its region's box would drift apart.
constexpr double kDefaultContentDistance = 48;

// Searches from the end, so the last variant with the region's id and kind wins; null makes the
// caller leave the region as it is.
const build_input::HfVariantContentIn* content_variant(const display::HfRegion& region,
                                                       const HeadersFootersContentIn& content) {
  const build_input::HfKind kind =
      region.kind == display::HfRegionKind::Header ? build_input::HfKind::Header : build_input::HfKind::Footer;
  for (auto it = content.variants.rbegin(); it != content.variants.rend(); ++it)
    if (it->r_id == region.r_id && it->kind == kind) return &*it;
  return nullptr;
}

// Holds references to the lists, page, frame and context, which must outlive it. Its members are
// filled from a brace list, so their order matters.
struct HfFlow {
  Primitives& behind;
  Primitives& flow;
  Primitives& front;
  const build_input::PageIn& page;
  const PageFrame& frame;
  const PageContext& context;
  double top = 0;            // u: the region's top on the page
  double offset = 0;         // N: the flow below the top
  double pending_after = 0;  // O: the last paragraph's spacing after, still to collapse

  double start() const { return offset + std::max(pending_after, 0.0); }
  // Drops the pending spacing, which start() has already counted; kept, it would be added again
  // before the next block.
  void advance(double to) {
    offset = to;
    pending_after = 0;
  }

  void paragraph(const build_input::ParagraphBlockIn& block, const build_input::ParagraphExtentIn& measure) {
    const auto* spacing = block.attrs && block.attrs->spacing ? &*block.attrs->spacing : nullptr;
    const double before = spacing ? spacing->before.value_or(0) : 0;
    const double after = spacing ? spacing->after.value_or(0) : 0;
    // Both floating image passes anchor at the offset before spacing is added, so the second has
    // to run before the offset changes below.
    paintParagraphFloatingImages(behind, block, top + offset, frame, true, context);
    // Adjoining spacings collapse to the larger. With offset 100, pending 10, before 16, after 8
    // and a total height of 44, which includes both spacings, the lines start at 116 and are 20
    // high; the offset becomes 136 and 8 stays pending.
    const double y = offset + std::max(pending_after, before);
    const double height = std::max(measure.total_height - before - after, 0.0);
    build_input::ParagraphFragmentIn fragment;
    fragment.block_id = block.id;
    fragment.x = frame.content_left;
    fragment.y = top + y;
    fragment.width = frame.content_width;
    fragment.height = height;
    fragment.to_line = measure.lines.size();
    fragment.pm_start = block.pm_start;
    fragment.pm_end = block.pm_end;
    context.painters->paint_paragraph_fragment(flow, fragment, block, measure, context, fragment.x, fragment.y,
                                               nullptr, nullptr, true);
    paintParagraphFloatingImages(front, block, top + offset, frame, false, context);
    offset = y + height;
    pending_after = after;
  }

  void table(const build_input::TableBlockIn& block, const build_input::TableExtentIn& measure) {
    build_input::TableFragmentIn fragment;
    fragment.block_id = block.id;
    fragment.width = measure.total_width;
    fragment.height = measure.total_height;
    fragment.row_end = block.rows.size();
    // A floating table is placed from its anchors and changes neither the offset nor the pending
    // spacing, so the next block flows as if it were not there.
    if (block.floating) {
      const build_input::FloatingTablePosition& at = *block.floating;
      const double y_base = at.vert_anchor == "page" ? 0 : at.vert_anchor == "margin" ? frame.content_top : top;
      fragment.y = y_base + at.tblp_y.value_or(0);
      fragment.x = (at.horz_anchor == "page" ? 0 : frame.content_left) + at.tblp_x.value_or(0);
    } else {
      const double s = start();
      fragment.x = frame.content_left;
      fragment.y = top + s;
      advance(s + measure.total_height);
    }
    context.painters->paint_table_fragment(flow, fragment, block, measure, context);
  }

  void image(const build_input::ImageBlockIn& block, const build_input::ImageExtentIn& measure) {
    const double s = start();
    build_input::ImageFragmentIn fragment{block.id, frame.content_left, top + s, measure.width, measure.height,
                                          block.pm_start, block.pm_end};
    flow.push_back(imageFragmentPrimitive(fragment, &block, context));
    advance(s + measure.height);
  }

  void text_box(const build_input::TextBoxBlockIn& block, const build_input::TextBoxExtentIn& measure) {
    const bool floating = block.display_mode == "float" || isFloatingWrap(block.wrap_type);
    const double s = floating ? offset : start();
    const double w = measure.width, h = measure.height;
    // The flow position counted from the content top, because y is in those terms until the
    // content top is added back. A region top of 48, offset 0 and content top 96 give -48, which
    // lands at 48 on the page.
    const double p = s + top - frame.content_top;
    double x = 0;
    const auto* horizontal = block.position && block.position->horizontal ? &*block.position->horizontal : nullptr;
    if (!horizontal) {
      x = block.css_float == "right" ? frame.content_width - w : 0;
    } else {
      // Counted from the content's left edge. In a span of origin 0 and extent 600, a box 200 wide
      // goes to 0, 400 or 200 for left, right or center; otherwise the offset decides.
      const ReferenceSpan span = horizontalReferenceSpan(horizontal->relative_to, frame);
      if (horizontal->align == "left") x = span.origin;
      else if (horizontal->align == "right") x = span.origin + span.extent - w;
      else if (horizontal->align == "center") x = span.origin + (span.extent - w) * 0.5;
      else x = span.origin + (horizontal->pos_offset ? anchorOffsetPixels(*horizontal->pos_offset) : 0);
    }
    double y = p;
    if (const auto* vertical = block.position && block.position->vertical ? &*block.position->vertical : nullptr) {
      const ReferenceSpan span = verticalReferenceSpan(vertical->relative_to, p, frame);
      // Bottom and center need a span with an extent; when it is 0 they fall through to the
      // offset, or to the bare origin without one.
      if (vertical->align == "top") y = span.origin;
      else if (vertical->align == "bottom" && span.extent != 0) y = span.origin + span.extent - h;
      else if (vertical->align == "center" && span.extent != 0) y = span.origin + (span.extent - h) * 0.5;
      else y = span.origin + (vertical->pos_offset ? anchorOffsetPixels(*vertical->pos_offset) : 0);
    }
    build_input::TextBoxFragmentIn fragment;
    fragment.block_id = block.id;
    fragment.x = frame.content_left + x;
    fragment.y = frame.content_top + y;
    fragment.width = w;
    fragment.height = h;
    fragment.pm_start = block.pm_start;
    fragment.pm_end = block.pm_end;
    fragment.is_floating = block.display_mode == "float";
    context.painters->paint_text_box(flow, fragment, block, measure.inner_measures, context);
    // A positioned box that does not float is drawn at its position, yet still takes its height in
    // the flow, counted from s.
    if (!floating) advance(s + h);
  }

  void shape(const build_input::ShapeBlockIn& block, const build_input::BoxExtentIn& measure) {
    // Without a position the shape stands in the flow and takes room; with one it leaves the
    // offset unchanged.
    if (!block.position) {
      const double s = start();
      placeShapeAt(flow, block, measure.width, measure.height, context, page, top + s);
      advance(s + measure.height);
      return;
    }
    placeShapeAt(block.behind_doc.value_or(false) ? behind : front, block, measure.width, measure.height, context,
                 page, top + offset);
  }

  // Block and measure are separate variants; when their kinds do not match, the block is skipped
  // and takes no room.
  void block(const build_input::MeasuredBlockIn& entry) {
    const build_input::BlockIn& b = entry.block;
    const build_input::MeasureIn& m = entry.measure;
    if (const auto* p = std::get_if<build_input::ParagraphBlockIn>(&b)) {
      if (const auto* e = std::get_if<build_input::ParagraphExtentIn>(&m)) paragraph(*p, *e);
    } else if (const auto* t = std::get_if<build_input::TableBlockIn>(&b)) {
      if (const auto* e = std::get_if<build_input::TableExtentIn>(&m)) table(*t, *e);
    } else if (const auto* i = std::get_if<build_input::ImageBlockIn>(&b)) {
      if (const auto* e = std::get_if<build_input::ImageExtentIn>(&m)) image(*i, *e);
    } else if (const auto* x = std::get_if<build_input::TextBoxBlockIn>(&b)) {
      if (const auto* e = std::get_if<build_input::TextBoxExtentIn>(&m)) text_box(*x, *e);
    } else if (const auto* s = std::get_if<build_input::ShapeBlockIn>(&b)) {
      if (m.index() == build_input::kShapeMeasure) shape(*s, std::get<build_input::kShapeMeasure>(m));
    }
    // Charts and unsupported blocks are neither painted nor given room.
  }
};

}  // namespace

void paintHeaderFooterContent(const display::HfRegion& region, Primitives& primitives,
                              const HeadersFootersContentIn& content, const build_input::PageIn& page,
                                  const PageContext& context) {
  const build_input::HfVariantContentIn* variant = content_variant(region, content);
  if (!variant) return;

  // Needed for a footer, which is placed upward from the page's bottom: a page 1056 high, distance
  // 48 and height 30 give a top of 978.
  double height = 0;
  if (variant->flow_height) height = *variant->flow_height;
  else if (variant->height) height = *variant->height;
  else
    for (const build_input::MeasuredBlockIn& entry : variant->measured) height += measureHeight(entry.measure);
  double top = 0;
  if (region.kind == display::HfRegionKind::Header) {
    top = content.header_distance.value_or(page.margins.header.value_or(kDefaultContentDistance));
  } else {
    const double distance = content.footer_distance.value_or(page.margins.footer.value_or(kDefaultContentDistance));
    top = page.size.h - distance - height;
  }

  // Lives until the end of the function because the copied context points at it. With no entries
  // the pointer is cleared, so the caller's widths do not apply here.
  FieldWidthTable widths;
  for (const build_input::HfFieldWidthContentIn& entry : variant->field_widths)
    widths.by_pm_start[entry.pm_start] = FieldWidths{entry.per_page, entry.fallback_width};
  PageContext own = context;
  own.field_widths = variant->field_widths.empty() ? nullptr : &widths;

  // The region counts as one level on the build's counter, or on a local one if there is none. At
  // the depth limit the function returns before anything is replaced, so the old primitives stay.
  // Each successful enter() needs the leave() after the loop.
  NestingCounter fresh;
  NestingCounter& nesting = context.nesting ? *context.nesting : fresh;
  if (!nesting.enter()) return;
  own.nesting = &nesting;

  // The three lists charge the build's budget as they fill; the region's old primitives go.
  BuildBudget& budget = primitives.budget();
  std::vector<display::Primitive> behind_items, flow_items, front_items;
  Primitives behind(behind_items, budget), flow(flow_items, budget), front(front_items, budget);
  const PageFrame frame = pageFrameOf(page);
  HfFlow painter{behind, flow, front, page, frame, own, top};
  for (const build_input::MeasuredBlockIn& entry : variant->measured) painter.block(entry);
  nesting.leave();

  auto& items = primitives.items();
  // Assigning drops the old primitives. The join works on the plain vectors, so items already
  // charged by their lists are not charged again.
  items = std::move(behind_items);
  items.insert(items.end(), std::make_move_iterator(flow_items.begin()), std::make_move_iterator(flow_items.end()));
  items.insert(items.end(), std::make_move_iterator(front_items.begin()), std::make_move_iterator(front_items.end()));
}

}  // namespace qo::display_builder
