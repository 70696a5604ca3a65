/*
 * Builds the page regions outside the body. Header and footer are each picked through the painters
 * held by the page context, then filled in a second step if content was supplied. Each note area
 * becomes one region: its separator is painted at the top, its notes are split into columns and
 * stacked below, and their ids and anchors are recorded. Painted primitives go through lists tied
 * to the shared build budget.
 */
#include "layout/display_list/builder/regions.h"

#include <algorithm>

#include "layout/display_list/builder/characters.h"
#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

using build_input::NoteAreaIn;
using build_input::NoteItemIn;
using display::round_display_number;

constexpr double kNoteColumnGap = 24;
constexpr double kNotesBelowSeparator = 12;
constexpr std::size_t kMaxNoteLabelCharacters = 64;

// Picks the variant by page number and kind; when none applies, the page has no region of that
// kind.
std::optional<display::HfRegion> region_of(const BuildInputWire& input, const build_input::PageIn& page,
                                           const PageContext& context, build_input::HfKind kind) {
  const Painters& painters = *context.painters;
  const auto* variant = painters.select_hf_variant(*input.headers_footers, page, kind, context.page_number);
  if (!variant) return std::nullopt;
  return painters.build_hf_region(*variant, kind, *input.headers_footers, page, context);
}

// The notes of an area split into at most `columns` columns of about equal height, in order;
// no column is empty, so there are never more columns than notes.
std::vector<std::vector<const NoteItemIn*>> note_columns(const std::vector<NoteItemIn>& notes, std::uint64_t columns) {
  // Starts with one column, so an empty note list still gives a column to loop over, with nothing
  // in it.
  std::vector<std::vector<const NoteItemIn*>> out(1);
  if (columns < 2 || notes.size() < 2) {
    for (const NoteItemIn& note : notes) out[0].push_back(&note);
    return out;
  }
  double total = 0;
  for (const NoteItemIn& note : notes) total += note.height.value_or(0);
  const double target = total / static_cast<double>(columns);
  double filled = 0;
  for (const NoteItemIn& note : notes) {
    const double height = note.height.value_or(0);
    // A note opens a new column when more than half of it would pass the target height. Heights
    // 50, 40, 30 in 2 columns give a target of 60: 50 + 20 exceeds it, so the split is 50 and 40 +
    // 30. The last allowed column takes all the rest, and `filled > 0` keeps a column from being
    // left empty.
    if (out.size() < columns && filled > 0 && target < filled + height * 0.5) {
      out.emplace_back();
      filled = 0;
    }
    out.back().push_back(&note);
    filled += height;
  }
  return out;
}

// A rule one third as wide as the content, used when the area brings no separator of its own.
display::LinePrimitive default_separator(double left, double y, double width) {
  display::LinePrimitive line;
  line.x1 = round_display_number(left);
  line.y1 = line.y2 = round_display_number(y);
  line.x2 = round_display_number(left + width / 3);
  line.stroke_width = json::Number::from_u64(1);
  line.color = "#000000";
  line.role = display::LineRole::Separator;
  line.border_style = display::BorderLineStyle::Solid;
  return line;
}

display::NoteRegion note_region(const NoteAreaIn& area, const build_input::PageIn& page, const PageContext& context,
                                BuildBudget& budget) {
  const Painters& painters = *context.painters;
  const auto& m = page.margins;
  const double content_width = std::max(page.size.w - m.left - m.right, 1.0);
  const std::string_view kind = area.kind ? std::string_view(*area.kind) : "footnote";
  const double height = area.height.value_or(0);
  // Without its own y the area sits on the bottom margin: page height 800, margin 72 and area
  // height 100 put its top at 628.
  const double top = area.y ? *area.y : page.size.h - m.bottom - height;
  const std::uint64_t columns = std::max<std::uint64_t>(area.columns.value_or(1), 1);
  // 600 of content in 2 columns gives (600 - 24) / 2 = 288. The width follows the requested count,
  // even if there are too few notes to fill every column.
  const double column_width =
      std::max((content_width - kNoteColumnGap * (static_cast<double>(columns) - 1)) / static_cast<double>(columns), 1.0);

  display::NoteRegion region;
  // Both lists write into vectors of `region`, so it must be declared before them and stay in
  // place while they paint.
  PrimitiveList separator(region.separator_primitives, budget);
  PrimitiveList notes(region.primitives, budget);
  if (area.separator)
    painters.paint_block_region(separator, *area.separator, kind, m.left, top, content_width, context);
  else
    separator.push_back(default_separator(m.left, top, content_width));

  const auto split = note_columns(area.notes, columns);
  for (std::size_t j = 0; j < split.size(); ++j) {
    const double x = m.left + static_cast<double>(j) * (column_width + kNoteColumnGap);
    double y = top + kNotesBelowSeparator;
    // Each painted note returns the distance to the next one; y starts again at the top for every
    // column.
    for (const NoteItemIn* note : split[j])
      y += painters.paint_block_region(notes, *note, kind, x, y, column_width, context);
  }
  for (const NoteItemIn& note : area.notes) {
    if (note.id) region.note_ids.push_back(*note.id);
    // The id is listed above even when the note has no anchor or label and so gets no entry.
    if (!note.anchor_doc_start && !note.anchor_doc_end && !note.display_label) continue;
    display::NoteRegionNote entry;
    entry.id = note.id;
    entry.anchor_doc_start = note.anchor_doc_start;
    entry.anchor_doc_end = note.anchor_doc_end;
    // An empty label still earns the note an entry, but the entry's label stays unset.
    if (note.display_label && !note.display_label->empty())
      entry.label = std::string(firstCharacters(*note.display_label, kMaxNoteLabelCharacters));
    region.notes.push_back(std::move(entry));
  }
  region.kind = area.kind;
  region.section_id = area.section_id;
  // Only a y given in the input is recorded; the top worked out from the bottom margin is used for
  // painting alone.
  if (area.y) region.y = round_display_number(*area.y);
  if (area.height) region.height = round_display_number(*area.height);
  region.columns = area.columns;
  return region;
}

}  // namespace

PageRegions paintHeaderFooterRegions(const BuildInputWire& input, const build_input::PageIn& page,
                                     const PageContext& context, BuildBudget& budget) {
  PageRegions regions;
  if (!input.headers_footers || page.parity_filler.value_or(false)) return regions;
  regions.header = region_of(input, page, context, build_input::HfKind::Header);
  regions.footer = region_of(input, page, context, build_input::HfKind::Footer);
  if (input.headers_footers_content) {
    for (auto* region : {&regions.header, &regions.footer}) {
      if (!*region) continue;
      // The list wraps the region's own primitives, so the content is charged to the budget and
      // lands in the returned region.
      PrimitiveList primitives((*region)->primitives, budget);
      context.painters->paint_header_footer_content(**region, primitives, *input.headers_footers_content, page,
                                                    context);
    }
  }
  return regions;
}

std::vector<display::NoteRegion> paintNoteAreas(const build_input::PageIn& page, const PageContext& context,
                                                BuildBudget& budget) {
  std::vector<display::NoteRegion> regions;
  for (const NoteAreaIn& area : page.note_areas) regions.push_back(note_region(area, page, context, budget));
  return regions;
}

}  // namespace qo::display_builder
