/*
 * Turns the fragments of one laid-out page into primitives, appended to a single list in four
 * passes: objects behind the text, the fragments in page order, floating images of paragraphs,
 * then column separators. A fragment only names its block, so each pass looks the block up by id
 * and checks that it has the expected type. Fragments that fail this are skipped, except images,
 * which are drawn from the fragment alone. Paragraphs, tables, text boxes and charts go through
 * the painter functions carried by the context.
 */
#include "layout/display_list/builder/fragment_dispatch.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "layout/display_list/builder/anchored_images.h"
#include "layout/display_list/builder/characters.h"
#include "layout/display_list/builder/content_control_stamp.h"
#include "layout/display_list/builder/shape_paint.h"
#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

using display::round_display_number;

constexpr std::size_t kMaxAltTextCharacters = 2048;
// Separator lines stop where column boxes stop; a larger count draws no more.
constexpr std::uint64_t kMaxSeparatedColumns = 45;

// Null stands for both an unknown id and a block of another type, so callers need one check.
template <class Block>
const Block* block_of(const BlockIndex& blocks, const json::Value& id) {
  const build_input::MeasuredBlockIn* entry = blocks.find(id);
  return entry ? std::get_if<Block>(&entry->block) : nullptr;
}

// Returns both pointers or neither, which is why callers test only the block before they
// dereference the measure.
template <class Block, class Measure>
std::pair<const Block*, const Measure*> block_and_measure(const BlockIndex& blocks, const json::Value& id) {
  const build_input::MeasuredBlockIn* entry = blocks.find(id);
  if (!entry) return {nullptr, nullptr};
  const auto* block = std::get_if<Block>(&entry->block);
  const auto* measure = std::get_if<Measure>(&entry->measure);
  if (!block || !measure) return {nullptr, nullptr};
  return {block, measure};
}

// The pointer refers into the block, so it is valid only as long as the block input is.
const build_input::ParaBordersIn* borders_of(const build_input::ParagraphBlockIn& block) {
  return block.attrs && block.attrs->borders ? &*block.attrs->borders : nullptr;
}

// A shape marked as behind but without a position stays in the main pass. Both passes use this one
// test, so a shape is never painted by both.
bool is_behind_shape(const build_input::ShapeBlockIn& shape) {
  return shape.position && shape.behind_doc.value_or(false);
}

// An entry of the behind-text layer: an image run of a paragraph or a shape fragment.
struct BehindEntry {
  std::uint64_t relative_height = 0;
  // The largest value puts entries without a document position last among those of equal height.
  std::int64_t position = std::numeric_limits<std::int64_t>::max();
  // An entry fills either the paragraph and run or the fragment and shape; a null `run` tells the
  // painting loop that it is a shape.
  const build_input::ParagraphBlockIn* paragraph = nullptr;
  const build_input::ImageRunIn* run = nullptr;
  double paragraph_top = 0;
  const build_input::ShapeFragmentIn* fragment = nullptr;
  const build_input::ShapeBlockIn* shape = nullptr;
};

void paint_behind_layer(const build_input::PageIn& page, const BlockIndex& blocks, const PageContext& context,
                        const PageFrame& frame, Primitives& primitives) {
  // Images and shapes are gathered into one list first, because their stacking order mixes the two
  // kinds and need not follow the page order.
  std::vector<BehindEntry> entries;
  for (const build_input::FragmentIn& fragment : page.fragments) {
    if (const auto* p = std::get_if<build_input::ParagraphFragmentIn>(&fragment)) {
      const auto* paragraph = block_of<build_input::ParagraphBlockIn>(blocks, p->block_id);
      if (!paragraph) continue;
      for (const build_input::RunIn& run : paragraph->runs) {
        const auto* image = std::get_if<build_input::ImageRunIn>(&run);
        if (!image || image->wrap_type != "behind") continue;
        BehindEntry entry;
        if (image->position) entry.relative_height = image->position->relative_height.value_or(0);
        if (image->pm_start) entry.position = *image->pm_start;
        entry.paragraph = paragraph;
        entry.run = image;
        // The run holds no page coordinate for its paragraph, so the fragment's top is kept for
        // the painter.
        entry.paragraph_top = p->y;
        entries.push_back(entry);
      }
    } else if (const auto* s = std::get_if<build_input::ShapeFragmentIn>(&fragment)) {
      const auto* shape = block_of<build_input::ShapeBlockIn>(blocks, s->block_id);
      if (!shape || !is_behind_shape(*shape)) continue;
      BehindEntry entry;
      entry.relative_height = shape->relative_height.value_or(0);
      // The fragment's own start takes precedence over the one on its block.
      if (const auto start = s->pm_start ? s->pm_start : shape->pm_start) entry.position = *start;
      entry.fragment = s;
      entry.shape = shape;
      entries.push_back(entry);
    }
  }
  // Lower heights come first, then earlier positions: (5, 10), (0, 40), (0, 12) becomes (0, 12),
  // (0, 40), (5, 10). The stable sort keeps full ties in page order.
  std::ranges::stable_sort(entries, [](const BehindEntry& a, const BehindEntry& b) {
    if (a.relative_height != b.relative_height) return a.relative_height < b.relative_height;
    return a.position < b.position;
  });
  for (const BehindEntry& entry : entries) {
    if (entry.run)
      context.painters->paint_image_object(primitives, *entry.paragraph, *entry.run, entry.paragraph_top, frame);
    else
      paintShape(primitives, *entry.fragment, *entry.shape, context);
  }
}

