/*
 * Works out the range, step and direction of chart axes from the data and the axis records, then
 * turns scales into tick values and values into fractions of the axis. The value scale starts from
 * sums or extremes that depend on the grouping, applies fixed bounds, pads the automatic ones,
 * picks a step and finally rounds the automatic bounds to whole steps. The x scale follows a
 * similar path but starts from the data's own extent and takes its step from the plot width. The
 * value scale is cached in the view; the x scale is computed afresh on each call.
 */
#include "layout/geometry/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/json/number_text.h"
#include "layout/geometry/chart_series.h"

namespace qo::drawingml {
namespace {

// Bounds the values read for a scale. The clustered and x scales share it among all series, while
// the stacked ones use it as a limit on categories.
constexpr std::uint64_t kScaleValueCap = 200000;

bool finite_value(const std::optional<double>& value) { return value && std::isfinite(*value); }

// The value of category i as the scale reads it: the point's value when it has one, else the
// values entry, else 0; a value that is not finite counts as 0.
double scale_value_at(const SeriesView& view, std::uint64_t i) {
  double value = 0;
  if (const ChartPointRecord* point = find_point_record(view, i); point && point->value) {
    value = *point->value;
  } else if (i < view.series->values.size()) {
    value = view.series->values[i];
  }
  return std::isfinite(value) ? value : 0.0;
}

// Picks 1, 2 or 5 times a power of ten. A span of 100 gives m = 10 and r = 10, so the step is 20;
// a span of 250 gives r = 25 and a step of 50. The negated test also sends NaN to the fallback of
// 1.
double auto_major_step(double span) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double m = std::pow(10.0, json::round_half_away(std::log10(span)) - 1);
  const double r = span / m;
  return r >= 20 ? 5 * m : r >= 10 ? 2 * m : m;
}

// Automatic bounds land on whole steps; a zero result is stored as +0.
void round_automatic_bounds(AxisScale& scale, bool min_fixed, bool max_fixed) {
  const double step = scale.major_step;
  if (!min_fixed) {
    // The slack keeps a bound that misses a whole multiple by a rounding error from moving a full
    // step outwards. If the quotient or product is not finite, the bound stays as it was.
    const double q = std::floor(scale.min / step + 1e-9);
    const double product = q * step;
    if (std::isfinite(q) && std::isfinite(product)) scale.min = product == 0 ? 0.0 : product;
  }
  if (!max_fixed) {
    const double q = std::ceil(scale.max / step - 1e-9);
    const double product = q * step;
    if (std::isfinite(q) && std::isfinite(product)) scale.max = product == 0 ? 0.0 : product;
  }
}

struct ScaleBounds {
  double lo = 0;
  double hi = 0;
};

// Both bounds start at 0, so the range includes zero whatever the data: values from 20 to 80 give
// 0 to 80.
ScaleBounds clustered_bounds(const PlotGroupView& view) {
  ScaleBounds bounds;
  std::uint64_t remaining = kScaleValueCap;
  for (const SeriesView& series : view.series) {
    // Points and values may differ in length, so the longer one sets the count. The budget runs on
    // across series: after one with 150000 entries, the next can use at most 50000.
    const std::uint64_t n = std::min<std::uint64_t>(
        remaining, std::max<std::uint64_t>(series.series->points.size(), series.series->values.size()));
    remaining -= n;
    for (std::uint64_t i = 0; i < n; ++i) {
      const double value = scale_value_at(series, i);
      bounds.lo = std::min(bounds.lo, value);
      bounds.hi = std::max(bounds.hi, value);
    }
  }
  return bounds;
}

// Per category, the sums of the positive and of the negative values over all series, added
// series by series.
struct CategorySums {
  std::vector<double> positive;
  std::vector<double> negative;
  // Sum of the magnitudes, by which the percent shares are divided.
  std::vector<double> absolute;
};

CategorySums category_sums(const PlotGroupView& view, std::uint64_t n) {
  CategorySums sums;
  sums.positive.assign(static_cast<std::size_t>(n), 0.0);
  sums.negative.assign(static_cast<std::size_t>(n), 0.0);
  sums.absolute.assign(static_cast<std::size_t>(n), 0.0);
  for (const SeriesView& series : view.series) {
    for (std::uint64_t j = 0; j < n; ++j) {
      const double value = scale_value_at(series, j);
      if (value > 0) sums.positive[j] += value;
      if (value < 0) sums.negative[j] += value;
      sums.absolute[j] += std::fabs(value);
    }
  }
  return sums;
}

}  // namespace

ChartGrouping resolve_grouping(const PlotGroupView& view) {
  std::optional<std::string_view> grouping;
  // A group that names a grouping decides alone: an unknown word there gives clustered without a
  // look at the series. Otherwise only the first series is asked.
  if (view.group && view.group->grouping) {
    grouping = view.group->grouping;
  } else if (!view.series.empty()) {
    grouping = view.series.front().series->grouping;
  }
  if (grouping == "stacked") return ChartGrouping::stacked;
  if (grouping == "percentStacked") return ChartGrouping::percent_stacked;
  return ChartGrouping::clustered;
}

