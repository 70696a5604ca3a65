/*
 * Splits label spans at their line feeds and joins the pieces back into whole lines of limited
 * length. Each text is first reduced to byte ranges, taken from the cache or made on the spot, and
 * a line builder then copies characters out of those ranges only as far as a line can show.
 * Counting and walking read the same indexes, so counting copies no text. Spans run on into each
 * other: a line ends only at a line feed or after the last span.
 */
#include "layout/geometry/label_lines.h"

#include "common/utf8.h"
#include "common/white_space.h"
#include "layout/geometry/chart_text.h"

namespace qo::drawingml {
namespace {

constexpr std::size_t kIndexedTextMinBytes = 256;

// One label line under construction: up to 120 characters from its first character that is not
// white space, and whether anything but white space follows them.
class LabelLineBuilder {
 public:
  void append(std::string_view text, const TextSegment& segment) {
    if (segment.blank()) {
      // White space between solid parts belongs to the line, but a line never starts with it, so a
      // blank segment ahead of the first solid character adds nothing.
      if (started_ && !full()) copy(text, segment.begin, segment.end);
      return;
    }
    if (full()) {
      solid_after_ = true;
      return;
    }
    const std::size_t from = started_ ? segment.begin : segment.first_solid;
    started_ = true;
    const std::size_t stop = copy(text, from, segment.end);
    // When the line fills up inside this segment, solid text is lost only if copying stopped short
    // of the segment's last solid byte; leftover white space does not count.
    if (full() && stop < segment.solid_end) solid_after_ = true;
  }

  // The finished line, trimmed of white space at its end when nothing solid was cut off.
  std::string_view finish() const {
    if (!started_) return {};
    // After a cut, white space at the end of the kept part lies inside the line and therefore
    // stays.
    return solid_after_ ? std::string_view(kept_) : trim_white_space_end(kept_);
  }

  void reset() {
    kept_.clear();
    kept_chars_ = 0;
    started_ = false;
    solid_after_ = false;
  }

 private:
  bool full() const { return kept_chars_ >= kChartTextMaxChars; }

  std::size_t copy(std::string_view text, std::size_t from, std::size_t end) {
    std::size_t at = from;
    while (at < end && !full()) {
      std::size_t next = at;
      next_utf8_code_point(text, next);
      kept_.append(text.substr(at, next - at));
      ++kept_chars_;
      at = next;
    }
    return at;
  }

  std::string kept_;
  std::size_t kept_chars_ = 0;
  bool started_ = false;
  bool solid_after_ = false;
};

}  // namespace

TextLineIndex index_text_lines(std::string_view text) {
  TextLineIndex index;
  TextSegment segment;
  bool solid = false;
  std::uint64_t number = 0;
  const auto close = [&](std::size_t end) {
    segment.end = end;
    if (!solid) segment.first_solid = segment.solid_end = end;
    if (number == 0) index.first = segment;
    if (number > 0 && solid) index.solid_middle.emplace_back(number, segment);
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const std::int32_t c = next_utf8_code_point(text, at);
    if (c == '\n') {
      close(start);
      ++number;
      segment = TextSegment{at, at, at, at};
      solid = false;
      continue;
    }
    // A negative code point counts as solid, so such bytes never make a segment blank.
    if (c < 0 || !is_white_space(static_cast<char32_t>(c))) {
      if (!solid) segment.first_solid = start;
      solid = true;
      segment.solid_end = at;
    }
  }
  segment.end = text.size();
  if (!solid) segment.first_solid = segment.solid_end = text.size();
  index.line_feeds = number;
  if (number == 0) index.first = segment;
  index.last = segment;
  return index;
}

const ParsedNumberFormat& ChartLabelCache::format(std::string_view code) {
  const Key key{code.data(), code.size()};
  auto found = formats.find(key);
  // Elements of an unordered_map keep their address when it grows, so references handed out
  // earlier stay valid.
  if (found == formats.end()) found = formats.emplace(key, parse_number_format(code)).first;
  return found->second;
}

const TextLineIndex& ChartLabelCache::lines(std::string_view text, bool borrowed, TextLineIndex& scratch) {
  // The address of a text that lives for one label may be reused by another of the same length,
  // and a kept index would then describe the wrong text. A result in scratch holds only until the
  // next call with that scratch.
  if (!borrowed || text.size() < kIndexedTextMinBytes) {
    scratch = index_text_lines(text);
    return scratch;
  }
  const Key key{text.data(), text.size()};
  auto found = texts.find(key);
  if (found == texts.end()) found = texts.emplace(key, index_text_lines(text)).first;
  return found->second;
}

const CategoryLabelIndex& ChartLabelCache::names(std::span<const SeriesView> series) {
  const Key key{reinterpret_cast<const char*>(series.data()), series.size()};
  auto found = category_names.find(key);
  if (found == category_names.end()) found = category_names.emplace(key, CategoryLabelIndex(series)).first;
  return found->second;
}

std::uint64_t count_label_lines(ChartLabelCache& cache, const std::vector<LabelSpan>& spans) {
  // Line feeds separate lines, so there is one line more than there are feeds, blank ones
  // included.
  std::uint64_t lines = 1;
  TextLineIndex scratch;
  for (const LabelSpan& span : spans) lines += cache.lines(span.text, span.borrowed, scratch).line_feeds;
  return lines;
}

void for_each_label_line(ChartLabelCache& cache, const std::vector<LabelSpan>& spans,
                         const std::function<bool(std::uint64_t, std::string_view)>& line) {
  LabelLineBuilder builder;
  TextLineIndex scratch;
  std::uint64_t number = 0;
  const auto finish = [&](std::uint64_t at) {
    const std::string_view text = builder.finish();
    // The view points into the builder, which is reset right after, so the callback has to copy
    // what it keeps.
    const bool go_on = text.empty() || line(at, text);
    builder.reset();
    return go_on;
  };
  for (const LabelSpan& labelled : spans) {
    const std::string_view span = labelled.text;
    const TextLineIndex& index = cache.lines(span, labelled.borrowed, scratch);
    builder.append(span, index.first);
    // Without a line feed first and last are the same segment, which must not be appended twice.
    if (index.line_feeds == 0) continue;
    if (!finish(number)) return;
    for (const auto& [k, segment] : index.solid_middle) {
      builder.append(span, segment);
      if (!finish(number + k)) return;
    }
    number += index.line_feeds;
    builder.append(span, index.last);
  }
  finish(number);
}

}  // namespace qo::drawingml