void paint_main_pass(const build_input::PageIn& page, const BlockIndex& blocks, const PageContext& context,
                     Primitives& primitives) {
  const Painters& painters = *context.painters;
  // Borders of the paragraph fragment directly before this one, or null. The paragraph painter
  // receives them with those of the following one, so they must describe direct neighbours only.
  const build_input::ParaBordersIn* previous = nullptr;
  for (std::size_t i = 0; i < page.fragments.size(); ++i) {
    const build_input::FragmentIn& fragment = page.fragments[i];
    if (const auto* p = std::get_if<build_input::ParagraphFragmentIn>(&fragment)) {
      const auto [block, measure] = block_and_measure<build_input::ParagraphBlockIn,
          build_input::ParagraphExtentIn>(blocks, p->block_id);
      if (!block) {
        // A paragraph that cannot be painted also breaks the run, so the next one does not see
        // borders from further up.
        previous = nullptr;
        continue;
      }
      // Looks at just the following fragment and needs only its block, not its measure. A table or
      // image there leaves this null.
      const build_input::ParaBordersIn* next = nullptr;
      if (i + 1 < page.fragments.size())
        if (const auto* n = std::get_if<build_input::ParagraphFragmentIn>(&page.fragments[i + 1]))
          if (const auto* next_block = block_of<build_input::ParagraphBlockIn>(blocks, n->block_id))
            next = borders_of(*next_block);
      painters.paint_paragraph_fragment(primitives, *p, *block, *measure, context, p->x, p->y, previous, next, true);
      previous = borders_of(*block);
      continue;
    }
    // Anything but a paragraph separates the paragraphs around it.
    previous = nullptr;
    if (const auto* t = std::get_if<build_input::TableFragmentIn>(&fragment)) {
      const auto [block, measure] =
          block_and_measure<build_input::TableBlockIn, build_input::TableExtentIn>(blocks, t->block_id);
      if (block) painters.paint_table_fragment(primitives, *t, *block, *measure, context);
    } else if (const auto* image = std::get_if<build_input::ImageFragmentIn>(&fragment)) {
      // May be null; the image is then placed from the fragment without a source, crop or
      // alternative text.
      const auto* image_block = block_of<build_input::ImageBlockIn>(blocks, image->block_id);
      primitives.push_back(imageFragmentPrimitive(*image, image_block, context));
    } else if (const auto* box = std::get_if<build_input::TextBoxFragmentIn>(&fragment)) {
      const auto [block, measure] = block_and_measure<build_input::TextBoxBlockIn,
          build_input::TextBoxExtentIn>(blocks, box->block_id);
      if (block) painters.paint_text_box(primitives, *box, *block, measure->inner_measures, context);
    } else if (const auto* s = std::get_if<build_input::ShapeFragmentIn>(&fragment)) {
      const auto* shape = block_of<build_input::ShapeBlockIn>(blocks, s->block_id);
      // Shapes behind the text were already painted by the first pass.
      if (shape && !is_behind_shape(*shape)) paintShape(primitives, *s, *shape, context);
    } else if (const auto* c = std::get_if<build_input::ChartFragmentIn>(&fragment)) {
      if (const auto* chart = block_of<build_input::ChartBlockIn>(blocks, c->block_id))
        painters.paint_chart(primitives, *c, *chart);
    }
  }
}

void paint_front_layer(const build_input::PageIn& page, const BlockIndex& blocks, const PageContext& context,
                       const PageFrame& frame, Primitives& primitives) {
  // A loop of its own, so that these images follow the primitives of all fragments in the list,
  // including those of later paragraphs.
  for (const build_input::FragmentIn& fragment : page.fragments) {
    const auto* p = std::get_if<build_input::ParagraphFragmentIn>(&fragment);
    if (!p) continue;
    if (const auto* paragraph = block_of<build_input::ParagraphBlockIn>(blocks, p->block_id))
      paintParagraphFloatingImages(primitives, *paragraph, p->y, frame, false, context);
  }
}

display::LinePrimitive separator_at(double x, double top, double bottom) {
  display::LinePrimitive line;
  // Both ends share one x, which makes the line vertical.
  line.x1 = line.x2 = round_display_number(x);
  line.y1 = round_display_number(top);
  line.y2 = round_display_number(bottom);
  line.stroke_width = json::Number::from_f64(0.5);
  line.color = "#000000";
  line.role = display::LineRole::Separator;
  line.border_style = display::BorderLineStyle::Solid;
  return line;
}

