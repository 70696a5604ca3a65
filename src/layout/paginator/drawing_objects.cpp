#include <algorithm>
#include <cstdint>
#include <span>

#include "common/json/codec.h"
#include "layout/input/block_id_json.h"
#include "layout/paginator/block_loop.h"

namespace qo::layout {

namespace {

// The stacking order of a relative height: 0 counts as 1, and it stays within 32-bit range.
double stacking_order(std::uint64_t relative_height) {
  if (relative_height == 0) return 1;
  return static_cast<double>(std::min<std::uint64_t>(relative_height, 2147483647));
}
constexpr double kBehindText = -1;

// The fields every drawing fragment takes from its block and measure.
template <class F, class Block>
F drawing_fragment(const Block& block, double width, double height, Paginator& paginator) {
  F fragment;
  fragment.block_id = block.id;
  fragment.pm_start = block.pm_start;
  fragment.pm_end = block.pm_end;
  fragment.width = width;
  fragment.height = height;
  if constexpr (requires { fragment.doc_start; }) {
    fragment.doc_start = block.doc_start;
    fragment.doc_end = block.doc_end;
  }
  paginator.count_result_bytes(256 + json::text_length(block.id, kBlockIdJson));
  return fragment;
}

// Flows with the text: takes its height in the current column, like a line without spacing.
template <class F>
void flow(F fragment, Paginator& paginator) {
  const double height = fragment.height;
  paginator.fit_height(height);
  paginator.place_fragment(std::move(fragment), height, 0, 0);
}

// Floats at its anchor: on the current page, moving no cursor and no spacing.
template <class F>
void float_at(F fragment, PagePoint at, double z_index, Paginator& paginator) {
  fragment.x = at.x;
  fragment.y = at.y;
  fragment.z_index = z_index;
  if constexpr (requires { fragment.is_anchored; })
    fragment.is_anchored = true;
  else
    fragment.is_floating = true;
  paginator.push_fragment(std::move(fragment));
}

// The y at which an object of the given box comes to rest when moved below each box it overlaps,
// in order, tested against its moved place. Works on values alone, so a pile of objects at one
// anchor costs few cycles per box tested.
double y_below_overlaps(std::span<const FragmentBox> boxes, double left, double right, double y, double height) {
  double bottom = y + height;
  for (const FragmentBox& f : boxes) {
    if (left < f.right && f.left < right && y < f.bottom && f.top < bottom) {
      y = f.bottom;
      bottom = f.bottom + height;
    }
  }
  return y;
}

// An image that may not overlap moves below each fragment of the page it would cover, in page
// order, tested against its moved place.
void push_below_overlaps(PagePoint& at, double width, double height, Paginator& paginator) {
  const std::size_t page = paginator.current().page_index;
  // One step per fragment tested, charged before the scan.
  paginator.count_steps(paginator.pages[page].fragments.size());
  if (paginator.failure()) return;
  at.y = y_below_overlaps(paginator.fragment_boxes(page), at.x, at.x + width, at.y, height);
}

bool floats_as_text_box(const TextBoxBlock& box) {
  if (box.display_mode == "float") return true;
  if (!box.wrap_type) return false;
  constexpr std::string_view kFloating[] = {"tight", "square", "behind", "through", "inFront", "topAndBottom"};
  return std::find(std::begin(kFloating), std::end(kFloating), *box.wrap_type) != std::end(kFloating);
}

}  // namespace

LayoutStatus layout_image(const MeasuredBlock& measured, Paginator& paginator) {
  const auto* measure = std::get_if<ImageExtent>(&measured.measure);
  if (!measure) return std::unexpected(LayoutFailure::invalid("layoutImage: expected image measure"));
  const auto& image = std::get<ImageBlock>(measured.block);
  auto fragment = drawing_fragment<ImageFragment>(image, measure->width, measure->height, paginator);
  if (!image.anchor || !image.anchor->is_anchored.value_or(false)) {
    flow(std::move(fragment), paginator);
    return {};
  }
  const ImageAnchor& anchor = *image.anchor;
  PagePoint at = paginator.anchor_position(anchor.position, measure->width, measure->height);
  if (!anchor.position) {
    if (anchor.offset_h) at.x = *anchor.offset_h;
    if (anchor.offset_v) at.y = *anchor.offset_v;
  }
  if (!anchor.allow_overlap.value_or(false)) push_below_overlaps(at, measure->width, measure->height, paginator);
  std::uint64_t relative_height = 1;
  if (anchor.relative_height)
    relative_height = *anchor.relative_height;
  else if (anchor.position && anchor.position->relative_height)
    relative_height = *anchor.position->relative_height;
  const double z_index = anchor.behind_doc.value_or(false) ? kBehindText : stacking_order(relative_height);
  float_at(std::move(fragment), at, z_index, paginator);
  return {};
}

LayoutStatus layout_shape(const MeasuredBlock& measured, Paginator& paginator) {
  const auto* measure = std::get_if<ShapeExtent>(&measured.measure);
  if (!measure) return std::unexpected(LayoutFailure::invalid("layoutShape: expected shape measure"));
  const auto& shape = std::get<ShapeBlock>(measured.block);
  auto fragment = drawing_fragment<ShapeFragment>(shape, measure->width, measure->height, paginator);
  if (!shape.position) {
    flow(std::move(fragment), paginator);
    return {};
  }
  const PagePoint at = paginator.anchor_position(shape.position, measure->width, measure->height);
  const double z_index = shape.behind_doc.value_or(false) ? kBehindText : stacking_order(shape.relative_height.value_or(1));
  float_at(std::move(fragment), at, z_index, paginator);
  return {};
}

LayoutStatus layout_chart(const MeasuredBlock& measured, Paginator& paginator) {
  const auto* measure = std::get_if<ChartExtent>(&measured.measure);
  if (!measure) return std::unexpected(LayoutFailure::invalid("layoutChart: expected chart measure"));
  // A chart always flows, whatever anchoring its block carries.
  flow(drawing_fragment<ChartFragment>(std::get<ChartBlock>(measured.block), measure->width, measure->height,
                                       paginator),
       paginator);
  return {};
}

LayoutStatus layout_text_box(const MeasuredBlock& measured, Paginator& paginator) {
  const auto* measure = std::get_if<TextBoxExtent>(&measured.measure);
  if (!measure) return std::unexpected(LayoutFailure::invalid("layoutTextBox: expected textBox measure"));
  const auto& box = std::get<TextBoxBlock>(measured.block);
  auto fragment = drawing_fragment<TextBoxFragment>(box, measure->width, measure->height, paginator);
  if (!floats_as_text_box(box)) {
    flow(std::move(fragment), paginator);
    return {};
  }
  const PagePoint at = paginator.anchor_position(box.position, measure->width, measure->height);
  float_at(std::move(fragment), at, box.wrap_type == "behind" ? kBehindText : 1, paginator);
  return {};
}

}  // namespace qo::layout