// The reference points into the view's cache. Changes to the series or axis after the first call
// do not alter the result while the cache is filled.
const AxisScale& value_axis_scale(const PlotGroupView& view) {
  if (!view.value_scale_cache) view.value_scale_cache = compute_value_axis_scale(view);
  return *view.value_scale_cache;
}

AxisScale compute_value_axis_scale(const PlotGroupView& view) {
  AxisScale scale;
  const ChartGrouping grouping = resolve_grouping(view);
  ScaleBounds bounds;
  if (grouping == ChartGrouping::clustered) {
    bounds = clustered_bounds(view);
  } else {
    const std::uint64_t n = std::min(category_count(view.series), kScaleValueCap);
    const CategorySums sums = category_sums(view, n);
    for (std::uint64_t j = 0; j < n; ++j) {
      if (grouping == ChartGrouping::stacked) {
        bounds.hi = std::max(bounds.hi, sums.positive[j]);
        bounds.lo = std::min(bounds.lo, sums.negative[j]);
        continue;
      }
      const double s = sums.absolute[j];
      if (s > 0) {
        // The positive share is the negative one plus 1, because the two magnitudes add up to s.
        // Values 30 and -10 give s = 40, a share of -0.25 and a top of 0.75. Categories that sum
        // to 0 are skipped to avoid dividing by zero.
        const double share = sums.negative[j] / s;
        bounds.hi = std::max(bounds.hi, share + 1);
        bounds.lo = std::min(bounds.lo, share);
      }
    }
    if (grouping == ChartGrouping::percent_stacked) {
      if (!(bounds.hi > 0)) bounds.hi = 1;
      scale.percent = true;
    }
  }

  std::optional<double> min_override;
  std::optional<double> max_override;
  // An axis record takes precedence as a whole: when there is one, value_range is not consulted
  // even if the record sets no bounds.
  if (view.value_axis) {
    min_override = view.value_axis->min;
    max_override = view.value_axis->max;
  } else if (view.value_range) {
    min_override = view.value_range->min;
    max_override = view.value_range->max;
  }
  const bool min_fixed = finite_value(min_override);
  const bool max_fixed = finite_value(max_override);
  scale.min = min_fixed ? *min_override : bounds.lo;
  scale.max = max_fixed ? *max_override : bounds.hi;
  if (scale.max <= scale.min) scale.max = scale.min + 1;
  // Catches what adding 1 cannot mend: an infinite span, or a minimum so large that the added 1 is
  // lost to rounding.
  if (!std::isfinite(scale.max - scale.min) || !(scale.min < scale.max)) {
    scale.min = 0;
    scale.max = 1;
  }

  const ChartAxisRecord* axis = view.value_axis;
  scale.log_base = axis && axis->logarithmic_base ? *axis->logarithmic_base : 0.0;
  // Needs a positive minimum. The automatic one is at most 0, so a logarithmic value axis comes
  // about only with a fixed minimum.
  scale.logarithmic = axis && finite_value(axis->logarithmic_base) && *axis->logarithmic_base > 1 && scale.min > 0;
  if (!scale.logarithmic) {
    // Room beyond the data, only on automatic bounds away from zero. Data from 0 to 100 is padded
    // to 105, gets a step of 20, and is then rounded up to 120.
    const double pad = (scale.max - scale.min) * 0.05;
    if (!min_fixed && scale.min < 0) scale.min -= pad;
    if (!max_fixed && scale.max > 0) scale.max += pad;
  }
  if (axis && finite_value(axis->major_unit) && *axis->major_unit > 0) {
    scale.major_step = *axis->major_unit;
  } else {
    scale.major_step = auto_major_step(scale.max - scale.min);
  }
  // Must follow the choice of step, since the rounding divides by it.
  if (!scale.logarithmic) round_automatic_bounds(scale, min_fixed, max_fixed);
  scale.reversed = axis && axis->reversed;
  return scale;
}

