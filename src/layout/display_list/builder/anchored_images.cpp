/*
 * Places floating image runs and turns them into image primitives in page coordinates.
 * paintParagraphFloatingImages picks the runs of one pass, so a caller needs both the behind and
 * the front pass to cover them all. In paintImageObject an anchor is first resolved against the
 * content box's left and top edges, then moved by content_left and content_top, and only then held
 * to the page. The primitive's look comes from imagePrimitiveOfRun, after which the document
 * positions, block id and content-control data are added.
 */
#include "layout/display_list/builder/anchored_images.h"

#include <cmath>
#include <string_view>
#include <variant>

#include "layout/display_list/builder/characters.h"
#include "layout/display_list/builder/content_control_stamp.h"
#include "layout/display_list/builder/text_runs/link_drawing_metadata.h"
#include "layout/display_list/builder/text_runs/output_charge.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"
#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

using display::round_display_number;

constexpr std::size_t kAnchoredAltCharacters = 2048;

// An absent name becomes an empty view, which equals none of the known names and so selects the
// content box. The view points into the optional's string and must not outlive it.
std::string_view relative_name(const std::optional<std::string>& relative_to) {
  return relative_to ? std::string_view(*relative_to) : std::string_view();
}

// Null when the run has no position or the position has no horizontal axis; otherwise a pointer
// into the run.
const build_input::AnchorAxisIn* horizontal_axis(const build_input::ImageRunIn& run) {
  return run.position && run.position->horizontal ? &*run.position->horizontal : nullptr;
}

const build_input::AnchorAxisIn* vertical_axis(const build_input::ImageRunIn& run) {
  return run.position && run.position->vertical ? &*run.position->vertical : nullptr;
}

// X from the content's left edge.
double anchored_x(const build_input::ImageRunIn& run, double w, const PageFrame& frame) {
  const build_input::AnchorAxisIn* axis = horizontal_axis(run);
  // With no axis only the float side counts: in a content box 600 wide, a right float 200 wide
  // starts at 400, and everything else starts at 0.
  if (!axis) return run.css_float == "right" ? frame.content_width - w : 0;
  const ReferenceSpan span = horizontalReferenceSpan(axis->relative_to, frame);
  if (axis->align == "left") return span.origin;
  // An area of no width, such as "character", has no right edge to align to, so x falls back to 0.
  // With content_left 96 and a page 816 wide, a picture 200 wide gets -96 + 816 - 200 = 520, which
  // is 616 on the page and ends exactly at its right edge.
  if (axis->align == "right") return span.extent == 0 ? 0 : span.origin + span.extent - w;
  if (axis->align == "center") return span.extent == 0 ? 0 : span.origin + (span.extent - w) * 0.5;
  // Reached without one of the three alignments, so an alignment wins over an offset when both are
  // given. A missing offset counts as 0.
  return span.origin + (axis->pos_offset ? anchorOffsetPixels(*axis->pos_offset) : 0);
}

// Y from the content's top edge; `p` is the paragraph's top from that edge.
double anchored_y(const build_input::ImageRunIn& run, double h, double p, const PageFrame& frame) {
  const build_input::AnchorAxisIn* axis = vertical_axis(run);
  // With no vertical axis the picture starts level with its paragraph.
  if (!axis) return p;
  const ReferenceSpan span = verticalReferenceSpan(axis->relative_to, p, frame);
  if (axis->align == "top") return span.origin;
  // Areas of no height fall back to the paragraph's top, not to 0 as in the horizontal case.
  // "line" and "paragraph" are such areas, so centring in them gives the same y as "top".
  if (axis->align == "center") return span.extent == 0 ? p : span.origin + (span.extent - h) * 0.5;
  if (axis->align == "bottom") return span.extent == 0 ? p : span.origin + span.extent - h;
  return span.origin + (axis->pos_offset ? anchorOffsetPixels(*axis->pos_offset) : 0);
}

// Wrapped pictures stay on the page: their bottom at most at the page's bottom, their top at
// least at its top (a page shorter than the picture puts it at 0).
double clamped_to_page(const build_input::ImageRunIn& run, double y, double h, const PageFrame& frame) {
  static constexpr std::string_view kClampedWraps[] = {"tight", "square", "through", "topAndBottom"};
  if (!run.wrap_type) return y;
  bool clamped = false;
  for (std::string_view wrap : kClampedWraps) clamped = clamped || *run.wrap_type == wrap;
  if (!clamped) return y;
  // On a page 1056 tall a picture 300 tall may start at 756 at the lowest, so 900 becomes 756. One
  // 1200 tall gets the limit -144, which the last step raises to 0; the top edge therefore wins
  // when both cannot hold.
  const double bottom_limit = frame.page_height - h;
  if (!std::isnan(bottom_limit) && bottom_limit < y) y = bottom_limit;
  return y >= 0 ? y : 0;  // a y that is not a number goes to 0 as well
}

}  // namespace

ReferenceSpan horizontalReferenceSpan(const std::optional<std::string>& relative_to, const PageFrame& f) {
  const std::string_view r = relative_name(relative_to);
  // The origin is negative because the page edge lies left of the content edge that x is measured
  // from.
  if (r == "page") return {-f.content_left, f.page_width};
  if (r == "character") return {0, 0};
  if (r == "leftMargin") return {-f.content_left, f.content_left};
  // The right margin is taken as wide as the left one.
  if (r == "rightMargin") return {f.content_width, f.content_left};
  // Every other name, and no name at all, means the content box.
  return {0, f.content_width};
}

