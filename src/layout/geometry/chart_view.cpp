/*
 * Layers optional chart settings, with the more specific record winning over the more general one
 * for each field that it sets.
 */
#include "layout/geometry/chart_view.h"

namespace qo::drawingml {
namespace {

// Tests presence, not content: a `false` or an empty text that is set still hides the value under
// it.
template <class T>
std::optional<T> first_set(const std::optional<T>& top, const std::optional<T>& under) {
  return top ? top : under;
}

}  // namespace

ChartTextProps merged_over(const ChartTextProps& top, const ChartTextProps& under) {
  // The values follow the declaration order of ChartTextProps. Neighbouring fields share a type,
  // so swapping two of them would still compile.
  return {first_set(top.size_pt, under.size_pt), first_set(top.spacing_pt, under.spacing_pt),
          first_set(top.font, under.font),       first_set(top.color, under.color),
          first_set(top.bold, under.bold),       first_set(top.italic, under.italic)};
}

std::optional<ChartDataLabelsView> merge_data_labels(const std::optional<ChartDataLabelsView>& group,
                                                     const std::optional<ChartDataLabelsView>& series) {
  if (!group) return series;
  if (!series) return group;
  // `merged` starts with its fields unset, so a field added to ChartDataLabelsView needs its own
  // line here or it is lost whenever both sides are present.
  ChartDataLabelsView merged;
  merged.text = merged_over(series->text, group->text);
  merged.separator = first_set(series->separator, group->separator);
  merged.position = first_set(series->position, group->position);
  merged.number_format = first_set(series->number_format, group->number_format);
  merged.show_value = first_set(series->show_value, group->show_value);
  merged.show_category_name = first_set(series->show_category_name, group->show_category_name);
  merged.show_series_name = first_set(series->show_series_name, group->show_series_name);
  merged.show_percent = first_set(series->show_percent, group->show_percent);
  merged.show_legend_key = first_set(series->show_legend_key, group->show_legend_key);
  merged.show_bubble_size = first_set(series->show_bubble_size, group->show_bubble_size);
  return merged;
}

}  // namespace qo::drawingml
