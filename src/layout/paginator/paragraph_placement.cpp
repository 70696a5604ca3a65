/*
 * Cuts a measured paragraph into fragments of whole lines and puts each into the column where the
 * paginator's cursor stands. layout_paragraph decides how many lines a column takes,
 * ParagraphPieces turns that half-open line range into a fragment with positions and per-line run
 * segments, and place_fragment puts it on the page. Building a fragment also adds to the
 * paginator's estimate of the result size, so failure() has to be tested between building and
 * placing.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "common/json/codec.h"
#include "layout/input/block_id_json.h"
#include "layout/input/run_json.h"
#include "layout/paginator/block_loop.h"
#include "layout/paginator/flow_math.h"
#include "layout/paginator/paragraph_measures.h"
#include "layout/paginator/utf16_text.h"

namespace qo::layout {

namespace {

// A paragraph being placed, with what its fragments share: the runs' text indexes and JSON
// lengths are worked out once, however many lines cut them.
class ParagraphPieces {
 public:
  ParagraphPieces(const ParagraphBlock& paragraph, const ParagraphExtent& measure, Paginator& paginator)
      : paragraph_(paragraph),
        lines_(measure.lines),
        paginator_(paginator),
        id_length_(json::text_length(paragraph.id, kBlockIdJson)),
        indexes_(paragraph.runs.size()),
        run_lengths_(paragraph.runs.size()),
        bare_lengths_(paragraph.runs.size()),
        whole_runs_(paragraph.runs.size()) {}

  double height(std::size_t from, std::size_t to) const {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += row_height(lines_[i]);
    return sum;
  }

  // Needs from < to, since it reads lines_[from] and lines_[to - 1]; layout_paragraph handles a
  // paragraph without lines itself.
  ParagraphFragment fragment(std::size_t from, std::size_t to, double height) {
    ParagraphFragment fragment;
    fragment.block_id = paragraph_.id;
    fragment.from_line = from;
    fragment.to_line = to;
    fragment.height = height;
    // The paragraph's own start and end belong to its first and last fragment. An edge between
    // them takes the position of its line, and the paragraph's value again when that line has
    // none.
    fragment.pm_start = from == 0 && paragraph_.pm_start ? paragraph_.pm_start : start_position(lines_[from]);
    if (!fragment.pm_start) fragment.pm_start = paragraph_.pm_start;
    fragment.pm_end = to == lines_.size() && paragraph_.pm_end ? paragraph_.pm_end : end_position(lines_[to - 1]);
    if (!fragment.pm_end) fragment.pm_end = paragraph_.pm_end;
    fragment.carried_from_prev = from != 0;
    fragment.carried_to_next = to < lines_.size();
    paginator_.count_result_bytes(256 + id_length_);
    auto& resolved = fragment.resolved_lines.emplace();
    // A failure ends the loop early and leaves the fragment short of lines, which is why the
    // caller tests failure() before placing it.
    for (std::size_t i = from; i < to && !paginator_.failure(); ++i) resolved.push_back(resolve(lines_[i]));
    return fragment;
  }

 private:
  const Run* run_at(std::uint64_t index) const {
    return index < paragraph_.runs.size() ? &paragraph_.runs[index] : nullptr;
  }

  const Utf16Index& index_of(std::size_t run, const TextRun& text) {
    if (!indexes_[run]) indexes_[run].emplace(text.text);
    return *indexes_[run];
  }

  // An offset past the text stops at its end: with pm_start 10 and 5 UTF-16 units, head_char 3
  // gives 13 and head_char 9 gives 15.
  std::optional<double> start_position(const TypesetRow& line) {
    const Run* run = run_at(line.head_run);
    if (!run) return std::nullopt;
    if (const auto* text = std::get_if<TextRun>(run)) {
      if (!text->pm_start) return std::nullopt;
      const auto length = index_of(line.head_run, *text).length();
      return *text->pm_start + static_cast<double>(std::min<std::uint64_t>(length, line.head_char));
    }
    return own_positions(*run).first;
  }

  std::optional<double> end_position(const TypesetRow& line) {
    const Run* run = run_at(line.tail_run);
    if (!run) return std::nullopt;
    if (const auto* text = std::get_if<TextRun>(run)) {
      if (!text->pm_start) return text->pm_end;
      const auto length = index_of(line.tail_run, *text).length();
      return *text->pm_start + static_cast<double>(std::min<std::uint64_t>(length, line.tail_char));
    }
    auto [start, end] = own_positions(*run);
    // A run that carries only a start counts as one position long.
    if (!end && start) end = *start + 1;
    return end;
  }

  // The positions a tab, image, line-break or field run carries; none for the others.
  static std::pair<std::optional<double>, std::optional<double>> own_positions(const Run& run) {
    return std::visit(
        [](const auto& r) -> std::pair<std::optional<double>, std::optional<double>> {
          using R = std::decay_t<decltype(r)>;
          if constexpr (std::is_same_v<R, UnsupportedRun> || std::is_same_v<R, TextRun>)
            return {};
          else
            return {r.pm_start, r.pm_end};
        },
        run);
  }

  const SegmentRun& whole_run(std::size_t index) {
    if (!whole_runs_[index]) whole_runs_[index].emplace(paragraph_.runs[index]);
    return *whole_runs_[index];
  }

  std::uint64_t run_length_without_text(std::size_t index, const TextRun& text) {
    if (!bare_lengths_[index]) {
      TextRun bare = text;
      bare.text.clear();
      bare_lengths_[index] = json::text_length(Run(std::move(bare)), kRunJson);
    }
    return *bare_lengths_[index];
  }

  std::uint64_t run_length(std::size_t index) {
    if (!run_lengths_[index]) run_lengths_[index] = json::text_length(paragraph_.runs[index], kRunJson);
    return *run_lengths_[index];
  }

  // The line's runs, text runs cut to the line's UTF-16 range.
  ResolvedLine resolve(const TypesetRow& line) {
    ResolvedLine resolved;
    if (paragraph_.runs.empty() || line.head_run > line.tail_run) return resolved;
    const std::uint64_t last = std::min<std::uint64_t>(line.tail_run, paragraph_.runs.size() - 1);
    for (std::uint64_t index = line.head_run; index <= last; ++index) {
      const Run& run = paragraph_.runs[index];
      const auto* text = std::get_if<TextRun>(&run);
      if (!text) {
        paginator_.count_result_bytes(64 + run_length(index));
        if (paginator_.failure()) break;
        resolved.segments.push_back(ResolvedSegment{whole_run(index), ""});
        continue;
      }
      const Utf16Index& utf16 = index_of(index, *text);
      const std::uint64_t length = utf16.length();
      // Only the line's outer runs are cut: from run 0 offset 4 to run 2 offset 3 it takes run 0
      // from 4 on, all of run 1 and 3 units of run 2.
      const std::uint64_t a = index == line.head_run ? line.head_char : 0;
      const std::uint64_t z = index == line.tail_run ? line.tail_char : length;
      if (a == 0 && z >= length) {
        paginator_.count_result_bytes(64 + run_length(index) + text->text.size());
        if (paginator_.failure()) break;
        resolved.segments.push_back(ResolvedSegment{whole_run(index), text->text});
        continue;
      }
      // Keeps the cut inside the text and its end at or after its start: for length 5, a 3 and z
      // 2, both bounds become 3 and the piece is empty.
      const std::uint64_t lo = std::min(a, length);
      const std::uint64_t hi = std::max(std::min(z, length), lo);
      // Every field of the run but its text, which would cost the whole text per line.
      TextRun piece{text->formatting, utf16.cut(lo, hi), std::nullopt, std::nullopt, text->inline_sdt_widget};
      // With pm_start 20, a cut from 4 to 9 spans positions 24 to 29; without a pm_start the piece
      // carries no positions.
      if (text->pm_start) {
        piece.pm_start = *text->pm_start + static_cast<double>(a);
        piece.pm_end = *text->pm_start + static_cast<double>(z);
      }
      // The segment's run is the cut copy: its length is the run's without its text, plus the
      // cut text, written twice (in the run and beside it).
      paginator_.count_result_bytes(64 + run_length_without_text(index, *text) +
                                    json::text_length(piece.text, json::kString) + piece.text.size());
      if (paginator_.failure()) break;
      std::string cut = piece.text;
      resolved.segments.push_back(ResolvedSegment{Run(std::move(piece)), std::move(cut)});
    }
    return resolved;
  }

  const ParagraphBlock& paragraph_;
  const std::vector<TypesetRow>& lines_;
  Paginator& paginator_;
  std::uint64_t id_length_;
  std::vector<std::optional<Utf16Index>> indexes_;
  std::vector<std::optional<std::uint64_t>> run_lengths_;
  std::vector<std::optional<std::uint64_t>> bare_lengths_;  // run lengths with the text left out
  std::vector<std::optional<SegmentRun>> whole_runs_;  // one shared copy per run shown whole
};


// The gap above the first piece: the larger of the previous spacing-after and what is left of
// this paragraph's spacing-before.
double first_gap(const Paginator& paginator, const ColumnCursor& cursor, double before) {
  // With a previous spacing-after of 10, a spacing-before of 12 and a suppression of 5, the gap is
  // max(10, 7) = 10; the two are not added.
  return max_of(cursor.spacing_after, max_of(before - paginator.spacing_suppression, 0));
}

}  // namespace

// Fills column after column with as many lines as fit. A measured.block that is not a paragraph
// makes std::get throw; a wrong measure or an unsupported run is returned as a failure before
// anything is placed.
LayoutStatus layout_paragraph(const MeasuredBlock& measured, Paginator& paginator) {
  const auto& paragraph = std::get<ParagraphBlock>(measured.block);
  const auto* measure = std::get_if<ParagraphExtent>(&measured.measure);
  if (!measure) return std::unexpected(LayoutFailure::invalid("layoutParagraph: expected paragraph measure"));
  for (const Run& run : paragraph.runs)
    if (std::holds_alternative<UnsupportedRun>(run)) return std::unexpected(LayoutFailure::unsupported("unknown run kind"));

  const std::vector<TypesetRow>& lines = measure->lines;
  const std::size_t n = lines.size();
  const double before = spacing_before(paragraph);
  const double after = spacing_after(paragraph);
  ParagraphPieces pieces(paragraph, *measure, paginator);

  // Without lines the loop below would place nothing; a fragment of zero height still records the
  // paragraph's positions and passes on its spacing.
  if (n == 0) {
    ParagraphFragment empty;
    empty.block_id = paragraph.id;
    empty.pm_start = paragraph.pm_start;
    empty.pm_end = paragraph.pm_end;
    empty.resolved_lines.emplace();
    paginator.count_result_bytes(256 + json::text_length(paragraph.id, kBlockIdJson));
    paginator.place_fragment(std::move(empty), 0, before, after);
    return {};
  }

  const bool widow = widow_control(paragraph);
  // Two or three lines cannot be split without leaving one alone, so widow control keeps them
  // whole as keep_lines does. A paragraph taller than a full column may still split. With 150 to
  // place, a gap of 10, y 800 and bottom 900, the need of 160 exceeds the 100 left and fit_height
  // is asked for room.
  if (keep_lines(paragraph) || (widow && (n == 2 || n == 3))) {
    const double whole = pieces.height(0, n);
    const ColumnCursor& cursor = paginator.current();
    if (whole <= cursor.bottom - cursor.top) {
      const double need = whole + first_gap(paginator, cursor, before);
      if (need > cursor.bottom - cursor.y) paginator.fit_height(need);
    }
  }

  std::size_t s = 0;
  while (s < n && !paginator.failure()) {
    // Fetched anew each round, as fit_height and advance may move the flow to another page, which
    // has its own cursor.
    const ColumnCursor& cursor = paginator.current();
    const double gap = s == 0 ? first_gap(paginator, cursor, before) : 0;
    const double avail = cursor.bottom - cursor.y - gap;
    // One line is taken even when it does not fit, so each piece makes progress. With avail 50 and
    // rows of 20, two rows make 40 and a third would make 60, so k ends at 2.
    std::size_t k = 1;
    double h = row_height(lines[s]);
    while (s + k < n && h + row_height(lines[s + k]) <= avail) h += row_height(lines[s + k++]);
    const std::size_t rest = n - (s + k);
    bool shortened = false;
    if (rest > 0 && widow) {
      if (s == 0 && k == 1) {
        // Moving on helps only if a full column holds the first two lines; otherwise the line is
        // placed here alone, which also keeps the loop from advancing forever.
        if (cursor.bottom - cursor.top >= row_height(lines[0]) + row_height(lines[1]) + gap) {
          paginator.advance();  // the first line alone would be an orphan
          continue;
        }
      } else if (k >= 3 && rest == 1) {
        --k;  // the last two lines go on together
        h -= row_height(lines[s + k]);
        shortened = true;
      }
    }
    const std::size_t end = s + k;
    ParagraphFragment fragment = pieces.fragment(s, end, h);
    if (paginator.failure()) break;
    paginator.place_fragment(std::move(fragment), h, s == 0 ? before : 0, end == n ? after : 0);
    // After giving up a line the column still has room for it, so asking fit_height for that line
    // could keep the flow here; advance forces the move.
    if (end < n) {
      if (shortened)
        paginator.advance();
      else
        paginator.fit_height(lines[end].line_height);
    }
    s = end;
  }
  if (paginator.failure()) return std::unexpected(*paginator.failure());
  return {};
}

}  // namespace qo::layout
