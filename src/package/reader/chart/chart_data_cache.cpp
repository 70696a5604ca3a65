/*
 * Turns the sparse pt elements of a chart cache into dense lists in two passes. The first pass
 * reads the points into records, each with an index that is either written or follows from the
 * point before; the second sizes the list from the largest usable index and drops each record into
 * its position. Both passes draw on the same caller-owned budget, visits first and gap positions
 * after, so what one list uses up is no longer there for the next. When two points share an index,
 * the later one wins.
 */
#include "package/reader/chart/chart_data_cache.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "common/white_space.h"
#include "package/reader/chart/chart_elements.h"
#include "package/reader/chart/chart_numbers.h"
#include "xml/xml_names.h"

namespace qo::drawingml {
namespace {

constexpr std::uint64_t kMaxIndex = std::numeric_limits<std::uint64_t>::max();

// Stays at the largest value instead of wrapping to 0. A wrapped result would make a huge index
// look like a list length of zero and restart the running index at the front.
std::uint64_t index_after(std::uint64_t index) { return index == kMaxIndex ? index : index + 1; }

std::optional<std::uint64_t> parse_u64_index(std::string_view text) {
  text = trim_white_space(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  // Requires a digit right after the optional plus, so "+7" gives 7 while "++7", "-7" and a lone
  // "+" give none.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over after the digits, as in "7a", and values beyond 64 bits are both rejected as a
  // whole.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The trimmed whole text of the point's first v child; empty without one.
std::string point_text(const xml::XmlElement& pt) {
  const xml::XmlElement* v = xml::find_child_by_local_name(pt, "v");
  return v ? trimmed_whole_text(*v) : std::string();
}

struct TextPoint {
  std::uint64_t index;
  std::string text;
};

struct NumberTextPoint {
  std::uint64_t index;
  std::string text;
  double number;
};

struct NumberPoint {
  std::uint64_t index;
  double number;
};

// Gives a record for each point, also one without a v child, whose text is then empty. The running
// index moves to one past the index used: after a point with idx 4, a point without idx gets 5.
std::optional<TextPoint> read_text_point(const xml::XmlElement& pt, std::uint64_t& next_index) {
  TextPoint point{read_pt_index(pt, next_index), point_text(pt)};
  next_index = index_after(point.index);
  return point;
}

std::optional<NumberTextPoint> read_number_text_point(const xml::XmlElement& pt,
                                                      std::uint64_t& next_index) {
  std::string text = point_text(pt);
  // Parsed before the text is moved into the record below. A text that is no number keeps its
  // record, with NaN beside it, so texts and numbers stay aligned.
  const double number =
      parse_numeric_value(text).value_or(std::numeric_limits<double>::quiet_NaN());
  NumberTextPoint point{read_pt_index(pt, next_index), std::move(text), number};
  next_index = index_after(point.index);
  return point;
}

// A point whose text is not a number gives nothing and leaves the running index where it was.
std::optional<NumberPoint> read_number_point(const xml::XmlElement& pt,
                                             std::uint64_t& next_index) {
  const auto number = parse_numeric_value(point_text(pt));
  if (!number) return std::nullopt;
  NumberPoint point{read_pt_index(pt, next_index), *number};
  next_index = index_after(point.index);
  return point;
}

// The records of the cache's direct pt children in visiting order, at most as many visits as the
// budget and the list cap allow; every visit is charged, also one that gives no record.
template <typename Record, typename ReadPoint>
std::vector<Record> read_cache_points(const xml::XmlElement& cache, ChartReadBudget& budget,
                                      ReadPoint read_point) {
  std::vector<Record> records;
  if (budget.values_remaining == 0 || cache.children.empty()) return records;
  // Fixed before the loop, because the budget itself is only charged once the loop has ended.
  const std::size_t visit_limit = std::min(budget.values_remaining, kMaxChartListLength);
  std::size_t visited = 0;
  std::uint64_t next_index = 0;
  for (const xml::XmlNode& node : cache.children) {
    if (visited == visit_limit) break;
    const xml::XmlElement* pt = node.as_element();
    if (!pt || xml::local_name(pt->name) != "pt") continue;
    ++visited;
    if (auto record = read_point(*pt, next_index)) records.push_back(std::move(*record));
  }
  // Must happen before dense_length runs, which measures the gaps it may add against what is left
  // after the visits.
  budget.take_values(visited);
  return records;
}

// The list length for the records, charging gap positions; 0 when no record is within the
// declared point count.
template <typename Record>
std::size_t dense_length(const xml::XmlElement& cache, const std::vector<Record>& records,
                         ChartReadBudget& budget) {
  const auto point_count = parse_u32_text(child_val(cache, "ptCount"));
  std::optional<std::uint64_t> largest;
  for (const Record& record : records) {
    // Points at or past the declared count do not stretch the list: with a ptCount of 3, an index
    // of 7 is passed over here. A missing or unreadable count sets no limit.
    if (point_count && record.index >= *point_count) continue;
    largest = std::max(largest.value_or(0), record.index);
  }
  if (!largest) return 0;
  const std::size_t kept = records.size();
  const std::uint64_t wanted = index_after(*largest);
  // The kept records were already paid for as visits, so only positions beyond their number need
  // budget. Records at 0 and 5 want a length of 6 and are charged 4; with just 1 value remaining
  // the length is 3, and the record at 5 finds no place.
  const std::size_t allowed = kept + std::min(budget.values_remaining, kMaxChartListLength);
  const std::size_t length = static_cast<std::size_t>(
      std::min<std::uint64_t>({wanted, allowed, kMaxChartListLength}));
  // Duplicate or out-of-range indexes can leave more records than positions. The test then also
  // keeps the unsigned subtraction from wrapping.
  if (length > kept) budget.take_values(length - kept);
  return length;
}

}  // namespace

std::uint64_t read_pt_index(const xml::XmlElement& pt, std::uint64_t next_index) {
  for (const xml::XmlAttribute& attribute : pt.attributes) {
    // Matches the attribute name as written, without stripping a prefix. The first idx decides: if
    // its value cannot be parsed, the running index is used.
    if (attribute.name != "idx") continue;
    return parse_u64_index(attribute.value).value_or(next_index);
  }
  return next_index;
}

std::vector<std::string> read_text_list(const xml::XmlElement& cache, ChartReadBudget& budget) {
  auto records = read_cache_points<TextPoint>(cache, budget, read_text_point);
  std::vector<std::string> texts(dense_length(cache, records, budget));
  for (TextPoint& record : records) {
    // The length may have been cut by the declared count, the budget or the cap, so each index is
    // checked before it is used.
    if (record.index < texts.size()) texts[record.index] = std::move(record.text);
  }
  return texts;
}

ChartNumberTextList read_number_text_list(const xml::XmlElement& cache, ChartReadBudget& budget) {
  auto records = read_cache_points<NumberTextPoint>(cache, budget, read_number_text_point);
  const std::size_t length = dense_length(cache, records, budget);
  ChartNumberTextList list{std::vector<std::string>(length),
                           std::vector<double>(length, std::numeric_limits<double>::quiet_NaN())};
  for (NumberTextPoint& record : records) {
    if (record.index >= length) continue;
    list.texts[record.index] = std::move(record.text);
    list.numbers[record.index] = record.number;
  }
  return list;
}

std::vector<double> read_number_list(const xml::XmlElement* data, ChartReadBudget& budget) {
  if (!data) return {};
  // Searches the whole subtree for numCache before trying numLit, so a numCache wins even when a
  // numLit stands earlier in the document.
  const xml::XmlElement* cache = find_descendant_by_local_name(*data, "numCache");
  if (!cache) cache = find_descendant_by_local_name(*data, "numLit");
  if (!cache) return {};
  const auto records = read_cache_points<NumberPoint>(*cache, budget, read_number_point);
  std::vector<double> numbers(dense_length(*cache, records, budget),
                              std::numeric_limits<double>::quiet_NaN());
  for (const NumberPoint& record : records) {
    if (record.index < numbers.size()) numbers[record.index] = record.number;
  }
  return numbers;
}

}  // namespace qo::drawingml