void paint_column_separators(const build_input::PageIn& page, Primitives& primitives) {
  // Fewer than two columns leave no gap to draw in.
  if (!page.columns || !page.columns->separator.value_or(false) || page.columns->count < 2) return;
  const build_input::ColumnLayoutIn& columns = *page.columns;
  const auto& m = page.margins;
  const std::uint64_t n = std::min(columns.count, kMaxSeparatedColumns);
  const double g = columns.gap;
  const double top = m.top, bottom = page.size.h - m.bottom;
  // Individual widths count only when columns are listed and equal width is not set; an absent
  // flag reads as not set.
  if (!columns.equal_width.value_or(false) && !columns.columns.empty()) {
    double s = m.left;
    for (std::uint64_t i = 0; i + 1 < n; ++i) {
      // The list may be shorter than the count: a missing width counts as 0 and a missing space as
      // the common gap.
      const build_input::ColumnSpecIn* column = i < columns.columns.size() ? &columns.columns[i] : nullptr;
      const double w = column && column->width ? *column->width : 0;
      const double sp = column && column->space ? *column->space : g;
      // The line sits in the middle of the space after the column. With a left margin of 72, width
      // 200 and space 40 it is at 292, and the next column starts at 312.
      primitives.push_back(separator_at(s + w + sp / 2, top, bottom));
      s += w + sp;
    }
    return;
  }
  // Margins wider than the page leave 0 rather than a negative width.
  const double available = std::max(0.0, page.size.w - m.left - m.right);
  const double n_d = static_cast<double>(n);
  // The n columns share what the n - 1 gaps leave. For 500 available, three columns and a gap of
  // 25, each is 150 wide; from a left margin of 50 the lines fall at 212.5 and 387.5.
  const double w = (available - (n_d - 1) * g) / n_d;
  for (std::uint64_t i = 1; i < n; ++i) {
    const double k = static_cast<double>(i);
    primitives.push_back(separator_at(m.left + w * k + g * (k - 1) + g / 2, top, bottom));
  }
}

}  // namespace

// A side without a value is not cropped.
display::Crop imageCrop(const build_input::CropIn& crop) {
  return display::Crop{round_display_number(crop.top.value_or(0)), round_display_number(crop.right.value_or(0)),
                       round_display_number(crop.bottom.value_or(0)), round_display_number(crop.left.value_or(0))};
}

display::ImagePrimitive imageFragmentPrimitive(const build_input::ImageFragmentIn& fragment,
                                               const build_input::ImageBlockIn* block,
                                               const PageContext& context) {
  display::ImagePrimitive image;
  auto& metadata = image.metadata.edit();
  // Block ids may be numbers or strings, and each kind has its own metadata field.
  if (fragment.block_id.is_number()) metadata.block_id = fragment.block_id.as_number();
  if (fragment.block_id.is_string()) metadata.block_key = std::string(fragment.block_id.as_string());
  // Start and end fall back to the block separately, so a fragment that sets just one of them
  // still gets the other.
  metadata.doc_start = fragment.pm_start ? fragment.pm_start : block ? block->pm_start : std::nullopt;
  metadata.doc_end = fragment.pm_end ? fragment.pm_end : block ? block->pm_end : std::nullopt;
  double rotation = 0;
  if (block) {
    if (!block->sdt_groups.empty()) {
      metadata.sdt = innermostSdtAttrs(block->sdt_groups.back(), block->sdt_groups.size());
      metadata.sdt_path = sdtPathOf(block->sdt_groups);
    }
    context.painters->apply_shape_metadata(metadata, *block, fragment.x, fragment.y);
    // An explicit rotation wins over the transform even when it is 0, so the transform is read
    // only when the rotation is absent.
    rotation = block->rotation_deg ? *block->rotation_deg
                                   : context.painters->rotation_deg_from_transform(block->transform);
    image.rel_id = block->src;
    if (block->opacity) image.opacity = round_display_number(*block->opacity);
    if (block->crop) image.crop = imageCrop(*block->crop);
    // Empty alternative text is left unset, and longer text is cut by characters rather than
    // bytes.
    if (block->alt && !block->alt->empty())
      image.alt_text = std::string(firstCharacters(*block->alt, kMaxAltTextCharacters));
    image.decorative = block->decorative.value_or(false);
  } else {
    rotation = context.painters->rotation_deg_from_transform(std::nullopt);
  }
  image.x = round_display_number(fragment.x);
  image.y = round_display_number(fragment.y);
  image.w = round_display_number(fragment.width);
  image.h = round_display_number(fragment.height);
  // An unrotated image leaves the field unset instead of storing 0.
  if (rotation != 0) image.rotation_deg = round_display_number(rotation);
  return image;
}

void paintPageFragments(const build_input::PageIn& page, const BlockIndex& blocks, const PageContext& context,
                        Primitives& primitives) {
  // The first and third passes place their objects against the same page frame, so it is computed
  // once.
  const PageFrame frame = pageFrameOf(page);
  // The order of these calls is the order of the primitives in the list; swapping them would
  // change which content comes before which.
  paint_behind_layer(page, blocks, context, frame, primitives);
  paint_main_pass(page, blocks, context, primitives);
  paint_front_layer(page, blocks, context, frame, primitives);
  paint_column_separators(page, primitives);
}

}  // namespace qo::display_builder