ReferenceSpan verticalReferenceSpan(const std::optional<std::string>& relative_to, double paragraph_offset,
                                    const PageFrame& f) {
  const std::string_view r = relative_name(relative_to);
  if (r == "page") return {-f.content_top, f.page_height};
  // No line height is known here, so both names give the paragraph's top with an extent of 0, and
  // the alignment code relies on that 0.
  if (r == "line" || r == "paragraph") return {paragraph_offset, 0};
  if (r == "topMargin") return {-f.content_top, f.content_top};
  // The bottom margin is taken as tall as the top one.
  if (r == "bottomMargin") return {f.content_height, f.content_top};
  return {0, f.content_height};
}

// An inch is 914400 EMU or 96 CSS pixels, so one pixel is 9525 EMU: 100000 EMU is about 10.5 less
// a trace and gives 10. Halves round away from zero.
double anchorOffsetPixels(double emu) { return std::round(emu * 96.0 / 914400.0); }

std::optional<display::Crop> cropFromImageRun(const build_input::ImageRunIn& run) {
  const double top = run.crop_top.value_or(0), right = run.crop_right.value_or(0);
  const double bottom = run.crop_bottom.value_or(0), left = run.crop_left.value_or(0);
  // Tested before rounding, so a crop too small to survive rounding is still stored, with zeros.
  if (top == 0 && right == 0 && bottom == 0 && left == 0) return std::nullopt;
  return display::Crop{round_display_number(top), round_display_number(right), round_display_number(bottom),
                       round_display_number(left)};
}

display::ImagePrimitive imagePrimitiveOfRun(const build_input::ImageRunIn& run, double x, double y, double w,
                                            double h) {
  // An explicit rotation wins even when it is 0; the transform is read only when none is given.
  const double rotation = run.rotation_deg ? *run.rotation_deg : rotationDegFromTransform(run.transform);
  display::ImagePrimitive image;
  image.rel_id = run.src;
  image.x = round_display_number(x);
  image.y = round_display_number(y);
  image.w = round_display_number(w);
  image.h = round_display_number(h);
  if (rotation != 0) image.rotation_deg = round_display_number(rotation);
  if (run.opacity) image.opacity = round_display_number(*run.opacity);
  image.decorative = run.decorative.value_or(false);
  image.crop = cropFromImageRun(run);
  if (run.alt && !run.alt->empty()) image.alt_text = std::string(firstCharacters(*run.alt, kAnchoredAltCharacters));
  return image;
}

void paintImageObject(Primitives& primitives, const build_input::ParagraphBlockIn& paragraph,
                      const build_input::ImageRunIn& run, double paragraph_top, const PageFrame& frame) {
  // Each side falls back on its own: bounds that give only a width are combined with the run's
  // height.
  const build_input::RotationBoundsIn* bounds = run.rotation_bounds.get();
  const double w = bounds && bounds->width ? *bounds->width : run.width;
  const double h = bounds && bounds->height ? *bounds->height : run.height;
  const double x = frame.content_left + anchored_x(run, w, frame);
  // The anchor code measures from the content top: a paragraph at 200 on a page whose content
  // starts at 96 gives 104, and adding content_top back below returns 200.
  const double p = paragraph_top - frame.content_top;
  // The page limit is measured from the page's top edge, so content_top has to be added before the
  // clamp.
  const double y = clamped_to_page(run, frame.content_top + anchored_y(run, h, p, frame), h, frame);
  display::ImagePrimitive image = imagePrimitiveOfRun(run, x, y, w, h);
  // The reference points into data the image owns, so all writes through it come before the image
  // is moved away.
  auto& metadata = image.metadata.edit();
  metadata.doc_start = run.pm_start;
  metadata.doc_end = run.pm_end;
  // A number and a string id go to separate fields; an id of any other JSON kind leaves both
  // unset.
  if (paragraph.id.is_number()) metadata.block_id = paragraph.id.as_number();
  if (paragraph.id.is_string()) metadata.block_key = std::string(paragraph.id.as_string());
  applyDrawingMetadata(metadata, run, x, y);
  // back() needs a non-empty list; the last group is the innermost one.
  if (!paragraph.sdt_groups.empty()) {
    metadata.sdt = innermostSdtAttrs(paragraph.sdt_groups.back(), paragraph.sdt_groups.size());
    metadata.sdt_path = sdtPathOf(paragraph.sdt_groups);
  }
  appendCharged(primitives, std::move(image));
}

bool isFloatingImageOfPass(const build_input::ImageRunIn& run, bool behind_pass) {
  if (!isFloatingWrap(run.wrap_type) && run.display_mode != "float") return false;
  // A run that floats by display mode alone has no "behind" wrap and so belongs to the front pass.
  // Each floating run matches exactly one of the two passes.
  return (run.wrap_type == "behind") == behind_pass;
}

void paintParagraphFloatingImages(Primitives& primitives, const build_input::ParagraphBlockIn& paragraph,
                                  double paragraph_top, const PageFrame& frame, bool behind_pass,
                                  const PageContext& context) {
  for (const build_input::RunIn& run : paragraph.runs) {
    const auto* image = std::get_if<build_input::ImageRunIn>(&run);
    if (image && isFloatingImageOfPass(*image, behind_pass))
      context.painters->paint_image_object(primitives, paragraph, *image, paragraph_top, frame);
  }
}

}  // namespace qo::display_builder