// Unlike the value scale, the automatic range does not have to include zero.
AxisScale x_axis_scale(const PlotGroupView& view, double plot_width) {
  AxisScale scale;
  std::optional<double> lo;
  std::optional<double> hi;
  std::uint64_t remaining = kScaleValueCap;
  for (const SeriesView& series : view.series) {
    const std::uint64_t n = std::min<std::uint64_t>(remaining, series.series->x_values.size());
    remaining -= n;
    for (std::uint64_t i = 0; i < n; ++i) {
      const double x = series.series->x_values[i];
      // Only points that have both a finite x and a value widen the range.
      if (!std::isfinite(x) || !series_value_at(series, i)) continue;
      lo = lo ? std::min(*lo, x) : x;
      hi = hi ? std::max(*hi, x) : x;
    }
  }
  double low = lo.value_or(0);
  double high = hi.value_or(1);
  const ChartAxisRecord* axis = view.x_value_axis;
  const bool min_fixed = axis && finite_value(axis->min);
  const bool max_fixed = axis && finite_value(axis->max);
  if (min_fixed) low = *axis->min;
  if (max_fixed) high = *axis->max;
  bool valid = true;
  if (high <= low || !std::isfinite(high - low)) {
    low = std::min(low, 0.0);
    high = low + 1;
    valid = false;
  }
  scale.min = low;
  scale.max = high;
  scale.log_base = axis && axis->logarithmic_base ? *axis->logarithmic_base : 0.0;
  scale.logarithmic = axis && finite_value(axis->logarithmic_base) && *axis->logarithmic_base > 1 && valid && low > 0;
  if (axis && finite_value(axis->major_unit) && *axis->major_unit > 0) {
    scale.major_step = *axis->major_unit;
  } else {
    const double target_raw = plot_width / 20;
    // Aims at one interval per 20 units of width, kept between 2 and 12. A width of 400 is limited
    // to 12, so a range of 0 to 100 gives raw = 8.33 and a step of 10.
    const double target = std::isfinite(target_raw) ? std::clamp(target_raw, 2.0, 12.0) : 4.0;
    const double raw = (high - low) / target;
    double step = 1;
    if (raw > 0 && std::isfinite(raw)) {
      const double m = std::pow(10.0, std::floor(std::log10(raw)));
      // The factor just below 1 keeps a ratio that rounding pushed slightly over 1, 2 or 5 from
      // jumping to the next step.
      const double r = raw / m * 0.999999999;
      step = m * (r <= 1 ? 1 : r <= 2 ? 2 : r <= 5 ? 5 : 10);
      if (!(step > 0) || !std::isfinite(step)) step = 1;
    }
    scale.major_step = step;
  }
  if (!scale.logarithmic) round_automatic_bounds(scale, min_fixed, max_fixed);
  scale.reversed = axis && axis->reversed;
  scale.percent = false;
  return scale;
}

// Returns at least two values in rising order. It tries whole powers on a logarithmic scale, then
// even steps from the minimum, and last the quarters of the range.
std::vector<double> axis_tick_values(const AxisScale& scale, bool unit_set, double unit) {
  constexpr int kMaxTicks = 64;
  std::vector<double> ticks;
  if (scale.logarithmic) {
    // A whole power must count as one although its logarithm quotient misses by a rounding
    // error (ln 1000 / ln 10 is just below 3).
    constexpr double kPowerSlack = 1e-9;
    const double a = std::ceil(std::log(scale.min) / std::log(scale.log_base) - kPowerSlack);
    const double b = std::floor(std::log(scale.max) / std::log(scale.log_base) + kPowerSlack);
    // Base 10 from 1 to 1000 gives exponents 0 to 3 and the ticks 1, 10, 100 and 1000. With fewer
    // than two powers in range the even steps below take over.
    if (a <= b && b - a < kMaxTicks) {
      for (double k = a; k <= b; k += 1) {
        const double tick = std::pow(scale.log_base, k);
        if (std::isfinite(tick)) ticks.push_back(tick);
      }
      if (ticks.size() >= 2) return ticks;
      ticks.clear();
    }
  }
  const double step = unit_set && unit > 0 && std::isfinite(unit) ? unit : scale.major_step;
  if (step > 0 && std::isfinite(step)) {
    const double intervals = std::floor((scale.max - scale.min) / step);
    // Steps that would make 64 or more intervals, or not even one, are passed over in favour of
    // the quarters.
    if (intervals >= 1 && intervals < kMaxTicks) {
      for (int i = 0; i < kMaxTicks; ++i) {
        // Multiplying instead of adding up keeps rounding errors from growing along the axis; the
        // slack in the next test admits a last tick just past the maximum. From 0 to 10 in steps
        // of 4 this gives 0, 4 and 8.
        const double tick = scale.min + i * step;
        if (!std::isfinite(tick) || tick > scale.max + 1e-9 * step) break;
        ticks.push_back(tick);
      }
      if (ticks.size() >= 2) return ticks;
      ticks.clear();
    }
  }
  const double d = scale.max - scale.min;
  return {scale.min, scale.min + 0.25 * d, scale.min + 0.5 * d, scale.min + 0.75 * d, scale.max};
}

// Gives 0 at the minimum and 1 at the maximum, and pins values outside to the nearer end. On a
// base 10 scale from 1 to 1000 the value 10 lies at one third.
double unreversed_fraction(const AxisScale& scale, double v) {
  double f;
  if (scale.logarithmic && scale.log_base > 1 && scale.min > 0 && scale.max > scale.min) {
    const double base_log = std::log(scale.log_base);
    const auto level = [base_log](double x) {
      // The smallest normal positive double stands in for zero and negative arguments, whose
      // logarithm is not finite.
      return std::log(std::max(x, std::numeric_limits<double>::min())) / base_log;
    };
    const double raised = std::isnan(v) || v < scale.min ? scale.min : v;
    f = (level(raised) - level(scale.min)) / (level(scale.max) - level(scale.min));
  } else {
    f = (v - scale.min) / (scale.max - scale.min);
  }
  // Must come before the clamp, which would let NaN through.
  if (!std::isfinite(f)) f = 0;
  return std::clamp(f, 0.0, 1.0);
}

double value_fraction(const AxisScale& scale, double v) {
  const double f = unreversed_fraction(scale, v);
  return scale.reversed ? 1 - f : f;
}

}  // namespace qo::drawingml
